/*
 * Checks the partner PartnerArmnada, who sends one of four allies depending on the direction held
 * with the help key. The tests first compare what she loads, then run each help through its states
 * of appearing, waiting, attacking and fading, and finally inspect the attack objects it puts into
 * the world. Those objects are of classes from the enemies' attacks, so the tests look closely at
 * the settings that turn them into player attacks. PartnerRig's perform carries out a help with a
 * given facing and returns the attacks made; r.rig then runs the world on.
 */
#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectIds.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/Thunder.h"
#include "player/partners/PartnerArmnada.h"
#include "tests/player/PartnerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::help;
using namespace morva::action::obj::attack;
using morva::config::SettingData;

using ArmnadaRig = PartnerRig<PartnerArmnada>;

class PartnerArmnadaTest : public HeadlessTest {
protected:
    ArmnadaRig r{PARTNER_ARMNADA};
    PartnerArmnada& armnada() { return *r.partner; }
    // Takes a null record too, so a record that was not loaded compares as a null picture instead
    // of crashing the test.
    IPicture* picture(const Animation* record) { return record != nullptr ? record->getPicture() : nullptr; }
    // Looks the picture up in the world by path, to compare it with the one a record holds.
    IPicture* registered(const char16_t* path) { return r.rig.world.findTexture(kolt::KString(path)); }
};

// The vectors are compared as a whole, so the order of the reads counts as well as their sizes and
// frame counts. A picture added to her loading needs its entry at the right place.
TEST_F(PartnerArmnadaTest, SheReadsEachAllysPicturesAndTheirMagic)
{
    using Read = ArmnadaRig::Read;
    const std::vector<Read> expected = {
        {"image\\action\\berferm\\berferm_magic.kte", 128, 128, 6},
        {"image\\action\\renis\\renis_help_magic.kte", 128, 128, 6},
        {"image\\action\\blood\\blood_magic.kte", 128, 128, 4},
        {"image\\action\\irene\\irene_magic2.kte", 128, 128, 8},
        {"image\\action\\berferm\\berferm_stand.kte", 128, 128, 2},
        {"image\\action\\renis\\renis_help.kte", 128, 128, 2},
        {"image\\action\\blood\\blood_stand.kte", 128, 128, 2},
        {"image\\action\\irene\\irene_stand.kte", 128, 128, 2},
        {"image\\action\\karen\\karen_stand.kte", 128, 128, 1},
        {"image\\action\\common\\effect_plasma_earth.kte", 64, 64, 16},
        {"image\\action\\common\\effect_plasma_fire.kte", 64, 64, 16},
        {"image\\action\\common\\effect_slash_water.kte", 0, 0, -1},
        {"image\\action\\blood\\flameTower.kte", 128, 128, 15},
        {"image\\action\\irene\\lightning.ksf", 0, 0, -1},
        {"image\\action\\irene\\thunder3.ksf", 128, 128, 8},
        {"image\\action\\melmil\\freeze2.kte", 0, 0, -1},
        {"image\\action\\renis\\help_wind.kte", 64, 64, 12},
        {"image\\action\\berferm\\blackHoll.ksf", 64, 64, 128},
    };
    EXPECT_EQ(r.reads, expected);
    // Pairs each record with its own path. Two pictures swapped between records would pass the
    // list of reads above but fail here.
    const std::pair<const Animation*, const char16_t*> records[] = {
        {armnada().plasmaEarthSpark.get(), PartnerArmnada::PLASMA_EARTH_IMAGE},
        {armnada().plasmaFireSpark.get(), PartnerArmnada::PLASMA_FIRE_IMAGE},
        {armnada().waterSlashSpark.get(), PartnerArmnada::WATER_SLASH_IMAGE},
        {armnada().flameTowerAnimation.get(), PartnerArmnada::FLAME_TOWER_IMAGE},
        {armnada().lightningAnimation.get(), PartnerArmnada::LIGHTNING_IMAGE},
        {armnada().thunderAnimation.get(), PartnerArmnada::THUNDER_IMAGE},
        {armnada().freezeAnimation.get(), PartnerArmnada::FREEZE_IMAGE},
        {armnada().helpWindAnimation.get(), PartnerArmnada::HELP_WIND_IMAGE},
        {armnada().blackHoleAnimation.get(), PartnerArmnada::BLACK_HOLE_IMAGE},
    };
    for (const auto& [record, path] : records) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getPicture(), registered(path));
    }
    // Each of these is one less than the wait in EachHelpRunsOnItsTimetable: 25 frames here make a
    // wait of 26 updates there.
    EXPECT_EQ(armnada().neutralWaitFrames, 25);
    EXPECT_EQ(armnada().forwardWaitFrames, 5);
    EXPECT_EQ(armnada().upWaitFrames, 10);
    EXPECT_EQ(armnada().downWaitFrames, 20);
}

