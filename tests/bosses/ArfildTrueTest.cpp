/*
 * Drives one boss, ArfildTrue, call by call against a fake world and checks his state cycle,
 * attacks, spells and death. TrueArena supplies a boss who is loaded, placed and reset; the tests
 * then either run his update methods from that start or put him straight into a state and call one
 * step. Random choices are scripted: a test pushes the draws before the call that takes them, and
 * several tests also count the draws so that an extra or missing one fails. What an attack
 * produced is read back from the world by type. Tables of cases mostly sit on both sides of a
 * threshold, so moving a limit by one breaks a named case.
 */
#include "enemies/bosses/ArfildTrue.h"
#include "action/obj/Slash.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/WindCutter.h"
#include "enemies/attacks/ZanWave.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::berferm::ZanWave;

// The boss holds a pointer to the world beside him, so an arena has to stay where it was built; a
// copied boss would still point at the first arena's world.
struct TrueArena {
    explicit TrueArena(int32_t level = LEVEL_NORMAL) : boss(level)
    {
        world.mapWidth = 1024;
        world.mapHeight = 608;
        boss.owner = &world;
        boss.loadAll();
        // Tests lean on this start: from y 480 the rise to 250 takes (480 - 250) / 2 = 115
        // updates, and the attack tests give their targets relative to x.
        boss.x = 400;
        boss.y = 480;
        boss.onReset();
    }

    // Returns a list made at the time of the call. After further updates it has to be called
    // again, as an earlier result does not grow when new attacks appear.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Lands him after a leap during which the player was last seen at lastX.
    void landWith(int32_t lastX)
    {
        // The state is entered directly, so no jump has to be played out; onLanded then chooses
        // the next move from lastTargetX rather than from a position passed to it.
        boss.cycle.enter(ArfildTrue::STATE_LEAPING);
        boss.lastTargetX = lastX;
        boss.onLanded();
    }

    // Declared before the boss so that it is built first and destroyed last, which keeps the
    // boss's owner pointer valid for his whole life.
    FakeWorld world;
    ArfildTrue boss;
};

// Rows are filled by position, so a change in field order here must be repeated in every row of
// the Levels table.
struct TrueLevelCase {
    int32_t level;
    int32_t hp;
    int32_t windCutterSpin;
    float zanWaveSpeed;
    int32_t zanWaveRun;
    int32_t blitzHitInterval;
    int32_t zanWavePower;
    int32_t albtraumPower;
};

class ArfildTrueLevelTest : public HeadlessTest, public ::testing::WithParamInterface<TrueLevelCase> {};

TEST_P(ArfildTrueLevelTest, EachLevelSetsItsRow)
{
    const TrueLevelCase& c = GetParam();
    // No world is attached and loadAll is not called: setupByLevel has to work from the level
    // alone.
    ArfildTrue a(c.level);
    a.setupByLevel();
    EXPECT_EQ(a.hp, c.hp);
    EXPECT_EQ(a.maxHp, c.hp);
    EXPECT_EQ(a.defence, 0);
    EXPECT_EQ(a.values.windCutterSpin, c.windCutterSpin);
    EXPECT_FLOAT_EQ(a.values.zanWaveSpeed, c.zanWaveSpeed);
    EXPECT_EQ(a.values.zanWaveRun, c.zanWaveRun);
    EXPECT_EQ(a.values.blitzHitInterval, c.blitzHitInterval);
    EXPECT_EQ(a.values.zanWavePower, c.zanWavePower);
    EXPECT_EQ(a.values.albtraumPower, c.albtraumPower);
}

// The rows do not all climb with the level: blitzHitInterval falls from 5 to 1 at hard and goes
// back to 3 at nightmare.
INSTANTIATE_TEST_SUITE_P(Levels, ArfildTrueLevelTest,
                         ::testing::Values(TrueLevelCase{LEVEL_ONE_HIT, 900, 5, 5.0F, 30, 5, 1, 1},
                                           TrueLevelCase{LEVEL_EASY, 1000, 6, 6.0F, 30, 4, 2, 6},
                                           TrueLevelCase{LEVEL_NORMAL, 1700, 7, 8.0F, 40, 3, 3, 12},
                                           TrueLevelCase{LEVEL_HARD, 2500, 9, 9.0F, 50, 1, 5, 18},
                                           TrueLevelCase{LEVEL_NIGHTMARE, 4000, 10, 10.0F, 50, 3, 6, 24}));

