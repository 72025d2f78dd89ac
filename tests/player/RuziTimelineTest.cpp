/*
 * Pins the exact updates on which the heroine's skills and attacks release their slashes, with the
 * values of each slash. A test sets the motion flags, starts a move, usually discards what the
 * start released, then ticks and files each update's new slashes in a Timeline. Updates without
 * slashes get no entry, so comparing whole timelines also proves the silence between strikes. The
 * flags must be set before the start, because the same buttons choose different skills on the
 * ground and in the air. Tests that loop over facings or liberation build a fresh RuziBench per
 * case, so no counter or effect carries over.
 */
#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AnimationChaseEffect.h"
#include "action/obj/ExpandEffect.h"
#include "classlib/dxt/effect2D/MultiRandomParticle.h"
#include "classlib/dxt/effect2D/Particle.h"
#include "classlib/dxt/event/InputInterface.h"
#include "tests/player/RuziBench.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <map>

namespace morva::test {
namespace {

using namespace morva::action::obj;
namespace ev = kolt::dxt::event;

using Timeline = std::map<int32_t, std::vector<SlashSeen>>;

// What a running skill or attack releases update by update, keyed by the
// skill counter (or the update number from 0) before that update.
class RuziTimelineTest : public HeadlessTest {
protected:
    // Must stay declared above ruzi, which refers into it; members are initialised in order of
    // declaration.
    RuziBench bench;
    Ruzi& ruzi = bench.ruzi;

    // Keys start at 0 on each call, so a second run in one test does not continue the first. They
    // equal the skill counter only when the run begins right after the skill does.
    Timeline run(int32_t updates)
    {
        Timeline seen;
        // Drops slashes still waiting from the start of the move, which would otherwise be filed
        // under update 0.
        bench.newSlashes();
        for (int32_t i = 0; i < updates; ++i) {
            ruzi.tick();
            if (auto slashes = bench.newSlashes(); !slashes.empty()) {
                seen[i] = std::move(slashes);
            }
        }
        return seen;
    }

    // Overwrites all motion flags rather than adding to them. A failed assertion here leaves only
    // this helper; the calling test carries on.
    void startSkill(int32_t flags, int32_t buttons)
    {
        ruzi.motionFlags = flags;
        ASSERT_TRUE(ruzi.useSkill(buttons));
        bench.newSlashes();
    }

