/*
 * Checks what PartnerRuzi does on each of her four helps: the pictures and sound she loads, her
 * wait times, her cuts, wave and after-images, and how long each state lasts. Most tests that run
 * a help go through PartnerRig's perform, which calls the help method directly on a placed
 * partner, so no key press or wait comes first; some then step the rig's updates to see an attack
 * land or an effect move. The timetable test instead plays the whole call from the help key
 * through helpRuns. The parameterised suites build their rig in the test body, the plain ones take
 * it from the fixture.
 */
#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectIds.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/ZanWave.h"
#include "player/partners/PartnerRuzi.h"
#include "tests/player/PartnerRig.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::help;
using morva::action::obj::attack::berferm::ZanWave;

using RuziRig = PartnerRig<PartnerRuzi>;

class PartnerRuziTest : public ScratchFolder {
protected:
    // Its constructor has already loaded her pictures and sounds, so r.reads is filled before a
    // test body starts.
    RuziRig r{PARTNER_RUZI};
    PartnerRuzi& ruzi() { return *r.partner; }
    // Passes null through, so a record that was never made fails the comparison with a real
    // picture instead of crashing the run.
    IPicture* picture(const Animation* record) { return record != nullptr ? record->getPicture() : nullptr; }
};

TEST_F(PartnerRuziTest, HerPicturesAreOneSheetForEveryPoseAndSharedEffects)
{
    using Read = RuziRig::Read;
    // The vectors are compared whole, so the order of loading counts as well as the paths. The
    // effect pictures are asked for with no cell size and -1 frames, for which the rig's reader
    // makes a 64 by 64 fake.
    const std::vector<Read> expected = {
        {"image\\action\\ruzi\\ruzi_helpN.kte", 128, 128, 12},
        {"image\\action\\ruzi\\ruzi_helpF.kte", 128, 128, 8},
        {"image\\action\\ruzi\\ruzi_helpU.kte", 128, 128, 8},
        {"image\\action\\ruzi\\ruzi_helpD.kte", 128, 128, 8},
        {"image\\action\\ruzi\\ruzi_help.kte", 128, 128, 16},
        {"image\\action\\common\\effect_slash.kte", 0, 0, -1},
        {"image\\action\\ruzi\\ruzi_helpN_effect.kte", 0, 0, -1},
        {"image\\action\\ruzi\\ruzi_helpF_effect.kte", 0, 0, -1},
        {"image\\action\\ruzi\\ruzi_helpU_effect.kte", 0, 0, -1},
        {"image\\action\\ruzi\\ruzi_helpD_effect.kte", 0, 0, -1},
    };
    EXPECT_EQ(r.reads, expected);
    IPicture* sheet = r.rig.world.findTexture(kolt::KString(PartnerRuzi::HELP_IMAGE));
    ASSERT_NE(sheet, nullptr);
    // Pointers are compared, so the five poses must share the one picture the world holds under
    // this path; a second picture read from the same file would fail.
    for (auto pose : {CharaObject::POSE_STAND, CharaObject::POSE_WALK, CharaObject::POSE_JUMP_UP,
                      CharaObject::POSE_JUMP_DOWN, CharaObject::POSE_DAMAGE}) {
        EXPECT_EQ(picture(ruzi().pose(pose)), sheet);
    }
    EXPECT_EQ(ruzi().pose(CharaObject::POSE_DEAD), nullptr);
    EXPECT_EQ(picture(ruzi().slashSparkAnimation.get()),
              r.rig.world.findTexture(kolt::KString(PartnerRuzi::SLASH_SPARK_IMAGE)));
    EXPECT_EQ(picture(ruzi().helpDownEffect.get()),
              r.rig.world.findTexture(kolt::KString(PartnerRuzi::HELP_DOWN_EFFECT)));
    const size_t before = r.reads.size();
    ruzi().loadAll();
    EXPECT_EQ(r.reads.size(), before) << "loading again reads nothing new";
}

TEST_F(PartnerRuziTest, SheWaitsHerOwnTimesAndHasThePartnersBody)
{
    EXPECT_EQ(ruzi().kind, KIND_PARTNER);
    EXPECT_EQ(ruzi().neutralWaitFrames, 5);
    EXPECT_EQ(ruzi().forwardWaitFrames, 5);
    EXPECT_EQ(ruzi().upWaitFrames, 5);
    EXPECT_EQ(ruzi().downWaitFrames, 10);
    EXPECT_EQ(ruzi().bodyRect.top, -33);
    EXPECT_EQ(ruzi().footRect.offsetY, 48);
    EXPECT_EQ(ruzi().gravity, 5);
}