TEST_F(HeadlessTest, ArfildTrueWaitsThirtyRisesTwoPixelsAndHoversThirtyAtTwoHundredFifty)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    // The wait lasts through 30 calls to think and ends on the 31st, so the loop checks that none
    // of the first 30 changes the state.
    for (int32_t update = 1; update <= 30; ++update) {
        a.think(0, 0);
        ASSERT_EQ(a.bossState(), ArfildTrue::STATE_IDLE) << update;
    }
    a.think(0, 0);
    ASSERT_EQ(a.bossState(), ArfildTrue::STATE_RISING);
    EXPECT_EQ(a.motionFlags, MS_SUPER_ARMOR | MS_STAND);
    EXPECT_TRUE(a.gravitySuspended);
    a.approach(0, 0);
    EXPECT_EQ(a.y, 478);
    // The height is at 478 here, leaving 114 steps of two pixels. He must leave the rising state
    // in the same update that reaches 250; the assertion inside also ends the test if he climbs
    // past it, instead of looping on.
    while (a.bossState() == ArfildTrue::STATE_RISING) {
        ASSERT_GT(a.y, 250);
        a.approach(0, 0);
    }
    EXPECT_EQ(a.y, 250);
    EXPECT_TRUE(a.risingSpellCast);
    EXPECT_EQ(a.castCount, 1) << "one spell per rise";
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_HOVERING);
    EXPECT_TRUE(a.gravitySuspended) << "he stays in the air";
    for (int32_t update = 1; update <= 30; ++update) {
        a.approach(800, 0);
        ASSERT_EQ(a.bossState(), ArfildTrue::STATE_HOVERING) << update;
    }
    // Pushed only now, after the rise and the hover, so that it serves the leap on the 31st
    // hovering update. A roll of 1 is within the 1 to 80 range that leaps toward the player.
    headless().random().push(rollDraw(1));
    a.approach(800, 0);
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_LEAPING);
    EXPECT_FALSE(a.gravitySuspended);
    EXPECT_FLOAT_EQ(a.vy, -10.0F);
}

struct LeapCase {
    const char* name;
    int32_t offset;  // the player's x minus his
    int32_t roll;
    int32_t speed;
};

class ArfildTrueLeapTest : public HeadlessTest, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(ArfildTrueLeapTest, TheLeapSpeedComesFromTheDistanceOrIsABackStep)
{
    const LeapCase& c = GetParam();
    TrueArena arena;
    headless().random().push(rollDraw(c.roll));
    // The target is placed relative to the boss, so a positive offset means the player stands to
    // his right.
    arena.boss.startJump(arena.boss.x + c.offset);
    EXPECT_EQ(arena.boss.jumpSpeedX, c.speed);
}

