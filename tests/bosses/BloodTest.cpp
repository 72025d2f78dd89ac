/*
 * Plays Blood and ShadowBlood frame by frame in a fake world and checks when they dash, strike,
 * bite and cast. BloodArena does the setup and hands the heroine's place to think before the step
 * of the same frame. Many tests skip the waiting: they write actionCount, idleCounter, strikeKind,
 * magicKind or hp directly, then run one frame, approach or magic. A random choice is fixed by
 * pushing its draw before the call that uses it. Results are read from the fighter's fields and
 * from the attacks, effects and spirits the world has collected.
 */
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/BloodyVampire.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FlareBurst.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/bosses/Blood.h"
#include "enemies/bosses/ShadowBlood.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::blood::BloodyVampire;
using attack::blood::FlameTower;
using attack::blood::FlareBurst;
using attack::blood::HellFlame;

// Blood or its shadow loaded and started in a world without a room, so
// nothing but its own steps moves it; the heroine's place is handed to its
// thinking each frame as the world does.
template <typename Fighter>
struct BloodArena {
    // The owner is set first and onReset comes last, so the start of the fight finds its world,
    // its loaded data and its position. The default 330 is the last place from which the first
    // dash goes right.
    explicit BloodArena(int32_t startX = 330, int32_t level = LEVEL_NORMAL) : blood(level)
    {
        // The fighter points at this arena's own world, so an arena has to stay where it was
        // built: the fighter of a copy would still put its attacks into the first arena's world.
        blood.owner = &world;
        blood.loadAll();
        blood.x = startX;
        blood.y = 400;
        blood.onReset();
    }

    // One frame of the world: the thinking, then the character's step.
    void frame(int32_t targetX, int32_t targetY)
    {
        blood.think(targetX, targetY);
        ObjectSteps::updateChara(blood);
    }
    // The heroine far away (no strike is possible).
    void frame() { frame(-1000, -1000); }

    // Stands with three dashes behind it, the decision due at the next frame.
    void readyToDecide()
    {
        // Both counters are written after onRecover, so they hold whatever it leaves in them. With
        // three actions counted and the standing time used up, the next frame chooses between a
        // strike and a spell instead of dashing.
        blood.onRecover();
        blood.actionCount = 3;
        blood.idleCounter = blood.profile().standUpdates;
    }

    // The pointers are only borrowed: the world owns the attacks, so they must not be used after
    // the arena is gone.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Declared before the fighter and therefore destroyed after it. Blood takes its effects out of
    // the world when it is destroyed, which needs a world that is still alive.
    FakeWorld world;
    Fighter blood;
};

// Returns the number of the update, counted from 1, that puts a fresh fighter into its first dash,
// or -1 after 100 updates without one. facingRight is written only when a dash was seen; on -1 it
// keeps the caller's value.
template <typename Fighter>
int32_t updatesUntilFirstDash(int32_t startX, bool& facingRight)
{
    BloodArena<Fighter> arena(startX);
    for (int32_t update = 1; update <= 100; ++update) {
        arena.frame();
        if (arena.blood.state == Fighter::STATE_DASH) {
            facingRight = arena.blood.facingRight;
            return update;
        }
    }
    return -1;
}

TEST_F(HeadlessTest, TheFirstDashStartsOnTheEleventhUpdateForBloodAndTheThirtyFirstForItsShadow)
{
    // One variable serves the three calls, and each expects the opposite of what the call before
    // left in it (false, true, false, true). A run that never dashed can't pass on an old value.
    bool right = false;
    EXPECT_EQ(updatesUntilFirstDash<Blood>(330, right), 11);
    EXPECT_TRUE(right) << "at 330 it dashes right";
    EXPECT_EQ(updatesUntilFirstDash<Blood>(331, right), 11);
    EXPECT_FALSE(right) << "at 331 it dashes left";
    EXPECT_EQ(updatesUntilFirstDash<ShadowBlood>(330, right), 31);
    EXPECT_TRUE(right);
}

