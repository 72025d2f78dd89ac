/*
 * Drives Renis and ShadowRenis through single steps of a fight in a fake world and checks the
 * fields and attacks they leave behind. Ring builds the world and one started fighter; the tests
 * then set hp, cool-down or state by hand and call decide, approach, attack, magic or damage
 * directly. Choosing may start a leap, a leap ends in attacking, and an attack ends in a second
 * blow or in choosing again. What the fighter creates is read back from the world's enemy attacks,
 * and the cyclone gaps are fixed by pushing random draws before the spell.
 */
#include "action/obj/MotionState.h"
#include "action/obj/Slash.h"
#include "classlib/excp/FileNotFoundException.h"
#include "enemies/attacks/Cyclone.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/Tornado.h"
#include "enemies/bosses/Renis.h"
#include "enemies/bosses/ShadowRenis.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A loaded fighter standing at x 300 in a world of its own, started.
template <typename Fighter>
struct Ring {
    explicit Ring(int32_t level = LEVEL_NORMAL) : fighter(std::make_unique<Fighter>(level))
    {
        // The owner must be set before loadAll, because the fighter reads its pictures through its
        // world.
        fighter->owner = &world;
        fighter->x = 300;
        fighter->y = 200;
        fighter->loadAll();
        fighter->reset();
        // The standing flag is set last, so the fighter stands on the ground whatever loadAll and
        // reset leave in its flags.
        fighter->setFlags(MS_STAND);
    }

    // The enemy attacks of a type.
    template <typename T>
    std::vector<T*> attacks() { return world.enemyAttacksOf<T>(); }

    // Declared before fighter so that it is destroyed after it: the fighter keeps a plain pointer
    // to this world in owner.
    FakeWorld world;
    std::unique_ptr<Fighter> fighter;
};

// The 32-bit draw that randomInt(min, max) turns into value.
uint32_t drawGiving(int32_t min, int32_t max, int32_t value)
{
    // The result is the smallest whole draw at or above the value's share of the range. For 3 in 2
    // to 4 the share is a half, 2147483647.5, which rounds up to 2147483648; rounding down would
    // land just below the value. The minimum gives 0 and the maximum gives 4294967295. min must be
    // less than max, since the span is a divisor.
    const double span = static_cast<double>(max - min);
    return static_cast<uint32_t>(std::ceil((value - min) / span * 4294967295.0));
}

// A leap's distance in pixels and the whole jump power expected for it.
struct LeapPower {
    const char* name;
    int32_t distance;
    int32_t power;
};

class RenisLeapPowerTest : public ::testing::TestWithParam<LeapPower> {};