// Her thunder's pictures and her black hole's are each a new kept entry of
// the screen-sized quads, many held at once: her load has the world make
// the memory they are kept in ready.
TEST_F(PartnerArmnadaTest, HerLoadKeepsMemoryReadyForHerHelpsPictures)
{
    EXPECT_EQ(r.rig.world.screenEffectsKept(), PartnerArmnada::HELP_SCREENS);
    // Without this, a constant of 0 would satisfy the equality above with nothing kept.
    EXPECT_GT(PartnerArmnada::HELP_SCREENS, 0);
}

// The directions are button bits added to the help key: 1 is up, 2 down, 4 left and 8 right, and 0
// asks for the neutral help.
struct AllyCase {
    const char* name;
    int directions;
    const char16_t* ally;
};

class ArmnadaAllyTest : public HeadlessTest, public testing::WithParamInterface<AllyCase> {};

// Held with the help key, a direction changes who comes: Berferm, Renis,
// Blood or Irene, in whose picture she comes and goes.
TEST_P(ArmnadaAllyTest, TheDirectionHeldChoosesTheAllyWhoComes)
{
    // The ally's picture is checked twice, on appearing and on fading, because the attack in
    // between shows other pictures.
    const AllyCase& c = GetParam();
    ArmnadaRig r{PARTNER_ARMNADA};
    // The keys are held for this one update only. The choice has to last for the whole help,
    // though the loop below runs without input.
    r.rig.frame(r.rig.key(SettingData::ACTION_HELP) | c.directions);
    ASSERT_EQ(r.partner->state, HELP_APPEAR);
    EXPECT_EQ(r.partner->currentPicture(), r.rig.world.findTexture(kolt::KString(c.ally)));
    // The limit of 300 updates makes a help that never fades fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 300 && r.partner->state != HELP_FADE; ++i) {
        r.rig.frame(0);
    }
    ASSERT_EQ(r.partner->state, HELP_FADE);
    EXPECT_EQ(r.partner->currentPicture(), r.rig.world.findTexture(kolt::KString(c.ally)));
}

INSTANTIATE_TEST_SUITE_P(Allies, ArmnadaAllyTest,
                         testing::Values(AllyCase{"Berferm", 0, PartnerArmnada::BERFERM_IMAGE},
                                         AllyCase{"Renis", 8, PartnerArmnada::RENIS_IMAGE},
                                         AllyCase{"Renis_left", 4, PartnerArmnada::RENIS_IMAGE},
                                         AllyCase{"Blood", 1, PartnerArmnada::BLOOD_IMAGE},
                                         AllyCase{"Irene", 2, PartnerArmnada::IRENE_IMAGE}),
                         [](const testing::TestParamInfo<AllyCase>& info) { return std::string(info.param.name); });

// Only the waiting and attacking times differ between the helps; appearing takes 16 updates and
// fading 51 for all four.
struct TimingCase {
    const char* name;
    int directions;
    int waitRun;
    int attackRun;
};

class ArmnadaTimingTest : public HeadlessTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(ArmnadaTimingTest, EachHelpRunsOnItsTimetable)
{
    const TimingCase& c = GetParam();
    ArmnadaRig r{PARTNER_ARMNADA};
    const std::vector<std::pair<int32_t, int>> expected = {
        {HELP_APPEAR, 16}, {HELP_WAIT, c.waitRun}, {HELP_ATTACK, c.attackRun}, {HELP_FADE, 51}};
    EXPECT_EQ(r.helpRuns(c.directions), expected);
}

