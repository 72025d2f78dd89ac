/*
 * Assembles the constant records of two families of patrolling enemies, with one builder function
 * for each family. A builder sets the body, sheet sizes, hit points and drops its family has in
 * common, and takes the file paths and the few differing values as arguments. The constants at the
 * end call the builders once per variant; Centipede and CentipedeBlue pass theirs to their base
 * constructor.
 */
#include "enemies/ordinary/LoopEnemyDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

constexpr EnemyDefinition centipede(const char16_t* body, const char16_t* damage, const char16_t* attack,
                                    int32_t attackFrames, const char16_t* bigSpark)
{
    EnemyDefinition d;
    d.body.footRect = {25, 61, -27, 27, 0, 0};
    d.body.hitRect = {18, 23, -43, 43, -37, 37};
    d.body.gravity = 11;
    d.body.walkSpeed = 1;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 100;
    d.body.searchRangeY = 100;
    d.pictures.stand = {body, 128, 128, 8};
    // Walking and jumping show the standing sheet, copied here, so a change to stand has to come
    // above this line.
    d.pictures.walk = d.pictures.stand;
    d.pictures.jumpUp = d.pictures.stand;
    d.pictures.jumpDown = d.pictures.stand;
    d.pictures.damage = {damage, 128, 128, 1};
    d.pictures.dead = d.pictures.damage;
    // The sheet's length is the one number that varies in this family: 16 frames for the plain
    // centipede, 10 for the blue.
    d.attack = {attack, 128, 128, attackFrames};
    d.effects[0] = SMALL_SLASH_CROSS_IMAGE;
    // Null for the plain centipede, whose attack makes small bites only; the blue one's strong
    // bite shows this spark.
    d.effects[1] = bigSpark;
    d.levels = {{{{1}, {200}, {300}, {400}, {550}}}};
    d.itemPercent = 50;
    d.spiritValue = 50;
    return d;
}

constexpr EnemyDefinition wolf(const char16_t* body, const char16_t* damage, const char16_t* attack,
                               const char16_t* claw)
{
    EnemyDefinition d;
    d.body.footRect = {0, 16, -20, 20, 0, 0};
    d.body.hitRect = {0, 3, -20, 20, -12, 12};
    d.body.gravity = 8;
    d.body.walkSpeed = 1;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 50;
    d.body.searchRangeY = 50;
    d.pictures.stand = {body, 128, 32, 4};
    d.pictures.walk = d.pictures.stand;
    d.pictures.jumpUp = d.pictures.stand;
    d.pictures.jumpDown = d.pictures.stand;
    d.pictures.damage = {damage, 128, 32, 1};
    d.pictures.dead = d.pictures.damage;
    d.attack = {attack, 128, 32, 4};
    // The slots are used differently from the centipedes': here slot 0 varies with the wolf and
    // slot 1 is common to both.
    d.effects[0] = claw;
    d.effects[1] = SLASH_IMAGE;
    // The last step, 200 to 300, matches the step from 8 to 12 in CLAW_POWERS, so change the two
    // together.
    d.levels = {{{{1}, {100}, {150}, {200}, {300}}}};
    d.itemPercent = 50;
    d.spiritValue = 50;
    return d;
}

}  // namespace

const EnemyDefinition CENTIPEDE_DEFINITION =
    centipede(u"image\\action\\enemy\\mukade.kte", u"image\\action\\enemy\\mukade_damage.kte",
              u"image\\action\\enemy\\mukade_atk.kte", 16, nullptr);

const EnemyDefinition CENTIPEDE_BLUE_DEFINITION =
    centipede(u"image\\action\\enemy\\centipede_blue.kte", u"image\\action\\enemy\\centipede_blue_damage.kte",
              u"image\\action\\enemy\\centipede_blue_attack.kte", 10, SLASH_CROSS_IMAGE);

const EnemyDefinition WOLF_DEFINITION =
    wolf(u"image\\action\\enemy\\wolf.kte", u"image\\action\\enemy\\wolf_damage.kte",
         u"image\\action\\enemy\\wolf_attack.kte", WOLF_CLAW_IMAGE);

const EnemyDefinition WOLF_DARK_DEFINITION =
    wolf(u"image\\action\\enemy\\wolf_dark.kte", u"image\\action\\enemy\\wolf_dark_damage.kte",
         u"image\\action\\enemy\\wolf_dark_attack.kte", WOLF_DARK_CLAW_IMAGE);

}  // namespace morva::action::obj::enemy
