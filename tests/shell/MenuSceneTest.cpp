/*
 * Drives the title menu frame by frame with held keys and checks its opening, its items, the
 * return from another scene and its failure when a picture is bad. A test enters the menu, which
 * creates it from the pictures the fixture wrote, then runs frames until a phase or state is
 * reached. The decide button acts on a new press and not while it is held on, so how keys are
 * spread over the frames matters. The last test renders the resting menu and compares it with a
 * stored picture.
 */
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/sound/ISound.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/ScenePictures.h"
#include "tests/shell/SceneHarness.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>

using kolt::dxt::SCENE_CALL;
using kolt::dxt::SCENE_QUIT;
using kolt::dxt::SCENE_REQUEST_QUIT;
using morva::menu::MenuScene;
using platform::Key;

namespace {

class TitleMenu : public morva::test::SceneHarness {
protected:
    // The menu is constructed before this body writes its pictures, so its constructor must not
    // read them; the create run by enter() does.
    TitleMenu() : menu(&control, settings.get(), &progress)
    {
        morva::test::writeMenuData();
    }

    // Frames until the phase changes; how many ran.
    int framesInPhase(std::initializer_list<Key> held = {})
    {
        const int phase = menu.getPhase();
        int frames = 0;
        // The frame in which the phase changes is counted too. A phase that never ends gives 1000,
        // which matches no expected count.
        while (menu.getPhase() == phase && frames < 1000) {
            frame(menu, held);
            ++frames;
        }
        return frames;
    }

    // The whole opening, untouched, up to the menu taking input.
    void openUntouched()
    {
        ASSERT_TRUE(enter(menu));
        while (!(menu.getPhase() == MenuScene::PHASE_MENU && menu.getShade() == MenuScene::SHADE_FULL)) {
            frame(menu);
        }
    }

    kolt::sound::ISound* music() { return sounds.getBGM(u"sound\\lrpd_menu.ogg"); }

    MenuScene menu;
};

// Scrolling 500 in 250 frames is 2 a frame. The pictures last as long as Ruzi, the last to start:
// 49 frames before the 50th, 26 of flash and 51 of fade, 126 in all. Only then does the shade rise
// from 0, for 38 frames.
TEST_F(TitleMenu, TheOpeningRunsItsPhasesForTheirFrames)
{
    ASSERT_TRUE(enter(menu));
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_FADE_IN);
    EXPECT_EQ(menu.getItems()->size(), 4);
    EXPECT_EQ(framesInPhase(), 86);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_SCROLL);
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_EQ(framesInPhase(), 250);
    EXPECT_EQ(menu.getScrollPosition(), 500);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_PICTURES);
    EXPECT_TRUE(music()->isPlaying());
    // Logo at once, Karen from the 20th frame, Ruzi from the 50th: each
    // flashes white for 26 frames and fades the white out over 51.
    EXPECT_EQ(framesInPhase(), 126);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_MENU);
    EXPECT_EQ(menu.getShade(), 0);
    int frames = 0;
    while (menu.getShade() < MenuScene::SHADE_FULL) {
        frame(menu);
        ++frames;
    }
    EXPECT_EQ(frames, 38);
    EXPECT_EQ(menu.getItems()->getIndex(), MenuScene::ITEM_START);
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

// The first press already counts in its own frame, which moves the scroll to 16. The key is up
// afterwards, yet the speed stays: 500 / 16 = 31.25, so 32 frames, the pressed one being the 1
// added to the count. A press during the pictures goes straight to the menu with its shade full.
TEST_F(TitleMenu, TheDecideButtonHurriesTheOpening)
{
    ASSERT_TRUE(enter(menu));
    framesInPhase();
    frame(menu, {Key::Z});
    EXPECT_EQ(menu.getScrollSpeed(), MenuScene::FAST_SCROLL_SPEED);
    EXPECT_EQ(menu.getScrollPosition(), 16);
    // 500 at 16 a frame: 32 frames in all.
    EXPECT_EQ(framesInPhase() + 1, 32);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_PICTURES);
    frame(menu);
    frame(menu, {Key::Z});
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_MENU);
    EXPECT_EQ(menu.getShade(), MenuScene::SHADE_FULL);
}

