/*
 * Plays the action scene with the player side's own gauges plugged in and checks what those gauges
 * show as hp changes. The fixture writes the pictures and installs the factories before a test
 * calls play(). From then on each frame() lets the scene feed the gauges, and the tests read them
 * back through the scene. Player hp, death with its fade and restart, and a boss battle are
 * covered.
 */
#include "player/adapt/BossGaugeFramePart.h"
#include "player/adapt/GaugeFramePart.h"
#include "player/adapt/HudMakers.h"
#include "player/adapt/LifeGaugePart.h"
#include "player/hud/LifeGauge.h"
#include "tests/action/ActionSceneFixture.h"

#include <algorithm>

using morva::action::ActionScene;

namespace {

// The action scene over the player side's own display parts; only the
// sign-board window and the item panel are still doubles.
class ActionSceneHudTest : public morva::test::ActionSceneFixture {
protected:
    ActionSceneHudTest()
    {
        writePicture("image/action/cmp/gauge_ruzi.kte", 300, 100);
        writePicture("image/action/cmp/gauge_cover.kte", 300, 100);
        writePicture("image/action/cmp/flower_gauge.kte", 512, 128);
        writePicture("image/action/cmp/flower_gauge_blink.kte", 512, 128);
        writePicture("image/action/cmp/combo_number.kte", 320, 32);
        writePicture("image/action/cmp/combo_hit.kte", 64, 32);
        writePicture("image/action/cmp/combo_kasumi.kte", 128, 64);
        writePicture("image/map_sepia.ksf", 800, 600);
        writePicture("image/action/cmp/start_chapter1.kte", 400, 60);
        writePicture("image/action/cmp/start.kte", 200, 40);
        writePicture("image/action/cmp/end_chapter.kte", 400, 60);
        real = morva::player::adapt::makeHudFactories();
        // These two assignments must follow the one above, which replaces the whole struct and
        // would wipe them out.
        real.boardWindow = hud.factories.boardWindow;
        real.itemArea = hud.factories.itemArea;
        scene().setHudFactories(&real);
    }
    morva::action::cmp::gauge::LifeGauge& lifeGauge()
    {
        // The cast is unchecked, so it holds only while the factories in real build a
        // LifeGaugePart.
        return static_cast<morva::player::adapt::LifeGaugePart*>(scene().getLifeGauge())->gauge();
    }

    morva::action::cmp::hud::HudFactories real;
};

TEST_F(ActionSceneHudTest, TheFrameHoldsTheGaugesTheSceneFeeds)
{
    play();
    player->hp = 60;
    frame();
    EXPECT_EQ(lifeGauge().getValue(), 60);
    EXPECT_EQ(lifeGauge().getX(), 158);
    EXPECT_EQ(lifeGauge().getY(), 59);
    const std::vector<std::string> labels = drawnLabels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "image\\action\\cmp\\gauge_ruzi.kte"), labels.end());
}

TEST_F(ActionSceneHudTest, DeathFadesOutOnlyOnceTheRealTrailHasDrained)
{
    play();
    frames(200);
    killPlayer();
    // From here on the local count hides the fixture's frames(), so that helper can only be called
    // above this line.
    int frames = 0;
    // The cap of 400 turns a fade that does not start into a failed expectation instead of an
    // endless loop.
    while (scene().stateFlags == ActionScene::ACTION_PLAY && frames++ < 400) {
        frame();
    }
    EXPECT_GT(frames, morva::action::cmp::gauge::LifeGauge::TRAIL_WAIT_FRAMES) << "the trail waits, then shrinks";
    EXPECT_EQ(lifeGauge().getTrailState(), morva::action::cmp::gauge::LifeGauge::TRAIL_IDLE);
    EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_FADE_OUT | ActionScene::ACTION_PLAY);
    EXPECT_EQ(framesUntil(ActionScene::ACTION_FADE_IN | ActionScene::ACTION_PLAY), 50);
    EXPECT_EQ(lifeGauge().getValue(), 100) << "refilled on restart";
}

TEST_F(ActionSceneHudTest, BossGaugeFillsFromEmptyInFiftyFrames)
{
    play();
    scene().getObjectManager()->boss = std::make_unique<morva::test::TestBoss>();
    // The hp is set before the battle starts because the gauge is expected to have 500 as its
    // maximum straight away.
    scene().getObjectManager()->boss->hp = 500;
    scene().startBossBattle();
    auto& boss = static_cast<morva::player::adapt::LifeGaugePart*>(scene().getBossGauge())->gauge();
    EXPECT_EQ(boss.getValue(), 0);
    EXPECT_EQ(boss.getMaximum(), 500);
    // Going from 0 to 500 in 50 frames averages 10 points a frame.
    frames(50);
    EXPECT_EQ(boss.getValue(), 500);
    EXPECT_FALSE(scene().getBossGaugeFrame()->isFilling());
    // Once filled, the gauge takes a drop of 180 in a single frame.
    scene().getObjectManager()->boss->hp = 320;
    frame();
    EXPECT_EQ(boss.getValue(), 320) << "then it follows the boss";
}

}  // namespace