// Rolls up to 80 leap toward the player and 81 or more step back from him at a fixed 10. The cap
// of 20 works to the right only: the same 400 pixels give 20 rightward but -22 leftward. With the
// player exactly on top of him, the back step goes left.
INSTANTIATE_TEST_SUITE_P(Leaps, ArfildTrueLeapTest,
                         ::testing::Values(LeapCase{"RightIsCapped", 400, 80, 20},
                                           LeapCase{"LeftIsNot", -400, 80, -22},
                                           LeapCase{"NearRight", 100, 1, 7},
                                           LeapCase{"BackStepFromRight", 400, 81, -10},
                                           LeapCase{"BackStepFromLeft", -400, 81, 10},
                                           LeapCase{"BackStepOnTop", 0, 100, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pattern is compared only when the expected state is attacking; the casting row carries 0 as
// a filler.
struct LandingCase {
    const char* name;
    int32_t distance;
    std::vector<int32_t> rolls;
    int32_t state;
    int32_t pattern;
};

class ArfildTrueLandingTest : public HeadlessTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(ArfildTrueLandingTest, TheDistanceToThePlayersLastXChoosesTheMove)
{
    const LandingCase& c = GetParam();
    TrueArena arena;
    for (const int32_t roll : c.rolls) {
        headless().random().push(rollDraw(roll));
    }
    const int before = headless().random().draws();
    // A speed other than zero is set first, so that the later check for 0 proves that landing
    // clears it.
    arena.boss.jumpSpeedX = 7;
    // The distance is subtracted, so a positive one puts the player's last position to his left.
    arena.landWith(arena.boss.x - c.distance);
    EXPECT_EQ(headless().random().draws() - before, static_cast<int>(c.rolls.size()));
    EXPECT_EQ(arena.boss.bossState(), c.state);
    if (c.state == ArfildTrue::STATE_ATTACKING) {
        EXPECT_EQ(arena.boss.attackPattern, c.pattern);
        EXPECT_EQ(arena.boss.mode, enemy::MODE_ATTACK);
        EXPECT_TRUE(arena.boss.hitReady);
    }
    EXPECT_EQ(arena.boss.jumpSpeedX, 0);
    EXPECT_EQ(arena.boss.stepCounter(), 0);
}

// Below 100 pixels on either side he fights close, and one draw decides: up to 50 slash, from 51
// combo. From 100 on, a draw up to 50 casts and 51 thrusts. The casting row needs a second draw
// because choosing the spell takes one of its own, and 25 settles that at once.
INSTANTIATE_TEST_SUITE_P(
    Landings, ArfildTrueLandingTest,
    ::testing::Values(LandingCase{"NearSlash", 99, {50}, ArfildTrue::STATE_ATTACKING, ArfildTrue::PATTERN_SLASH},
                      LandingCase{"NearCombo", -99, {51}, ArfildTrue::STATE_ATTACKING, ArfildTrue::PATTERN_COMBO},
                      LandingCase{"FarSpell", 100, {50, 25}, ArfildTrue::STATE_CASTING, 0},
                      LandingCase{"FarThrust", -100, {51}, ArfildTrue::STATE_ATTACKING, ArfildTrue::PATTERN_THRUST}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, ArfildTruesThrustSendsItsSwordWaveOnTheNineteenthUpdateBeforeItsSlashStrikes)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    a.motionFlags = MS_SUPER_ARMOR | MS_STAND;
    // With true as the second argument the pattern is the thrust and no draw is scripted; the
    // slash and combo tests pass false and push a roll.
    a.startAttack(a.x + 300, true);
    ASSERT_EQ(a.attackPattern, ArfildTrue::PATTERN_THRUST);
    a.attack(a.x + 300, 0);
    const auto slashes = arena.attacksOf<Slash>();
    ASSERT_EQ(slashes.size(), 1U);
    EXPECT_EQ(slashes.front()->delay, 24);
    EXPECT_EQ(slashes.front()->power, 20);
    // The call above was update 1, so this loop covers updates 2 to 18 and the next call is the
    // nineteenth. The slash was created on update 1 with a delay of 24, which is why the wave
    // comes out before it strikes.
    for (int32_t update = 2; update <= 18; ++update) {
        a.attack(a.x + 300, 0);
    }
    EXPECT_TRUE(arena.attacksOf<SwordWave>().empty());
    a.attack(a.x + 300, 0);
    const auto waves = arena.attacksOf<SwordWave>();
    ASSERT_EQ(waves.size(), 1U);
    EXPECT_EQ(waves.front()->x, a.x + 100);
    EXPECT_EQ(waves.front()->sound, nullptr);
    EXPECT_EQ(arena.attacksOf<Slash>().size(), 1U) << "one strike per attack";
}

TEST_F(HeadlessTest, ArfildTruesSlashMakesItsWaveAndItsStrikeInOneUpdate)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    a.motionFlags = MS_SUPER_ARMOR | MS_STAND;
    headless().random().push(rollDraw(1));
    a.startAttack(a.x - 50, false);
    ASSERT_EQ(a.attackPattern, ArfildTrue::PATTERN_SLASH);
    EXPECT_FALSE(a.attack(a.x - 50, 0));
    const auto waves = arena.attacksOf<ZanWave>();
    ASSERT_EQ(waves.size(), 1U);
    // The wave and the slash below share the delay of 24, so they are timed together although they
    // are separate attacks.
    EXPECT_EQ(waves.front()->delayFrames, 24);
    EXPECT_EQ(waves.front()->y, a.y - 70);
    EXPECT_FALSE(waves.front()->facingRight);
    // This is zanWavePower from the normal row of the level table, the arena's default level.
    EXPECT_EQ(waves.front()->power, 3);
    ASSERT_EQ(arena.attacksOf<Slash>().size(), 1U);
    EXPECT_EQ(arena.attacksOf<Slash>().front()->delay, 24);
    EXPECT_EQ(a.mode, enemy::MODE_ATTACK) << "the attack mode lasts until the animation ends";
    a.onAnimationEnd();
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_IDLE);
    EXPECT_EQ(a.mode, enemy::MODE_WAIT);
}

TEST_F(HeadlessTest, ArfildTruesComboHitsTwiceAndLunges)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    a.motionFlags = MS_SUPER_ARMOR | MS_STAND;
    headless().random().push(rollDraw(51));
    a.startAttack(a.x + 50, false);
    ASSERT_EQ(a.attackPattern, ArfildTrue::PATTERN_COMBO);
    a.attack(a.x + 50, 0);
    // A second call within the same animation must add nothing; comboHit stays at 1 until
    // onAnimationEnd allows the next hit.
    a.attack(a.x + 50, 0);
    EXPECT_EQ(arena.attacksOf<Slash>().size(), 1U) << "the next hit waits for the animation";
    EXPECT_EQ(a.comboHit, 1);
    // After the first hit the end of the animation keeps him attacking. Only after the second does
    // it finish the combo, which the follow-up cases cover.
    a.onAnimationEnd();
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_ATTACKING);
    a.attack(a.x + 50, 0);
    EXPECT_EQ(arena.attacksOf<Slash>().size(), 2U);
    EXPECT_EQ(a.comboHit, 2);
    EXPECT_FLOAT_EQ(a.vx, 20.0F);
    EXPECT_EQ(arena.attacksOf<Slash>().back()->delay, 3);
}