// The sum is the whole opening at normal pace, 500 frames, and 20 more with the menu open. Held
// from the first frame, the key is never newly pressed, so it neither speeds up the scroll nor
// decides an item; the request stays at -1.
TEST_F(TitleMenu, HoldingTheDecideButtonThroughTheOpeningChoosesNothing)
{
    ASSERT_TRUE(enter(menu));
    for (int n = 0; n < 86 + 250 + 126 + 38 + 20; ++n) {
        frame(menu, {Key::Z});
    }
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_MENU);
    EXPECT_EQ(menu.getRequest(), -1);
    EXPECT_EQ(menu.getScrollSpeed(), MenuScene::SCROLL_SPEED);
}

TEST_F(TitleMenu, UpFromStartSelectsEndAndDownWrapsBack)
{
    openUntouched();
    frame(menu, {Key::Up});
    EXPECT_EQ(menu.getItems()->getIndex(), MenuScene::ITEM_END);
    frame(menu);
    frame(menu, {Key::Down});
    EXPECT_EQ(menu.getItems()->getIndex(), MenuScene::ITEM_START);
}

struct ItemCase {
    const char* name;
    int downs;
    int request;
    int state;
    bool releaseSounds;  // the flag afterwards; it starts the other way, except for end
    int fadeFrames;
    uint64_t pauseMs;
    bool musicAfter;
};

class MenuItems : public TitleMenu, public ::testing::WithParamInterface<ItemCase> {};

// Progress is marked with a stage flag and an item code before the choice, because start resets it
// to a new game; for the other rows both marks must survive.
TEST_P(MenuItems, AskForTheirScenes)
{
    const ItemCase& c = GetParam();
    openUntouched();
    progress.Stage3 = true;
    progress.otherItemCodes = {7};
    for (int n = 0; n < c.downs; ++n) {
        frame(menu, {Key::Down});
        frame(menu);
    }
    // Set opposite to the expected value so that the menu has to change it: false for start, true
    // for load and config. For end it is true both before and after.
    control.setReleaseSounds(c.request == SCENE_REQUEST_QUIT || !c.releaseSounds);
    const uint64_t before = scheduler().elapsedMs();
    // The whole pause falls within this one frame: start moves the scheduler on by 1000 ms, the
    // other items by none.
    frame(menu, {Key::Z});
    EXPECT_EQ(scheduler().elapsedMs() - before, c.pauseMs);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_FADE_OUT);
    EXPECT_EQ(menu.getRequest(), c.request);
    EXPECT_EQ(control.isReleaseSounds(), c.releaseSounds);
    EXPECT_EQ(runUntilLeaving(menu, 100), c.fadeFrames);
    EXPECT_EQ(menu.getState(), c.state);
    if (c.state == SCENE_CALL) {
        EXPECT_EQ(menu.getNextLabel(), c.request);
    }
    EXPECT_EQ(music()->isPlaying(), c.musicAfter);
    const bool reset = c.request == morva::LABEL_PROLOGUE;
    EXPECT_EQ(progress.Stage3, !reset);
    EXPECT_EQ(progress.otherItemCodes.empty(), reset);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuItems,
    ::testing::Values(ItemCase{"start", 0, morva::LABEL_PROLOGUE, SCENE_CALL, true, 26, 1000, false},
                      ItemCase{"load", 1, morva::LABEL_LOAD, SCENE_CALL, false, 26, 0, true},
                      ItemCase{"config", 2, morva::LABEL_CONFIG, SCENE_CALL, false, 26, 0, true},
                      ItemCase{"end", 3, SCENE_REQUEST_QUIT, SCENE_QUIT, true, 52, 0, false}),
    morva::test::RowName());

// Config is chosen because it leaves the music playing and the selection away from start. On the
// return the fade in still takes its 86 frames, but scroll and shade are at their ends from the
// beginning, so the 250, 126 and 38 frames of the rest of the opening drop out.
TEST_F(TitleMenu, ComingBackSkipsTheOpening)
{
    openUntouched();
    frame(menu, {Key::Down});
    frame(menu);
    frame(menu, {Key::Down});
    frame(menu, {Key::Z});
    runUntilLeaving(menu, 100);
    ASSERT_TRUE(music()->isPlaying());

    ASSERT_TRUE(enter(menu));
    menu.reenter();
    EXPECT_TRUE(menu.isReentered());
    EXPECT_EQ(menu.getScrollPosition(), 500);
    EXPECT_EQ(menu.getShade(), MenuScene::SHADE_FULL);
    EXPECT_EQ(framesInPhase(), 86);
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_MENU);
    EXPECT_EQ(menu.getItems()->getIndex(), MenuScene::ITEM_START);
    // The menu takes input at once.
    frame(menu, {Key::Z});
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_FADE_OUT);
}