// An attack lasts 5 updates for each frame of the ally's magic sheet, plus 20. Blood's sheet has 4
// frames, so hers takes 4 * 5 + 20 = 40; Irene's has 8, so hers takes 60.
INSTANTIATE_TEST_SUITE_P(Directions, ArmnadaTimingTest,
                         testing::Values(TimingCase{"neutral", 0, 26, 6 * 5 + 20},
                                         TimingCase{"forward", 8, 6, 6 * 5 + 20},
                                         TimingCase{"up", 1, 11, 4 * 5 + 20}, TimingCase{"down", 2, 21, 8 * 5 + 20}),
                         [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// Runs the neutral help once for each facing. Nearly all values must be the same both ways; only x
// is mirrored.
TEST_F(PartnerArmnadaTest, BerfermsBlackHoleIsActiveNinetyEightUpdatesPullingNobody)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = r.perform(HELP_NEUTRAL, right);
        ASSERT_EQ(made.size(), 1U);
        auto* hole = dynamic_cast<berferm::MiniBlackHoll*>(made[0]);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->kind, KIND_PLAYER_ATTACK);
        EXPECT_EQ(hole->delayFrames, 0);
        EXPECT_EQ(hole->hitInterval, 1);
        // With no target set, the hole has nobody to pull.
        EXPECT_EQ(hole->pullTarget.get(), nullptr);
        EXPECT_TRUE(hole->persistent);
        EXPECT_EQ(hole->attribute, ATTRIBUTE_4096);
        EXPECT_EQ(hole->motionFlags, MS_INVINCIBLE);
        // The two places lie 90 to either side of x = 300.
        EXPECT_EQ(hole->x, right ? 390 : 210);
        EXPECT_EQ(hole->y, 270);
        EXPECT_EQ(hole->power, 1);
        EXPECT_EQ(hole->knockbackX, 1);
        EXPECT_EQ(hole->knockbackY, -1);
        EXPECT_EQ(hole->stunFrames, 10);
        EXPECT_EQ(hole->period, 1);
        EXPECT_EQ(hole->activeFrames, 98);
        EXPECT_FLOAT_EQ(hole->scale, 8.0F);
        EXPECT_EQ(hole->sparkTexture, picture(armnada().plasmaEarthSpark.get()));
        EXPECT_EQ(hole->sparkDrawMode, DRAW_SUBTRACT);
        EXPECT_EQ(hole->hitRects.at(0).right, 60);
        EXPECT_EQ(hole->secondRect.bottom, 60);
        EXPECT_EQ(hole->currentPicture(), picture(armnada().blackHoleAnimation.get()));
        EXPECT_EQ(armnada().animation, armnada().helpNeutralAnimation.get());
    }
}

// Every enemy attack that touches the hole is swallowed, and the hole is
// never used up: it lasts its 98 active updates and fades.
TEST_F(PartnerArmnadaTest, TheBlackHoleCancelsEnemyAttacksAndIsNeverUsedUp)
{
    r.perform(HELP_NEUTRAL, true, 300, PlayerRig::FLOOR_Y - 100);
    // The handle turns false once the hole is gone, so the loop can ask about it after the world
    // has removed it.
    ObjectHandle<AttackObject> hole(r.rig.world.playerAttackList.at(0).get());
    int32_t swallowed = 0;
    int32_t active = 0;
    for (int32_t u = 1; u <= 200 && hole; ++u) {
        // Every seventh update three shots with different attributes appear within the hole's
        // reach, so that swallowing does not depend on one attribute.
        if (u % 7 == 0) {
            for (int32_t attribute : {ATTRIBUTE_1, ATTRIBUTE_16, ATTRIBUTE_512}) {
                auto shot = std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, hole->x + 20, hole->y, false);
                shot->attribute = attribute;
                r.rig.world.addAttack(std::move(shot));
            }
        }
        r.rig.frame(0);
        active += hole && hole->has(MS_MOVE) ? 1 : 0;
        // Counted only while the hole is active; shots made before or after that may stay in the
        // list.
        if (u % 7 == 0 && hole && hole->has(MS_MOVE)) {
            EXPECT_TRUE(r.rig.world.enemyAttackList.empty()) << "update " << u;
            swallowed += 3;
        }
    }
    EXPECT_EQ(active, 98);
    // A run of 98 updates holds 14 multiples of 7. Asking for 13 rounds of three shots leaves one
    // round to spare at the edges.
    EXPECT_GE(swallowed, 3 * 13);
}

