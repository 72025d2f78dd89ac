/*
 * Plays a stage from its load to its end and checks what the scene does on the way: fades,
 * banners, pause, board and talk, death and restart, the boss battle, map changes, clearing and
 * drawing. Much of it hangs on stateFlags, a word in which the play bit is joined by the bits of
 * whatever else is going on, so the tests often compare the whole word. Frames are counted
 * exactly, because a fade takes 51 of them and the pause panel slides for 15. Failed loads and
 * failing frames are read back from the message boxes.
 */
#include "action/cmp/TalkDisplay.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "action/stage/data/TalkData.h"
#include "adventure/ShiftLayer.h"
#include "adventure/effect/FadeEffect.h"
#include "classlib/dxt/SceneState.h"
#include "classlib/dxt/material/PictureLookScope.h"
#include "tests/action/ActionSceneFixture.h"
#include "tests/action/MemoryLines.h"

using morva::action::ActionScene;
using morva::action::cmp::hud::IBanner;
using morva::action::cmp::hud::IBoardWindow;
using morva::action::cmp::pause::PausePanel;
using morva::test::ActionSceneFixture;
using morva::test::FakeBanner;
using morva::test::TestStageScene;

namespace {

// The fades run on top of play, so a word equal to PLAY means that nothing else is under way.
constexpr uint32_t PLAY = ActionScene::ACTION_PLAY;
constexpr uint32_t FADE_IN = ActionScene::ACTION_FADE_IN | ActionScene::ACTION_PLAY;
constexpr uint32_t FADE_OUT = ActionScene::ACTION_FADE_OUT | ActionScene::ACTION_PLAY;

class ActionSceneTest : public ActionSceneFixture {};

TEST_F(ActionSceneTest, CreateBuildsTheStageAndFadesInOver51Frames)
{
    ASSERT_TRUE(enter()) << firstBox();
    TestStageScene& s = scene();
    EXPECT_EQ(s.stateFlags, FADE_IN);
    EXPECT_EQ(s.getCamera()->mapWidth, 800);
    EXPECT_EQ(s.getCamera()->marginX, 100);
    EXPECT_EQ(player->x, 100) << "the restart point";
    EXPECT_EQ(hud.life->getValue(), 100);
    EXPECT_EQ(hud.life->getMaximum(), 100);
    EXPECT_EQ(hud.life->barColour, 0xFFFFFF00u);
    EXPECT_EQ(hud.skill->trailColour, 0xFFFFA500u);
    EXPECT_EQ(hud.frame->life, hud.life);
    EXPECT_TRUE(hud.frame->visible);
    EXPECT_EQ(hud.life->x, 158);
    EXPECT_EQ(hud.skill->y, 78);
    EXPECT_EQ(hud.boss->getMaximum(), 100);
    // The place of the life gauge mirrored on a screen 800 wide: 800 - 158.
    EXPECT_EQ(hud.boss->x, 642);
    EXPECT_TRUE(hud.boss->mirrored);
    EXPECT_FALSE(hud.bossFrame->visible);
    EXPECT_EQ(hud.bossFrame->x, 500) << "right-aligned";
    EXPECT_EQ(hud.board->centreX, 400);
    EXPECT_EQ(hud.board->centreY, 225);
    ASSERT_EQ(hud.banners.size(), 3u);
    EXPECT_EQ(hud.banners[0]->y, 220);
    EXPECT_EQ(hud.banners[1]->y, 315);
    EXPECT_EQ(hud.banners[2]->y, 280);
    EXPECT_EQ(hud.banners[0]->x, 400);
    EXPECT_EQ(s.getPausePanel()->attackMask, ATTACK);
    EXPECT_EQ(s.getPausePanel()->pauseMask, PAUSE);

    frames(50);
    EXPECT_EQ(s.stateFlags, FADE_IN);
    // 255 spread over 51 frames is 5 a frame, so one frame before the end the veil still has 255 -
    // 50 * 5 = 5.
    EXPECT_EQ(s.getFadeTexture()->getAlpha(), 5);
    frame();
    EXPECT_EQ(s.stateFlags, PLAY);
    EXPECT_EQ(s.fadeCounter, 0);
    EXPECT_EQ(hud.banners[0]->state, IBanner::BANNER_FADING_IN) << "the chapter banner starts";
}

// The chapter start banner, the start logo and the chapter end banner, in
// the order they are made: height offset from the middle, fade-in step,
// fade-out step and hold.
TEST_F(ActionSceneTest, BannersTakeTheirPlacesStepsAndHolds)
{
    struct BannerCase {
        int32_t fromMiddle;
        int32_t fadeIn;
        int32_t fadeOut;
        int32_t hold;
    };
    // The middle of the 600 high screen is 300, which puts the three at 220, 315 and 280.
    constexpr BannerCase cases[] = {{-80, 8, 5, 30}, {15, 8, 7, 60}, {-20, 10, 3, 60}};
    ASSERT_TRUE(enter()) << firstBox();
    ASSERT_EQ(hud.banners.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FakeBanner& banner = *hud.banners[i];
        EXPECT_EQ(banner.y, scene().getHeight() / 2 + cases[i].fromMiddle) << i;
        EXPECT_EQ(banner.x, scene().getWidth() / 2) << i;
        EXPECT_EQ(banner.fadeInStep, cases[i].fadeIn) << i;
        EXPECT_EQ(banner.fadeOutStep, cases[i].fadeOut) << i;
        EXPECT_EQ(banner.holdFrames, cases[i].hold) << i;
    }
}

TEST_F(ActionSceneTest, KeysRepeatAsTheStageReadsThem)
{
    ASSERT_TRUE(enter());
    EXPECT_EQ(input.repeats.at(JUMP), 4);
    // at() throws for a button that was not set up, so this also proves that the scene set each
    // one.
    for (int button : {1, 2, 4, 8, ATTACK, 64, 128, PAUSE, 0x1000}) {
        EXPECT_EQ(input.repeats.at(button), 0) << button;
    }
}

TEST_F(ActionSceneTest, StartBannerThenLogoThenBothFadeOutAndAreDone)
{
    play();
    TestStageScene& s = scene();
    FakeBanner* banner = hud.banners[0];
    FakeBanner* logo = hud.banners[1];
    // The local counter hides the fixture's frame(), hence this->frame() in the loops. It also
    // bounds them: a banner that gets stuck ends in a failed check and not in an endless loop.
    int frame = 0;
    while (logo->state == IBanner::BANNER_HIDDEN && frame++ < 100) {
        this->frame();
    }
    EXPECT_EQ(logo->state, IBanner::BANNER_FADING_IN) << "after the banner's hold";
    while (banner->state != IBanner::BANNER_FADING_OUT && frame++ < 300) {
        this->frame();
    }
    EXPECT_EQ(logo->state, IBanner::BANNER_FADING_OUT) << "both fade out when the logo's hold is over";
    frames(10);
    EXPECT_FALSE(s.showBanners);
}

TEST_F(ActionSceneTest, BossStageWithoutBannerPictureShowsNoBanners)
{
    scene().startImage = nullptr;
    play();
    frames(200);
    EXPECT_EQ(hud.banners[0]->state, IBanner::BANNER_HIDDEN);
    EXPECT_EQ(hud.banners[1]->state, IBanner::BANNER_HIDDEN);
    // The flag falls once the banners have faded out; with neither started it stays up.
    EXPECT_TRUE(scene().showBanners);
}

// The pause button acts only when the word is exactly ACTION_PLAY.
class PauseRuleTest : public ActionSceneFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(PauseRuleTest, PauseButtonOutsidePurePlayDoesNothing)
{
    play();
    TestStageScene& s = scene();
    s.stateFlags = GetParam();
    frame({PAUSE});
    EXPECT_EQ(s.stateFlags & ActionScene::ACTION_PAUSE, 0u);
    EXPECT_EQ(s.getPausePanel()->state, PausePanel::PANEL_CLOSED);
}

// Each value holds play together with one other state: a test for the play bit alone would let the
// pause through in all of them.
INSTANTIATE_TEST_SUITE_P(States, PauseRuleTest,
                         ::testing::Values(ActionScene::ACTION_SHIFT | PLAY, ActionScene::ACTION_BOARD | PLAY,
                                           FADE_IN, FADE_OUT, ActionScene::ACTION_EFFECT_OUT | PLAY));

TEST_F(ActionSceneTest, PauseSlidesInFor15FramesAndResumeComesOnTheLastFrameOut)
{
    play();
    TestStageScene& s = scene();
    frame({PAUSE});
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_PAUSE);
    PausePanel& panel = *s.getPausePanel();
    EXPECT_EQ(panel.state, PausePanel::PANEL_SLIDING_IN);
    // The panel starts right below the screen, which is 600 high.
    EXPECT_EQ(panel.y, 600);
    EXPECT_EQ(hud.items->reads, 1) << "the items are read from the progress record";
    frames(14);
    EXPECT_EQ(panel.state, PausePanel::PANEL_SLIDING_IN);
    // The fifteenth frame of the slide: it opens the panel even with the pause button pushed.
    frame({PAUSE});
    EXPECT_EQ(panel.state, PausePanel::PANEL_OPEN) << "the pause button does nothing while sliding in";
    const int playerX = player->x;
    // With the selection untouched, attack chooses to go on playing; the pause bit stays through
    // 14 more frames and falls with the fifteenth.
    frame({ATTACK});
    EXPECT_EQ(panel.state, PausePanel::PANEL_SLIDING_OUT);
    frames(14);
    EXPECT_EQ(s.stateFlags & ActionScene::ACTION_PAUSE, ActionScene::ACTION_PAUSE) << "paused while sliding out";
    frame();
    EXPECT_EQ(s.stateFlags, PLAY);
    EXPECT_EQ(panel.state, PausePanel::PANEL_CLOSED);
    EXPECT_EQ(player->x, playerX);
}