// The settings change after the menu was constructed and before it is entered, so its constructor
// cannot be what fixes the decide button. With attack on 0x40 the C key decides, and Z, which
// decides in the other tests, does nothing.
TEST_F(TitleMenu, TheDecideButtonIsTheAttackButtonOfTheSettings)
{
    settings->setButton(morva::config::SettingData::ACTION_ATTACK, 0x40);
    settings->setButton(morva::config::SettingData::ACTION_SKILL, 0x10);
    settings->applyButtons();
    openUntouched();
    EXPECT_EQ(menu.getDecideButton(), 0x40);
    frame(menu, {Key::Z});
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_MENU);
    frame(menu, {Key::C});
    EXPECT_EQ(menu.getPhase(), MenuScene::PHASE_FADE_OUT);
}

TEST_F(TitleMenu, AMissingPictureFailsTheCreateWithABox)
{
    expectBox(u"MenuScene::create()");
    std::filesystem::remove("image/menu/menu_karen_white.kte");
    EXPECT_FALSE(enter(menu));
    const auto& boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(kolt::KString(boxes[0].request.caption), kolt::KString(u"MenuScene::create()"));
    // Called after a failed create, so release() must cope with a menu that may hold only some of
    // its pictures.
    menu.release();
}

// A picture that is there but cannot be read (cut short, its body no zlib
// stream) fails the create as a missing one does, in the create's box, which
// names the file once; the switch to the menu then raises as for a missing
// picture, which ends the game through the fatal box.
TEST_F(TitleMenu, ADamagedPictureFailsTheCreateAsAMissingOneDoes)
{
    expectBox(u"MenuScene::create()");
    const char* const path = "image/menu/menu_logo.kte";
    const std::string intact = readBytes(path);
    std::vector<platform::headless::BoxRecord> boxes;
    control.setInput(input);
    // A second menu for the switch, owned by the control; the fixture's own menu is entered
    // directly.
    control.add(new MenuScene(&control, settings.get(), &progress), morva::LABEL_MENU);
    for (morva::test::Damage damage : morva::test::pictureDamage()) {
        SCOPED_TRACE(morva::test::damageName(damage));
        // Restored first, so that each round has one kind of damage and not the sum of the earlier
        // ones.
        writeBytes(path, intact);
        morva::test::damageFile(path, damage);
        // The recorder keeps the boxes of earlier rounds. Each round adds two, one from the direct
        // enter and one from the switch, so the second round starts at 2 and goes to 3 and 4.
        const size_t before = boxes.size();
        EXPECT_FALSE(enter(menu));
        menu.release();
        boxes = headless().boxRecorder().records();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(kolt::KString(boxes.back().request.caption), kolt::KString(u"MenuScene::create()"));
        EXPECT_EQ(morva::test::occurrences(boxes.back().request.text, u"menu_logo.kte"), 1u)
            << kolt::KString(boxes.back().request.text).toUtf8();

        try {
            control.firstScene();
            ADD_FAILURE() << "the switch went on";
        } catch (const kolt::excp::Exception& e) {
            EXPECT_EQ(e.getMessage(), kolt::KString(u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。"));
        }
        boxes = headless().boxRecorder().records();
        EXPECT_EQ(boxes.size(), before + 2);
    }
}

}  // namespace

namespace {

// The menu at rest after an untouched opening, start selected: the picture
// is tests/shell/golden/menu_at_rest.png. Set MORVA_SAVE_GOLDEN to a folder
// to write the frame drawn now beside the hash it gave.
constexpr uint64_t kMenuAtRestHash = 0x716a00678871d7d1;

TEST_F(TitleMenu, AtRestDrawsTheGoldenFrame)
{
    openUntouched();
    render(menu);
    // The opening runs without rendering, so this is the only frame drawn and the last frame is
    // the resting menu.
    ASSERT_EQ(graphicsBackend().frameCount(), 1);
    const uint64_t hash = graphicsBackend().frameHashes().back();
    // Saved before the comparison, so the new picture is on disk even when the comparison fails.
    if (const char* folder = std::getenv("MORVA_SAVE_GOLDEN"); folder != nullptr) {
        ASSERT_TRUE(graphicsBackend().saveLastFrame(std::string(folder) + "/menu_at_rest.png"));
        std::cout << "menu at rest: 0x" << std::hex << hash << std::dec << "\n";
    }
    morva::test::expectReviewedFrame(graphicsBackend().lastFrame(), MORVA_TESTS_DIR "/shell/golden/menu_at_rest.png",
                                     kMenuAtRestHash, "morva-menu-at-rest.png");
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

}  // namespace