// Renis's gust: five frost blades leave it 10 updates apart and fly
// straight in her facing until they leave the room.
TEST_F(PartnerArmnadaTest, RenissGustThrowsFiveBladesTenUpdatesApart)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = r.perform(HELP_FORWARD, right, 300, 300);
        // The gust itself is an effect and does no harm, so it is found in the effect list and not
        // among the attacks made.
        ASSERT_EQ(r.rig.world.attackEffectList.size(), 1U);
        auto* gust = dynamic_cast<AnimationEffect*>(r.rig.world.attackEffectList[0].get());
        ASSERT_NE(gust, nullptr);
        EXPECT_EQ(gust->period, 3);
        EXPECT_EQ(gust->drawMode, DRAW_ADD);
        EXPECT_EQ(gust->x, right ? 330 : 270);
        EXPECT_EQ(gust->y, 300);
        EXPECT_EQ(gust->facingRight, right);
        EXPECT_EQ(gust->currentPicture(), picture(armnada().helpWindAnimation.get()));
        EXPECT_EQ(gust->animation->getFrame(), 0);
        ASSERT_EQ(made.size(), 5U);
        // Offsets from the height of 300 in the order the blades are made, so the first starts at
        // 270 and the second at 330.
        const int32_t heights[] = {-30, 30, -10, -20, 0};
        // Handles are kept because the blades are destroyed during the updates below, when plain
        // pointers would dangle.
        std::vector<ObjectHandle<arfild::FriesCutter>> blades;
        for (size_t i = 0; i < 5; ++i) {
            auto* blade = dynamic_cast<arfild::FriesCutter*>(made[i]);
            ASSERT_NE(blade, nullptr);
            blades.emplace_back(blade);
            EXPECT_EQ(blade->kind, KIND_PLAYER_ATTACK);
            // The blades are all made at once and wait for their turn: 0, 10, 20, 30 and 40
            // updates.
            EXPECT_EQ(blade->delay, 10 * static_cast<int32_t>(i));
            EXPECT_EQ(blade->angle, right ? 0 : 180);
            // The speed is 9.5 a update along the facing; the angle of 180 turns it negative.
            EXPECT_NEAR(blade->velocityX, right ? 9.5F : -9.5F, 1e-5);
            EXPECT_EQ(blade->hitInterval, 1);
            EXPECT_EQ(blade->startX, gust->x);
            EXPECT_EQ(blade->x, gust->x);
            EXPECT_EQ(blade->startY, 300 + heights[i]);
            EXPECT_EQ(blade->power, 5);
            EXPECT_EQ(blade->knockbackX, 1);
            EXPECT_EQ(blade->knockbackY, -1);
            EXPECT_EQ(blade->stunFrames, 5);
            EXPECT_EQ(blade->currentPicture(), picture(armnada().freezeAnimation.get()));
            EXPECT_EQ(blade->sparkTexture, picture(armnada().waterSlashSpark.get()));
            EXPECT_EQ(blade->hitRects.at(0).right, 9);
            EXPECT_EQ(blade->sound, nullptr);
        }
        // Holds the update in which each blade first moved; 0 means not yet, which is why the
        // updates are counted from 1.
        std::vector<int32_t> setOff(5, 0);
        for (int32_t u = 1; u <= 120; ++u) {
            r.rig.frame(0);
            for (size_t i = 0; i < 5; ++i) {
                if (setOff[i] == 0 && blades[i] && blades[i]->has(MS_MOVE)) {
                    setOff[i] = u;
                }
            }
        }
        // Each blade sets off in the update after its delay has run out, so a delay of 20 gives
        // 21. The last one starts at 41 and still has 79 updates, about 750 px of flight, to leave
        // the room.
        EXPECT_EQ(setOff, (std::vector<int32_t>{1, 11, 21, 31, 41}));
        for (const auto& blade : blades) {
            EXPECT_FALSE(blade) << "gone once out of the room";
        }
    }
}

// The two loops make the pillar burn twice. It stands 30 px ahead of her, at 330 or 270, and 70 px
// above the height of 300 she is given.
TEST_F(PartnerArmnadaTest, BloodsFirePillarBurnsTwiceInFrontOfHer)
{
    for (bool right : {false, true}) {
        const auto made = r.perform(HELP_UP, right, 300, 300);
        ASSERT_EQ(made.size(), 1U);
        auto* tower = dynamic_cast<blood::FlameTower*>(made[0]);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->kind, KIND_PLAYER_ATTACK);
        EXPECT_EQ(tower->hitInterval, 5);
        EXPECT_EQ(tower->loops, 2);
        EXPECT_EQ(tower->facingRight, right);
        EXPECT_EQ(tower->x, right ? 330 : 270);
        EXPECT_EQ(tower->y, 230);
        EXPECT_EQ(tower->power, 5);
        EXPECT_EQ(tower->knockbackX, 2);
        EXPECT_EQ(tower->knockbackY, -10);
        EXPECT_EQ(tower->stunFrames, 10);
        ASSERT_EQ(tower->hitRects.size(), 1U);
        EXPECT_EQ(tower->hitRects[0].bottom, 120);
        EXPECT_EQ(tower->hitRects[0].right, 15);
        EXPECT_EQ(tower->secondRect.top, -120);
        EXPECT_EQ(tower->currentPicture(), picture(armnada().flameTowerAnimation.get()));
        EXPECT_EQ(tower->sparkTexture, picture(armnada().plasmaFireSpark.get()));
        EXPECT_EQ(armnada().animation, armnada().helpUpAnimation.get());
    }
}

