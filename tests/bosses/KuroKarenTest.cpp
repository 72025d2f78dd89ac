/*
 * Tests KuroKaren's fight as a machine of states: rest, floor attack, rise, top, then either a
 * drop back to rest or a glide that leads into the barrage and up to the top again. KarenArena
 * holds her in a fake world; put() places her at the start of a state and step() runs one update,
 * so a test can count updates and find the exact one on which something happens. Choices are
 * steered by draws pushed beforehand, in the order in which she takes them. Her attacks are read
 * back from the world's lists, and the last tests cover hits, damage and death.
 */
#include "enemies/bosses/KuroKaren.h"

#include "action/obj/AttackObject.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/WorldFactories.h"
#include "classlib/excp/Exception.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/Metsu.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/attacks/ShotFlare.h"
#include "enemies/attacks/WindWall.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::AnimationAttack;
using attack::Raikouha;
using attack::rns::ShotFlare;

// A world of 896 by 608 pixels with her loaded, standing on the floor near its left end and reset.
// The world is declared first, so it is there before she uses it and still there when she is
// destroyed.
struct KarenArena {
    explicit KarenArena(int32_t level = LEVEL_NORMAL) : karen(level)
    {
        world.mapWidth = 896;
        world.mapHeight = 608;
        karen.owner = &world;
        karen.loadAll();
        karen.x = 128;
        karen.y = KuroKaren::FLOOR_Y;
        karen.onReset();
    }

    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Enters a state at its first update, with nothing under way. Facing, heading, stepX and the
    // animation stay as they were, so a test that depends on one of them sets it itself.
    void put(int32_t state, int32_t atX, int32_t atY)
    {
        karen.state = state;
        karen.stateCounter = 0;
        karen.acting = false;
        karen.x = atX;
        karen.y = atY;
    }

    // One update of her fight against a target at the given point. The default target stands at x
    // = 400, slightly right of the line at 384 that she treats as the middle.
    void step(int32_t targetX = 400, int32_t targetY = 512) { karen.approach(targetX, targetY); }

    FakeWorld world;
    KuroKaren karen;
};

// The fire wheels and their shots are both animated attacks: the wheels
// appear at once, the shots after a delay.
std::vector<AnimationAttack*> wheelsOf(KarenArena& arena)
{
    std::vector<AnimationAttack*> wheels;
    for (AnimationAttack* made : arena.attacksOf<AnimationAttack>()) {
        // A Raikouha wave also counts as an animated attack, and the first of a line has no delay
        // either, so the type has to be ruled out as well as the delay.
        if (made->appearDelay == 0 && dynamic_cast<Raikouha*>(made) == nullptr) {
            wheels.push_back(made);
        }
    }
    return wheels;
}

// Her strikes from above are beams larger than the screen, all three shown at
// once: her load has the world make the memory they are kept in ready.
TEST(KuroKarenLoadTest, HerLoadKeepsMemoryReadyForEveryBeamOfAStrike)
{
    KarenArena arena;
    EXPECT_EQ(arena.world.screenEffectsKept, static_cast<int32_t>(kuro_karen::STRIKES_FACING_RIGHT.size()));
    // Both tables must have the same length, because the load above is compared with only one of
    // them and has to be enough for either facing.
    EXPECT_EQ(kuro_karen::STRIKES_FACING_RIGHT.size(), kuro_karen::STRIKES_FACING_LEFT.size());
}

// --- levels ----------------------------------------------------------------------

struct LevelCase {
    int32_t level;
    int32_t hp;
    double flareSpeed;
    int32_t flarePower;
    int32_t raikouhaPower;
    int32_t firePower;
    int32_t metsuPower;
    int32_t fireShotPower;
};

class KuroKarenLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

// Reads her values straight after the reset, then makes one fire wheel and one wind wall to see
// which powers follow the level and which do not. The wheel and the wall stay at 1 everywhere;
// only the shots take their power from the level.
TEST_P(KuroKarenLevelTest, EachLevelSetsItsRowAndTheFireShotsHitForHalfTheFirePower)
{
    const LevelCase& c = GetParam();
    KarenArena arena(c.level);
    const KuroKaren& k = arena.karen;
    EXPECT_EQ(k.hp, c.hp);
    EXPECT_EQ(k.maxHp, c.hp);
    EXPECT_EQ(k.defence, 0);
    EXPECT_DOUBLE_EQ(k.flareSpeed, c.flareSpeed);
    EXPECT_EQ(k.flarePower, c.flarePower);
    EXPECT_EQ(k.raikouhaPower, c.raikouhaPower);
    EXPECT_EQ(k.firePower, c.firePower);
    EXPECT_EQ(k.metsuPower, c.metsuPower);

    arena.karen.fireWheel(300, 400);
    const auto made = arena.attacksOf<AnimationAttack>();
    // The wheel comes first and its shots follow it, which is why the loop below starts at index
    // 1.
    ASSERT_EQ(made.size(), 1U + KuroKaren::FIRE_SHOTS);
    EXPECT_EQ(made.front()->power, 1) << "the wheel at every level";
    for (size_t i = 1; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->power, c.fireShotPower) << i;
    }
    arena.karen.windWall(0, 0);
    ASSERT_EQ(arena.attacksOf<WindWall>().size(), 1U);
    EXPECT_EQ(arena.attacksOf<WindWall>().front()->power, 1) << "the wall at every level";
}

