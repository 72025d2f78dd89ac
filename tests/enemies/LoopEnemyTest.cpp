/*
 * Checks centipedes and wolves, which patrol, attack when the player comes into reach, rest and
 * then wait again. LoopEnemyTest places a loaded enemy at (300, 200) in a fake world, and its
 * update() runs thinking, character step and attacks, returning how many strikes could hit. Other
 * tests call think() alone, which leaves new strikes in the list untouched so that their
 * rectangles and values can be read. The remaining tests cover hit points by level, random spark
 * places and the items dropped at death.
 */
#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/SlashRandom.h"
#include "enemies/ordinary/Centipede.h"
#include "enemies/ordinary/CentipedeBlue.h"
#include "enemies/ordinary/LoopEnemyDefinitions.h"
#include "enemies/ordinary/Wolf.h"
#include "enemies/ordinary/WolfDark.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_ATTACK;
using enemy::MODE_WAIT;
using enemy::RestingLoopEnemy;
using LoopMaker = std::function<std::unique_ptr<RestingLoopEnemy>(int32_t)>;

// Tables can hold different classes because the maker returns the common base. The unnamed
// namespace lets this file use names such as make and RangeCase that other test files use too.
template <typename T>
LoopMaker make()
{
    return [](int32_t level) -> std::unique_ptr<RestingLoopEnemy> { return std::make_unique<T>(level); };
}

// A clawPower of 0 or more declares the row to be a wolf, and the test casts on the strength of
// it.
struct LoopLevelCase {
    const char* name;
    LoopMaker maker;
    int32_t level;
    int32_t hp;
    int32_t clawPower;  // -1: not a wolf
};

class LoopLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LoopLevelCase> {};