    template <typename T>
    size_t effectsOf() const
    {
        // Counts by dynamic type, so effects of a class derived from T are included.
        size_t n = 0;
        for (const auto& e : bench.world.effects) {
            n += dynamic_cast<const T*>(e.get()) != nullptr ? 1 : 0;
        }
        return n;
    }
};

// Runs the whole skill once plain and once liberated. Only the power differs between the two; the
// updates, boxes and other values are shared.
TEST_F(RuziTimelineTest, SkillDStrikesInSixBursts)
{
    for (const bool liberated : {false, true}) {
        RuziBench b;
        if (liberated) {
            b.liberate();
        }
        // The unit of power for the skill. Strikes are multiples of it, so 2 * p is 10 plain and
        // 14 liberated.
        const int32_t p = liberated ? 7 : 5;
        b.ruzi.motionFlags = MS_STAND | (liberated ? MS_LIBERATION : 0);
        ASSERT_TRUE(b.ruzi.useSkill(ev::BUTTON_DOWN));
        EXPECT_EQ(b.ruzi.currentSkill, Player::SKILL_D);
        b.newSlashes();
        // Three slashes released in the same update with the same box. They differ in the last
        // value, 0, 2 and 4, and the third has double power, so a burst adds up to 4 * p: 20
        // plain, 28 liberated.
        const auto burst = [p](int32_t ox, int32_t oy, int32_t w, int32_t h, int32_t kx, int32_t ky) {
            return std::vector<SlashSeen>{{ox, oy, w, h, p, kx, ky, 2, 0}, {ox, oy, w, h, p, kx, ky, 2, 2},
                                          {ox, oy, w, h, 2 * p, kx, ky, 2, 4}};
        };
        const Timeline expected{
            {15, burst(-27, 0, 50, 44, 2, -1)},
            {27, burst(-8, 0, 56, 42, 2, -1)},
            {39, burst(-8, -2, 56, 40, 2, -1)},
            {51, burst(-11, 18, 50, 30, -2, -3)},
            {63, {{-63, 13, 31, 30, 2 * p, 5, -1, 5, 0}, {-63, 13, 31, 30, 3 * p, 5, -1, 4, 2}}},
            {72,
             {{9, 4, 80, 41, p, 5, -5, 5, 0}, {9, 4, 80, 41, p, 5, -5, 5, 3}, {9, 4, 80, 41, 2 * p, 5, -5, 5, 6}}},
        };
        // Recorded by hand instead of with run(), because run() drives the fixture's bench and
        // this loop needs its own.
        Timeline seen;
        // Ninety updates go well past the last burst at 72, so a stray late strike would show and
        // the skill has time to end.
        for (int32_t i = 0; i < 90; ++i) {
            b.ruzi.tick();
            if (auto s = b.newSlashes(); !s.empty()) {
                seen[i] = s;
            }
        }
        EXPECT_EQ(seen, expected) << (liberated ? "liberated" : "plain");
        // One after-image for each of the six entries in the timeline.
        size_t afterImages = 0;
        for (const auto& e : b.world.effects) {
            afterImages += dynamic_cast<const AlphaChaseEffect*>(e.get()) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(afterImages, 6U);
        // The 26-frame pose ran out and ended the skill.
        EXPECT_EQ(b.ruzi.currentSkill, Player::SKILL_NONE);
    }
}

// The expected slashes do not depend on the facing: the offset stays 20 and the push stays 5
// whichever way she looks. Code that mirrored this skill like SKILL_F would fail one of the two
// passes.
TEST_F(RuziTimelineTest, SkillUStrikesTwiceLowThenTwiceHighRightOfHerInBothFacings)
{
    for (const bool right : {false, true}) {
        RuziBench b;
        b.ruzi.facingRight = right;
        b.ruzi.motionFlags = MS_STAND;
        ASSERT_TRUE(b.ruzi.useSkill(ev::BUTTON_UP));
        b.newSlashes();
        Timeline seen;
        for (int32_t i = 0; i < 60; ++i) {
            b.ruzi.tick();
            if (auto s = b.newSlashes(); !s.empty()) {
                seen[i] = s;
            }
        }
        const SlashSeen low{20, 0, 64, 64, 20, 5, -10, 7, 4};
        const SlashSeen high{20, -20, 64, 64, 20, 5, -15, 10, 4};
        const Timeline expected{{12, {low}}, {18, {low}}, {33, {high}}, {39, {high}}};
        EXPECT_EQ(seen, expected) << (right ? "facing right" : "facing left");
        // Two effects for four strikes, so effects are not made per slash here.
        EXPECT_EQ(b.world.effects.size(), 2U);
    }
    // Liberated: stronger, and each blow a tempo step sooner.
    RuziBench b;
    b.liberate();
    b.ruzi.motionFlags = MS_STAND | MS_LIBERATION;
    ASSERT_TRUE(b.ruzi.useSkill(ev::BUTTON_UP));
    b.newSlashes();
    Timeline seen;
    for (int32_t i = 0; i < 60; ++i) {
        b.ruzi.tick();
        if (auto s = b.newSlashes(); !s.empty()) {
            seen[i] = s;
        }
    }
    // Against the plain values, power rises from 20 to 28 and the last value falls from 4 to 3.
    // The keys stay 12, 18, 33 and 39: the earlier blow shows in that last value, not in the
    // update of release.
    const SlashSeen low{20, 0, 64, 64, 28, 5, -10, 7, 3};
    const SlashSeen high{20, -20, 64, 64, 28, 5, -15, 10, 3};
    EXPECT_EQ(seen, (Timeline{{12, {low}}, {18, {low}}, {33, {high}}, {39, {high}}}));
}

TEST_F(RuziTimelineTest, SkillJNHoldsHerInTheAirThroughFourStrikes)
{
    // A falling speed set beforehand, so that the zero checked below proves the start of the skill
    // cancels it.
    ruzi.vy = 3.0F;
    startSkill(MS_JUMP, 0);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_JN);
    EXPECT_TRUE(ruzi.gravitySuspended);
    EXPECT_FLOAT_EQ(ruzi.vy, 0.0F);
    const Timeline expected{
        {15, {{-25, 16, 36, 35, 20, -1, -3, 6, 0}}},
        {27, {{-26, -2, 37, 13, 20, -1, -4, 5, 0}}},
        {45, {{-2, -2, 65, 10, 20, -1, -2, 3, 0}}},
        {48, {{-2, -2, 65, 10, 40, -2, 0, 5, 0}}},
    };
    // The last strike is at 48; the remaining updates let the skill end, which must give gravity
    // back and return the counter to -1, its value when no skill runs.
    EXPECT_EQ(run(55), expected);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_NONE);
    EXPECT_FALSE(ruzi.gravitySuspended);
    EXPECT_EQ(ruzi.skillCounter, -1);
}

TEST_F(RuziTimelineTest, SkillJFFollowsUpOnEveryOddCountFromFifteen)
{
    startSkill(MS_JUMP, ev::BUTTON_LEFT);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_JF);
    // Checked before the first tick, so the effect has to come from the start of the skill.
    EXPECT_EQ(effectsOf<AnimationChaseEffect>(), 1U);
    Timeline expected;
    // Nine strikes: 15, 17 and so on up to 31. The run of 40 also proves that nothing follows at
    // 33.
    for (int32_t c = 15; c <= 31; c += 2) {
        expected[c] = {{-26, 5, 38, 12, 20, -1, -5, 1, 0}};
    }
    EXPECT_EQ(run(40), expected);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_NONE);
}