INSTANTIATE_TEST_SUITE_P(Levels, KuroKarenLevelTest,
                         ::testing::Values(LevelCase{LEVEL_ONE_HIT, 500, 6.0, 1, 1, 1, 1, 0},
                                           LevelCase{LEVEL_EASY, 750, 6.5, 3, 2, 3, 2, 1},
                                           LevelCase{LEVEL_NORMAL, 1000, 7.0, 5, 3, 4, 4, 2},
                                           LevelCase{LEVEL_HARD, 2000, 7.5, 6, 5, 5, 5, 2},
                                           LevelCase{LEVEL_NIGHTMARE, 4000, 8.0, 10, 10, 10, 10, 5}));

TEST(KuroKarenRegistryTest, BossElevenIsKuroKaren)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_KURO_KAREN);
    ASSERT_NE(maker, factories.bosses.end());
    // Built at a level other than the arena's default, so that a maker ignoring its argument would
    // be noticed.
    const BossBuild built = maker->second(LEVEL_EASY);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    EXPECT_EQ(typeid(*built.boss), typeid(KuroKaren));
    EXPECT_EQ(built.boss->level, LEVEL_EASY);
}

// --- the start and the floor ----------------------------------------------------------------------

TEST_F(HeadlessTest, SheStartsRestingFacingRightAndTurnsToTheMiddleAfterSixtyUpdates)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    EXPECT_EQ(k.state, KuroKaren::STATE_REST);
    EXPECT_EQ(k.mode, enemy::MODE_APPROACH);
    EXPECT_TRUE(k.facingRight);
    EXPECT_TRUE(k.headingRight);
    EXPECT_EQ(k.animation, k.standAnimation.get());
    EXPECT_EQ(k.period, KuroKaren::STAND_PERIOD);
    EXPECT_TRUE(k.gravitySuspended);

    // She is moved across the middle after the reset, while she still faces right. The turn
    // expected at the end of the rest can then only come from a fresh look at her position.
    k.x = 600;
    // Stops one update short, so the single step after the loop is the one that has to end the
    // rest.
    for (int32_t update = 1; update < KuroKaren::REST_FRAMES; ++update) {
        arena.step();
        ASSERT_EQ(k.state, KuroKaren::STATE_REST) << update;
    }
    arena.step();
    EXPECT_EQ(k.state, KuroKaren::STATE_FLOOR_ATTACK);
    EXPECT_EQ(k.stateCounter, 0);
    EXPECT_FALSE(k.facingRight) << "right of the middle";
    EXPECT_FALSE(k.headingRight);
}

// A distance to the target and the attack it must bring. 200 on either side is already far, 199
// still near.
struct FloorCase {
    // Becomes part of the test's name through the lambda below, so each must be unique and made of
    // letters, digits or underscores.
    const char* name;
    int32_t targetDx;
    bool wheels;
};

class KuroKarenFloorTest : public HeadlessTest, public ::testing::WithParamInterface<FloorCase> {};