TEST_F(PartnerRuziTest, HerHitSoundIsZan4)
{
    // The file and the sound manager must be in place before loadSounds is called again: the rig's
    // constructor made its own call before either was there.
    writeEffect("sound/zan4.wav");
    kolt::sound::SoundManager sounds;
    sounds.createAudio(nullptr);
    r.rig.world.soundManager = &sounds;
    ruzi().loadSounds();
    ASSERT_NE(ruzi().helpHitSound, nullptr);
    EXPECT_EQ(ruzi().helpHitSound, sounds.getSE(PartnerRuzi::HELP_HIT_SOUND));
    // perform clears the world's attack lists before it runs a help, so the pointers it returns
    // must not be used after the next perform. The neutral slashes are finished with here before
    // the down help replaces them.
    for (AttackObject* slash : r.perform(HELP_NEUTRAL, true)) {
        EXPECT_EQ(slash->sound, ruzi().helpHitSound);
    }
    auto made = r.perform(HELP_DOWN, true);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->sound, nullptr) << "the wave has no hit sound";
}

struct CutCase {
    const char* name;
    int32_t direction;
    // One entry for each slash, in the order they are handed over, so its size is also the number
    // of attacks expected.
    std::vector<int32_t> delays;
    // An offset from her, then the left, right, top and bottom edges around that point. The
    // neutral box lies 82 px in front and reaches 74 px each way, so it covers 8 to 156 px in
    // front of her.
    HitRect box;  // from her facing left
    int32_t power;
    int32_t knockbackX;
    int32_t knockbackY;
};

class RuziCutTest : public HeadlessTest, public testing::WithParamInterface<CutCase> {};

// Her cuts are one-update slashes of attribute 1 with her spark, stun 10,
// their boxes mirrored with her facing.
TEST_P(RuziCutTest, EachHelpReleasesItsCuts)
{
    const CutCase& c = GetParam();
    RuziRig r{PARTNER_RUZI};
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = r.perform(c.direction, right);
        // Has to stop the test on a mismatch, because the loop below indexes c.delays by the size
        // of made.
        ASSERT_EQ(made.size(), c.delays.size());
        for (size_t i = 0; i < made.size(); ++i) {
            auto* slash = dynamic_cast<Slash*>(made[i]);
            ASSERT_NE(slash, nullptr);
            EXPECT_EQ(slash->delay, c.delays[i]);
            EXPECT_EQ(slash->kind, KIND_PLAYER_ATTACK);
            EXPECT_EQ(slash->attribute, ATTRIBUTE_1);
            EXPECT_EQ(slash->power, c.power);
            EXPECT_EQ(slash->knockbackX, c.knockbackX);
            EXPECT_EQ(slash->knockbackY, c.knockbackY);
            EXPECT_EQ(slash->stunFrames, 10);
            EXPECT_EQ(slash->sparkDrawMode, DRAW_ADD);
            EXPECT_EQ(slash->sparkTexture, r.partner->slashSparkAnimation->getPicture());
            const HitRect box = slash->facedRect(slash->hitRects.at(0));
            // The slash's own distance from her is added to the offset of its box, so only the
            // final place counts, not how it is split between the two. For the neutral cuts the
            // sum is -82 facing left and 82 facing right, while the vertical 7 stays the same.
            EXPECT_EQ(box.offsetX + slash->x - r.partner->x, right ? -c.box.offsetX : c.box.offsetX);
            EXPECT_EQ(box.offsetY + slash->y - r.partner->y, c.box.offsetY);
            EXPECT_EQ(box.right, c.box.right);
            EXPECT_EQ(box.bottom, c.box.bottom);
        }
        EXPECT_EQ(r.partner->period, 5) << "the help picture runs at the call's period";
        EXPECT_EQ(r.partner->animation->getFrame(), 0);
    }
}