// Irene strikes 100 px on both sides of her at once, whichever way she
// faces: a thunder bolt and a lightning above it at each.
TEST_F(PartnerArmnadaTest, IrenesThunderAndLightningStrikeOnBothSides)
{
    // Both facings are tried because only the order of the strikes may change, not their places.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = r.perform(HELP_DOWN, right, 300, 300);
        ASSERT_EQ(made.size(), 4U);
        std::vector<int32_t> xs;
        // The four attacks come in pairs, a thunder followed by its lightning, hence the step of
        // two. Were the order to change, the casts would give null and stop the test.
        for (size_t i = 0; i < 4; i += 2) {
            auto* thunder = dynamic_cast<melmil::Thunder*>(made[i]);
            auto* lightning = dynamic_cast<irene::Lightning*>(made[i + 1]);
            ASSERT_NE(thunder, nullptr);
            ASSERT_NE(lightning, nullptr);
            xs.push_back(thunder->x);
            EXPECT_EQ(thunder->kind, KIND_PLAYER_ATTACK);
            EXPECT_EQ(thunder->delay, 15);
            EXPECT_EQ(thunder->hitPeriod, 1);
            EXPECT_EQ(thunder->framePeriod, 2);
            EXPECT_FLOAT_EQ(thunder->boltScale, 4.0F);
            EXPECT_EQ(thunder->y, 150);
            EXPECT_EQ(thunder->power, 10);
            EXPECT_EQ(thunder->knockbackX, -1);
            EXPECT_EQ(thunder->knockbackY, -10);
            EXPECT_EQ(thunder->stunFrames, 5);
            EXPECT_EQ(thunder->hitRects.at(0).bottom, 256);
            EXPECT_EQ(thunder->motionFlags, MS_INVINCIBLE);
            EXPECT_EQ(thunder->facingRight, right);
            EXPECT_EQ(thunder->currentPicture(), picture(armnada().thunderAnimation.get()));
            EXPECT_EQ(thunder->sparkTexture, picture(armnada().plasmaEarthSpark.get()));
            EXPECT_EQ(lightning->x, thunder->x);
            // The lightning starts 256 px higher than the thunder, at -106, which is above y = 0.
            EXPECT_EQ(lightning->y, 150 - 2 * 128);
            EXPECT_EQ(lightning->delay, 15);
            EXPECT_EQ(lightning->hitPeriod, 2);
            EXPECT_EQ(lightning->lifeFrames, 16);
            EXPECT_FLOAT_EQ(lightning->boltScale, 0.5F);
            EXPECT_EQ(lightning->power, 5);
            EXPECT_EQ(lightning->knockbackX, 5);
            EXPECT_EQ(lightning->knockbackY, 5);
            EXPECT_EQ(lightning->stunFrames, 2);
            EXPECT_EQ(lightning->hitRects.at(0).right, 100);
            EXPECT_EQ(lightning->secondRect.right, 150);
            EXPECT_EQ(lightning->currentPicture(), picture(armnada().lightningAnimation.get()));
        }
        // Behind her first, then in front.
        EXPECT_EQ(xs, right ? (std::vector<int32_t>{200, 400}) : (std::vector<int32_t>{400, 200}));
    }
}

// Strike an enemy on each side: both take the bolt's blow.
TEST_F(PartnerArmnadaTest, TheStrikesHitEnemiesOnEitherSide)
{
    TestEnemy* behind = r.rig.activeEnemy(200, PlayerRig::FLOOR_Y - 60);
    TestEnemy* ahead = r.rig.activeEnemy(400, PlayerRig::FLOOR_Y - 60);
    r.rig.frames(5, 0);
    // The enemies may have moved during the five updates, so they are put back under the places
    // where the strikes fall, 100 px either side of x = 300.
    behind->x = 200;
    ahead->x = 400;
    // One value serves for both enemies, as they are made alike.
    const int32_t hp = behind->hp;
    r.perform(HELP_DOWN, true, 300, behind->y);
    // Forty updates go well past the strikes' delay of 15, so both have had time to land.
    r.rig.frames(40, 0);
    EXPECT_LT(behind->hp, hp);
    EXPECT_LT(ahead->hp, hp);
}

}  // namespace
}  // namespace morva::test