// Runs the floor attack up to the update of the cast and checks that nothing is made before it.
// Far from the target she sets three fire wheels around the target; near it she raises four wind
// walls around herself.
TEST_P(KuroKarenFloorTest, TwoHundredPixelsAwayBringsFireWheelsAndNearerWindWalls)
{
    const FloorCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_FLOOR_ATTACK, 400, KuroKaren::FLOOR_Y);
    k.facingRight = true;
    const int32_t tx = 400 + c.targetDx;
    const int32_t ty = 480;
    arena.step(tx, ty);
    EXPECT_EQ(k.animation, k.attackAnimation.get()) << "the attack pose at once";
    EXPECT_EQ(k.period, KuroKaren::ATTACK_PERIOD);
    for (int32_t update = 2; update < KuroKaren::FLOOR_CAST_AT; ++update) {
        arena.step(tx, ty);
    }
    // The cast has not come yet, so the next step is the one that must make the attacks.
    ASSERT_TRUE(arena.world.enemyAttacks.empty());
    arena.step(tx, ty);

    if (c.wheels) {
        EXPECT_TRUE(arena.attacksOf<WindWall>().empty());
        const auto wheels = wheelsOf(arena);
        ASSERT_EQ(wheels.size(), 3U);
        // Two wheels beside the target, 100 pixels to each side, and one above it.
        const int32_t at[3][2] = {{tx - 100, ty + 10}, {tx + 100, ty + 10}, {tx, ty - 90}};
        for (size_t i = 0; i < wheels.size(); ++i) {
            EXPECT_EQ(wheels[i]->x, at[i][0]) << i;
            EXPECT_EQ(wheels[i]->y, at[i][1]) << i;
            EXPECT_EQ(wheels[i]->hitInterval, 5);
            EXPECT_EQ(wheels[i]->attribute, 16);
            EXPECT_TRUE(wheels[i]->persistent);
            EXPECT_EQ(wheels[i]->drawMode, DRAW_ADD);
            EXPECT_FLOAT_EQ(wheels[i]->scale, 2.0F);
            ASSERT_NE(wheels[i]->animation, nullptr);
            EXPECT_EQ(wheels[i]->animation->getAlpha(), 150);
        }
        // Three wheels with twenty shots each, 63 attacks in all.
        EXPECT_EQ(arena.attacksOf<AnimationAttack>().size(), 3U * (1 + KuroKaren::FIRE_SHOTS));
    } else {
        EXPECT_TRUE(arena.attacksOf<AnimationAttack>().empty());
        const auto walls = arena.attacksOf<WindWall>();
        ASSERT_EQ(walls.size(), 4U);
        // Position and delay: two walls 70 pixels from her at x = 400 rise at once, two more at
        // 200 pixels rise 30 updates later.
        const int32_t at[4][2] = {{470, 0}, {330, 0}, {600, 30}, {200, 30}};
        for (size_t i = 0; i < walls.size(); ++i) {
            EXPECT_EQ(walls[i]->x, at[i][0]) << i;
            EXPECT_EQ(walls[i]->riseDelay, at[i][1]) << i;
            EXPECT_EQ(walls[i]->y, KuroKaren::FLOOR_Y);
            EXPECT_EQ(walls[i]->attribute, 64);
            EXPECT_TRUE(walls[i]->persistent);
            EXPECT_TRUE(walls[i]->facingRight);
            EXPECT_EQ(walls[i]->motionFlags, MS_INVINCIBLE) << "started";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, KuroKarenFloorTest,
                         ::testing::Values(FloorCase{"TwoHundredRight", 200, true},
                                           FloorCase{"TwoHundredLeft", -200, true},
                                           FloorCase{"HundredNinetyNineRight", 199, false},
                                           FloorCase{"HundredNinetyNineLeft", -199, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Facing left turns the whole pattern by 180 degrees. Twenty shots at 45 degrees each go two and a
// half times round, so a direction comes back after eight shots.
TEST_F(HeadlessTest, TheFireShotsTurnByFortyFiveDegreesFromHerFacingAndLeaveFiveUpdatesApart)
{
    for (const bool right : {true, false}) {
        KarenArena arena;
        arena.karen.facingRight = right;
        arena.karen.fireWheel(300, 300);
        const auto made = arena.attacksOf<AnimationAttack>();
        ASSERT_EQ(made.size(), 21U);
        for (int32_t i = 0; i < KuroKaren::FIRE_SHOTS; ++i) {
            // The wheel is at index 0, so shot i is at i + 1.
            const AnimationAttack* shot = made[static_cast<size_t>(i + 1)];
            // Kept below 360: shot 5 facing left is 225 + 180 = 405, which becomes 45.
            const int32_t angle = (45 * i + (right ? 0 : 180)) % 360;
            EXPECT_EQ(shot->angle, angle) << i;
            // The first shot leaves at 30 and the last, with i = 19, at 125.
            EXPECT_EQ(shot->appearDelay, 30 + 5 * i) << i;
            EXPECT_EQ(shot->hitInterval, 10);
            EXPECT_FALSE(shot->persistent);
            // The shots start 10 pixels below the height passed to fireWheel(): 300 becomes 310.
            EXPECT_EQ(shot->baseX, 300);
            EXPECT_EQ(shot->baseY, 310);
            // Each shot moves 3 pixels an update along its angle. At 45 degrees both parts are
            // about 2.12; as y grows downwards, that shot goes down.
            EXPECT_NEAR(shot->velocityX, 3.0 * std::cos(angle * std::numbers::pi / 180.0), 1e-5) << i;
            EXPECT_NEAR(shot->velocityY, 3.0 * std::sin(angle * std::numbers::pi / 180.0), 1e-5) << i;
        }
    }
}

struct RiseDrawCase {
    int32_t draw;
    bool headingRight;
    int32_t stepX;
};

class KuroKarenRiseDrawTest : public HeadlessTest, public ::testing::WithParamInterface<RiseDrawCase> {};

// Puts the counter one update before the end of the floor attack, so a single step takes the draw.
// Up to 50 she rises sideways, 10 pixels an update in the direction she is heading; from 51 on she
// rises straight. The heading decides the side here, not her facing.
TEST_P(KuroKarenRiseDrawTest, TheFloorAttackEndsInARiseSidewaysOnADrawOfFiftyOrLess)
{
    const RiseDrawCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_FLOOR_ATTACK, 400, KuroKaren::FLOOR_Y);
    // put() leaves the heading alone, so it is set after the call.
    k.headingRight = c.headingRight;
    k.stateCounter = KuroKaren::FLOOR_FRAMES - 1;
    headless().random().push(rollDraw(c.draw));
    arena.step();
    EXPECT_EQ(k.state, KuroKaren::STATE_RISE);
    EXPECT_EQ(k.stateCounter, 0);
    EXPECT_EQ(k.stepX, c.stepX);
    EXPECT_EQ(k.animation, k.standAnimation.get());
}

INSTANTIATE_TEST_SUITE_P(Draws, KuroKarenRiseDrawTest,
                         ::testing::Values(RiseDrawCase{50, true, 10}, RiseDrawCase{50, false, -10},
                                           RiseDrawCase{1, true, 10}, RiseDrawCase{51, true, 0},
                                           RiseDrawCase{100, false, 0}));

// The same last update of the floor attack, but with a source that fails. The exception has to
// pass through approach() unchanged, so the whole message is compared.
TEST_F(HeadlessTest, AFailingDrawRaisesTheRandomSourcesException)
{
    KarenArena arena;
    arena.put(KuroKaren::STATE_FLOOR_ATTACK, 400, KuroKaren::FLOOR_Y);
    arena.karen.stateCounter = KuroKaren::FLOOR_FRAMES - 1;
    headless().random().pushFailure();
    try {
        arena.step();
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

// --- the rise and the thunder line ----------------------------------------------------------------------

TEST_F(HeadlessTest, TheRiseTakesThirtyUpdatesThenPausesSixtyWithTheThunderLineThenTwentyTwoMore)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_RISE, 400, KuroKaren::FLOOR_Y);
    // No sideways step, so that x must still be 400 at the end.
    k.stepX = 0;
    int32_t updates = 0;
    int32_t thunderAt = -1;
    int32_t pauseFrom = -1;
    // The bound ends the loop if she never leaves the state; the count checked below would then be
    // wrong.
    while (k.state == KuroKaren::STATE_RISE && updates < 300) {
        arena.step(300, 512);
        ++updates;
        // Only the first update with acting set is kept. By then she has climbed 30 times 7, or
        // 210 pixels.
        if (pauseFrom < 0 && k.acting) {
            pauseFrom = updates;
            EXPECT_EQ(k.y, KuroKaren::FLOOR_Y - 30 * 7);
            EXPECT_EQ(k.animation, k.attackAnimation.get());
        }
        if (thunderAt < 0 && !arena.attacksOf<Raikouha>().empty()) {
            thunderAt = updates;
        }
    }
    EXPECT_EQ(pauseFrom, 30);
    EXPECT_EQ(thunderAt, 30 + 20);
    EXPECT_EQ(updates, 30 + 60 + 22);
    EXPECT_EQ(k.state, KuroKaren::STATE_TOP);
    EXPECT_EQ(k.y, KuroKaren::TOP_Y);
    EXPECT_EQ(k.x, 400);
    // 400 is just right of the middle at 384, so even 16 pixels are enough to turn her.
    EXPECT_FALSE(k.facingRight) << "the middle lies to her left";
    // The thunder is called once although the pause goes on for many updates: a second call would
    // leave ten waves.
    EXPECT_EQ(arena.attacksOf<Raikouha>().size(), 5U) << "one line only";
}

TEST_F(HeadlessTest, ASidewaysRiseFromSevenHundredStopsAtSevenTwentyOne)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_RISE, 700, KuroKaren::FLOOR_Y);
    k.stepX = 10;
    arena.step();
    arena.step();
    EXPECT_EQ(k.x, 720);
    // This step would take her from 720 to 730, past the edge, so she is held at the edge instead.
    arena.step();
    EXPECT_EQ(k.x, KuroKaren::RIGHT_EDGE);
    arena.step();
    EXPECT_EQ(k.x, KuroKaren::RIGHT_EDGE);
    // Four climbs of 7. The edge stops only the sideways part of the rise and she keeps going up.
    EXPECT_EQ(k.y, KuroKaren::FLOOR_Y - 28);
}

// Where she stands, where the target is, and the line that must come out. The line starts 20
// pixels beside her, on the target's side.
struct ThunderCase {
    const char* name;
    int32_t x;
    int32_t y;
    int32_t targetX;
    int32_t targetY;
    int32_t startX;
    int32_t strideX;
    int32_t strideY;
};

class KuroKarenThunderTest : public HeadlessTest, public ::testing::WithParamInterface<ThunderCase> {};

// Calls thunderLine() directly. The stride is a quarter of the way from the start of the line to
// the target, not from her own position: with her at 400 and the target at 301 the line starts at
// 380, the way is -79 and the stride -20. The fifth wave lands at 300, one pixel past the target,
// because the stride was rounded down.
TEST_P(KuroKarenThunderTest, FiveWavesAQuarterOfTheWayApartRoundedDownTenUpdatesApart)
{
    const ThunderCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    k.x = c.x;
    k.y = c.y;
    k.thunderLine(c.targetX, c.targetY);
    const auto waves = arena.attacksOf<Raikouha>();
    ASSERT_EQ(waves.size(), 5U);
    for (int32_t w = 0; w < 5; ++w) {
        const Raikouha* wave = waves[static_cast<size_t>(w)];
        EXPECT_EQ(wave->x, c.startX + w * c.strideX) << w;
        EXPECT_EQ(wave->baseX, wave->x) << w;
        EXPECT_EQ(wave->y, c.y + w * c.strideY) << w;
        EXPECT_EQ(wave->baseY, wave->y) << w;
        EXPECT_EQ(wave->appearDelay, 10 * w);
        EXPECT_EQ(wave->hitInterval, 10);
        EXPECT_EQ(wave->period, 3);
        EXPECT_EQ(wave->attribute, 128);
        EXPECT_TRUE(wave->persistent);
        EXPECT_EQ(wave->power, k.raikouhaPower);
        EXPECT_EQ(wave->drawMode, DRAW_ADD);
    }
}

// -79 / 4 is -19 truncated but -20 shifted; 210 / 4 is 52 either way.
INSTANTIATE_TEST_SUITE_P(Lines, KuroKarenThunderTest,
                         ::testing::Values(ThunderCase{"LeftAndDown", 400, 302, 301, 512, 380, -20, 52},
                                           ThunderCase{"RightAndUp", 200, 302, 500, 299, 220, 70, -1},
                                           ThunderCase{"StraightBelow", 400, 302, 400, 512, 380, 5, 52}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the top ----------------------------------------------------------------------

TEST_F(HeadlessTest, AtFullHpSheDrawsOnlyForTheDescentOnHerFirstUpdateAtTheTop)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_TOP, 300, KuroKaren::TOP_Y);
    k.facingRight = true;
    headless().random().push(rollDraw(51));  // the drop
    headless().random().push(rollDraw(51));  // sideways
    // Counted as a difference, so draws taken while the arena was set up do not matter.
    const int before = headless().random().draws();
    arena.step();
    // Above the low mark she must not draw for the strikes. An extra draw would take the value
    // meant for the descent and shift the ones after it.
    EXPECT_EQ(headless().random().draws() - before, 2);
    EXPECT_EQ(k.state, KuroKaren::STATE_DROP);
    EXPECT_EQ(k.stepX, -7) << "away from her facing";
    EXPECT_TRUE(arena.attacksOf<Metsu>().empty());
}

// The two draws in the order she takes them, and the descent they lead to. The first decides
// between glide and drop, the second whether a drop goes sideways.
struct DescentCase {
    int32_t first;
    int32_t second;
    bool facingRight;
    int32_t state;
    int32_t stepX;
};

class KuroKarenDescentTest : public HeadlessTest, public ::testing::WithParamInterface<DescentCase> {};

// At full hp the choice comes on the first update at the top. A drop moves either straight down or
// 7 pixels an update away from her facing: -7 when she faces right and 7 when she faces left.
TEST_P(KuroKarenDescentTest, TheDescentChoiceGlidesOnFiftyOrLessElseDrops)
{
    const DescentCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_TOP, 300, KuroKaren::TOP_Y);
    k.facingRight = c.facingRight;
    // A value she never sets herself in these cases, so a drop that forgot to write stepX would be
    // found, above all one that must end with 0.
    k.stepX = 99;
    headless().random().push(rollDraw(c.first));
    headless().random().push(rollDraw(c.second));
    arena.step();
    EXPECT_EQ(k.state, c.state);
    EXPECT_EQ(k.stateCounter, 0);
    EXPECT_FALSE(k.acting);
    // The glide rows carry no meaningful stepX, so it is compared only for a drop.
    if (c.state == KuroKaren::STATE_DROP) {
        EXPECT_EQ(k.stepX, c.stepX);
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, KuroKarenDescentTest,
                         ::testing::Values(DescentCase{50, 1, true, KuroKaren::STATE_GLIDE, 0},
                                           DescentCase{51, 50, true, KuroKaren::STATE_DROP, 0},
                                           DescentCase{51, 51, true, KuroKaren::STATE_DROP, -7},
                                           DescentCase{100, 100, false, KuroKaren::STATE_DROP, 7}));

// Her hp out of 1000, the draw for the strikes and her facing, with whether the strikes must come.
struct StrikesCase {
    const char* name;
    int32_t hp;
    int32_t draw;
    bool facingRight;
    bool strikes;
};

class KuroKarenStrikesTest : public HeadlessTest, public ::testing::WithParamInterface<StrikesCase> {};

// At 450 hp or less a draw of up to 80 brings three strikes, after which she stays at the top in
// her magic pose. Otherwise she chooses her descent on that same update. The strikes hold her for
// 180 updates and the descent is drawn on the one after.
TEST_P(KuroKarenStrikesTest, LowOnHpSheCallsThreeStrikesForADrawOfEightyOrLess)
{
    const StrikesCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    ASSERT_EQ(k.maxHp, 1000);
    k.hp = c.hp;
    arena.put(KuroKaren::STATE_TOP, 300, KuroKaren::TOP_Y);
    k.facingRight = c.facingRight;
    // 45 percent of her 1000 hp; 450 itself counts as low.
    const bool low = c.hp <= 450;
    // The draw is pushed only if she will take it. With 451 hp a pushed 1 would be left for the
    // descent and send her into a glide instead of a drop.
    if (low) {
        headless().random().push(rollDraw(c.draw));
    }
    // The descent: a drop straight down.
    headless().random().push(rollDraw(51));
    headless().random().push(rollDraw(50));
    arena.step();
    const auto strikes = arena.attacksOf<Metsu>();
    if (!c.strikes) {
        EXPECT_TRUE(strikes.empty());
        EXPECT_EQ(k.state, KuroKaren::STATE_DROP) << "the descent at once";
        return;
    }
    EXPECT_EQ(k.state, KuroKaren::STATE_TOP);
    EXPECT_TRUE(k.acting);
    EXPECT_EQ(k.animation, k.magicAnimation.get());
    EXPECT_EQ(k.period, KuroKaren::MAGIC_PERIOD);
    ASSERT_EQ(strikes.size(), 3U);
    // Column and start of each strike; facing left the last one is not the
    // mirror of facing right.
    const int32_t facingRightAt[3][2] = {{100, 0}, {700, 30}, {400, 60}};
    const int32_t facingLeftAt[3][2] = {{700, 0}, {100, 30}, {300, 60}};
    const auto& at = c.facingRight ? facingRightAt : facingLeftAt;
    for (size_t i = 0; i < strikes.size(); ++i) {
        EXPECT_EQ(strikes[i]->x, at[i][0]) << i;
        EXPECT_EQ(strikes[i]->y, 0);
        EXPECT_EQ(strikes[i]->appearDelay, at[i][1]) << i;
        EXPECT_EQ(strikes[i]->motionFlags, MS_INVINCIBLE);
        EXPECT_EQ(strikes[i]->attribute, 4096);
        EXPECT_TRUE(strikes[i]->persistent);
        EXPECT_EQ(strikes[i]->power, k.metsuPower);
        EXPECT_EQ(strikes[i]->currentPicture(), k.lazerTexture);
    }
    // The call itself was update 1, so the loop covers 2 to 180.
    for (int32_t update = 2; update <= 180; ++update) {
        arena.step();
        ASSERT_EQ(k.state, KuroKaren::STATE_TOP) << update;
    }
    arena.step();
    EXPECT_EQ(k.state, KuroKaren::STATE_DROP) << "at the 181st update";
    EXPECT_EQ(k.stepX, 0);
    // The update that ends the pose must not draw for the strikes again, though she is still low
    // on hp.
    EXPECT_EQ(arena.attacksOf<Metsu>().size(), 3U) << "one call only";
}

INSTANTIATE_TEST_SUITE_P(Hp, KuroKarenStrikesTest,
                         ::testing::Values(StrikesCase{"LowEightyRight", 450, 80, true, true},
                                           StrikesCase{"LowOneLeft", 450, 1, false, true},
                                           StrikesCase{"LowEightyOne", 450, 81, true, false},
                                           StrikesCase{"NotLowAtFourFiftyOne", 451, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ends the same animation in two states. At the top she goes back to her stand pose, but in a drop
// the picture must stay as it is.
TEST_F(HeadlessTest, TheMagicPoseGivesWayToTheStandPoseOnlyAtTheTop)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_TOP, 300, KuroKaren::TOP_Y);
    k.setAnimation(k.magicAnimation.get());
    k.onAnimationEnd();
    EXPECT_EQ(k.animation, k.standAnimation.get());
    EXPECT_EQ(k.period, KuroKaren::STAND_PERIOD);

    k.state = KuroKaren::STATE_DROP;
    k.setAnimation(k.magicAnimation.get());
    k.onAnimationEnd();
    EXPECT_EQ(k.animation, k.magicAnimation.get());
}

// --- the way down ----------------------------------------------------------------------

TEST_F(HeadlessTest, TheDropTakesFiftyTwoUpdatesAndStopsAtTheLeftEdge)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_DROP, 140, KuroKaren::TOP_Y);
    k.stepX = -7;
    arena.step();
    EXPECT_EQ(k.x, 133);
    arena.step();
    EXPECT_EQ(k.x, KuroKaren::LEFT_EDGE);
    // The two steps above are already counted, so the total covers the whole drop.
    int32_t updates = 2;
    while (k.state == KuroKaren::STATE_DROP && updates < 200) {
        arena.step();
        ++updates;
    }
    EXPECT_EQ(updates, 52);
    EXPECT_EQ(k.state, KuroKaren::STATE_REST);
    EXPECT_EQ(k.y, KuroKaren::FLOOR_Y);
    EXPECT_EQ(k.x, KuroKaren::LEFT_EDGE);
    EXPECT_TRUE(k.facingRight);
    EXPECT_TRUE(k.headingRight);
}