// A turn takes 12 updates, so five turns fill counts 0 to 59 and the upward slash comes at 60.
TEST_F(RuziTimelineTest, SkillJUSpinsFiveTurnsThenSlashesUp)
{
    startSkill(MS_JUMP, ev::BUTTON_UP);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_JU);
    const SlashSeen ahead{-42, 0, 43, 85, 5, 1, -10, 2, 0};
    const SlashSeen behind{42, 0, 43, 85, 5, 1, 5, 2, 0};
    Timeline expected;
    for (int32_t c = 0; c < 60; ++c) {
        // Position within the turn. Steps 11, 0 and 1 strike ahead of her, steps 5 to 7 behind,
        // the rest nothing. Count 13 is step 1 and strikes ahead; count 18 is step 6 and strikes
        // behind. That makes six strikes a turn and thirty in all.
        const int32_t step = c % 12;
        if (step == 0 || step == 1 || step == 11) {
            expected[c] = {ahead};
        } else if (step >= 5 && step <= 7) {
            expected[c] = {behind};
        }
    }
    expected[60] = {{-10, -55, 45, 36, 20, 5, -10, 5, 4}};
    // Exactly 61 updates, so the last one is the slash itself; by then the angle must be back at 0
    // and gravity on again.
    EXPECT_EQ(run(61), expected);
    EXPECT_EQ(ruzi.angle, 0);
    EXPECT_FALSE(ruzi.gravitySuspended);
}

TEST_F(RuziTimelineTest, SkillJUWithoutTheAirUpLeftEndsItsSpinWithoutTheSlash)
{
    ruzi.motionFlags = MS_JUMP;
    // Marks the air-up move as used before the skill starts; the 1 is the bit of the up button.
    // The closing slash of the spin depends on that move still being free.
    ruzi.moveUse[CharaObject::AIR_MOVE | 1] = 1;
    ASSERT_TRUE(ruzi.useSkill(ev::BUTTON_UP));
    const Timeline seen = run(70);
    EXPECT_EQ(seen.count(60), 0U);
    // The spin itself is not cut short: its last strike is still at 59, step 11 of the fifth turn.
    EXPECT_EQ(seen.rbegin()->first, 59);
}

