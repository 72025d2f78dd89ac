/*
 * Checks how the player's keys turn into skills, attacks and soaking, and what each of them
 * blocks. Most tests feed whole frames of held keys through PlayerRig and then read the heroine's
 * flags, timers and her log of started moves in calls. Skills also depend on the scrolls set in
 * rig.progress, which have to be there before the key is pressed. Two tables cover the choice of
 * skill and of attack by direction, one row per case on a new rig.
 */
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::config::SettingData;
using PD = morva::action::data::PlayerData;
namespace ev = kolt::dxt::event;

// Keys are looked up through the rig's settings and joined with direction bits by OR, so a test
// names the action and not a fixed button.
class SkillTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }
    int skillKey() const { return rig.key(SettingData::ACTION_SKILL); }
    int attackKey() const { return rig.key(SettingData::ACTION_ATTACK); }
    int jumpKey() const { return rig.key(SettingData::ACTION_JUMP); }
    int soakKey() const { return rig.key(SettingData::ACTION_SOAK); }
};

// Nothing comes back for 100 updates after spending (the spending update
// counts), then one point every 5 updates until the maximum.
TEST_F(SkillTest, SpentPointsComeBackAfterTheDelayOnePointEveryFiveUpdates)
{
    rig.progress.RuziSkillN = true;
    rig.frame(skillKey());
    ASSERT_EQ(me().calls.back(), "skill-N");
    EXPECT_EQ(me().skillPoints, 80);
    // The spending frame was update 1, so these 98 end at update 99, one short of the first point.
    rig.frames(98, 0);
    EXPECT_EQ(me().skillPoints, 80);
    rig.frame(0);
    EXPECT_EQ(me().skillPoints, 81);
    // Updates 101 to 104 bring nothing; the fifth after the first point, update 105, brings the
    // second.
    rig.frames(4, 0);
    EXPECT_EQ(me().skillPoints, 81);
    rig.frame(0);
    EXPECT_EQ(me().skillPoints, 82);
    // Ninety updates bring eighteen points, from 82 to the maximum of 100, and end at update 195.
    rig.frames(5 * 18, 0);
    EXPECT_EQ(me().skillPoints, 100);
    // 195 updates in steps of five make step 39. The refill closes only on the following step,
    // when step and tick go back to -1 and 0 and the points stay at 100.
    EXPECT_EQ(me().spRefillStep, 39);  // full, but not yet beyond it
    rig.frames(5, 0);
    EXPECT_EQ(me().skillPoints, 100);
    EXPECT_EQ(me().spRefillStep, -1);
    EXPECT_EQ(me().spRefillTick, 0);
}

TEST_F(SkillTest, ASkillStartedClearsTheWalkShowsItsNameAndHoldsTheKeysOff)
{
    rig.progress.RuziSkillN = true;
    rig.frames(2, ev::BUTTON_RIGHT);
    // Right is held together with the skill key, but only the neutral scroll is owned, so SKILL_N
    // starts and not the forward skill.
    rig.frame(skillKey() | ev::BUTTON_RIGHT);
    EXPECT_TRUE(me().has(MS_SKILL));
    EXPECT_FALSE(me().has(MS_MOVE));
    EXPECT_EQ(me().currentSkill, Player::SKILL_N);
    EXPECT_EQ(rig.link.skillName, me().skillNameAnimations[Player::NAME_N]->getPicture());
    // The recovery has not begun: the timer stays at -1 while the skill's picture runs.
    EXPECT_EQ(me().attackTimer, -1);
    // Taken after the skill has started, so that the frames with right held must leave the
    // position unchanged.
    const int32_t x = me().x;
    rig.frames(3, ev::BUTTON_RIGHT);
    EXPECT_EQ(me().x, x);
    // A second skill is refused while one runs.
    rig.frame(skillKey());
    EXPECT_EQ(me().calls.size(), 1U);
}

TEST_F(SkillTest, TheSkillEndsTheRecoveryAfterItsPictureEnds)
{
    rig.progress.RuziSkillN = true;
    rig.frame(skillKey());
    int updates = 1;
    // The limit keeps a skill that never ends from hanging the test; the checks after the loop
    // would then fail instead.
    while (me().currentSkill != 0 && updates < 100) {
        rig.frame(0);
        updates += 1;
    }
    // currentSkill is cleared first and MS_SKILL later. Between them lies the recovery, which
    // starts at 0 on the update that ends the picture.
    EXPECT_EQ(me().attackTimer, 0);
    EXPECT_TRUE(me().has(MS_SKILL));
    // Twenty-three updates still hold the flag and the twenty-fourth clears it. Code that asks
    // whether she is free to act must therefore look at the flag and not at currentSkill.
    rig.frames(23, 0);
    EXPECT_TRUE(me().has(MS_SKILL));
    rig.frame(0);
    EXPECT_FALSE(me().has(MS_SKILL));
}