TEST_F(ActionSceneTest, StageSelectFromThePauseCallsLabel9)
{
    play();
    TestStageScene& s = scene();
    frame({PAUSE});
    frames(15);
    // Button 4 moves the selection to the stage choice, which is carried out after the panel has
    // slid out, 15 frames after the attack push.
    frame({4});
    EXPECT_EQ(s.getPausePanel()->selection, PausePanel::SELECT_STAGE);
    frame({ATTACK});
    frames(15);
    EXPECT_EQ(s.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(s.getNextLabel(), 9);
}

TEST_F(ActionSceneTest, BoardPagesTurnWithAttackOrJumpAndClosingClearsTheBit)
{
    play();
    TestStageScene& s = scene();
    s.openBoard(nullptr);
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_BOARD);
    // One frame without buttons brings the board to its page state; then the first push turns to
    // page 1 and the second closes it.
    frame();
    EXPECT_EQ(hud.board->state, IBoardWindow::BOARD_PAGE);
    frame({JUMP});
    EXPECT_EQ(hud.board->page, 1) << "the jump button turns the page";
    frame({ATTACK});
    EXPECT_EQ(s.stateFlags, PLAY) << "the last page closes";
}

TEST_F(ActionSceneTest, TalkAdvancesAndItsEndReachesTheStage)
{
    play();
    TestStageScene& s = scene();
    morva::action::stage::data::TalkList talks;
    const std::vector<uint8_t> face = morva::test::makePng(platform::gfx::Image(64, 96, 0xFF3366CCu));
    writeBytes("p1.png", std::string(face.begin(), face.end()));
    writeBytes("e1.png", std::string(face.begin(), face.end()));
    // Two lines of talk, one from each side. The id 10 in the head is what onEvent() receives when
    // the talk ends.
    morva::test::MemoryLines lines({u"data(id:10, areaid:1, posi:2, posj:3)", u"{", u"init_player p1.png",
                                    u"init_enemy e1.png", u"talk player p1.png 1", u"[", u"first", u"]",
                                    u"talk enemy null 1", u"[", u"second", u"]", u"}"});
    morva::action::stage::data::readTalkLines(device(), lines, talks);
    ASSERT_EQ(talks.size(), 1u);
    // The scene gets a bare pointer, and talks stays the owner until the loop below has finished.
    s.startTalk(talks[0].get());
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_TALK);
    int frame = 0;
    while ((s.stateFlags & ActionScene::ACTION_TALK) != 0 && frame++ < 500) {
        // The jump button held advances as well as an attack push.
        this->frame({}, JUMP);
    }
    EXPECT_EQ(s.stateFlags, PLAY);
    EXPECT_EQ(s.events, std::vector<int32_t>{10});
}

