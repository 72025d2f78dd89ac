/*
 * Assembles the constant data of the four slimes from small builders: slimeBody(), slimePictures()
 * and levelHp() make the parts, and slime() joins them with an attack sheet and effects. Whatever
 * is set inside a builder is common to all four, while the differences come in as arguments. The
 * header's extern declarations give these const objects external linkage, without which other
 * sources could not link to them.
 */
#include "enemies/ordinary/SlimeDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

constexpr EnemyBody slimeBody(int32_t walkSpeed, int32_t jumpPower)
{
    EnemyBody body;
    body.footRect = {2, 15, -13, 13, 0, 0};
    body.hitRect = {2, 3, -13, 13, -10, 10};
    body.gravity = 4;
    // Slime1 leaps at four times this speed: 4 per update for a speed of 1, 8 for the red slime's
    // 2.
    body.walkSpeed = walkSpeed;
    body.jumpPower = jumpPower;
    body.jumpHoldFrames = 4;
    body.invincibleFrames = 30;
    body.searchRangeX = 70;
    body.searchRangeY = 50;
    return body;
}

constexpr CharaPictures slimePictures(const char16_t* body, const char16_t* damage)
{
    CharaPictures pictures;
    pictures.stand = {body, 64, 64, 4};
    // One sheet serves standing, walking and both jump poses, so its 4 frames have to suit them
    // all.
    pictures.walk = pictures.stand;
    pictures.jumpUp = pictures.stand;
    pictures.jumpDown = pictures.stand;
    pictures.damage = {damage, 64, 64, 1};
    pictures.dead = pictures.damage;
    return pictures;
}

// Hit points in level order, from one-hit to nightmare: levelHp(1, 20, 35, 70, 210) gives 35 at
// normal.
constexpr LevelTable<LevelValues> levelHp(int32_t oneHit, int32_t easy, int32_t normal, int32_t hard,
                                          int32_t nightmare)
{
    return {{{{oneHit}, {easy}, {normal}, {hard}, {nightmare}}}};
}

constexpr EnemyDefinition slime(EnemyBody body, CharaPictures pictures, const char16_t* attack,
                                LevelTable<LevelValues> levels, int32_t spirit, bool bullet)
{
    EnemyDefinition d;
    d.body = body;
    d.pictures = pictures;
    d.attack = {attack, 64, 64, 2};
    d.effects[0] = SHOCK_IMAGE;
    // Only the yellow slime passes true; for the others this slot is null.
    d.effects[1] = bullet ? SLIME_BULLET_IMAGE : nullptr;
    d.levels = levels;
    d.itemPercent = 10;
    d.spiritValue = spirit;
    return d;
}

}  // namespace

const EnemyDefinition SLIME1_DEFINITION =
    slime(slimeBody(1, 2),
          slimePictures(u"image\\action\\enemy\\slime1.kte", u"image\\action\\enemy\\slime1_damage.kte"),
          u"image\\action\\enemy\\slime1_atk.kte", levelHp(1, 20, 35, 70, 210), 20, false);

const EnemyDefinition SLIME2_DEFINITION =
    slime(slimeBody(1, 2),
          slimePictures(u"image\\action\\enemy\\slime2.kte", u"image\\action\\enemy\\slime2_damage.kte"),
          u"image\\action\\enemy\\slime2_atk.kte", levelHp(1, 10, 30, 100, 200), 1000, false);

const EnemyDefinition SLIME_RED_DEFINITION =
    slime(slimeBody(2, 3),
          slimePictures(u"image\\action\\enemy\\slime_red.kte", u"image\\action\\enemy\\slime_red_damage.kte"),
          u"image\\action\\enemy\\slime_red_attack.kte", levelHp(1, 20, 35, 70, 210), 20, false);

const EnemyDefinition SLIME_YELLOW_DEFINITION =
    slime(slimeBody(1, 2),
          slimePictures(u"image\\action\\enemy\\slime_yellow.kte",
                        u"image\\action\\enemy\\slime_yellow_damage.kte"),
          u"image\\action\\enemy\\slime_yellow_attack.kte", levelHp(1, 20, 35, 70, 210), 30, true);

}  // namespace morva::action::obj::enemy