TEST_F(SkillTest, ASkillWithoutEnoughPointsIsRefusedAndTheDashRunsOn)
{
    rig.progress.RuziSkillN = true;
    // Fewer points than the skill needs, so the refusal has to come before anything is spent or
    // logged.
    me().skillPoints = 10;
    // Two taps of the same direction with a released frame between them start the dash.
    rig.frames(2, ev::BUTTON_LEFT);
    rig.frame(0);
    rig.frames(3, ev::BUTTON_LEFT);
    ASSERT_TRUE(me().has(MS_DASH));
    rig.frame(skillKey() | ev::BUTTON_LEFT);
    EXPECT_TRUE(me().calls.empty());
    EXPECT_EQ(me().skillPoints, 10);
    EXPECT_EQ(me().leftTapTimer, 1);
    EXPECT_TRUE(me().has(MS_DASH));
    const int32_t x = me().x;
    rig.frame(ev::BUTTON_LEFT);
    // Six units in a single update: she is still moving at dash speed after the refused skill.
    EXPECT_EQ(x - me().x, 6);
    EXPECT_TRUE(me().has(MS_DASH));
}

// One row of the skill table. The directions are button bits: 1 up, 2 down, 4 left, 8 right.
struct SkillCase {
    const char* name;
    bool air;
    int directions;
    // Pointer to the progress flag of the scroll this row adds; null adds none beyond the two
    // neutral scrolls the test sets for each row.
    bool PD::*owned;
    const char* expected;  // null: none
    int32_t number;
};

class SkillChoiceTest : public HeadlessTest, public ::testing::WithParamInterface<SkillCase> {};

// A held direction whose skill is not owned falls through to the neutral
// skill of the place.
TEST_P(SkillChoiceTest, TheDirectionAndTheScrollsChooseTheSkill)
{
    PlayerRig rig;
    const SkillCase& c = GetParam();
    // A null member pointer must not be applied to the progress object, hence the check.
    if (c.owned != nullptr) {
        rig.progress.*c.owned = true;
    }
    rig.progress.RuziSkillN = true;
    rig.progress.RuziSkillJN = true;
    if (c.air) {
        // Three frames with the jump key held bring her into the air; the assertion guards against
        // a row silently testing the ground skills.
        rig.frames(3, rig.key(SettingData::ACTION_JUMP));
        ASSERT_TRUE(rig.heroine->has(MS_JUMP));
    }
    // Calls the choice directly with the direction bits, so neither the skill key nor key handling
    // plays a part.
    const bool used = rig.heroine->useSkill(c.directions);
    ASSERT_EQ(used, c.expected != nullptr);
    if (used) {
        EXPECT_EQ(rig.heroine->calls.back(), c.expected);
        EXPECT_EQ(rig.heroine->currentSkill, c.number);
    }
}

// The last number is the skill's value in currentSkill: 1 to 4 on the ground and 5 to 8 in the
// air, each air skill four above its ground counterpart. Directions 5 is up and left together (1 +
// 4) and gives the forward skill. The rows ending in not_owned show the fall to the neutral skill.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillChoiceTest,
    ::testing::Values(SkillCase{"neutral", false, 0, nullptr, "skill-N", 1},
                      SkillCase{"forward_left", false, 4, &PD::RuziSkillF, "skill-F", 2},
                      SkillCase{"forward_right", false, 8, &PD::RuziSkillF, "skill-F", 2},
                      SkillCase{"up", false, 1, &PD::RuziSkillU, "skill-U", 3},
                      SkillCase{"down", false, 2, &PD::RuziSkillD, "skill-D", 4},
                      SkillCase{"up_not_owned", false, 1, nullptr, "skill-N", 1},
                      SkillCase{"forward_before_up", false, 5, &PD::RuziSkillF, "skill-F", 2},
                      SkillCase{"air_neutral", true, 0, nullptr, "skill-JN", 5},
                      SkillCase{"air_forward", true, 8, &PD::RuziSkillJF, "skill-JF", 6},
                      SkillCase{"air_up", true, 1, &PD::RuziSkillJU, "skill-JU", 7},
                      SkillCase{"air_down", true, 2, &PD::RuziSkillJD, "skill-JD", 8},
                      SkillCase{"air_down_not_owned", true, 2, nullptr, "skill-JN", 5}),
    RowName());

// The neutral skill needs its scroll too: with none set there is nothing left to fall back on.
TEST_F(SkillTest, WithoutAnyScrollNoSkillStarts)
{
    EXPECT_FALSE(me().useSkill(0));
    EXPECT_FALSE(me().has(MS_SKILL));
}

// Like SkillCase but without a scroll, since no attack in the table needs one.
struct AttackCase {
    const char* name;
    bool air;
    int directions;
    const char* expected;
};

class AttackChoiceTest : public HeadlessTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackChoiceTest, TheDirectionChoosesTheAttack)
{
    PlayerRig rig;
    const AttackCase& c = GetParam();
    if (c.air) {
        rig.frames(3, rig.key(SettingData::ACTION_JUMP));
    }
    // Unlike the skill table, this presses the real attack key in a frame, so key handling is
    // covered as well.
    rig.frame(rig.key(SettingData::ACTION_ATTACK) | c.directions);
    // Stops the test if no attack was logged, because the next line reads the first entry.
    ASSERT_EQ(rig.heroine->calls.size(), 1U);
    EXPECT_EQ(rig.heroine->calls[0], c.expected);
    EXPECT_TRUE(rig.heroine->has(MS_ATTACK));
    EXPECT_EQ(rig.world.playerAttackList.size(), 1U);
}