TEST_F(ActionSceneTest, DeathWaitsForTheTrailThenRestartsWithItsPause)
{
    play();
    TestStageScene& s = scene();
    frames(200);  // the banners are over
    // Holds the restart back: a dead player alone does not start the fade-out while the life
    // gauge's trail is moving.
    hud.life->trailIdle = false;
    killPlayer();
    frames(3);
    EXPECT_EQ(s.stateFlags, PLAY) << "the damage trail still runs";
    hud.life->trailIdle = true;
    frame();
    EXPECT_EQ(s.stateFlags, FADE_OUT);
    // Counted here because sleeps from earlier in the run must not pass for the restart's own
    // pause.
    const auto sleepsBefore = scheduler().sleeps().size();
    // The frame that began the fade-out was its first.
    EXPECT_EQ(framesUntil(FADE_IN), 50);
    EXPECT_EQ(s.restarts, 1);
    EXPECT_EQ(hud.combo->resets, 1);
    EXPECT_EQ(hud.life->getValue(), hud.life->getMaximum());
    EXPECT_EQ(player->hp, 100);
    ASSERT_EQ(scheduler().sleeps().size(), sleepsBefore + 1);
    EXPECT_EQ(scheduler().sleeps().back().ms, 1000u);
    EXPECT_EQ(framesUntil(PLAY), 51);
    EXPECT_EQ(hud.banners[0]->state, IBanner::BANNER_HIDDEN) << "the chapter banner is not shown again";
}