TEST_P(LoopLevelTest, EachLevelSetsItsHitPointsAndClawPower)
{
    // Hit points, mode and rest count come from the reset alone, so no world is attached and no
    // picture is loaded.
    auto made = GetParam().maker(GetParam().level);
    made->onReset();
    EXPECT_EQ(made->hp, GetParam().hp);
    EXPECT_EQ(made->maxHp, GetParam().hp);
    if (GetParam().clawPower >= 0) {
        // The cast is unchecked: a row with a claw power whose maker does not build a Wolf or a
        // class derived from it would be undefined behaviour.
        EXPECT_EQ(static_cast<enemy::Wolf&>(*made).clawPower, GetParam().clawPower);
    }
    EXPECT_EQ(made->mode, MODE_WAIT);
    // -1 means that no rest is running. The count goes to 0 when an attack's picture ends.
    EXPECT_EQ(made->restCounter, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoopLevelTest,
    ::testing::Values(LoopLevelCase{"centipedeOneHit", make<enemy::Centipede>(), LEVEL_ONE_HIT, 1, -1},
                      LoopLevelCase{"centipedeEasy", make<enemy::Centipede>(), LEVEL_EASY, 200, -1},
                      LoopLevelCase{"centipedeNormal", make<enemy::Centipede>(), LEVEL_NORMAL, 300, -1},
                      LoopLevelCase{"blueHard", make<enemy::CentipedeBlue>(), LEVEL_HARD, 400, -1},
                      LoopLevelCase{"blueNightmare", make<enemy::CentipedeBlue>(), LEVEL_NIGHTMARE, 550, -1},
                      LoopLevelCase{"wolfOneHit", make<enemy::Wolf>(), LEVEL_ONE_HIT, 1, 3},
                      LoopLevelCase{"wolfEasy", make<enemy::Wolf>(), LEVEL_EASY, 100, 4},
                      LoopLevelCase{"wolfNormal", make<enemy::Wolf>(), LEVEL_NORMAL, 150, 5},
                      LoopLevelCase{"darkHard", make<enemy::WolfDark>(), LEVEL_HARD, 200, 8},
                      // Nightmare's claw is one and a half times hard's, not 0.
                      LoopLevelCase{"wolfNightmare", make<enemy::Wolf>(), LEVEL_NIGHTMARE, 300, 12},
                      LoopLevelCase{"darkNightmare", make<enemy::WolfDark>(), LEVEL_NIGHTMARE, 300, 12},
                      LoopLevelCase{"wolfOutsideTheFive", make<enemy::Wolf>(), 0x20009, 0, 0}),
    RowName());

class LoopEnemyTest : public HeadlessTest {
protected:
    template <typename T>
    std::unique_ptr<T> placed()
    {
        auto made = std::make_unique<T>(LEVEL_NORMAL);
        made->owner = &world;
        made->loadAll();
        made->loadAnimations();
        made->x = 300;
        made->y = 200;
        // The reset comes before the flags and the gravity setting, so it cannot undo them.
        made->onReset();
        made->setFlags(MS_STAND);
        // The fake world has no floor to stand on.
        made->gravitySuspended = true;
        return made;
    }
    // One update in the world's order; the strikes that could hit in it.
    int32_t update(enemy::Enemy& e, int32_t targetX, int32_t targetY)
    {
        e.think(targetX, targetY);
        ObjectSteps::updateChara(e);
        int32_t active = 0;
        // erase_if calls the predicate once for each attack, so updating inside it moves every
        // attack on by exactly one step. A strike that still carries MS_INVINCIBLE after its
        // update cannot hit and is not counted.
        std::erase_if(world.enemyAttacks, [&active](auto& attack) {
            if (attack->update()) {
                return true;
            }
            active += attack->has(MS_INVINCIBLE) ? 0 : 1;
            return false;
        });
        return active;
    }
    FakeWorld world;
};

// Left first: the offset runs down to -100, stays there for the turning
// update, then climbs; the real position follows one step behind.
TEST_F(LoopEnemyTest, ThePatrolRunsToAHundredEachWayAndNeverPauses)
{
    auto centipede = placed<enemy::Centipede>();
    std::vector<int32_t> offsets;
    int32_t minX = centipede->x;
    int32_t maxX = centipede->x;
    // Index n holds the offset after update n + 1. The climb from -100 at index 100 takes 200
    // updates and reaches 100 at index 300, and 450 updates also cover the second turn.
    for (int32_t n = 0; n < 450; ++n) {
        update(*centipede, 900, 200);
        offsets.push_back(centipede->patrolOffset);
        minX = std::min(minX, centipede->x);
        maxX = std::max(maxX, centipede->x);
        EXPECT_FALSE(centipede->pausing);
    }
    EXPECT_EQ(offsets[0], -1);
    EXPECT_EQ(offsets[99], -100);
    EXPECT_EQ(offsets[100], -100);
    EXPECT_EQ(offsets[101], -99);
    EXPECT_EQ(offsets[300], 100);
    // The position goes one pixel past the offset on the left: 199 is 101 pixels from 300. From
    // there it runs 201 pixels to the right, to 400.
    EXPECT_EQ(minX, 199);
    EXPECT_EQ(maxX, 400);
}

TEST_F(LoopEnemyTest, AWalkOfNoFramesPausesAfterEveryStepAndTheRangeStillCounts)
{
    auto wolf = placed<enemy::Wolf>();
    // With a walk of 0 the first step is at once followed by a pause. A pause of 2 covers the next
    // two calls, and the third call ends it.
    wolf->walkFrames = 0;
    wolf->pauseFrames = 2;
    wolf->think(900, 200);
    EXPECT_TRUE(wolf->pausing);
    EXPECT_EQ(wolf->patrolOffset, -1);
    wolf->think(900, 200);
    wolf->think(900, 200);
    EXPECT_EQ(wolf->patrolOffset, -1) << "no step while pausing";
    wolf->think(900, 200);
    EXPECT_FALSE(wolf->pausing);
    wolf->pausing = true;
    // The pause is set again by hand. The target is 50 pixels away on both axes, exactly the
    // wolf's reach.
    wolf->think(350, 250);
    EXPECT_EQ(wolf->mode, MODE_ATTACK) << "a pause watches the range too";
}

struct RangeCase {
    const char* name;
    LoopMaker maker;
    int32_t reach;
};

class LoopRangeTest : public LoopEnemyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LoopRangeTest, ThePlayerAtTheReachOnBothAxesIsInRangeOnePixelMoreIsNot)
{
    auto made = GetParam().maker(LEVEL_NORMAL);
    made->x = 300;
    made->y = 200;
    made->onReset();
    const int32_t reach = GetParam().reach;
    // x is one pixel too far while y is at the limit, so being inside on one axis is not enough.
    // think() leaves x at 300 here, and the second call can therefore measure from the same place.
    made->think(300 + reach + 1, 200 + reach);
    EXPECT_EQ(made->mode, MODE_WAIT);
    made->think(300 + reach, 200 - reach);
    EXPECT_EQ(made->mode, MODE_ATTACK);
}

