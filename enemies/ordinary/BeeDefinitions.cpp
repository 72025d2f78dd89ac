/*
 * Builds the constant records of three flying enemies from one shared recipe. beeBody fills in the
 * physical numbers, bee adds sheets, effects, hit points and drops, and each constant at the end
 * passes only what varies. The finished records go to the bees' constructors, which hand them to
 * their base class.
 */
#include "enemies/ordinary/BeeDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

constexpr EnemyBody beeBody(int32_t searchRange)
{
    EnemyBody body;
    body.footRect = {0, 5, -10, 10, 0, 0};
    body.hitRect = {0, 0, -10, 10, -10, 10};
    body.gravity = 5;
    body.walkSpeed = 1;
    body.jumpPower = 2;
    body.jumpHoldFrames = 5;
    body.invincibleFrames = 30;
    // One argument serves both axes, so the red bee's 130 applies to X and Y alike.
    body.searchRangeX = searchRange;
    body.searchRangeY = searchRange;
    return body;
}

constexpr EnemyDefinition bee(int32_t searchRange, const char16_t* body, const char16_t* damage,
                              const char16_t* attack, const char16_t* needleSpark, int32_t spirit)
{
    EnemyDefinition d;
    d.body = beeBody(searchRange);
    d.pictures.stand = {body, 32, 32, 2};
    // These copies are taken by value of what stand holds now, so stand has to be filled in first.
    d.pictures.walk = d.pictures.stand;
    d.pictures.jumpUp = d.pictures.stand;
    d.pictures.jumpDown = d.pictures.stand;
    d.pictures.damage = {damage, 32, 32, 1};
    d.pictures.dead = d.pictures.damage;
    d.attack = {attack, 32, 32, 12};
    d.effects[0] = SLASH_CROSS_S_IMAGE;
    // Null for the plain bee; KillerBee::loadExtraAnimation1 then uses the small slash cross
    // instead.
    d.effects[1] = needleSpark;
    d.levels = {{{{1}, {30}, {50}, {100}, {250}}}};
    d.itemPercent = 30;
    d.spiritValue = spirit;
    return d;
}

}  // namespace

const EnemyDefinition KILLER_BEE_DEFINITION =
    bee(200, u"image\\action\\enemy\\bee.kte", u"image\\action\\enemy\\bee_damage.kte",
        u"image\\action\\enemy\\bee_atk.kte", nullptr, 30);

const EnemyDefinition KILLER_BEE_PURPLE_DEFINITION =
    bee(200, u"image\\action\\enemy\\bee_purple.kte", u"image\\action\\enemy\\bee_purple_damage.kte",
        u"image\\action\\enemy\\bee_purple_attack.kte", SLASH_CROSS_WATER_S_IMAGE, 35);

const EnemyDefinition KILLER_BEE_RED_DEFINITION =
    bee(130, u"image\\action\\enemy\\bee_red.kte", u"image\\action\\enemy\\bee_red_damage.kte",
        u"image\\action\\enemy\\bee_red_attack.kte", SLASH_CROSS_FIRE_S_IMAGE, 30);

}  // namespace morva::action::obj::enemy