TEST_F(ActionSceneTest, RestartUndoesTheBossRoomClosingAndHidesTheBossGauge)
{
    play();
    TestStageScene& s = scene();
    auto* stage = s.getStageData();
    // Closes the cell at column 3, row 17 of room 1, just above the floor, which was 0 until now.
    // The change is logged, and the restart puts the old value back.
    stage->setCellLogged(morva::action::stage::LAYER_ASIBA, 1, 3, 17, 1);
    EXPECT_EQ(stage->currentMap()->getAsiba()->get(3, 17), 1);
    // The boss needs its hp before startBossBattle(), which takes the gauge's maximum from it.
    s.getObjectManager()->boss = std::make_unique<morva::test::TestBoss>();
    s.getObjectManager()->boss->hp = 400;
    s.startBossBattle();
    EXPECT_TRUE(hud.bossFrame->visible);
    // 400 over 50 frames is 8 a frame.
    EXPECT_EQ(hud.bossFrame->fillStep, 8);
    EXPECT_EQ(hud.boss->getValue(), 0);
    EXPECT_EQ(hud.boss->getMaximum(), 400);
    frames(50);
    EXPECT_EQ(hud.boss->getValue(), 400) << "filled in 50 frames";
    killPlayer();
    framesUntil(FADE_IN);
    EXPECT_EQ(stage->currentMap()->getAsiba()->get(3, 17), 0);
    EXPECT_FALSE(hud.bossFrame->visible);
}

TEST_F(ActionSceneTest, MusicStartsAfterTheFadeInAndTheBossMusicTakesOver)
{
    withMusic();
    ASSERT_TRUE(enter()) << firstBox();
    TestStageScene& s = scene();
    ASSERT_NE(s.getStageBgm(), nullptr);
    ASSERT_NE(s.getBossBgm(), nullptr);
    // One frame short of the fade-in's end: the music starts with the frame that completes it.
    frames(50);
    EXPECT_FALSE(s.getStageBgm()->isPlaying());
    frame();
    EXPECT_TRUE(s.getStageBgm()->isPlaying());
    EXPECT_TRUE(s.getStageBgm()->isLooping());
    s.getObjectManager()->boss = std::make_unique<morva::test::TestBoss>();
    // No frame is run before the checks: the change of music happens inside startBossBattle()
    // itself.
    s.startBossBattle();
    EXPECT_FALSE(s.getStageBgm()->isPlaying());
    EXPECT_TRUE(s.getBossBgm()->isPlaying());
    killPlayer();
    framesUntil(FADE_IN);
    EXPECT_FALSE(s.getBossBgm()->isPlaying()) << "a restart stops both";
    EXPECT_FALSE(s.getStageBgm()->isPlaying());
    framesUntil(PLAY);
    EXPECT_TRUE(s.getStageBgm()->isPlaying()) << "and the next fade-in plays the stage music again";
}

