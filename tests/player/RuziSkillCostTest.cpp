/*
 * Checks the rules around paying for and choosing skills, and what the amulets do to her values.
 * The skill and amulet tables are run through parameterised fixtures, so every row becomes a test
 * with its own bench. The skill tests set her flags and points directly and call useSkill with a
 * direction mask. The amulet tests change the progress record and then call applyParameters, which
 * is the step that carries the record over to her.
 */
#include "action/obj/EvilSpiritReceiver.h"
#include "classlib/dxt/event/InputInterface.h"
#include "player/characters/RuziParameters.h"
#include "tests/player/RuziBench.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
namespace ev = kolt::dxt::event;

// A skill as the dispatcher picks it: standing or in the air, the held
// direction, and what it costs.
struct SkillCase {
    const char* name;
    int32_t flags;
    // The direction held at the press, 0 for none. Forward is tried with left on the ground and
    // with right in the air.
    int32_t buttons;
    int32_t skill;
    int32_t cost;
};

// GoogleTest prints a parameter through this operator. Without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SkillCase& c)
{
    return out << c.name;
}

// The first column also ends up in the test names, so it must be unique and hold only letters,
// digits or underscores.
const SkillCase SKILLS[] = {
    {"N", MS_STAND, 0, Player::SKILL_N, 20},
    {"F", MS_STAND, ev::BUTTON_LEFT, Player::SKILL_F, 30},
    {"U", MS_STAND, ev::BUTTON_UP, Player::SKILL_U, 25},
    {"D", MS_STAND, ev::BUTTON_DOWN, Player::SKILL_D, 35},
    {"JN", MS_JUMP, 0, Player::SKILL_JN, 20},
    {"JF", MS_JUMP, ev::BUTTON_RIGHT, Player::SKILL_JF, 50},
    {"JU", MS_JUMP, ev::BUTTON_UP, Player::SKILL_JU, 40},
    {"JD", MS_JUMP, ev::BUTTON_DOWN, Player::SKILL_JD, 35},
};

class RuziSkillCost : public HeadlessTest, public ::testing::WithParamInterface<SkillCase> {
protected:
    RuziBench bench;
    Ruzi& ruzi = bench.ruzi;

    // Puts her in the row's stance with the given points and tries the skill. The refill step is
    // set to 7 so that a restart to 0 can be seen.
    bool press(int32_t points)
    {
        // Overwriting the flags would wipe out a liberation begun earlier, so that one flag is
        // carried over.
        ruzi.motionFlags = GetParam().flags | (ruzi.has(MS_LIBERATION) ? MS_LIBERATION : 0);
        ruzi.skillPoints = points;
        ruzi.spRefillStep = 7;
        return ruzi.useSkill(GetParam().buttons);
    }
};

TEST_P(RuziSkillCost, PaysItsCostAndRestartsTheRefill)
{
    const SkillCase& c = GetParam();
    // Exactly the cost is enough, and it leaves 0.
    ASSERT_TRUE(press(c.cost));
    EXPECT_EQ(ruzi.currentSkill, c.skill);
    EXPECT_TRUE(ruzi.has(MS_SKILL));
    EXPECT_EQ(ruzi.skillPoints, 0);
    EXPECT_EQ(ruzi.spRefillStep, 0);
}

TEST_P(RuziSkillCost, OnePointShortLeavesEverythingAsItWas)
{
    const SkillCase& c = GetParam();
    // These are the flags press writes, as she is not liberated here. A refused skill must not add
    // MS_SKILL to them.
    const int32_t flagsBefore = c.flags;
    const Animation* shown = ruzi.animation;
    // For skill N this is 19 points against a cost of 20. The refusal has to come before anything
    // is changed, released or shown.
    EXPECT_FALSE(press(c.cost - 1));
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_NONE);
    EXPECT_EQ(ruzi.motionFlags, flagsBefore);
    EXPECT_EQ(ruzi.skillPoints, c.cost - 1);
    EXPECT_EQ(ruzi.spRefillStep, 7);
    EXPECT_EQ(ruzi.animation, shown);
    EXPECT_TRUE(bench.world.playerAttacks.empty());
    EXPECT_TRUE(bench.world.effects.empty());
}

TEST_P(RuziSkillCost, IsFreeWhileLiberated)
{
    bench.liberate();
    ASSERT_TRUE(press(0));
    EXPECT_EQ(ruzi.currentSkill, GetParam().skill);
    EXPECT_EQ(ruzi.skillPoints, 0);
    // Nothing was paid, so the refill is not restarted and the 7 stays.
    EXPECT_EQ(ruzi.spRefillStep, 7);
}