// The power is close to a sixteenth of the distance with the fraction dropped, so 200 gives 12 and
// 600 gives 37. The distances 16 and 32 give 0 and 1, one less than exact division would, while
// 400 gives the full 25. A change to integer or double arithmetic can shift these edge values.
TEST_P(RenisLeapPowerTest, TheLeapsJumpPowerGoesThroughSinglePrecision)
{
    EXPECT_EQ(Renis::leapJumpPower(GetParam().distance), GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(Distances, RenisLeapPowerTest,
                         ::testing::Values(LeapPower{"zero", 0, 0}, LeapPower{"sixteen", 16, 0}, LeapPower{"seventeen", 17, 1},
                                           LeapPower{"thirtyTwo", 32, 1}, LeapPower{"twoHundred", 200, 12},
                                           LeapPower{"fourHundred", 400, 25}, LeapPower{"sixHundred", 600, 37}),
                         RowName());

// The cool-down counter starts at 0 and counts upwards, so 0 means that nothing has been waited
// yet; a ready spell is marked by MAGIC_READY instead.
TEST_F(HeadlessTest, RenisStartsChoosingAndApproaching)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    EXPECT_EQ(renis.actionState, Renis::CHOOSING);
    EXPECT_EQ(renis.mode, enemy::MODE_APPROACH);
    EXPECT_EQ(renis.hp, 1300);
    EXPECT_EQ(renis.magicCooldown, 0) << "the first spell waits for the whole cool-down";
    EXPECT_TRUE(renis.attackReady);
    EXPECT_EQ(renis.attackKind, Renis::ATTACK_NONE);
    EXPECT_NE(renis.magicCircle, nullptr);
    EXPECT_NE(renis.sweepAnimation, nullptr);
    EXPECT_NE(renis.cycloneAnimation, nullptr);
}

// The state decide starts from and the choice expected of it. The fighter stands at x 300;
// destination is read only when leaps is true, so the rows without a leap leave it at 0.
struct Decision {
    const char* name;
    int32_t hp;  // of 1300
    bool invincible;
    int32_t cooldown;
    int32_t targetX;
    int32_t decideCounter;
    bool leaps;
    int32_t destination;
    bool cycloneNext;
};

class RenisDecideTest : public HeadlessTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(RenisDecideTest, DecideLeapsInThePinchFarForTheSpellOrOntoTheTargetAfterThirtyUpdates)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    const Decision& d = GetParam();
    // These fields are written after Ring has reset the fighter, so they replace the starting
    // values just before the one call to decide.
    renis.hp = d.hp;
    if (d.invincible) {
        renis.setFlags(MS_INVINCIBLE);
    }
    renis.magicCooldown = d.cooldown;
    renis.decideCounter = d.decideCounter;
    renis.decide(d.targetX);
    // A wrong choice ends the case here, as the leap fields below mean nothing without a leap.
    ASSERT_EQ(renis.actionState == Renis::LEAPING, d.leaps);
    EXPECT_EQ(renis.cycloneNext, d.cycloneNext);
    if (d.leaps) {
        // The leap's speed and power both come from the distance. In the first row the target is
        // at 500 and the destination at -100, so the distance is 400, the speed 400 / 20 = 20 and
        // the jump power 25, and she leaps left, away from the target.
        const int32_t distance = std::abs(d.destination - 300);
        EXPECT_EQ(renis.leapRight, d.destination > 300);
        EXPECT_EQ(renis.walkSpeed, distance / 20);
        EXPECT_EQ(renis.jumpPower, Renis::leapJumpPower(distance));
        EXPECT_EQ(renis.leapFrames, 20);
        EXPECT_EQ(renis.leapJumpFrames, 8);
        EXPECT_EQ(renis.period, 5);
    }
    // Super armor comes only with the leaps that lead to the cyclone; the leap onto the target
    // goes without it.
    EXPECT_EQ(renis.has(MS_SUPER_ARMOR), d.cycloneNext);
}

// The rows come in pairs around each limit. A third of 1300 is cut to 433, so 432 hp counts as a
// pinch and 433 does not. A target at 410 is exactly 110 px away and still within range. A counter
// of 29 waits and one of 30 leaps.
INSTANTIATE_TEST_SUITE_P(
    Branches, RenisDecideTest,
    ::testing::Values(
        // Below a third (433) and still invincible after a flinch: 600 px
        // short of the target, the spell made ready whatever the cool-down.
        Decision{"pinchLeap", 432, true, 5, 500, 0, true, -100, true},
        Decision{"pinchNeedsTheInvincibility", 432, false, 5, 500, 0, false, 0, false},
        Decision{"aThirdIsNoPinch", 433, true, 5, 500, 0, false, 0, false},
        // Farther than magicRange (110) with the spell ready: 200 px short.
        Decision{"farLeapRight", 1300, false, -1, 600, 0, true, 400, true},
        Decision{"farLeapLeft", 1300, false, -1, 0, 0, true, 200, true},
        Decision{"farWithoutTheSpell", 1300, false, 5, 500, 0, false, 0, false},
        Decision{"withinRangeWithTheSpell", 1300, false, -1, 410, 0, false, 0, false},
        // The thirty-first update of choosing leaps onto the target.
        Decision{"thirtiethUpdateWaits", 1300, false, 5, 500, 29, false, 0, false},
        Decision{"thirtyFirstLeapsOntoTheTarget", 1300, false, 5, 500, 30, true, 500, false}),
    RowName());

// The cool-down is at its starting 0 here, so the ready mark can come only from the pinch leap
// itself.
TEST_F(HeadlessTest, RenisPinchLeapMakesTheSpellReady)
{
    Ring<Renis> ring;
    ring.fighter->hp = 100;
    ring.fighter->setFlags(MS_INVINCIBLE);
    ring.fighter->decide(500);
    EXPECT_EQ(ring.fighter->magicCooldown, Renis::MAGIC_READY);
}