TEST_F(ActionSceneTest, RestartClearsTheSlowMotionAndTheAttacks)
{
    play();
    TestStageScene& s = scene();
    s.getObjectManager()->startSlowMotion(4);
    s.getObjectManager()->addAttack(
        std::make_unique<morva::test::StillAttack>(morva::action::obj::KIND_PLAYER_ATTACK, 300, 300, true));
    killPlayer();
    framesUntil(FADE_IN);
    // A divisor of 1 and a counter of -1 are the values with no slow motion running.
    EXPECT_EQ(s.getObjectManager()->slowDivisor, 1);
    EXPECT_EQ(s.getObjectManager()->slowCounter, -1);
    EXPECT_TRUE(s.getObjectManager()->playerAttackList.empty());
}

TEST_F(ActionSceneTest, MapChangeEffectCoversTheScreenUntilTheInEffect)
{
    play();
    TestStageScene& s = scene();
    // The first argument tells an effect that covers the screen (false) from one that uncovers it
    // (true); the second is its length in frames.
    auto out = std::make_unique<kado::adv::effect::FadeEffect>(false, 51);
    out->setColor(kolt::KColor(255, 255, 255, 255));
    s.setShiftEffect(std::move(out));
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_EFFECT_OUT);
    EXPECT_TRUE(s.isShiftEffectRunning());
    int frame = 0;
    // Pause is pushed in each frame; the word checked after the loop shows that none of the pushes
    // got through.
    while (!s.screenCovered && frame++ < 100) {
        this->frame({PAUSE});
    }
    EXPECT_TRUE(s.screenCovered);
    EXPECT_EQ(s.coverColour.getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_EFFECT_OUT) << "kept until the in-effect; no pause";
    // Setting the in-effect lifts the cover at once and swaps the effect bit; its end then leaves
    // pure play.
    s.setShiftEffect(std::make_unique<kado::adv::effect::FadeEffect>(true, 51));
    EXPECT_FALSE(s.screenCovered);
    EXPECT_EQ(s.stateFlags, PLAY | ActionScene::ACTION_EFFECT_IN);
    frame = 0;
    while (s.stateFlags != PLAY && frame++ < 100) {
        this->frame();
    }
    EXPECT_EQ(s.stateFlags, PLAY);
}

// One way through a stage's end: whether Stage2 was set in the record beforehand, whether there is
// an end picture, and the label the scene has to ask for, -1 meaning none.
struct ClearCase {
    bool playedBefore;
    bool endPicture;
    int32_t label;
};