struct FollowUpCase {
    const char* name;
    bool lowHp;
    std::vector<int32_t> rolls;
    int32_t state;
};

class ArfildTrueFollowUpTest : public HeadlessTest, public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(ArfildTrueFollowUpTest, AFinishedComboLeadsOnByHpAndDraws)
{
    const FollowUpCase& c = GetParam();
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    if (c.lowHp) {
        // Integer arithmetic gives 1700 * 45 / 100 = 765 at normal level, low enough to switch on
        // the low-health choices.
        a.hp = a.maxHp * 45 / 100;
    }
    a.motionFlags = MS_SUPER_ARMOR | MS_STAND;
    headless().random().push(rollDraw(51));
    a.startAttack(a.x + 50, false);
    // Stands in for both hits having been made, so that the next onAnimationEnd ends the combo
    // instead of asking for another hit.
    a.comboHit = 2;
    for (const int32_t roll : c.rolls) {
        headless().random().push(rollDraw(roll));
    }
    // Read after startAttack has taken its roll of 51, so the difference counts only the draws
    // made by onAnimationEnd.
    const int before = headless().random().draws();
    a.onAnimationEnd();
    EXPECT_EQ(headless().random().draws() - before, static_cast<int>(c.rolls.size()));
    EXPECT_EQ(a.bossState(), c.state);
    EXPECT_EQ(a.comboHit, 0);
}