// The down help has no row because it releases a ZanWave, which has a test of its own below.
INSTANTIATE_TEST_SUITE_P(
    Helps, RuziCutTest,
    testing::Values(CutCase{"neutral", HELP_NEUTRAL, {39, 40, 41}, {-82, 7, -74, 74, -90, 90}, 10, 10, -1},
                    CutCase{"forward", HELP_FORWARD, {30}, {0, 0, -300, 300, -50, 50}, 20, 20, -1},
                    CutCase{"up", HELP_UP, {20}, {0, -45, -105, 105, -50, 50}, 10, 1, -20}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(PartnerRuziTest, EachHelpShowsItsOwnPicture)
{
    const std::vector<std::pair<int32_t, Animation*>> helps = {
        {HELP_NEUTRAL, ruzi().helpNeutralAnimation.get()},
        {HELP_FORWARD, ruzi().helpForwardAnimation.get()},
        {HELP_UP, ruzi().helpUpAnimation.get()},
        {HELP_DOWN, ruzi().helpDownAnimation.get()},
    };
    // The helps run one after another on the same partner, so each has to replace the animation
    // left by the one before.
    for (const auto& [direction, shown] : helps) {
        r.perform(direction, false);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(ruzi().animation, shown) << direction;
    }
}

// An enemy in the neutral box takes three hits of 10 on three updates in a
// row, each counted for the combo.
TEST_F(PartnerRuziTest, TheNeutralHelpStrikesThreeTimesOnSuccessiveUpdates)
{
    TestEnemy* enemy = r.rig.activeEnemy(300 + 82, PlayerRig::FLOOR_Y - 60);
    r.rig.frames(5, 0);
    // Puts the enemy back at the centre of the box, whatever the five updates did to its x: 82 px
    // in front of a partner who stands at 300 and faces right.
    enemy->x = 300 + 82;
    // The box's centre is 7 px below her, so standing 7 px above the enemy brings the two level.
    r.perform(HELP_NEUTRAL, true, 300, enemy->y - 7);
    std::vector<int32_t> struck;
    int32_t hp = enemy->hp;
    // Runs past the last expected hit at 42, so a fourth one would show up in struck. Lowering hp
    // after each hit measures every loss by itself.
    for (int32_t u = 1; u <= 50; ++u) {
        r.rig.frame(0);
        if (enemy->hp < hp) {
            EXPECT_EQ(hp - enemy->hp, 10) << "update " << u;
            struck.push_back(u);
            hp = enemy->hp;
        }
    }
    // A cut with delay d strikes on update d + 1: 39, 40 and 41 give 40, 41 and 42.
    EXPECT_EQ(struck, (std::vector<int32_t>{40, 41, 42}));
}

// The forward cut reaches 300 px on both sides: behind her too.
TEST_F(PartnerRuziTest, TheForwardCutHitsBehindHerToo)
{
    TestEnemy* enemy = r.rig.activeEnemy(100, PlayerRig::FLOOR_Y - 60);
    r.rig.frames(5, 0);
    const int32_t hp = enemy->hp;
    // She faces right from 250 px to the enemy's right, so it stands behind her but within the 300
    // px reach.
    r.perform(HELP_FORWARD, true, enemy->x + 250, enemy->y);
    // The delay of 30 and the one update on which the cut strikes.
    r.rig.frames(31, 0);
    EXPECT_EQ(enemy->hp, hp - 20);
}

// Turning her round may change only the wave's facingRight and the side its box lies on; the other
// values are expected to be the same both ways.
TEST_F(PartnerRuziTest, TheDownHelpSendsASlashWaveAlong)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        const auto made = r.perform(HELP_DOWN, right);
        ASSERT_EQ(made.size(), 1U);
        auto* wave = dynamic_cast<ZanWave*>(made[0]);
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->kind, KIND_PLAYER_ATTACK);
        EXPECT_EQ(wave->delayFrames, 25);
        EXPECT_EQ(wave->hitInterval, 1);
        EXPECT_FLOAT_EQ(wave->speed, 2.0F);
        EXPECT_EQ(wave->decayDelay, 50);
        EXPECT_FLOAT_EQ(wave->deceleration, 3.0F);
        EXPECT_TRUE(wave->persistent);
        EXPECT_EQ(wave->attribute, ATTRIBUTE_1);
        EXPECT_EQ(wave->power, 2);
        EXPECT_EQ(wave->knockbackX, 5);
        EXPECT_EQ(wave->knockbackY, -10);
        EXPECT_EQ(wave->stunFrames, 10);
        EXPECT_EQ(wave->x, 300);
        EXPECT_EQ(wave->y, 300 - 70);
        EXPECT_EQ(wave->facingRight, right);
        EXPECT_EQ(wave->owner, &r.rig.world);
        EXPECT_EQ(wave->drawMode, DRAW_ADD);
        EXPECT_EQ(wave->sparkDrawMode, DRAW_ADD);
        EXPECT_EQ(wave->currentPicture(), picture(ruzi().helpDownEffect.get()));
        EXPECT_EQ(wave->sparkTexture, picture(ruzi().slashSparkAnimation.get()));
        const HitRect box = wave->facedRect(wave->hitRects.at(0));
        EXPECT_EQ(box.offsetX, right ? 43 : -43) << "43 px in front of the wave";
        EXPECT_EQ(box.offsetY, 3);
        EXPECT_EQ(box.right, 30);
        EXPECT_EQ(box.bottom, 110);
        // Compared with the stored box, not the faced one, so the line holds for both facings.
        EXPECT_EQ(wave->secondRect.offsetX, wave->hitRects[0].offsetX);
        EXPECT_EQ(wave->secondRect.bottom, 110);
    }
}

