/*
 * Holds the constant data of the flower and the three traps. dummyFlower() fills in an enemy with
 * its own speeds, sheets and rewards, while trap() makes a tiny one-picture body from its
 * arguments and leaves speed, jump, item and spirit values at their defaults. The two needle traps
 * differ from each other only in their picture.
 */
#include "enemies/ordinary/StationaryDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

// Shared by the flower and the generator; the values run from one-hit to nightmare, so normal is
// 200.
constexpr LevelTable<LevelValues> ENEMY_HP{{{{1}, {100}, {200}, {300}, {450}}}};
// A strip is always built at the normal level; every set-up gives its value.
constexpr LevelTable<LevelValues> STRIP_HP{{{{200}, {200}, {200}, {200}, {200}}}};

constexpr EnemyDefinition dummyFlower()
{
    EnemyDefinition d;
    d.body.footRect = {0, 26, -18, 18, 0, 0};
    d.body.hitRect = {2, 5, -15, 15, -22, 22};
    d.body.gravity = 8;
    d.body.walkSpeed = 1;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 250;
    d.body.searchRangeY = 250;
    d.pictures.stand = {u"image\\action\\enemy\\dummy_flower_wait_30.kte", 64, 64, 2};
    d.pictures.walk = {u"image\\action\\enemy\\dummyFlower_move_2.kte", 64, 64, 14};
    d.pictures.damage = {u"image\\action\\enemy\\dummy_flower_damage.kte", 64, 64, 1};
    d.attack = {u"image\\action\\enemy\\dummy_flower_attack_1.kte", 64, 64, 12};
    d.effects[0] = FLOWER_CUTTER_IMAGE;
    d.effects[1] = CROSS_WIND_SPARK_IMAGE;
    d.levels = ENEMY_HP;
    d.itemPercent = 50;
    d.spiritValue = 50;
    return d;
}

// A trap's one small square, and its one picture for every pose.
constexpr EnemyDefinition trap(const char16_t* picture, int32_t footOffsetY, int32_t gravity, int32_t searchRange,
                               LevelTable<LevelValues> levels, const char16_t* spark, const char16_t* shot)
{
    EnemyDefinition d;
    // Only the foot line moves with footOffsetY, 20 for the generator and 0 for the needles; the
    // hit square stays centred.
    d.body.footRect = {0, footOffsetY, -1, 1, 0, 0};
    d.body.hitRect = {0, 0, -1, 1, -1, 1};
    d.body.gravity = gravity;
    d.body.searchRangeX = searchRange;
    d.body.searchRangeY = searchRange;
    const PictureFile single{picture, 0, 0, 1};
    d.pictures.stand = single;
    d.pictures.walk = single;
    d.pictures.damage = single;
    d.attack = single;
    d.effects[0] = spark;
    // Null for the needles, which have no shot.
    d.effects[1] = shot;
    d.levels = levels;
    return d;
}

}  // namespace

const EnemyDefinition DUMMY_FLOWER_DEFINITION = dummyFlower();
// TrapGenerator's constructor suspends gravity, so the 15 given here does not pull it down while
// that flag holds.
const EnemyDefinition TRAP_GENERATOR_DEFINITION =
    trap(TRAP_GENERATOR_IMAGE, 20, 15, 250, ENEMY_HP, SLASH_SPARK_IMAGE, TRAP_SHOT_IMAGE);
// The -1 is a search range that no distance can fall within.
const EnemyDefinition TRAP_NEEDLE_DEFINITION =
    trap(TRAP_NEEDLE_IMAGE, 0, 0, -1, STRIP_HP, SLASH_CROSS_SPARK_IMAGE, nullptr);
const EnemyDefinition TRAP_NEEDLE_R_DEFINITION =
    trap(TRAP_NEEDLE_R_IMAGE, 0, 0, -1, STRIP_HP, SLASH_CROSS_SPARK_IMAGE, nullptr);

}  // namespace morva::action::obj::enemy