// startX picks the direction as well as the distance: 330 goes right, 331 and 650 go left. endX is
// the place after the last move, beyond the edge line.
struct DashCase {
    const char* name;
    int32_t level;
    int32_t startX;
    int32_t endX;
};

class BloodDashTest : public HeadlessTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(BloodDashTest, ADashRunsAtItsLevelsSpeedUntilItHasReachedAnEdgeLine)
{
    BloodArena<Blood> arena(GetParam().startX, GetParam().level);
    Blood& blood = arena.blood;
    // One guard bounds both loops: it allows 99 frames of waiting and then counts on towards 200.
    // A Blood that never dashes, or never stops, fails the checks below instead of hanging the
    // test.
    int32_t guard = 0;
    while (blood.state != Blood::STATE_DASH && ++guard < 100) {
        arena.frame();
    }
    // For normalRight, 22 moves of 15 lead from 330 to 660; the next update finds 660 past 650,
    // moves once more and ends at 675. On nightmare ten moves of 35 reach 680 and the eleventh
    // ends at 715. From 650 to the left, 34 moves reach 140 and the last one 125.
    while (blood.state == Blood::STATE_DASH && ++guard < 200) {
        arena.frame();
    }
    EXPECT_EQ(blood.x, GetParam().endX);
    EXPECT_EQ(blood.state, Blood::STATE_STAND);
    EXPECT_EQ(blood.motionFlags, MS_STAND) << "the dash's super armour ends with it";
    EXPECT_EQ(blood.dashVelocity, 0);
    EXPECT_EQ(blood.actionCount, 1);
}

// Normal dashes 15 pixels an update, nightmare 35: the edge lines are 150
// and 650, and the update that finds itself past one still moves, so a
// fast dash stops well past them.
INSTANTIATE_TEST_SUITE_P(Edges, BloodDashTest,
                         ::testing::Values(DashCase{"normalRight", LEVEL_NORMAL, 330, 675},
                                           DashCase{"normalLeft", LEVEL_NORMAL, 331, 121},
                                           DashCase{"nightmareRight", LEVEL_NIGHTMARE, 330, 715},
                                           DashCase{"nightmareLeft", LEVEL_NIGHTMARE, 331, 86},
                                           DashCase{"fromTheRightEdge", LEVEL_NORMAL, 650, 125}),
                         RowName());

// dx and dy are the heroine's offset from Blood, which stands at (400, 400).
struct ReachCase {
    const char* name;
    int32_t dx;
    int32_t dy;
    bool strikes;
};