// With high health he goes idle without drawing at all. With low health a first roll up to 70
// casts, and the 5 after it picks the spell; from 71 on, a second roll up to 25 thrusts and 26 or
// more waits.
INSTANTIATE_TEST_SUITE_P(FollowUps, ArfildTrueFollowUpTest,
                         ::testing::Values(FollowUpCase{"HighHpWaits", false, {}, ArfildTrue::STATE_IDLE},
                                           FollowUpCase{"LowSpell", true, {70, 5}, ArfildTrue::STATE_CASTING},
                                           FollowUpCase{"LowThrust", true, {71, 25}, ArfildTrue::STATE_ATTACKING},
                                           FollowUpCase{"LowWaits", true, {71, 26}, ArfildTrue::STATE_IDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpellChoiceCase {
    const char* name;
    bool lowHp;
    std::vector<int32_t> rolls;
    int32_t spell;
};

class ArfildTrueSpellChoiceTest : public HeadlessTest, public ::testing::WithParamInterface<SpellChoiceCase> {};

TEST_P(ArfildTrueSpellChoiceTest, DrawsPickTheSpell)
{
    const SpellChoiceCase& c = GetParam();
    TrueArena arena;
    if (c.lowHp) {
        arena.boss.hp = arena.boss.maxHp * 45 / 100;
    }
    for (const int32_t roll : c.rolls) {
        headless().random().push(rollDraw(roll));
    }
    const int before = headless().random().draws();
    // The target lies 10 pixels to his left, so startSpell must also turn him to face left.
    arena.boss.startSpell(arena.boss.x - 10);
    EXPECT_EQ(headless().random().draws() - before, static_cast<int>(c.rolls.size()));
    EXPECT_EQ(arena.boss.spellKind, c.spell);
    EXPECT_EQ(arena.boss.bossState(), ArfildTrue::STATE_CASTING);
    EXPECT_FALSE(arena.boss.facingRight);
}

// Spells are offered one after another, each refusal costing one more draw. At high health the
// limits are 25, 35 and 20, and the lightning takes whatever is left. At low health they drop to 5
// and 5, stay at 20 for the frost, and a fourth draw splits the rest: 20 gives lightning, 21 the
// fifth spell. So 6, 6, 21, 21 uses four draws and ends on 5.
INSTANTIATE_TEST_SUITE_P(Choices, ArfildTrueSpellChoiceTest,
                         ::testing::Values(SpellChoiceCase{"Wind", false, {25}, 1},
                                           SpellChoiceCase{"Flames", false, {26, 35}, 2},
                                           SpellChoiceCase{"Frost", false, {26, 36, 20}, 3},
                                           SpellChoiceCase{"Lightning", false, {26, 36, 21}, 4},
                                           SpellChoiceCase{"LowWind", true, {5}, 1},
                                           SpellChoiceCase{"LowFlames", true, {6, 5}, 2},
                                           SpellChoiceCase{"LowFrost", true, {6, 6, 20}, 3},
                                           SpellChoiceCase{"LowLightning", true, {6, 6, 21, 20}, 4},
                                           SpellChoiceCase{"LowNightmare", true, {6, 6, 21, 21}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpellTimingCase {
    int32_t spell;
    int32_t endsOn;
    int32_t casts;
};

class ArfildTrueSpellTimingTest : public HeadlessTest, public ::testing::WithParamInterface<SpellTimingCase> {};

TEST_P(ArfildTrueSpellTimingTest, EachSpellCastsOnItsUpdatesAndEndsOnItsLast)
{
    const SpellTimingCase& c = GetParam();
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    // State, mode and spell are set by hand, which skips the random choice in startSpell and lets
    // each row time one given spell.
    a.cycle.enter(ArfildTrue::STATE_CASTING);
    a.mode = enemy::MODE_APPROACH;
    a.spellKind = c.spell;
    std::vector<int32_t> castOn;
    // Stops one short of endsOn, since the call after the loop is the one that must end the spell
    // and clear spellKind.
    for (int32_t update = 1; update < c.endsOn; ++update) {
        const int32_t before = a.castCount;
        a.updateSpell(0, 0);
        if (a.castCount != before) {
            castOn.push_back(update);
        }
        ASSERT_EQ(a.bossState(), ArfildTrue::STATE_CASTING) << update;
    }
    a.updateSpell(0, 0);
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_IDLE);
    EXPECT_EQ(a.mode, enemy::MODE_WAIT);
    EXPECT_EQ(a.spellKind, 0);
    ASSERT_EQ(static_cast<int32_t>(castOn.size()), c.casts);
    for (size_t i = 0; i < castOn.size(); ++i) {
        // Casts come 20 updates apart, starting on the first. The fifth spell thus casts on 1, 21,
        // 41, 61, 81, 101 and 121, then runs on to end on 140; the other spells cast once, on
        // update 1.
        EXPECT_EQ(castOn[i], 1 + 20 * static_cast<int32_t>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Timings, ArfildTrueSpellTimingTest,
                         ::testing::Values(SpellTimingCase{1, 40, 1}, SpellTimingCase{2, 60, 1},
                                           SpellTimingCase{3, 50, 1}, SpellTimingCase{4, 60, 1},
                                           SpellTimingCase{5, 140, 7}));

TEST_F(HeadlessTest, ArfildTruesControlPointsTruncateSinglePrecisionCoefficients)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    a.facingRight = true;
    const ArfildTrue::Point hand = a.handPoint();
    EXPECT_EQ(hand, (ArfildTrue::Point{a.x + 53, a.y - 30}));
    // 0.7F is slightly less than 0.7, so 100 times it is just under 70 and truncates to 69; 1.3F
    // gives 129 in the same way. The product has to be kept in more than single precision, because
    // rounding it to a float would give exactly 70 and 130.
    EXPECT_EQ(a.controlPoint(0.7F, 1.3F, hand.x + 100, hand.y + 100), (ArfildTrue::Point{hand.x + 69, hand.y + 129}));
    // Negative offsets tell truncation from rounding down: -0.2F times -100 is just above 20 and
    // gives 20, while 1.5F times -10 is exactly -15.
    EXPECT_EQ(a.controlPoint(-0.2F, 1.5F, hand.x - 100, hand.y - 10), (ArfildTrue::Point{hand.x + 20, hand.y - 15}))
        << "toward zero on both sides";
}

// The row is the scripted result of a draw from 0 to 2 that decides where the cutters circle.
struct WindCase {
    const char* name;
    bool lowHp;
    int32_t row;
    int32_t centreX;
    size_t cutters;
};

class ArfildTrueWindTest : public HeadlessTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(ArfildTrueWindTest, WindCuttersCircleTheirCentreAndOneJewelFliesThere)
{
    const WindCase& c = GetParam();
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    if (c.lowHp) {
        a.hp = a.maxHp * 45 / 100;
    }
    a.spellKind = 1;
    a.cycle.enter(ArfildTrue::STATE_CASTING);
    headless().random().push(randomIntDraw(0, 2, c.row));
    // The first update of the spell is the one that casts, so a single call is enough. The target
    // is at 500, 400, and the circle's centre is expected 100 above it in all cases.
    a.updateSpell(500, 400);
    const auto cutters = arena.attacksOf<attack::arfild::WindCutter>();
    ASSERT_EQ(cutters.size(), c.cutters);
    for (size_t i = 0; i < cutters.size(); ++i) {
        // The first four stand at 0, 90, 180 and 270 degrees, and the next four are the same
        // turned by 45. For i = 5 this is 1 * 90 + 1 * 45 = 135.
        EXPECT_EQ(cutters[i]->rotationAngle, static_cast<int32_t>(i % 4 * 90 + i / 4 * 45)) << "the diagonals come last: " << i;
        EXPECT_EQ(cutters[i]->centreX, c.centreX);
        EXPECT_EQ(cutters[i]->centreY, 300);
        EXPECT_EQ(cutters[i]->power, 3);
    }
    EXPECT_EQ(arena.attacksOf<attack::arfild::MagicJewel>().size(), 1U);
    EXPECT_EQ(arena.attacksOf<Slash>().size(), 0U);
}

// Rows 0, 1 and 2 move the centre by +100, 0 and -100 from the target's x of 500. Low health
// doubles the cutters from four to eight, while the jewel stays single.
INSTANTIATE_TEST_SUITE_P(Winds, ArfildTrueWindTest,
                         ::testing::Values(WindCase{"Right", false, 0, 600, 4}, WindCase{"On", false, 1, 500, 4},
                                           WindCase{"RareLeft", false, 2, 400, 4},
                                           WindCase{"LowHpEight", true, 1, 500, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, ArfildTrueRejectsAnAttackWithoutAPattern)
{
    TrueArena arena;
    // An attack without a chosen pattern must throw rather than pass quietly as an update that
    // does nothing.
    arena.boss.attackPattern = ArfildTrue::PATTERN_NONE;
    EXPECT_THROW(arena.boss.attack(0, 0), kolt::excp::IllegalArgumentException);
}

TEST_F(HeadlessTest, ArfildTrueKeepsSuperArmourAndHisKillingBlowEndsTheCycle)
{
    TrueArena arena;
    ArfildTrue& a = arena.boss;
    a.onWaitEnd(0, 0);
    a.fightFrame();
    // An ordinary hit must not put him into the damage motion, so super armour has to survive it.
    a.damage(100, 0, 5, -5, 10);
    EXPECT_TRUE(a.has(MS_SUPER_ARMOR));
    EXPECT_FALSE(a.has(MS_DAMAGE));
    // Defence is 0, so a hit of 10 uses up exactly the 10 health points left and kills him.
    a.hp = 10;
    a.damage(10, 0, 5, -5, 10);
    EXPECT_TRUE(a.isDead());
    EXPECT_EQ(a.bossState(), ArfildTrue::STATE_IDLE);
    // Death leaves him idle but in approach mode, unlike the end of an attack or spell, which
    // pairs idle with wait mode.
    EXPECT_EQ(a.mode, enemy::MODE_APPROACH);
}

}  // namespace
}  // namespace morva::test