INSTANTIATE_TEST_SUITE_P(Reaches, LoopRangeTest,
                         ::testing::Values(RangeCase{"centipede", make<enemy::Centipede>(), 100},
                                           RangeCase{"wolf", make<enemy::WolfDark>(), 50}),
                         RowName());

// The chewing lasts one run of the 16-frame picture at period 4: 64
// updates, a bite on every odd one; then 61 updates of rest.
TEST_F(LoopEnemyTest, ACentipedeBitesThirtyTwoTimesThenRests)
{
    auto centipede = placed<enemy::Centipede>();
    // Setting the mode by hand starts the attack in the first update, without a patrol step before
    // it.
    centipede->mode = MODE_ATTACK;
    std::vector<int32_t> active;
    for (int32_t n = 1; n <= 64; ++n) {
        active.push_back(update(*centipede, 350, 200));
    }
    int32_t bites = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        bites += active[i];
        // Index 0 is update 1, so even indices are the odd updates. The last bite falls in update
        // 63.
        EXPECT_EQ(active[i], i % 2 == 0 ? 1 : 0) << i + 1;
    }
    EXPECT_EQ(bites, 32);
    EXPECT_EQ(centipede->restCounter, 0) << "the picture ended in update 64";
    EXPECT_FALSE(centipede->has(MS_ATTACK));
    int32_t resting = 0;
    // The mode stays MODE_ATTACK through the rest although MS_ATTACK is already cleared, so the
    // loop measures the rest by the mode. The bound of 200 keeps it from running on without end.
    while (centipede->mode == MODE_ATTACK && resting < 200) {
        update(*centipede, 350, 200);
        ++resting;
    }
    EXPECT_EQ(resting, 61);
    EXPECT_EQ(centipede->mode, MODE_WAIT);
}

TEST_F(LoopEnemyTest, ABiteDrawsThePlayerInAndLiesOnTheSideItFirstFaced)
{
    auto centipede = placed<enemy::Centipede>();
    centipede->mode = MODE_ATTACK;
    centipede->think(350, 200);
    // The player changes sides after the first bite. Three calls make two bites, in the first and
    // the third, and both must lie 27 pixels to the right, where the attack began.
    centipede->think(250, 200);
    centipede->think(250, 200);
    ASSERT_EQ(world.enemyAttacks.size(), 2u);
    for (const auto& attack : world.enemyAttacks) {
        ASSERT_NE(dynamic_cast<attack::SlashRandom*>(attack.get()), nullptr);
        EXPECT_EQ(attack->hitRects[0].offsetX, 27);
        EXPECT_EQ(attack->hitRects[0].offsetY, 26);
        EXPECT_EQ(attack->hitRects[0].top, -34);
        EXPECT_EQ(attack->secondRect.offsetX, 27);
        // A negative knockback pulls the player towards the centipede instead of pushing him away.
        EXPECT_EQ(attack->knockbackX, -2);
        EXPECT_EQ(attack->power, 1);
        EXPECT_TRUE(attack->persistent);
        // The strikes have not been updated yet, so they still carry the flag that keeps them from
        // hitting.
        EXPECT_TRUE(attack->has(MS_INVINCIBLE));
    }
    EXPECT_TRUE(centipede->attackFacing);
}