// A start, a heading and the x expected after one update. A normal step is 4 pixels, from 300 to
// 304 or from 500 to 496.
struct GlideCase {
    const char* name;
    int32_t fromX;
    bool headingRight;
    int32_t firstX;
};

class KuroKarenGlideTest : public HeadlessTest, public ::testing::WithParamInterface<GlideCase> {};

// The glide sinks 10 pixels an update while she closes in on the line at x = 384. If the step puts
// her past the line in her heading, she is set onto it: from 500 heading right she would be at 504
// and jumps to 384. From 300 she needs 84 pixels, or 21 updates at 4 each. Reaching the floor
// starts the barrage.
TEST_P(KuroKarenGlideTest, TheGlideEndsOnTheMiddleLineOrJumpsOntoItWhenPastIt)
{
    const GlideCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_GLIDE, c.fromX, KuroKaren::TOP_Y);
    k.headingRight = c.headingRight;
    arena.step(600, 512);
    EXPECT_EQ(k.x, c.firstX);
    EXPECT_EQ(k.y, KuroKaren::TOP_Y + 10);
    while (k.state == KuroKaren::STATE_GLIDE) {
        arena.step(600, 512);
    }
    EXPECT_EQ(k.x, KuroKaren::ROOM_MIDDLE);
    EXPECT_EQ(k.y, KuroKaren::FLOOR_Y);
    EXPECT_EQ(k.state, KuroKaren::STATE_BARRAGE);
    // The target is at 600, right of the middle, so this holds even for the rows in which she came
    // in heading left.
    EXPECT_TRUE(k.facingRight) << "toward the heroine";
    EXPECT_TRUE(k.headingRight);
    EXPECT_EQ(k.animation, k.attackAnimation.get());
}