// The names are taken from the rows, so a failing case reads as JN and not as an index.
INSTANTIATE_TEST_SUITE_P(EverySkill, RuziSkillCost, ::testing::ValuesIn(SKILLS),
                         [](const auto& info) { return std::string(info.param.name); });

class RuziSkillLockTest : public HeadlessTest {
protected:
    RuziBench bench;
    Ruzi& ruzi = bench.ruzi;

    // Locks all the directional skills and sets the two neutral ones as asked, so that a test can
    // take away the fallback too.
    void lockAllBut(bool neutral, bool airNeutral)
    {
        auto& p = bench.progress;
        p.RuziSkillF = p.RuziSkillU = p.RuziSkillD = false;
        p.RuziSkillJF = p.RuziSkillJU = p.RuziSkillJD = false;
        p.RuziSkillN = neutral;
        p.RuziSkillJN = airNeutral;
    }
};

TEST_F(RuziSkillLockTest, ALockedDirectionFallsBackToTheNeutralSkill)
{
    for (const int32_t buttons : {ev::BUTTON_LEFT, ev::BUTTON_UP, ev::BUTTON_DOWN}) {
        // A new bench for each direction, so that each one starts with 100 points and no skill
        // running.
        RuziBench b;
        auto& p = b.progress;
        p.RuziSkillF = p.RuziSkillU = p.RuziSkillD = false;
        p.RuziSkillJF = p.RuziSkillJU = p.RuziSkillJD = false;
        b.ruzi.motionFlags = MS_STAND;
        ASSERT_TRUE(b.ruzi.useSkill(buttons));
        EXPECT_EQ(b.ruzi.currentSkill, Player::SKILL_N);
        // The neutral skill's 20 is charged, not the price of the direction held: 100 - 20 = 80.
        EXPECT_EQ(b.ruzi.skillPoints, 80);
        // This assignment also drops MS_SKILL. With it still set, the second skill would be
        // refused.
        b.ruzi.motionFlags = MS_JUMP;
        ASSERT_TRUE(b.ruzi.useSkill(buttons));
        EXPECT_EQ(b.ruzi.currentSkill, Player::SKILL_JN);
    }
}

TEST_F(RuziSkillLockTest, WithNoSkillOwnedNothingStarts)
{
    // With the neutral skills locked as well, a held direction has nothing to fall back on and no
    // points are taken.
    lockAllBut(false, false);
    ruzi.motionFlags = MS_STAND;
    EXPECT_FALSE(ruzi.useSkill(0));
    EXPECT_FALSE(ruzi.useSkill(ev::BUTTON_LEFT));
    EXPECT_EQ(ruzi.skillPoints, 100);
    EXPECT_FALSE(ruzi.has(MS_SKILL));
}

TEST_F(RuziSkillLockTest, ASkillRunningRefusesAnother)
{
    ruzi.motionFlags = MS_STAND;
    ASSERT_TRUE(ruzi.useSkill(0));
    EXPECT_FALSE(ruzi.useSkill(ev::BUTTON_DOWN));
    // Only the first skill was paid for. Had the second been charged its 35 as well, 45 would be
    // left.
    EXPECT_EQ(ruzi.skillPoints, 80);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_N);
}

// The amulets the progress record holds, and what applyParameters makes of
// them.
struct AmuletCase {
    const char* name;
    bool fire;
    bool wind;
    bool angel;
    int32_t walkSpeed;
    int32_t attackPower;
    bool fastSoak;
};

// Lets GoogleTest show the row by name when it fails.
std::ostream& operator<<(std::ostream& out, const AmuletCase& c)
{
    return out << c.name;
}

// Each amulet moves one value only: fire takes the power from 5 to 8, wind the walk from 3 to 4,
// angel makes the receiver fast. The last row shows that they add up without disturbing one
// another.
const AmuletCase AMULETS[] = {
    {"none", false, false, false, 3, 5, false},
    {"fire", true, false, false, 3, 8, false},
    {"wind", false, true, false, 4, 5, false},
    {"angel", false, false, true, 3, 5, true},
    {"all", true, true, true, 4, 8, true},
};

class RuziAmulets : public HeadlessTest, public ::testing::WithParamInterface<AmuletCase> {
protected:
    RuziBench bench;
    Ruzi& ruzi = bench.ruzi;
    EvilSpiritReceiver receiver;
};