TEST_F(LoopEnemyTest, TheBlueCentipedeWindsUpBitesSixTimesAndFinishesStrong)
{
    auto centipede = placed<enemy::CentipedeBlue>();
    centipede->mode = MODE_ATTACK;
    std::vector<int32_t> made;
    for (int32_t n = 1; n <= 30; ++n) {
        const size_t before = world.enemyAttacks.size();
        // Without attack updates nothing leaves the list, so growth means that a bite was made in
        // this call.
        centipede->think(250, 200);
        if (world.enemyAttacks.size() > before) {
            made.push_back(n);
        }
    }
    // Fourteen calls of winding up come first, then six bites two calls apart, from 15 to 25. The
    // strong one follows in call 27 and is the last entry of the list.
    EXPECT_EQ(made, (std::vector<int32_t>{15, 17, 19, 21, 23, 25, 27}));
    const AttackObject& strong = *world.enemyAttacks.back();
    EXPECT_EQ(strong.power, 10);
    EXPECT_EQ(strong.knockbackX, 10);
    EXPECT_EQ(strong.stunFrames, 10);
    EXPECT_EQ(strong.sparkTexture, world.findTexture(kolt::KString(enemy::SLASH_CROSS_IMAGE)));
    EXPECT_EQ(world.enemyAttacks.front()->sparkTexture,
              world.findTexture(kolt::KString(enemy::SMALL_SLASH_CROSS_IMAGE)));
}

TEST_F(HeadlessTest, BitesPlaceTheirSparksAtIndependentRandomPoints)
{
    FakeWorld world;
    FakePicture spark(16, 16, 1);
    attack::SlashRandom bite;
    bite.owner = &world;
    bite.x = 100;
    bite.y = 100;
    bite.setSparkTexture(&spark);
    // The random source is fed its lowest and highest values, in swapped order for the two hits,
    // so the two sparks must come out apart on both axes.
    headless().random().push(0);
    headless().random().push(0xFFFFFFFFu);
    bite.onHit(200, 200);
    headless().random().push(0xFFFFFFFFu);
    headless().random().push(0);
    bite.onHit(200, 200);
    ASSERT_EQ(world.effects.size(), 2u);
    EXPECT_NE(world.effects[0]->x, world.effects[1]->x);
    EXPECT_NE(world.effects[0]->y, world.effects[1]->y);
    // A failing random source must reach the caller as an exception and must not be swallowed by
    // onHit().
    headless().random().pushFailure();
    EXPECT_THROW(bite.onHit(200, 200), kolt::excp::Exception);
}