INSTANTIATE_TEST_SUITE_P(From, KuroKarenGlideTest,
                         ::testing::Values(GlideCase{"RightwardsPastTheMiddle", 500, true, 384},
                                           GlideCase{"LeftwardsPastTheMiddle", 200, false, 384},
                                           GlideCase{"RightwardsFromTheLeft", 300, true, 304},
                                           GlideCase{"LeftwardsFromTheRight", 500, false, 496}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets a whole barrage run and notes the updates on which the number of flares grows. Each time
// there must be exactly two more, one from each side of her and both aimed at the target.
TEST_F(HeadlessTest, TheBarrageRisesThirtySevenUpdatesFiringThreePairsAndTurnsAwayFromTheHeroineAtTheTop)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_BARRAGE, 384, KuroKaren::FLOOR_Y);
    int32_t updates = 0;
    std::vector<int32_t> pairsAt;
    while (k.state == KuroKaren::STATE_BARRAGE && updates < 100) {
        // New flares are added at the end of the list, so the number before the step is also the
        // index of the first new one.
        const size_t before = arena.attacksOf<ShotFlare>().size();
        arena.step(600, 512);
        ++updates;
        const auto flares = arena.attacksOf<ShotFlare>();
        if (flares.size() == before) {
            continue;
        }
        ASSERT_EQ(flares.size(), before + 2) << updates;
        pairsAt.push_back(updates);
        for (size_t i = 0; i < 2; ++i) {
            const ShotFlare* flare = flares[before + i];
            // Compared with her place after the step, so the pair must start from where she is now
            // and not from where she was before it.
            EXPECT_DOUBLE_EQ(flare->startX, k.x + (i == 0 ? -20 : 20));
            EXPECT_DOUBLE_EQ(flare->startY, k.y + 8);
            // Only the length of the speed is fixed by the level. Its direction depends on how
            // high she has risen.
            EXPECT_NEAR(std::hypot(flare->speedX, flare->speedY), k.flareSpeed, 1e-9);
            EXPECT_GT(flare->speedX, 0.0) << "toward the heroine";
            EXPECT_EQ(flare->power, k.flarePower);
            EXPECT_EQ(flare->drawMode, DRAW_SUBTRACT);
            EXPECT_EQ(flare->knockbackY, -1);
            EXPECT_EQ(flare->stunFrames, 1);
            EXPECT_EQ(flare->sound, nullptr);
            EXPECT_EQ(flare->currentPicture(), k.flareTexture);
        }
    }
    EXPECT_EQ(pairsAt, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(updates, 37);
    EXPECT_EQ(k.state, KuroKaren::STATE_TOP);
    EXPECT_EQ(k.y, KuroKaren::TOP_Y);
    // She turns her back on a target at 600, while at the end of the glide she faced it.
    EXPECT_FALSE(k.facingRight) << "the heroine is to her right";
    EXPECT_FALSE(k.headingRight);
    EXPECT_EQ(k.animation, k.standAnimation.get());
}

// --- hits and damage ----------------------------------------------------------------------

struct HitCase {
    int32_t kind;
    int32_t attribute;
    bool hits;
};

class KuroKarenHitTest : public HeadlessTest, public ::testing::WithParamInterface<HitCase> {};

// The same blow is laid over her in each row, so only its kind and attribute can decide. A miss
// needs both the player's kind and attribute 1: the same attribute from an enemy hits, and so does
// a player's attack with attribute 2. Those rows also prove that the rectangles really meet.
TEST_P(KuroKarenHitTest, ThePlainSlashesOfTheHeroinePassThroughHer)
{
    const HitCase& c = GetParam();
    KarenArena arena;
    KuroKaren& k = arena.karen;
    AttackObject blow(c.kind);
    blow.attribute = c.attribute;
    blow.setHitRect(0, 0, -10, 10, -10, 10);
    blow.x = k.x;
    // Reaches from 7 to 27 pixels below her position, as the rectangle extends 10 to each side of
    // its centre.
    blow.y = k.y + 17;
    EXPECT_EQ(k.checkHit(blow), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Attacks, KuroKarenHitTest,
                         ::testing::Values(HitCase{KIND_PLAYER_ATTACK, 1, false}, HitCase{KIND_PLAYER_ATTACK, 2, true},
                                           HitCase{KIND_PLAYER_ATTACK, 4, true},
                                           HitCase{KIND_PLAYER_ATTACK, 4096, true},
                                           HitCase{KIND_ENEMY_ATTACK, 1, true}));

TEST_F(HeadlessTest, SheTakesBossDamageWithoutSpiritsOrFlinching)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_RISE, 400, 400);
    k.fightFrame();
    // From 1000 to 650 she passes 900, 800 and 700. The push and the stun given here must leave
    // her state alone too.
    k.damage(350, 0, 5, -5, 10);
    EXPECT_EQ(k.getHp(), 650);
    EXPECT_TRUE(arena.world.spirits.empty()) << "past three hundreds, no spirit";
    EXPECT_FALSE(k.has(MS_DAMAGE));
    EXPECT_EQ(k.state, KuroKaren::STATE_RISE);
    EXPECT_EQ(arena.world.slowDivisor, 0);
}