class BloodReachTest : public HeadlessTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BloodReachTest, AfterThreeDashesAHeroineWithinSixtyFourPixelsBothWaysIsStruckElseASpellIsCast)
{
    BloodArena<Blood> arena(400);
    arena.readyToDecide();
    // Each axis is measured by itself: (64, -64) is struck although it is about 90 pixels away in
    // a straight line, while (65, 0) is out of reach.
    arena.frame(400 + GetParam().dx, 400 + GetParam().dy);
    const Blood& blood = arena.blood;
    if (GetParam().strikes) {
        EXPECT_EQ(blood.state, Blood::STATE_STRIKE);
        ASSERT_EQ(arena.attacksOf<Slash>().size(), 1U) << "the first slash starts at once";
        // The cases above and below use a dx of -1 and 1 rather than 0, so the turn towards the
        // heroine has a definite side to check.
        EXPECT_EQ(blood.facingRight, GetParam().dx > 0);
        EXPECT_EQ(blood.actionCount, 3) << "only a strike from a dash clears the count";
    } else {
        // This frame only picks the spell and starts its chant; the attack itself comes from magic
        // once the chant is over, so the world is still empty.
        EXPECT_EQ(blood.state, Blood::STATE_CASTING);
        EXPECT_TRUE(blood.has(MS_MAGIC));
        EXPECT_EQ(blood.magicKind, Blood::SPELL_BURST) << "at full HP the spell is a burst";
        EXPECT_EQ(blood.chantFrames, 60);
        EXPECT_TRUE(arena.world.enemyAttacks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, BloodReachTest,
                         ::testing::Values(ReachCase{"right64", 64, 0, true}, ReachCase{"left64", -64, 0, true},
                                           ReachCase{"below64", 1, 64, true}, ReachCase{"above64", -1, -64, true},
                                           ReachCase{"corner64", 64, -64, true}, ReachCase{"right65", 65, 0, false},
                                           ReachCase{"left65", -65, 0, false}, ReachCase{"below65", 0, 65, false}),
                         RowName());

TEST_F(HeadlessTest, ADashThatPassesTheHeroineStrikesAtOnceButNotAgainUntilADashHasReachedAnEdge)
{
    BloodArena<Blood> arena(330);
    Blood& blood = arena.blood;
    // The dash begins on the eleventh update, so these frames end with it just started.
    for (int32_t update = 0; update < 11; ++update) {
        arena.frame();
    }
    ASSERT_EQ(blood.state, Blood::STATE_DASH);
    // The heroine stands a little ahead: the dash reaches her.
    int32_t guard = 0;
    while (blood.state == Blood::STATE_DASH && ++guard < 50) {
        // 60 pixels ahead is inside the reach of 64. The place is worked out from blood.x anew
        // each frame, so the dash can't leave her behind before it reacts.
        arena.frame(blood.x + 60, blood.y);
    }
    ASSERT_EQ(blood.state, Blood::STATE_STRIKE);
    EXPECT_EQ(blood.actionCount, 0);

    // Two slashes and the bite, each when the pose before it has played.
    std::vector<int32_t> blows;
    // A frame is noted when the world's list has grown, so two attacks put out together would give
    // one entry. Three entries beside two slashes and one bite show that each blow came in a frame
    // of its own.
    for (int32_t update = 0; update < 200 && blood.state == Blood::STATE_STRIKE; ++update) {
        const size_t before = arena.world.enemyAttacks.size();
        arena.frame(blood.x + 30, blood.y);
        if (arena.world.enemyAttacks.size() > before) {
            blows.push_back(update);
        }
    }
    ASSERT_EQ(blows.size(), 3U);
    ASSERT_EQ(arena.attacksOf<Slash>().size(), 2U);
    ASSERT_EQ(arena.attacksOf<BloodyVampire>().size(), 1U);
    const Slash& second = *arena.attacksOf<Slash>()[1];
    EXPECT_EQ(second.knockbackY, -7);
    EXPECT_EQ(blood.state, Blood::STATE_STAND);
    EXPECT_TRUE(blood.comboDone);
    EXPECT_EQ(blood.actionCount, 2) << "a bite leaves one dash before the next decision";

    // Standing next to it after the bite: a dash, never a new chain.
    for (int32_t update = 0; update < 25; ++update) {
        // The heroine is 10 pixels away the whole time, well within striking distance. With the
        // count at 2 the next action is still a dash, and 25 updates are enough to see it begin.
        arena.frame(blood.x + 10, blood.y);
    }
    EXPECT_EQ(blood.state, Blood::STATE_DASH);
    // The old attacks stay in the list because the arena steps Blood alone and never the attacks.
    // An equal count after the dash therefore means that nothing new was put out.
    const size_t attacks = arena.world.enemyAttacks.size();
    int32_t steps = 0;
    while (blood.state == Blood::STATE_DASH && ++steps < 100) {
        arena.frame(blood.x + 10, blood.y);
    }
    EXPECT_EQ(arena.world.enemyAttacks.size(), attacks) << "no strike before the dash reached an edge";
    EXPECT_FALSE(blood.comboDone) << "the edge clears the block";
}

// healed is the smaller of 170, a tenth of 1700, and missing.
struct HealCase {
    const char* name;
    int32_t missing;
    int32_t healed;
};

class BloodBiteTest : public HeadlessTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(BloodBiteTest, TheBiteHealsItsMakerByATenthOfItsMaximumUpToTheFull)
{
    BloodArena<Blood> arena(400);
    Blood& blood = arena.blood;
    // With the kind and the state set by hand, approach puts out the bite at once, without the two
    // slashes that lead up to it in a full chain.
    blood.strikeKind = Blood::STRIKE_BITE;
    blood.state = Blood::STATE_STRIKE;
    blood.approach(430, 400);
    ASSERT_EQ(arena.attacksOf<BloodyVampire>().size(), 1U);
    BloodyVampire& bite = *arena.attacksOf<BloodyVampire>()[0];
    // Checked while HP is still full: the amount comes from the maximum, not from what is missing
    // when the bite is made.
    EXPECT_EQ(bite.healAmount, 170);
    EXPECT_EQ(bite.x, 420);
    EXPECT_EQ(bite.power, 10);
    // HP is lowered only after the bite exists, so the cap has to be applied at the moment of the
    // hit. With 50 missing, 1650 plus 170 stops at 1700.
    blood.hp = blood.maxHp - GetParam().missing;
    bite.onHit(430, 400);
    EXPECT_EQ(blood.hp, blood.maxHp - GetParam().missing + GetParam().healed);
    EXPECT_EQ(arena.world.effects.size(), 2U) << "the spark and the splash on the victim";
}

INSTANTIATE_TEST_SUITE_P(Missing, BloodBiteTest,
                         ::testing::Values(HealCase{"muchMissing", 500, 170}, HealCase{"littleMissing", 50, 50},
                                           HealCase{"none", 0, 0}),
                         RowName());

// E6: the bite holds its maker through a handle; the maker may leave first.
TEST_F(HeadlessTest, ABiteWhoseShadowHasBeenRemovedHealsNobodyAndTouchesNothingOfIt)
{
    FakeWorld world;
    // Held by a pointer so that it can be destroyed while the world, and the bite the world owns,
    // live on.
    auto shadow = std::make_unique<ShadowBlood>(LEVEL_NORMAL);
    shadow->owner = &world;
    shadow->loadAll();
    shadow->x = 400;
    shadow->y = 400;
    shadow->onReset();
    shadow->strikeKind = ShadowBlood::STRIKE_BITE;
    shadow->state = ShadowBlood::STATE_STRIKE;
    shadow->approach(430, 400);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    auto* bite = dynamic_cast<BloodyVampire*>(world.enemyAttacks[0].get());
    ASSERT_NE(bite, nullptr);
    // The bite pointer stays valid because the attack belongs to the world. Only its handle to the
    // maker becomes empty, and onHit has to notice that before it heals or adds the splash.
    shadow.reset();
    bite->onHit(430, 400);
    EXPECT_EQ(world.effects.size(), 1U) << "the spark only, no splash";
    EXPECT_EQ(bite->healTarget.get(), nullptr);
}

// Blood's own pictures go with it: what the world still shows of them goes too.
TEST_F(HeadlessTest, TheEffectsShowingBloodsOwnPicturesLeaveTheWorldWithIt)
{
    FakeWorld world;
    auto blood = std::make_unique<Blood>(LEVEL_NORMAL);
    blood->owner = &world;
    blood->loadAll();
    blood->x = 400;
    blood->y = 400;
    blood->onReset();
    blood->strikeKind = Blood::STRIKE_BITE;
    blood->state = Blood::STATE_STRIKE;
    blood->approach(430, 400);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    world.enemyAttacks[0]->onHit(430, 400);
    ASSERT_EQ(world.effects.size(), 2U) << "the bite's spark and splash";
    blood.reset();
    EXPECT_TRUE(world.effects.empty());
}

// A roll of 0 marks a row where HP alone decides: no draw is pushed and none may be made.
struct SpellCase {
    const char* name;
    int32_t hp;      // of 1700
    int32_t roll;    // the 1..100 roll, when one is made
    int32_t magicKind;
    int32_t chant;
};

class BloodSpellTest : public HeadlessTest, public ::testing::WithParamInterface<SpellCase> {};

TEST_P(BloodSpellTest, TheSpellFollowsTheHpRatio)
{
    BloodArena<Blood> arena(400);
    Blood& blood = arena.blood;
    blood.hp = GetParam().hp;
    if (GetParam().roll > 0) {
        headless().random().push(rollDraw(GetParam().roll));
    }
    // Counted after the arena has been set up, so that only draws made by the decision itself are
    // measured.
    const int32_t drawsBefore = headless().random().draws();
    arena.readyToDecide();
    arena.frame();
    EXPECT_EQ(blood.magicKind, GetParam().magicKind);
    EXPECT_EQ(blood.chantFrames, GetParam().chant);
    EXPECT_EQ(headless().random().draws() - drawsBefore, GetParam().roll > 0 ? 1 : 0);
}

// 1105 / 1700 is 0.65 exactly; 765 / 1700 is 0.45.
INSTANTIATE_TEST_SUITE_P(
    Ratios, BloodSpellTest,
    ::testing::Values(SpellCase{"aboveTheLine", 1106, 0, Blood::SPELL_BURST, 60},
                      SpellCase{"atTheLinePillar", 1105, 70, Blood::SPELL_PILLAR, 90},
                      SpellCase{"atTheLineBurst", 1105, 71, Blood::SPELL_BURST, 60},
                      SpellCase{"justAboveLow", 766, 1, Blood::SPELL_PILLAR, 90},
                      SpellCase{"lowPattern", 765, 0, Blood::SPELL_PATTERN, 120}),
    RowName());

// The draws sit on both sides of each border: up to 30 gives the cross, 31 to 60 the stairs and
// from 61 the grid. The burst depends on HP alone: 510 adds one, 511 does not.
struct PatternCase {
    const char* name;
    int32_t draw;  // randomInt(1, 100)
    int32_t hp;    // of 1700
    size_t flames;
    size_t bursts;
};

class BloodPatternTest : public HeadlessTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(BloodPatternTest, AFlamePatternIsPickedByTheDrawAndFollowedByABurstAtAThirdOfHp)
{
    BloodArena<Blood> arena(400);
    Blood& blood = arena.blood;
    blood.hp = GetParam().hp;
    blood.magicKind = Blood::SPELL_PATTERN;
    // The pattern is drawn inside magic, when the spell is cast. The decision to use a pattern at
    // low HP makes no draw of its own.
    headless().random().push(randomIntDraw(1, 100, GetParam().draw));
    EXPECT_EQ(blood.magic(), 60);
    EXPECT_EQ(arena.attacksOf<HellFlame>().size(), GetParam().flames);
    EXPECT_EQ(arena.attacksOf<FlareBurst>().size(), GetParam().bursts);
}

// 510 / 1700 is 0.3.
INSTANTIATE_TEST_SUITE_P(Draws, BloodPatternTest,
                         ::testing::Values(PatternCase{"cross", 30, 700, 64, 0},
                                           PatternCase{"stairs", 31, 700, 102, 0},
                                           PatternCase{"stairsTop", 60, 700, 102, 0},
                                           PatternCase{"grid", 61, 700, 108, 0},
                                           PatternCase{"gridAtAThird", 100, 510, 108, 1},
                                           PatternCase{"crossJustAboveAThird", 1, 511, 64, 0}),
                         RowName());

TEST_F(HeadlessTest, ThePatternsUseFixedArenaPointsButTheGridStandsInFrontOfBlood)
{
    std::set<std::pair<int32_t, int32_t>> crossAt[2];
    int32_t gridLeftmost[2] = {0, 0};
    // Two places far apart tell fixed points from relative ones: what is the same for 200 and 600
    // belongs to the arena, what shifts by 400 follows Blood.
    for (const int32_t startX : {200, 600}) {
        BloodArena<Blood> arena(startX);
        Blood& blood = arena.blood;
        blood.facingRight = true;
        blood.magicKind = Blood::SPELL_PATTERN;
        headless().random().push(randomIntDraw(1, 100, 1));
        blood.magic();
        headless().random().push(randomIntDraw(1, 100, 100));
        // Splits the list between the two casts. The number also serves as an index into the
        // HellFlame list, which works because at full HP no burst joins the cross and everything
        // out so far is a flame.
        const size_t crossEnd = arena.world.enemyAttacks.size();
        blood.magic();
        const auto flames = arena.attacksOf<HellFlame>();
        const int32_t side = startX == 200 ? 0 : 1;
        for (size_t i = 0; i < crossEnd; ++i) {
            crossAt[side].insert({flames[i]->x, flames[i]->y});
        }
        int32_t leftmost = 10000;
        for (size_t i = crossEnd; i < flames.size(); ++i) {
            leftmost = std::min(leftmost, flames[i]->x);
        }
        gridLeftmost[side] = leftmost;
        // The first step of the cross: its delay is 0 facing right.
        EXPECT_EQ(flames[0]->x, 100);
        EXPECT_EQ(flames[0]->y, 128);
        EXPECT_EQ(flames[0]->delayFrames, 0);
    }
    EXPECT_EQ(crossAt[0], crossAt[1]);
    // 75 pixels ahead of Blood both times: 200 + 75 and 600 + 75.
    EXPECT_EQ(gridLeftmost[0], 275);
    EXPECT_EQ(gridLeftmost[1], 675);
}

TEST_F(HeadlessTest, ABloodHitWhileDashingWaitsWithoutFlinchingAndOneHitWhileChantingStillCasts)
{
    BloodArena<Blood> arena(330);
    Blood& blood = arena.blood;
    // One update more than the dash needs to start, so the hit lands while it is running.
    for (int32_t update = 0; update < 12; ++update) {
        arena.frame();
    }
    ASSERT_EQ(blood.state, Blood::STATE_DASH);
    // Power 50 from an attacker at x 0, with a knockback of 5 and -5 and a timer of 10. The power
    // is taken off in full, 1700 to 1650, although the armour stops the flinch.
    blood.damage(50, 0, 5, -5, 10);
    EXPECT_EQ(blood.hp, 1650);
    EXPECT_FALSE(blood.has(MS_DAMAGE)) << "the dash's armour holds";
    EXPECT_EQ(blood.mode, enemy::MODE_WAIT);
    EXPECT_EQ(blood.state, Blood::STATE_CASTING);

    BloodArena<Blood> casting(400);
    casting.readyToDecide();
    casting.frame();
    ASSERT_TRUE(casting.blood.has(MS_MAGIC));
    casting.blood.damage(50, 0, 5, -5, 10);
    EXPECT_FALSE(casting.blood.has(MS_DAMAGE));
    // The burst's chant lasts 60 frames; 75 leave room for the cast and the return to standing,
    // but not for a second spell.
    for (int32_t update = 0; update < 75; ++update) {
        casting.frame();
    }
    EXPECT_EQ(casting.attacksOf<FlareBurst>().size(), 1U) << "the chant went on to its cast";
    EXPECT_EQ(casting.blood.state, Blood::STATE_STAND) << "and stopMagic ran";
    EXPECT_EQ(casting.blood.actionCount, 0);
}

TEST_F(HeadlessTest, AnUnknownSpellKindShowsTheBloodBoxOnceAVisitAndBecomesABurst)
{
    // Each pass builds a new Blood, so a single box after both shows that the mark for having
    // shown it is not kept in the object. The change to a burst happens both times.
    for (int32_t time = 0; time < 2; ++time) {
        BloodArena<Blood> arena(400);
        arena.blood.magicKind = 9;
        EXPECT_EQ(arena.blood.magic(), 0);
        EXPECT_EQ(arena.blood.magicKind, Blood::SPELL_BURST);
    }
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].request.caption, u"Blood::magic()");
    EXPECT_EQ(boxes[0].request.text, u"通らないはずのルートを通っています。");
    headless().boxRecorder().clear();
}