// The leap covers 200 px in 20 updates, which gives the speed of 10 per update. The update after
// the twentieth does not walk on but switches to attacking.
TEST_F(HeadlessTest, RenisLeapWalksTwentyUpdatesJumpsInTheFirstEightAndAttacksOnTheTwentyFirst)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.startLeap(500);
    int32_t jumps = 0;
    for (int32_t update = 1; update <= 20; ++update) {
        // A change of the hold counter across one approach shows that the jump was held in that
        // update. The test counts such updates and does not check which ones they are.
        const int32_t holdBefore = renis.jumpHoldCounter;
        renis.approach(500, 200);
        if (renis.jumpHoldCounter != holdBefore) {
            jumps += 1;
        }
        EXPECT_EQ(renis.actionState, Renis::LEAPING) << update;
        EXPECT_FLOAT_EQ(renis.vx, 10.0F) << update;
    }
    EXPECT_EQ(jumps, 8);
    renis.approach(500, 200);
    EXPECT_EQ(renis.actionState, Renis::ATTACKING);
}

// The player at 360 is 60 px away. The two blows are one combo: comboStep goes from 0 to 1 with
// the sweep and to 2 with the thrust, and endAttack looks at it to choose between staying in the
// attack and going back to choosing.
TEST_F(HeadlessTest, RenisSweepsThenThrustsAtAPlayerWithinSeventyPixels)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.actionState = Renis::ATTACKING;
    renis.attack(360, 200);
    ASSERT_EQ(ring.world.enemyAttacks.size(), 1U);
    auto* sweep = dynamic_cast<Slash*>(ring.world.enemyAttacks[0].get());
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->power, 5);
    EXPECT_EQ(sweep->knockbackY, -5);
    EXPECT_EQ(sweep->hitRects.front().offsetX, 18) << "in front of her, facing right";
    EXPECT_TRUE(renis.facingRight);
    EXPECT_EQ(renis.animation, renis.sweepAnimation.get());
    EXPECT_EQ(renis.comboStep, 1);
    EXPECT_FALSE(renis.attackReady);
    EXPECT_TRUE(renis.has(MS_ATTACK));

    // While the sweep plays nothing new starts.
    renis.attack(360, 200);
    EXPECT_EQ(ring.world.enemyAttacks.size(), 1U);

    // Its end readies the thrust; she stays attacking.
    renis.endAttack();
    EXPECT_EQ(renis.actionState, Renis::ATTACKING);
    EXPECT_EQ(renis.attackKind, Renis::ATTACK_NONE);
    renis.attack(360, 200);
    ASSERT_EQ(ring.world.enemyAttacks.size(), 2U);
    auto* thrust = dynamic_cast<Slash*>(ring.world.enemyAttacks[1].get());
    ASSERT_NE(thrust, nullptr);
    EXPECT_EQ(thrust->power, 8);
    EXPECT_EQ(thrust->stunFrames, 10);
    EXPECT_EQ(renis.animation, renis.thrustAnimation.get());
    EXPECT_EQ(renis.comboStep, 2);

    // The thrust's end goes back to choosing.
    renis.endAttack();
    EXPECT_EQ(renis.actionState, Renis::CHOOSING);
    EXPECT_EQ(renis.comboStep, 0);
}

// The end of the animation does not end the slash. It starts attackTimer at 0, and the last frame
// is held until the timer has run out in update.
TEST_F(HeadlessTest, RenisSlashAnimationHeldThenTheAttackTimerEndsTheAttack)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.actionState = Renis::ATTACKING;
    renis.attack(360, 200);
    renis.onAnimationEnd();
    EXPECT_EQ(renis.attackTimer, 0);
    // Ten updates of the held frame, then the update that ends the attack.
    for (int32_t update = 0; update < 10; ++update) {
        renis.update();
        EXPECT_TRUE(renis.has(MS_ATTACK)) << update;
    }
    // The eleventh update drops the attack flag and sets attackReady again, so a following attack
    // can start.
    renis.update();
    EXPECT_FALSE(renis.has(MS_ATTACK));
    EXPECT_EQ(renis.attackKind, Renis::ATTACK_NONE);
    EXPECT_TRUE(renis.attackReady);
}