// Left and right both give the forward attack, as the direction only has to be sideways. Forward
// is tried only with right in the air.
INSTANTIATE_TEST_SUITE_P(Attacks, AttackChoiceTest,
                         ::testing::Values(AttackCase{"neutral", false, 0, "ground-neutral"},
                                           AttackCase{"up", false, 1, "ground-up"},
                                           AttackCase{"down", false, 2, "ground-down"},
                                           AttackCase{"left", false, 4, "ground-forward"},
                                           AttackCase{"right", false, 8, "ground-forward"},
                                           AttackCase{"air_neutral", true, 0, "air-neutral"},
                                           AttackCase{"air_up", true, 1, "air-up"},
                                           AttackCase{"air_down", true, 2, "air-down"},
                                           AttackCase{"air_forward", true, 8, "air-forward"}),
                         RowName());

TEST_F(SkillTest, ACombinationGoesOnOnlyInTheDirectionItStarted)
{
    rig.frame(attackKey());
    ASSERT_EQ(me().calls.size(), 1U);
    // A frame with nothing held, so that the next attack is a new press and not a key still down.
    rig.frame(0);
    // The combination began without a direction, so this press is dropped. It does not break the
    // combination either: the neutral press after it still goes on.
    rig.frame(attackKey() | ev::BUTTON_RIGHT);
    EXPECT_EQ(me().calls.size(), 1U);
    rig.frame(0);
    rig.frame(attackKey());
    ASSERT_EQ(me().calls.size(), 2U);
    EXPECT_EQ(me().calls[1], "ground-neutral");
}

TEST_F(SkillTest, TheAttackKeyWhileDashingStartsTheDashAttack)
{
    rig.frames(2, ev::BUTTON_RIGHT);
    rig.frame(0);
    rig.frames(2, ev::BUTTON_RIGHT);
    // The same keys from a standstill would give the forward attack; the running dash changes the
    // choice and MS_DASH gives way to MS_DASH_ATTACK.
    rig.frame(attackKey() | ev::BUTTON_RIGHT);
    ASSERT_EQ(me().calls.size(), 1U);
    EXPECT_EQ(me().calls[0], "dash");
    EXPECT_TRUE(me().has(MS_DASH_ATTACK));
    EXPECT_FALSE(me().has(MS_DASH));
    // The dash attack holds the keys off until it ends.
    rig.frame(attackKey());
    EXPECT_EQ(me().calls.size(), 1U);
}

TEST_F(SkillTest, SoakingHoldsTheHeroineAndTheReceiverTakesSpirits)
{
    rig.frame(soakKey());
    EXPECT_TRUE(me().has(MS_SOAK));
    // The receiver has motion flags of its own, which follow hers: set while the soak key is held
    // and back to 0 on release.
    EXPECT_EQ(rig.world.receiver->motionFlags, MS_SOAK);
    EXPECT_EQ(me().animation, me().soakAnimation.get());
    const int32_t x = me().x;
    // Walking and attacking are tried together with the soak key, and neither may get through.
    rig.frames(3, soakKey() | ev::BUTTON_RIGHT | attackKey());
    EXPECT_EQ(me().x, x);
    EXPECT_TRUE(me().calls.empty());
    rig.frame(0);
    EXPECT_FALSE(me().has(MS_SOAK));
    EXPECT_EQ(rig.world.receiver->motionFlags, 0);
    EXPECT_EQ(rig.world.receiver->particleCounter, -1);
}

TEST_F(SkillTest, AHitStopsTheSoakingUntilTheNextInput)
{
    rig.frame(soakKey());
    TestChara attacker;
    attacker.x = me().x + 50;
    // Called directly with no frame after it, so the receiver must be stopped within damage()
    // itself and not by the next reading of the keys.
    me().damage(1, attacker.x, 0, 0, 0);
    EXPECT_EQ(rig.world.receiver->motionFlags, 0);
    EXPECT_EQ(rig.world.receiver->particleCounter, -1);
    EXPECT_TRUE(me().has(MS_DAMAGE));
}

TEST_F(SkillTest, NoSoakingWhileLiberated)
{
    // Set before the liberate key is pressed; fifteen idle updates then pass before the soak key
    // is tried.
    rig.world.receiver->gauge = 1000;
    rig.frame(rig.key(SettingData::ACTION_LIBERATE));
    rig.frames(15, 0);
    rig.frame(soakKey());
    EXPECT_FALSE(me().has(MS_SOAK));
    // The refusal is checked on both sides, on her flag and on the receiver's.
    EXPECT_EQ(rig.world.receiver->motionFlags, 0);
}

}  // namespace
}  // namespace morva::test