TEST_P(RuziAmulets, TakeEffectAtOnceAndRefillHealthAndPoints)
{
    const AmuletCase& c = GetParam();
    ruzi.setReceiver(&receiver);
    // Low values, so that the refill to 100 can be seen.
    ruzi.hp = 12;
    ruzi.skillPoints = 3;
    bench.progress.FireAmulet = c.fire;
    bench.progress.WindAmulet = c.wind;
    bench.progress.AngelAmulet = c.angel;
    ruzi.applyParameters();
    EXPECT_EQ(ruzi.walkSpeed, c.walkSpeed);
    EXPECT_EQ(ruzi.attackPower, c.attackPower);
    EXPECT_EQ(receiver.fast, c.fastSoak);
    EXPECT_EQ(ruzi.hp, 100);
    EXPECT_EQ(ruzi.maxHp, 100);
    EXPECT_EQ(ruzi.skillPoints, 100);
    EXPECT_EQ(ruzi.attackLength, 23);
    EXPECT_EQ(ruzi.attackPeriod, 4);
    // The amulet reaches the hits at once, liberated half as strong again.
    EXPECT_EQ(ruzi.currentPower(), c.attackPower);
    bench.liberate();
    // Whole-number arithmetic: a power of 5 gives 15 / 2 = 7, and 8 gives 24 / 2 = 12. Halving
    // before multiplying would give 6 for the first.
    EXPECT_EQ(ruzi.currentPower(), c.attackPower * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(EveryAmulet, RuziAmulets, ::testing::ValuesIn(AMULETS),
                         [](const auto& info) { return std::string(info.param.name); });

// A null record is accepted and gives the same speed and power as the row without amulets.
TEST(RuziParametersTest, TheBaseValuesHoldWithoutAProgressRecord)
{
    const RuziParameters v = RuziParameters::from(nullptr);
    EXPECT_EQ(v.walkSpeed, 3);
    EXPECT_EQ(v.jumpPower, 4);
    EXPECT_EQ(v.jumpHoldFrames, 5);
    EXPECT_EQ(v.invincibleFrames, 120);
    EXPECT_EQ(v.spRefillDelaySteps, 20);
    EXPECT_EQ(v.attackFrames, 23);
    EXPECT_EQ(v.attackPower, 5);
    EXPECT_FALSE(v.fastSoak);
}

TEST_F(RuziSkillLockTest, AnAmuletPickedUpWhileLiberatedKeepsTheLiberatedTempo)
{
    bench.liberate();
    ASSERT_EQ(ruzi.attackPeriod, 3);
    ASSERT_EQ(ruzi.attackLength, 11);
    bench.progress.FireAmulet = true;
    // The refresh must not put back the normal tempo of 4 and 23 in the middle of a liberation,
    // though the new power counts at once: 8 * 3 / 2 = 12.
    ruzi.applyParameters();
    EXPECT_EQ(ruzi.attackPeriod, 3);
    EXPECT_EQ(ruzi.attackLength, 11);
    EXPECT_EQ(ruzi.currentPower(), 12);
    // Only the end of the liberation brings the normal tempo back.
    ruzi.endLiberation();
    EXPECT_EQ(ruzi.attackPeriod, 4);
    EXPECT_EQ(ruzi.attackLength, 23);
}

// Without a receiver the amulet has nothing to make fast: the rest of the
// refresh still runs, and the receiver she is given later turns fast at the
// next refresh.
TEST_F(RuziSkillLockTest, WithoutAReceiverTheAngelAmuletTouchesNothing)
{
    ASSERT_EQ(ruzi.receiver, nullptr);
    EvilSpiritReceiver receiver;
    ruzi.hp = 12;
    bench.progress.AngelAmulet = true;
    ruzi.applyParameters();
    EXPECT_FALSE(receiver.fast);
    EXPECT_EQ(ruzi.hp, 100) << "the refresh ran";
    EXPECT_EQ(ruzi.receiver, nullptr);
    // The amulet is already in the record, but handing her the receiver is followed by another
    // refresh, which is what passes the speed on.
    ruzi.setReceiver(&receiver);
    ruzi.applyParameters();
    EXPECT_TRUE(receiver.fast);
}

TEST_F(RuziSkillLockTest, ApplyingParametersEmptiesTheMoveCounts)
{
    ruzi.moveUse[0] = 2;
    ruzi.moveUse[CharaObject::AIR_MOVE | 2] = 1;
    ruzi.applyParameters();
    // Goes through whatever entries are there, so it accepts counts that were set to 0 as well as
    // entries that were removed.
    for (const auto& [id, uses] : ruzi.moveUse) {
        EXPECT_EQ(uses, 0) << id;
    }
    // The limits are still in place after the refresh: three neutral strikes on the ground and two
    // in the air.
    EXPECT_EQ(ruzi.moveLimit[0], 3);
    EXPECT_EQ(ruzi.moveLimit[CharaObject::AIR_MOVE | 0], 2);
}

}  // namespace
}  // namespace morva::test