// Distances are measured from x 300. The player at 200 is 100 px away, between 55 and the range of
// 110, and to the left, so the wave flies with a negative speed. The player at 350 is only 50 px
// away.
TEST_F(HeadlessTest, RenisSendsASwordWaveFromMiddleRangeAndLeavesCloseRangeToTheCycloneWhenOneIsNext)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.actionState = Renis::ATTACKING;
    // Beyond half the magic range (55), within it.
    renis.attack(200, 200);
    const auto waves = ring.attacks<SwordWave>();
    ASSERT_EQ(waves.size(), 1U);
    EXPECT_FLOAT_EQ(waves[0]->vx, -10.0F);
    EXPECT_EQ(waves[0]->knockbackY, -1);
    EXPECT_EQ(waves[0]->stunFrames, 0);
    EXPECT_EQ(renis.waveCount, 1);
    EXPECT_EQ(renis.attackKind, Renis::ATTACK_WAVE);
    renis.endAttack();
    EXPECT_EQ(renis.actionState, Renis::CHOOSING);

    // With the cyclone wall next, a player in reach is not slashed.
    Ring<Renis> other;
    other.fighter->actionState = Renis::ATTACKING;
    other.fighter->cycloneNext = true;
    // Without cycloneNext this distance would bring the sweep. Here the call makes no attack and
    // only changes the state, which leaves the next move to decide.
    other.fighter->attack(350, 200);
    EXPECT_TRUE(other.world.enemyAttacks.empty());
    EXPECT_EQ(other.fighter->actionState, Renis::CHOOSING) << "within half the magic range: back to choosing";
}

// At 100 px a ready spell alone is not enough; the count of waves sent decides. Casting sets both
// the cool-down and the wave count back to 0, so both conditions have to build up anew.
TEST_F(HeadlessTest, RenisCastsAfterFourWavesEvenAtMiddleRange)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.actionState = Renis::ATTACKING;
    renis.magicCooldown = Renis::MAGIC_READY;
    renis.waveCount = 3;
    renis.attack(200, 200);
    EXPECT_FALSE(renis.has(MS_MAGIC)) << "three waves are not enough at 100 px";
    renis.waveCount = 4;
    // The first call has used up attackReady, so it is set again by hand to let the second call
    // act.
    renis.attackReady = true;
    renis.attack(200, 200);
    EXPECT_TRUE(renis.has(MS_MAGIC));
    EXPECT_EQ(renis.chantFrames, Renis::TORNADO_CHANT);
    EXPECT_EQ(renis.magicCooldown, 0);
    EXPECT_EQ(renis.waveCount, 0);
}

// With a cool-down of n frames, the counter reads n - 1 after n - 1 calls, and call n replaces it
// with MAGIC_READY instead of storing n. Further calls must leave that mark alone, or a ready
// spell would be lost by waiting.
TEST_F(HeadlessTest, RenisFirstSpellIsReadyOnlyAfterTheWholeCoolDown)
{
    for (const int32_t level : {LEVEL_ONE_HIT, LEVEL_NIGHTMARE}) {
        Ring<Renis> ring(level);
        Renis& renis = *ring.fighter;
        const int32_t frames = renis.parameters.magicCooldownFrames;
        for (int32_t update = 1; update < frames; ++update) {
            renis.fightFrame();
        }
        EXPECT_EQ(renis.magicCooldown, frames - 1) << level;
        renis.fightFrame();
        EXPECT_EQ(renis.magicCooldown, Renis::MAGIC_READY) << level;
        renis.fightFrame();
        EXPECT_EQ(renis.magicCooldown, Renis::MAGIC_READY) << "stays ready";
    }
}

// The counter is 0 before the spell and must still be 0 after 50 updates, so time spent casting
// does not count towards the next spell.
TEST_F(HeadlessTest, RenisSpellCoolDownWaitsWhileTheCircleIsUp)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.startMagic(0, 0, 1, 90);
    ASSERT_TRUE(renis.has(MS_MAGIC));
    for (int32_t update = 0; update < 50; ++update) {
        renis.update();
    }
    EXPECT_EQ(renis.magicCooldown, 0);
}

// The places, counted from 1 to 7 outwards from the fighter, where the wall has no cyclone.
struct Gaps {
    const char* name;
    int32_t nearGap;
    int32_t farGap;
};

class RenisCycloneTest : public HeadlessTest, public ::testing::WithParamInterface<Gaps> {};