struct ImageCase {
    const char* name;
    int32_t direction;
    // The same as the cut's delay for forward and up; for neutral, 40 is the middle one of the
    // three cuts.
    int32_t delay;
    // The horizontal scale only; the vertical one is expected to stay 1, so the forward image is
    // stretched 2.5 times sideways.
    float width;
};

class RuziAfterImageTest : public HeadlessTest, public testing::WithParamInterface<ImageCase> {};

// Facing either way, the after-image of a cut follows her 50 px in front
// and 10 px up, from alpha 200 over 30 frames once its delay is reached.
TEST_P(RuziAfterImageTest, FollowsHerFiftyPixelsInFront)
{
    const ImageCase& c = GetParam();
    RuziRig r{PARTNER_RUZI};
    // Up can be the last branch because the suite has no row for the down help.
    const Animation* effect = c.direction == HELP_NEUTRAL   ? r.partner->helpNeutralEffect.get()
                              : c.direction == HELP_FORWARD ? r.partner->helpForwardEffect.get()
                                                            : r.partner->helpUpEffect.get();
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        r.perform(c.direction, right, 300, PlayerRig::FLOOR_Y - 50);
        ASSERT_EQ(r.rig.world.attackEffectList.size(), 1U);
        auto* image = dynamic_cast<AlphaChaseEffect*>(r.rig.world.attackEffectList[0].get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->frames, 30);
        EXPECT_EQ(image->startAlpha, 200);
        EXPECT_EQ(image->alphaStep, 12);
        EXPECT_EQ(image->delay, c.delay);
        EXPECT_EQ(image->drawMode, DRAW_ADD);
        EXPECT_FLOAT_EQ(image->scale, c.width);
        EXPECT_FLOAT_EQ(image->scaleY, 1.0F);
        EXPECT_EQ(image->facingRight, right);
        EXPECT_EQ(image->chara.get(), r.partner);
        EXPECT_EQ(image->currentPicture(), effect->getPicture());
        // The updates below could end the effect, so it is held by a handle that can be tested
        // before it is read again.
        ObjectHandle<AttackEffect> kept(image);
        // One update more than the delay, as with the cuts: 41 for neutral, 31 for forward and 21
        // for up.
        for (int32_t u = 0; u < c.delay + 1; ++u) {
            r.rig.frame(0);
        }
        ASSERT_TRUE(kept);
        // Measured from where she is after the updates, not from the 300 she was placed at, so the
        // image has to keep up with her.
        EXPECT_EQ(kept->x, r.partner->x + (right ? 50 : -50));
        EXPECT_EQ(kept->y, r.partner->y - 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Helps, RuziAfterImageTest,
                         testing::Values(ImageCase{"neutral", HELP_NEUTRAL, 40, 1.0F},
                                         ImageCase{"forward", HELP_FORWARD, 30, 2.5F},
                                         ImageCase{"up", HELP_UP, 20, 1.0F}),
                         [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

struct TimingCase {
    const char* name;
    // Direction bits added to the help key: 1 is up, 2 down and 4 left, which counts as forward.
    int directions;
    int waitRun;
    int attackRun;  // the help picture at 5 updates a frame, then 20
};

class RuziTimingTest : public HeadlessTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(RuziTimingTest, EachHelpRunsOnItsTimetable)
{
    const TimingCase& c = GetParam();
    RuziRig r{PARTNER_RUZI};
    // helpRuns notes the state after each update, beginning with the call's own. A wait therefore
    // shows one more than its wait frames: 5 gives 6, and 10 for the down help gives 11.
    const std::vector<std::pair<int32_t, int>> expected = {
        {HELP_APPEAR, 16}, {HELP_WAIT, c.waitRun}, {HELP_ATTACK, c.attackRun}, {HELP_FADE, 51}};
    EXPECT_EQ(r.helpRuns(c.directions), expected);
}

// The attack run follows from the frames in each help picture: 12 for neutral give 12 * 5 + 20 =
// 80 updates, 8 for the others give 60.
INSTANTIATE_TEST_SUITE_P(Directions, RuziTimingTest,
                         testing::Values(TimingCase{"neutral", 0, 6, 12 * 5 + 20}, TimingCase{"forward", 4, 6, 8 * 5 + 20},
                                         TimingCase{"up", 1, 6, 8 * 5 + 20}, TimingCase{"down", 2, 11, 8 * 5 + 20}),
                         [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morva::test