class ClearTest : public ActionSceneFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, ClearFadesOutShowsTheEndBannerAndRequestsTheLabel)
{
    const ClearCase c = GetParam();
    progress_.Stage2 = c.playedBefore;
    if (!c.endPicture) {
        scene().endImage = nullptr;
    }
    // A stage played before keeps the story label 20, so the 9 expected there has to come from the
    // stage select.
    scene().storyLabel = c.playedBefore ? 20 : c.label;
    play();
    TestStageScene& s = scene();
    // Cleared and dead in one frame: clearing wins, and restarts stays 0 to the end.
    s.cleared = true;
    killPlayer();  // the same frame: the world does not run
    frame();
    EXPECT_EQ(s.stateFlags, FADE_OUT);
    // With the frame above this makes the 51 of the fade-out; the end banner, or the step taken
    // without one, comes with the next frame.
    frames(50);
    EXPECT_EQ(s.getState(), kolt::dxt::SCENE_STAY);
    frame();
    if (c.endPicture) {
        EXPECT_EQ(hud.banners[2]->state, IBanner::BANNER_FADING_IN);
        int frame = 0;
        while (s.getState() == kolt::dxt::SCENE_STAY && frame++ < 300) {
            this->frame();
        }
        EXPECT_EQ(hud.banners[2]->state, IBanner::BANNER_HIDDEN);
    } else {
        // Without a picture the counter goes to -1 and the request follows one frame later.
        EXPECT_EQ(s.fadeCounter, -1);
        frame();
    }
    EXPECT_EQ(s.restarts, 0);
    if (c.label == -1) {
        EXPECT_EQ(s.getState(), kolt::dxt::SCENE_NEXT) << "no label: the next scene in order";
        return;
    }
    EXPECT_EQ(s.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(s.getNextLabel(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Stages, ClearTest,
                         ::testing::Values(ClearCase{false, true, 20}, ClearCase{true, true, 9},
                                           ClearCase{false, false, 20}, ClearCase{false, false, -1}));

TEST_F(ActionSceneTest, DrawOrderOfAPlayFrame)
{
    play();
    TestStageScene& s = scene();
    // Switched on by hand, so that the backdrop, the boss gauge and the veil take part in the
    // order.
    hud.backdrop->active = true;
    hud.bossFrame->visible = true;
    s.getDarkTexture()->setAlpha(110);
    // The floor cells and the player leave no label here: the list below is the whole of what the
    // frame draws.
    const std::vector<std::string> labels = drawnLabels();
    // The backdrop behind the room, the dark veil over it, the display on top.
    const std::vector<std::string> expected{"backdrop",   "image/back.png", "colour ff000000", "hud",
                                            "combo",      "skill-name",     "boss-hud",        "banner 220"};
    EXPECT_EQ(labels, expected);
}

TEST_F(ActionSceneTest, DrawOrderWhilePausedAndFading)
{
    play();
    TestStageScene& s = scene();
    frame({PAUSE});
    frames(15);
    s.openBoard(nullptr);
    std::vector<std::string> labels = drawnLabels();
    ASSERT_GE(labels.size(), 4u);
    const std::vector<std::string> tail(labels.end() - 4, labels.end());
    const std::vector<std::string> expected{"board", "image\\action\\cmp\\pause.kte", "items",
                                            "image\\icon_pause.kte"};
    EXPECT_EQ(tail, expected) << "the board, then the panel with its items and cursor on top";

    // The word is set without running a frame and the banner is started by hand, so the draw alone
    // is under test.
    s.stateFlags = FADE_OUT;
    hud.banners[2]->startFadeIn();
    labels = drawnLabels();
    EXPECT_EQ(labels.back(), "banner 280") << "the end banner over the fade";
    EXPECT_EQ(labels[labels.size() - 2], "colour ff000000");
}

TEST_F(ActionSceneTest, CoveredScreenDrawsOnlyTheCover)
{
    play();
    TestStageScene& s = scene();
    s.screenCovered = true;
    s.coverColour = kolt::KColor(255, 255, 255, 255);
    const std::vector<std::string> labels = drawnLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], "colour ff000000");
    // The label is the one the black veil gives too, so the white is looked for in the colour of
    // the draw.
    EXPECT_EQ(headless().graphicsBackend().spriteDraws()[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "hud"), 0);
}

// The objects draw centred; the scene that comes after a stage places its
// pictures by their corners.
TEST_F(ActionSceneTest, AFrameEndsInTopLeftPlacement)
{
    play();
    kolt::dxt::DirectGraphics graphics(device());
    scene().draw(&graphics);
    EXPECT_FALSE(graphics.getCenterMode());
    // Fading out adds a layer on top, so the placement left behind is checked on this path as
    // well.
    scene().stateFlags = FADE_OUT;
    scene().draw(&graphics);
    EXPECT_FALSE(graphics.getCenterMode());
}

// The objects between the two halves of the room leave centred placement
// on; a tile in front of them still covers its own cell, as one behind them
// does.
TEST_F(ActionSceneTest, TheTilesInFrontOfTheObjectsLieOnTheirCells)
{
    // Takes the place of the fixture's room under the same file name, which stage.dat already
    // lists; it has to be written before play() loads it.
    auto file = morva::datagen::roomWithLayers(25, 19, {}, {});
    file.id = 1;
    // Rows come first, then columns: column 3 of row 12 lies at 96, 12 * 32 - 8 = 376, the room
    // being 608 high and the screen 600.
    file.layers[4].rows[12][3] = 1;  // back-front
    file.layers[6].rows[13][5] = 1;  // front-front, as water is
    writeBytes(root() / "room1.txt", morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
    play();
    headless().graphicsBackend().clearDraws();
    kolt::dxt::DirectGraphics graphics(device());
    scene().draw(&graphics);
    std::vector<std::pair<float, float>> corners;
    for (const auto& draw : headless().graphicsBackend().spriteDraws()) {
        if (draw.texture == "image/tiles.png") {
            corners.emplace_back(draw.transform.translateX, draw.transform.translateY);
        }
    }
    // The camera shows the room's bottom: rows 12 and 13 lie 8 pixels up.
    const std::vector<std::pair<float, float>> expected{{3 * 32.0f, 12 * 32.0f - 8}, {5 * 32.0f, 13 * 32.0f - 8}};
    EXPECT_EQ(corners, expected);
}

TEST_F(ActionSceneTest, MissingPanelPictureFailsTheCreate)
{
    expectBox(u"ActionScene::create()");
    std::filesystem::remove("image/action/cmp/pause.kte");
    EXPECT_FALSE(enter());
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // The first 22 characters are the caption and the space after it; the text that follows is
    // left open.
    EXPECT_EQ(boxes[0].substr(0, 22), u"ActionScene::create() ");
}

TEST_F(ActionSceneTest, UnreadablePanelPictureFailsTheCreateToo)
{
    expectBox(u"ActionScene::create()");
    writeBytes("image/action/cmp/pause.kte", "not a picture");
    EXPECT_FALSE(enter());
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 22), u"ActionScene::create() ");
}