TEST_P(RenisCycloneTest, TheCycloneWallLeavesOneGapNearAndOneFar)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.facingRight = true;
    renis.cycloneNext = true;
    // The draws are taken in the order they were pushed, so the near gap has to come first and the
    // far gap second.
    headless().random().push(drawGiving(2, 4, GetParam().nearGap));
    headless().random().push(drawGiving(5, 7, GetParam().farGap));
    EXPECT_EQ(renis.magic(), renis.parameters.cycloneFrames);
    std::vector<int32_t> xs;
    for (auto* cyclone : ring.attacks<attack::renis::Cyclone>()) {
        xs.push_back(cyclone->x);
        EXPECT_EQ(cyclone->y, 0);
        EXPECT_EQ(cyclone->chargeOffsetY, 226);
        EXPECT_EQ(cyclone->chargeState->getAlpha(), 200);
        EXPECT_EQ(cyclone->cycloneState->getAlpha(), 0);
        EXPECT_EQ(cyclone->power, 2);
        EXPECT_EQ(cyclone->motionFlags, MS_INVINCIBLE);
    }
    std::vector<int32_t> want;
    // The seven places are 100 px apart and start 50 px in front of her. With gaps 2 and 5 the
    // cyclones stand at 350, 550, 650, 850 and 950.
    for (int32_t i = 1; i <= 7; ++i) {
        if (i != GetParam().nearGap && i != GetParam().farGap) {
            want.push_back(300 + 50 + 100 * (i - 1));
        }
    }
    EXPECT_EQ(xs, want);
    EXPECT_FALSE(renis.cycloneNext);
    EXPECT_TRUE(renis.attackReady);
}

// The top values come only from the largest draw.
INSTANTIATE_TEST_SUITE_P(Draws, RenisCycloneTest,
                         ::testing::Values(Gaps{"lowest", 2, 5}, Gaps{"middle", 3, 6}, Gaps{"rareTop", 4, 7}),
                         RowName());

// With cycloneNext unset, magic makes tornadoes instead of the wall. They start 50 px to each side
// of x 300 and knock the player away from her. At this level their speed is 0, so they stay there
// for their 30 frames.
TEST_F(HeadlessTest, RenisTornadoesGoBothWaysAndStandStillAtOneHit)
{
    Ring<Renis> ring(LEVEL_ONE_HIT);
    Renis& renis = *ring.fighter;
    EXPECT_EQ(renis.magic(), 30);
    const auto tornadoes = ring.attacks<attack::renis::Tornado>();
    ASSERT_EQ(tornadoes.size(), 2U);
    EXPECT_EQ(tornadoes[0]->x, 250);
    EXPECT_EQ(tornadoes[0]->knockbackX, -10);
    EXPECT_EQ(tornadoes[1]->x, 350);
    EXPECT_EQ(tornadoes[1]->knockbackX, 10);
    for (auto* tornado : tornadoes) {
        EXPECT_EQ(tornado->moveSpeed, 0);
        EXPECT_EQ(tornado->power, 1);
        EXPECT_EQ(tornado->moveFrames, 30);
    }
}

// attackReady is cleared by hand after the spell, so only the hit can have set it again. The hit
// takes 250 from 1300 and leaves 1050.
TEST_F(HeadlessTest, RenisEndOfSpellWaitsAndAHitReadiesHerAttack)
{
    Ring<Renis> ring;
    Renis& renis = *ring.fighter;
    renis.startMagic(0, 0, 1, 90);
    renis.stopMagic();
    EXPECT_EQ(renis.mode, enemy::MODE_WAIT);
    renis.attackReady = false;
    renis.damage(250, 0, 1, 0, 5);
    EXPECT_TRUE(renis.attackReady);
    EXPECT_EQ(renis.hp, 1050);
    // 250 HP of damage gives three spirits, so the started hundred counts as well.
    EXPECT_EQ(ring.world.spirits.size(), 3U) << "a boss's spirit every 100 HP";
}