TEST_F(RuziTimelineTest, SkillJUSteersEveryTenthUpdate)
{
    startSkill(MS_JUMP, ev::BUTTON_UP);
    // Cleared so that the speeds read below are purely what the held keys add, one unit per
    // accepted call.
    ruzi.vx = ruzi.vy = 0.0F;
    // Called without ticking, so the skill counter stays where the start left it and both of the
    // first two calls are accepted.
    ruzi.onInputButtons(ev::BUTTON_UP | ev::BUTTON_LEFT);
    EXPECT_FLOAT_EQ(ruzi.vy, -1.0F);
    EXPECT_FLOAT_EQ(ruzi.vx, -1.0F);
    // Facing left, right held does not push her.
    ruzi.onInputButtons(ev::BUTTON_DOWN | ev::BUTTON_RIGHT);
    EXPECT_FLOAT_EQ(ruzi.vy, 0.0F);
    EXPECT_FLOAT_EQ(ruzi.vx, -1.0F);
    // 3 is not a multiple of ten, so the held up key must leave the speed alone.
    ruzi.skillCounter = 3;
    ruzi.onInputButtons(ev::BUTTON_UP);
    EXPECT_FLOAT_EQ(ruzi.vy, 0.0F);
    // Once the skill has gone the keys steer nothing.
    ruzi.skillCounter = 20;
    ruzi.clearFlags(MS_SKILL);
    ruzi.onInputButtons(ev::BUTTON_UP);
    EXPECT_FLOAT_EQ(ruzi.vy, 0.0F);
}

TEST_F(RuziTimelineTest, SkillJDFallsAfterTwentyAndStrikesBelowBetweenTheFives)
{
    startSkill(MS_JUMP, ev::BUTTON_DOWN);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_JD);
    ASSERT_NE(ruzi.skillJDParticles, nullptr);
    Timeline expected;
    // Strikes on 21 to 24, 26 to 29 and so on up to 63, skipping the eight multiples of five: 35
    // strikes.
    for (int32_t c = 21; c < 64; ++c) {
        if (c % 5 != 0) {
            expected[c] = {{-60, 35, 50, 20, 20, 1, 150, 2, 0}};
        }
    }
    // Covers counts 0 to 20, after which gravity must be back. No strike is expected in this
    // stretch, and whatever it holds is carried into the comparison below.
    const Timeline seen = run(21);
    EXPECT_FALSE(ruzi.gravitySuspended);
    Timeline all = seen;
    bench.newSlashes();
    // Goes on by hand with keys from 21, since run() would begin again at 0.
    for (int32_t i = 21; i < 70; ++i) {
        ruzi.tick();
        if (auto s = bench.newSlashes(); !s.empty()) {
            all[i] = s;
        }
    }
    EXPECT_EQ(all, expected);
    EXPECT_EQ(ruzi.currentSkill, Player::SKILL_NONE);
}

// The emitter's rest frames span the particles' whole life, so each loses
// its 30 alpha from the frame it is born.
TEST_F(RuziTimelineTest, SkillJDsParticlesFadeFromTheirFirstFrame)
{
    startSkill(MS_JUMP, ev::BUTTON_DOWN);
    ASSERT_NE(ruzi.skillJDParticles, nullptr);
    const auto& emitter = *ruzi.skillJDParticles;
    EXPECT_EQ(emitter.getAlphaRestFrame(), emitter.getExistTime());
    EXPECT_EQ(emitter.getScaleRestFrame(), emitter.getExistTime());
    for (int32_t i = 0; i < 4; ++i) {
        ruzi.tick();
    }
    // Without particles the loop below would check nothing and pass.
    ASSERT_FALSE(emitter.getParticles().empty());
    for (const auto& particle : emitter.getParticles()) {
        EXPECT_EQ(particle->getAlphaStartFrame(), 0);
        // A particle of frame count 0 has alpha 255, one of 3 has 255 - 90 = 165. The particles
        // may differ in age, so each is measured against its own count.
        EXPECT_EQ(particle->getAlpha(), 255 - 30 * particle->getFrameCount()) << particle->getFrameCount();
    }
}