// Kills her in the middle of a rise with attacks of both sides in the world, then checks what is
// left behind.
TEST_F(HeadlessTest, TheKillingBlowSlowsTheWorldEndsTheFightAndEmptiesBothLists)
{
    KarenArena arena;
    KuroKaren& k = arena.karen;
    arena.put(KuroKaren::STATE_RISE, 400, 400);
    // Fills the enemy list with five waves, and the next line adds a player's attack. Without
    // them, finding both lists empty afterwards would prove nothing.
    k.thunderLine(300, 512);
    arena.world.playerAttacks.push_back(std::make_unique<AttackObject>(KIND_PLAYER_ATTACK));
    // Five more than she has left: hp must stop at 0 and not go below it.
    k.damage(k.getHp() + 5, 0, 5, -5, 10);
    EXPECT_EQ(k.getHp(), 0);
    EXPECT_EQ(k.state, KuroKaren::STATE_DEAD);
    EXPECT_EQ(k.mode, enemy::MODE_APPROACH);
    EXPECT_TRUE(k.has(MS_DEAD));
    EXPECT_TRUE(k.isDead());
    EXPECT_EQ(arena.world.slowDivisor, Boss::SLOW_DIVISOR);
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    EXPECT_TRUE(arena.world.playerAttacks.empty());
    EXPECT_TRUE(arena.world.spirits.empty());
    EXPECT_TRUE(arena.world.healItems.empty());
    int32_t flags = 0;
    EXPECT_FALSE(k.selectAnimation(flags)) << "the chooser shows the dead picture";
    const int32_t y = k.y;
    // A living KuroKaren in a rise would climb 7 pixels here.
    arena.step();
    EXPECT_EQ(k.y, y) << "no state after death";
}

}  // namespace
}  // namespace morva::test