// The wolf crouches nine updates and lashes in the tenth: an after-image 29
// pixels ahead and three claws that can each hit in one update, in turn.
TEST_F(LoopEnemyTest, AWolfsLashIsAnAfterImageAndThreeClawsInThreeUpdates)
{
    auto wolf = placed<enemy::Wolf>();
    wolf->mode = MODE_ATTACK;
    std::vector<int32_t> active;
    // One update more than the lash needs is run, so that the 0 in update 13 shows the third claw
    // was the last.
    for (int32_t n = 1; n <= 13; ++n) {
        active.push_back(update(*wolf, 340, 200));
        if (n < 10) {
            EXPECT_TRUE(world.effects.empty()) << n;
        }
    }
    EXPECT_EQ(active, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
    ASSERT_EQ(world.effects.size(), 1u);
    // Casting to a reference throws if the effect has another type, which fails the test instead
    // of reading a wrong object.
    const auto& image = dynamic_cast<AlphaChaseEffect&>(*world.effects[0]);
    EXPECT_EQ(image.offsetX, 29);
    EXPECT_EQ(image.startAlpha, 200);
    EXPECT_EQ(image.drawMode, DRAW_ALPHA_POINT);
    EXPECT_TRUE(image.facingRight);
    EXPECT_EQ(wolf->period, enemy::Wolf::ATTACK_PERIOD);
}

TEST_F(LoopEnemyTest, ClawsFacingRightLieTwentyNinePixelsToTheRightWithTheClassesAttribute)
{
    for (const bool dark : {false, true}) {
        // Both passes share the fixture's world, so the first wolf's claws have to go before the
        // three new ones are counted.
        world.enemyAttacks.clear();
        std::unique_ptr<enemy::Wolf> wolf;
        if (dark) {
            wolf = placed<enemy::WolfDark>();
        } else {
            wolf = placed<enemy::Wolf>();
        }
        wolf->mode = MODE_ATTACK;
        // All three claws are made in the tenth call. They are not updated here, so they are read
        // as they were created.
        for (int32_t n = 1; n <= 10; ++n) {
            wolf->think(340, 200);
        }
        ASSERT_EQ(world.enemyAttacks.size(), 3u);
        for (const auto& claw : world.enemyAttacks) {
            EXPECT_EQ(claw->hitRects[0].offsetX, 29);
            EXPECT_EQ(claw->hitRects[0].offsetY, -1);
            EXPECT_EQ(claw->hitRects[0].right, 26);
            EXPECT_EQ(claw->hitRects[0].bottom, 29);
            EXPECT_EQ(claw->power, 5);
            EXPECT_EQ(claw->knockbackY, -10);
            EXPECT_EQ(claw->attribute, dark ? 512 : 1);
            EXPECT_EQ(claw->sparkDrawMode, dark ? DRAW_SUBTRACT : DRAW_ADD);
        }
        // This compares all the flags, not a single bit: the MS_STAND set by placed() must be gone
        // during the attack.
        EXPECT_EQ(wolf->motionFlags, MS_ATTACK);
        EXPECT_EQ(wolf->animation, wolf->attackAnimation.get());
    }
}

TEST_F(LoopEnemyTest, TheWolfsPicturesRunAtTwelveOnPatrolAndFiveInAnAttack)
{
    auto wolf = placed<enemy::Wolf>();
    update(*wolf, 900, 200);
    EXPECT_EQ(wolf->period, enemy::Wolf::PATROL_PERIOD);
    wolf->mode = MODE_ATTACK;
    update(*wolf, 340, 200);
    EXPECT_EQ(wolf->period, enemy::Wolf::ATTACK_PERIOD);
    // The lash in update 10 restarts the four-frame picture, which runs out
    // at period 5 in update 29; the rest begins there.
    int32_t updates = 1;
    while (wolf->restCounter < 0 && updates < 100) {
        update(*wolf, 340, 200);
        ++updates;
    }
    EXPECT_EQ(updates, 29);
}

TEST_F(LoopEnemyTest, CentipedesAndWolvesDropACherryBelowFiftyAndASpiritOfFifty)
{
    // Enemies in this test are built without loading, so the pictures for the cherry and the
    // spirit are registered here.
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    // Gives the smallest 32-bit value v for which v * 100 >> 32 is n. For 50 this is 2147483648,
    // half of the range. The sum is done in 64 bits because n << 32 does not fit in 32, and adding
    // 99 rounds the division up.
    const auto drawFor = [](int32_t n) {
        return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100);
    };
    // 49 and 50 lie on either side of the limit: the first drops one cherry, the second none. The
    // spirit appears in both cases and is worth 50.
    for (const auto& [draw, cherries] : {std::pair{49, 1u}, std::pair{50, 0u}}) {
        for (const LoopMaker& maker : {make<enemy::CentipedeBlue>(), make<enemy::WolfDark>()}) {
            // The world is shared by all four passes, so the drops of the previous one are removed
            // before counting.
            world.healItems.clear();
            world.spirits.clear();
            headless().random().push(drawFor(draw));
            auto made = maker(LEVEL_NORMAL);
            // Drops are placed in the owner's lists, so the world must be attached before die().
            made->owner = &world;
            made->die();
            EXPECT_EQ(world.healItems.size(), cherries) << draw;
            ASSERT_EQ(world.spirits.size(), 1u);
            EXPECT_EQ(world.spirits[0]->value, 50);
        }
    }
}

}  // namespace
}  // namespace morva::test