TEST_F(RuziTimelineTest, SkillFRushesFromSixteenWithABurstEveryFour)
{
    for (const bool right : {false, true}) {
        RuziBench b;
        b.ruzi.facingRight = right;
        b.ruzi.motionFlags = MS_STAND;
        ASSERT_TRUE(b.ruzi.useSkill(right ? ev::BUTTON_RIGHT : ev::BUTTON_LEFT));
        ASSERT_EQ(b.ruzi.currentSkill, Player::SKILL_F);
        b.newSlashes();
        Timeline seen;
        for (int32_t i = 0; i < 60; ++i) {
            b.ruzi.tick();
            if (auto s = b.newSlashes(); !s.empty()) {
                seen[i] = s;
            }
        }
        // Passed as -26 facing right (26 ahead once mirrored), -6 facing left.
        const SlashSeen burst{right ? 26 : -6, 8, 48, 25, 15, right ? 5 : -5, -2, 2, 0};
        Timeline expected;
        // Eight bursts, at 16, 20 and on to 44, matched by the eight effects counted below.
        for (int32_t c = 16; c <= 44; c += 4) {
            expected[c] = {burst};
        }
        EXPECT_EQ(seen, expected) << (right ? "facing right" : "facing left");
        ASSERT_EQ(b.world.effects.size(), 8U);
        EXPECT_NE(dynamic_cast<ExpandEffect*>(b.world.effects.front().get()), nullptr);
        // The two positions lie equally far to either side of 300, so the effect follows the
        // facing.
        EXPECT_EQ(b.world.effects.front()->x, right ? 400 : 200);
        EXPECT_EQ(b.ruzi.currentSkill, Player::SKILL_NONE);
    }
}

TEST_F(RuziTimelineTest, TheDashAttackGlidesAndStrikesEveryTenUpdates)
{
    ruzi.motionFlags = MS_STAND | MS_DASH_ATTACK;
    ASSERT_TRUE(ruzi.attackDash());
    bench.newSlashes();
    std::vector<float> speeds;
    Timeline seen;
    for (int32_t i = 0; i < 25; ++i) {
        ruzi.tick();
        // Only the first six speeds are kept; the checks below read the second and the sixth. They
        // are negative because she glides to the left.
        if (i < 6) {
            speeds.push_back(ruzi.vx);
        }
        if (auto s = bench.newSlashes(); !s.empty()) {
            seen[i] = s;
        }
    }
    // Counts 9 and 19 glide at 14 and 8: the box grows by half the glide.
    const Timeline expected{
        {9, {{-30, -6, 46, 38, 5, 1, 0, 10, 0}}},
        {19, {{-27, -6, 43, 38, 5, 1, 0, 10, 0}}},
    };
    // Taking half the glide off, 7 and 4, leaves the same box for both strikes: 46 - 7 and 43 - 4
    // are 39 wide, and -30 + 7 and -27 + 4 are both -23.
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(speeds[1], -20.0F);
    EXPECT_FLOAT_EQ(speeds[5], -18.0F);
    // The 5-frame pose ran out: the dash attack is over.
    EXPECT_FALSE(ruzi.has(MS_DASH_ATTACK));
}

TEST_F(RuziTimelineTest, TheDiveKeepsStrikingUntilItLands)
{
    ruzi.motionFlags = MS_JUMP;
    ASSERT_TRUE(ruzi.attackAirDown());
    const SlashSeen dive{-5, 60, 20, 35, 5, 10, -1, 5, 4};
    // The first slash comes from attackAirDown itself, before any update. Reading it here also
    // keeps it out of the run that follows.
    EXPECT_EQ(bench.newSlashes(), std::vector<SlashSeen>{dive});
    const Timeline seen = run(3);
    EXPECT_EQ(seen, (Timeline{{0, {dive}}, {1, {dive}}, {2, {dive}}}));
    // Nothing but landing stops the strikes in this test; the three updates after it must be
    // silent.
    ruzi.land();
    EXPECT_TRUE(run(3).empty());
}

}  // namespace
}  // namespace morva::test