TEST_F(ActionSceneTest, PartnerWithoutMakerFailsTheCreate)
{
    expectBox(u"ActionScene::create()");
    // The fixture's factories have no maker for this partner, so the load stops with the message
    // below.
    scene().partnerCode = ActionScene::PARTNER_KAREN;
    EXPECT_FALSE(enter());
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], u"ActionScene::create() / 不正なプレイヤIDが指定されました。");
}

TEST_F(ActionSceneTest, AFailingFrameIsToldOnceAndTheSceneGoesOn)
{
    expectBox(u"ActionScene::update()");
    play();
    TestStageScene& s = scene();
    s.failInClear = true;
    // The hook throws whenever it is asked during these five frames, yet a single box comes up.
    frames(5);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"ActionScene::update() / test###broken"});
    s.failInClear = false;
    frame();
    EXPECT_EQ(s.stateFlags, PLAY);
}

TEST_F(ActionSceneTest, ReleaseRunsAnyNumberOfTimes)
{
    ASSERT_TRUE(enter());
    TestStageScene& s = scene();
    s.release();
    // The second call finds everything already gone; enter() below starts with a third.
    s.release();
    EXPECT_EQ(s.getObjectManager(), nullptr);
    EXPECT_EQ(s.getPausePanel(), nullptr);
    ASSERT_TRUE(enter()) << "and the scene comes back";
}

// The stage's load reads its pictures within one scope of looks at their
// files (one look a file however many parts read it), closed once the
// stage is built, failed or not.
TEST_F(ActionSceneTest, TheLoadReadsItsPicturesWithinOneScopeOfLooks)
{
    using kolt::dxt::material::PictureLookScope;
    int reads = 0;
    int readsInScope = 0;
    // The reader counts its calls and notes at each whether a scope is open.
    scene().setPictureReader([&](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
        ++reads;
        readsInScope += PictureLookScope::isOpen() ? 1 : 0;
        return std::unique_ptr<morva::action::obj::IPicture>(
            std::make_unique<morva::test::FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
    });
    ASSERT_TRUE(enter()) << firstBox();
    // Without a single read the comparison below would hold trivially, 0 against 0.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(readsInScope, reads);
    EXPECT_FALSE(PictureLookScope::isOpen());

    expectBox(u"ActionScene::create()");
    // Replaces the counting reader and fails at the first picture, so the load breaks off inside
    // the scope, which has to be closed on that way out too.
    scene().setPictureReader(
        [](const kolt::KString&, int32_t, int32_t, int32_t) -> std::unique_ptr<morva::action::obj::IPicture> {
            throw kolt::excp::IOException(kolt::KString(u"test###unreadable"));
        });
    EXPECT_FALSE(enter());
    EXPECT_FALSE(PictureLookScope::isOpen());
}

}  // namespace