TEST_F(HeadlessTest, AFailingDrawRaisesTheRandomSourcesException)
{
    BloodArena<Blood> arena(400);
    // 1000 of 1700 is about 0.59, between the lines at 0.45 and 0.65 where the spell is rolled. At
    // full HP no draw would be made and the pushed failure would go unused.
    arena.blood.hp = 1000;
    arena.readyToDecide();
    headless().random().pushFailure();
    try {
        arena.frame();
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

// --- the shadow's differences ---------------------------------------------------

TEST_F(HeadlessTest, ShadowBloodStandsSixtyUpdatesBetweenDashesAndDecidesOnTheSixtyFirst)
{
    BloodArena<ShadowBlood> arena(400);
    ShadowBlood& shadow = arena.blood;
    shadow.onRecover();
    // One action counted is short of the three that bring a decision, so the wait must end in a
    // dash even though the heroine is far away.
    shadow.actionCount = 1;
    for (int32_t update = 1; update <= 60; ++update) {
        arena.frame();
        ASSERT_EQ(shadow.state, ShadowBlood::STATE_STAND) << update;
    }
    arena.frame();
    EXPECT_EQ(shadow.state, ShadowBlood::STATE_DASH);
}

// 850 of 1700 is exactly one half. Blood itself would still roll at that HP, since its own line
// for the pattern lies at 765.
struct ShadowSpellCase {
    const char* name;
    int32_t hp;  // of 1700
    int32_t roll;
    int32_t magicKind;
    int32_t chant;
};

class ShadowBloodSpellTest : public HeadlessTest, public ::testing::WithParamInterface<ShadowSpellCase> {};

TEST_P(ShadowBloodSpellTest, AtOneHalfItsEverySpellIsAFlamePattern)
{
    BloodArena<ShadowBlood> arena(400);
    ShadowBlood& shadow = arena.blood;
    shadow.hp = GetParam().hp;
    if (GetParam().roll > 0) {
        headless().random().push(rollDraw(GetParam().roll));
    }
    arena.readyToDecide();
    arena.frame();
    EXPECT_EQ(shadow.magicKind, GetParam().magicKind);
    EXPECT_EQ(shadow.chantFrames, GetParam().chant);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ShadowBloodSpellTest,
                         ::testing::Values(ShadowSpellCase{"half", 850, 0, ShadowBlood::SPELL_PATTERN, 120},
                                           ShadowSpellCase{"justAboveHalfPillar", 851, 70, ShadowBlood::SPELL_PILLAR, 90},
                                           ShadowSpellCase{"justAboveHalfBurst", 851, 71, ShadowBlood::SPELL_BURST, 60}),
                         RowName());

TEST_F(HeadlessTest, ShadowBloodReleasesASpiritPer200HpAndDiesWithoutSlowingTheWorld)
{
    BloodArena<ShadowBlood> arena(400);
    ShadowBlood& shadow = arena.blood;
    shadow.hp = 1000;
    // 1000 falls to 750. The value before the hit counts as well, so the multiples of 200 are 1000
    // and 800, one spirit each.
    shadow.damage(250, 0, 5, -5, 10);
    EXPECT_EQ(arena.world.spirits.size(), 2U) << "1000 and 800";
    EXPECT_EQ(shadow.mode, enemy::MODE_WAIT);
    EXPECT_EQ(shadow.state, ShadowBlood::STATE_CASTING);
    shadow.hp = 20;
    // Exactly the HP that is left, so the blow kills. The count stays at the two spirits from the
    // first hit, although 0 is a multiple of 200 too.
    shadow.damage(20, 0, 5, -5, 10);
    EXPECT_EQ(shadow.hp, 0);
    EXPECT_EQ(arena.world.slowDivisor, 0);
    EXPECT_EQ(arena.world.spirits.size(), 2U) << "nothing for the killing blow";
}

TEST_F(HeadlessTest, AnUnknownSpellKindShowsTheShadowBloodBox)
{
    BloodArena<ShadowBlood> arena(400);
    // 0 is as unknown to the shadow as 9 is to Blood; the box carries the shadow's own caption.
    arena.blood.magicKind = 0;
    EXPECT_EQ(arena.blood.magic(), 0);
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].request.caption, u"ShadowBlood::magic()");
    headless().boxRecorder().clear();
}

}  // namespace
}  // namespace morva::test