// Both halves raise the wall and then deal exactly the remaining 10 hp; they differ only in the
// fighter's class. The shadow's death leaves all five cyclones in the world, while Renis's death
// empties the list of enemy attacks.
TEST_F(HeadlessTest, ShadowRenisAtNightmareRaisesQuickCyclonesThatOutliveHer)
{
    Ring<ShadowRenis> ring(LEVEL_NIGHTMARE);
    ShadowRenis& shadow = *ring.fighter;
    EXPECT_EQ(shadow.hp, 3500);
    EXPECT_EQ(shadow.parameters.magicCooldownFrames, 120);
    shadow.cycloneNext = true;
    EXPECT_EQ(shadow.magic(), 120);
    const auto cyclones = ring.attacks<attack::renis::Cyclone>();
    ASSERT_EQ(cyclones.size(), 5U);
    for (auto* cyclone : cyclones) {
        EXPECT_EQ(cyclone->hitInterval, 6);
        EXPECT_EQ(cyclone->power, 3);
    }
    // The killing blow keeps the world's attacks and pace.
    shadow.hp = 10;
    shadow.damage(10, 0, 1, 0, 5);
    EXPECT_EQ(shadow.hp, 0);
    EXPECT_EQ(ring.attacks<attack::renis::Cyclone>().size(), 5U);
    EXPECT_EQ(ring.world.slowDivisor, 0);

    // Renis's own killing blow clears them.
    Ring<Renis> story(LEVEL_NIGHTMARE);
    story.fighter->cycloneNext = true;
    story.fighter->magic();
    story.fighter->hp = 10;
    story.fighter->damage(10, 0, 1, 0, 5);
    EXPECT_TRUE(story.world.enemyAttacks.empty());
}

// A picture to withhold from the world, with a short name for the failure text.
struct MissingPicture {
    const char* name;
    const char16_t* path;
};

class RenisMissingPictureTest : public HeadlessTest, public ::testing::WithParamInterface<MissingPicture> {};

TEST_P(RenisMissingPictureTest, AMissingPictureFailsTheLoadWithItsPath)
{
    for (const bool shadow : {false, true}) {
        FakeWorld world;
        // The path is marked before loadAll, so the world refuses just this picture and the load
        // has to stop at it.
        world.missing.insert(kolt::KString(GetParam().path));
        std::unique_ptr<enemy::Enemy> fighter;
        if (shadow) {
            fighter = std::make_unique<ShadowRenis>(LEVEL_NORMAL);
        } else {
            fighter = std::make_unique<Renis>(LEVEL_NORMAL);
        }
        fighter->owner = &world;
        try {
            fighter->loadAll();
            // This failure does not end the test, so the shadow is still tried when Renis loads by
            // mistake. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "loaded without " << GetParam().name << (shadow ? " (shadow)" : "");
        } catch (const kolt::excp::FileNotFoundException& e) {
            EXPECT_GE(e.getMessage().indexOf(GetParam().path), 0) << GetParam().name;
        }
    }
}

// Pictures both read (the shadow reads Renis's effects).
INSTANTIATE_TEST_SUITE_P(
    Pictures, RenisMissingPictureTest,
    ::testing::Values(MissingPicture{"cyclone", u"image\\action\\renis\\cyclone.kte"},
                      MissingPicture{"unusedShock", u"image\\action\\common\\effect_shock_wind.kte"},
                      MissingPicture{"aura", u"image\\action\\common\\effect_magic_aura_wind.kte"}),
    RowName());

// Renis keeps the pictures of her attacks to herself, so the world's map does not find them after
// a full load, though it does find her standing picture. ShadowRenis depends on the map instead:
// her pictures must outlast the fighter that loaded them.
TEST_F(HeadlessTest, RenisOwnPicturesStayOutOfTheTextureMapWhileHerShadowsAreShared)
{
    Ring<Renis> ring;
    EXPECT_EQ(ring.world.findTexture(kolt::KString(u"image\\action\\renis\\cyclone.kte")), nullptr);
    EXPECT_EQ(ring.world.findTexture(kolt::KString(Renis::SWEEP_PICTURE.path)), nullptr);
    EXPECT_NE(ring.world.findTexture(kolt::KString(u"image\\action\\renis\\renis_stand1.kte")), nullptr);

    // A shadow spawned after the preload (pictures only, no load) finds
    // them all, and deleting one leaves them for another.
    FakeWorld world;
    {
        // The inner block destroys this fighter before the next one is made, so the pictures found
        // afterwards must be held by the world.
        ShadowRenis preload(LEVEL_NORMAL);
        preload.owner = &world;
        preload.loadAll();
    }
    ShadowRenis spawned(LEVEL_NORMAL);
    spawned.owner = &world;
    spawned.loadAnimations();
    EXPECT_NE(spawned.sweepAnimation, nullptr);
    EXPECT_NE(spawned.thrustAnimation, nullptr);
    EXPECT_NE(spawned.cycloneAnimation, nullptr);
    EXPECT_NE(spawned.slashSpark, nullptr);
    ASSERT_NE(spawned.magicCircle, nullptr);
    EXPECT_EQ(spawned.cycloneAnimation->getCellHeight(), 256);
}

}  // namespace
}  // namespace morva::test
