/*
 * Drives the settings screen frame by frame with scripted keys and checks where each change
 * arrives: in the settings, the sounds, the shared button table, the window and setting.dat. The
 * fixture enters the scene, waits out its fade and walks the cursor with taps, and the tests then
 * compare the scene's widgets with the settings behind them. Changes differ in when they take
 * hold: the music volume while the key is held, the effect volume on release, the level on
 * confirming. The window tests make a real frame and enter the scene with its device, which has to
 * outlive the scene's pictures.
 */
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/excp/Exception.h"
#include "shell/config/ConfigScene.h"
#include "shell/config/cmp/VolumeBar.h"
#include "tests/support/ScenePictures.h"
#include "tests/shell/SceneHarness.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kolt::dxt::event::ButtonData;
using morva::config::ConfigScene;
using morva::config::SettingData;
using morva::config::cmp::VolumeBar;
using platform::Key;

namespace {

// Fixture with the scene as a member, built on the harness's control and settings. Values that a
// test puts into the settings before entering are the ones the scene starts from.
class Config : public morva::test::SceneHarness {
protected:
    // The pictures are first needed when the scene is entered, so the data can be written after
    // the scene is built, and a test can still remove or damage a file before enter().
    Config() : config(&control, settings.get())
    {
        morva::test::writeConfigData();
    }

    // Entered and faded in, on the main screen.
    void open()
    {
        ASSERT_TRUE(enter(config));
        for (int n = 0; n < 26; ++n) {
            frame(config);
        }
        ASSERT_EQ(config.getMode(), ConfigScene::MODE_MAIN);
    }

    // Presses and lets go.
    void tap(Key key)
    {
        // The empty second frame lets the key go. Without it the next tap of the same key would
        // count as holding and wait for the repeat delay.
        frame(config, {key});
        frame(config);
    }

    // Walks with Down alone, so every row passed on the way is also left, with what leaving does,
    // such as dropping an unconfirmed level. The row must be one the cursor reaches, for the loop
    // ends only there.
    void toRow(int row)
    {
        while (config.getMainGroup()->getIndex() != row) {
            tap(Key::Down);
        }
    }

    // Counts the frames until the mode changes, including the one that changes it. The keys stay
    // down throughout, and the limit of 1000 ends the count in a mode that never finishes.
    int framesInMode(std::initializer_list<Key> held = {})
    {
        const int mode = config.getMode();
        int frames = 0;
        while (config.getMode() == mode && frames < 1000) {
            frame(config, held);
            ++frames;
        }
        return frames;
    }

    // The masks as the settings hold them, in the order of the actions from 0.
    std::vector<int32_t> buttons() const
    {
        std::vector<int32_t> masks;
        for (int action = 0; action < SettingData::ACTION_COUNT; ++action) {
            masks.push_back(settings->getButton(static_cast<SettingData::ButtonAction>(action)));
        }
        return masks;
    }

    // The masks as the shared button table holds them. Its numbers start at 1, so action 0 is
    // number 1, and the result lines up with buttons() entry by entry.
    std::vector<int> buttonData() const
    {
        std::vector<int> masks;
        for (int number = 1; number <= SettingData::ACTION_COUNT; ++number) {
            masks.push_back(ButtonData::getInstance()->getButton(number));
        }
        return masks;
    }

    ConfigScene config;
};

// Enters without open(), because the length of the fade is itself measured here. The hard level
// puts the level cursor on 3, where the normal level has it on 2, so the cursor is seen to follow
// the setting.
TEST_F(Config, OpensWithTheCursorsOnTheSettingsAndNoRowLit)
{
    settings->setLevel(morva::LEVEL_HARD);
    ASSERT_TRUE(enter(config));
    EXPECT_EQ(framesInMode(), 26);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_MAIN);
    EXPECT_EQ(config.getMainGroup()->getIndex(), ConfigScene::ROW_SCREEN);
    EXPECT_FALSE(config.getMainGroup()->get(ConfigScene::ROW_SCREEN)->isSelected());
    EXPECT_EQ(config.getScreenGroup()->getIndex(), 0);
    EXPECT_EQ(config.getLevelGroup()->getIndex(), 3);
    EXPECT_EQ(config.getMusicBar()->getValue(), 50);
    EXPECT_EQ(config.getDecideKey(), 0x10);
    EXPECT_EQ(config.getKeyRow(0)->getAlpha(), 0);
    EXPECT_EQ(config.getMainGroup()->get(0)->getAlpha(), 255);
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

// The cursor starts on 2 for the normal level. Right moves it to 3 but leaves the setting alone,
// so leaving the row puts it back on 2. Two more pushes and the decide key make 4 the setting, and
// then leaving keeps it.
TEST_F(Config, AnUnconfirmedLevelIsDroppedWhenTheCursorLeavesItsRow)
{
    open();
    toRow(ConfigScene::ROW_LEVEL);
    tap(Key::Right);
    EXPECT_EQ(config.getLevelGroup()->getIndex(), 3);
    EXPECT_EQ(settings->getLevel(), morva::LEVEL_NORMAL);
    tap(Key::Down);
    EXPECT_EQ(config.getLevelGroup()->getIndex(), 2);
    tap(Key::Up);
    tap(Key::Right);
    tap(Key::Right);
    tap(Key::Z);
    EXPECT_EQ(settings->getLevel(), morva::LEVEL_NIGHTMARE);
    tap(Key::Down);
    EXPECT_EQ(config.getLevelGroup()->getIndex(), 4);
}

// Frames of holding right (or left) on a volume row and the volume after
// each: mode 3 with interval 3, delay 30 and 10 repeats, then every frame.
TEST_F(Config, HoldingRightRaisesTheMusicAtTheRepeatPushes)
{
    open();
    toRow(ConfigScene::ROW_MUSIC);
    // From 50 the volume gets 1 + 10 + 20 = 31 pushes in 80 frames and ends at 81, so the upper
    // limit of 100 never cuts the list short.
    std::vector<int> raisedOn;
    int previous = settings->getMusicVolume();
    for (int n = 1; n <= 80; ++n) {
        frame(config, {Key::Right});
        if (settings->getMusicVolume() != previous) {
            raisedOn.push_back(n);
            EXPECT_EQ(settings->getMusicVolume(), previous + 1);
            previous = settings->getMusicVolume();
        }
    }
    std::vector<int> expected{1};
    // The ten slow repeats: 33, 36 and so on up to 60.
    for (int n = 33; n <= 60; n += 3) {
        expected.push_back(n);
    }
    for (int n = 61; n <= 80; ++n) {
        expected.push_back(n);
    }
    EXPECT_EQ(raisedOn, expected);
    EXPECT_EQ(sounds.getBGMVolume(), settings->getMusicVolume());
    EXPECT_EQ(config.getMusicBar()->getValue(), settings->getMusicVolume());
}

// One row of the table: the volume's row, where it starts, the key held and the limit where it
// must stop.
struct LimitCase {
    const char* name;
    int row;
    int start;
    Key key;
    int end;
};

class VolumeLimits : public Config, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(VolumeLimits, StopAtTheEnds)
{
    const LimitCase& c = GetParam();
    if (c.row == ConfigScene::ROW_MUSIC) {
        // Set before open(), so that the scene and its bar begin with this value.
        settings->setMusicVolume(c.start);
    } else {
        settings->setSoundEffectVolume(c.start);
    }
    open();
    toRow(c.row);
    // 120 frames give 1 + 10 + 60 = 71 pushes, far more than the ten steps between each start and
    // its limit, so most of them arrive with the volume already at the end.
    for (int n = 0; n < 120; ++n) {
        frame(config, {c.key});
    }
    frame(config);
    const int volume = c.row == ConfigScene::ROW_MUSIC ? settings->getMusicVolume() : settings->getSoundEffectVolume();
    EXPECT_EQ(volume, c.end);
    EXPECT_EQ((c.row == ConfigScene::ROW_MUSIC ? config.getMusicBar() : config.getEffectBar())->getValue(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeLimits,
                         ::testing::Values(LimitCase{"music_up", ConfigScene::ROW_MUSIC, 90, Key::Right, 100},
                                           LimitCase{"music_down", ConfigScene::ROW_MUSIC, 10, Key::Left, 0},
                                           LimitCase{"effect_up", ConfigScene::ROW_EFFECT, 90, Key::Right, 100},
                                           LimitCase{"effect_down", ConfigScene::ROW_EFFECT, 10, Key::Left, 0}),
                         morva::test::RowName());

// The four pushes take the volume from 50 to 46, and the next would come on the 42nd frame. While
// the key is down only the setting moves; the sounds get the new volume in the frame without the
// key.
TEST_F(Config, TheEffectVolumeReachesTheSoundsWhenLetGo)
{
    open();
    toRow(ConfigScene::ROW_EFFECT);
    const int before = sounds.getSEVolume();
    // Pushes on the 1st, 33rd, 36th and 39th frames.
    for (int n = 0; n < 40; ++n) {
        frame(config, {Key::Left});
    }
    EXPECT_EQ(settings->getSoundEffectVolume(), 46);
    EXPECT_EQ(sounds.getSEVolume(), before);
    frame(config);
    EXPECT_EQ(sounds.getSEVolume(), 46);
}

// Walks through a whole capture of the seven buttons. In this test Z gives 0x10, X 0x20, C 0x40, V
// 0x80, A 0x100, S 0x200 and Space 0x1000. A button already in use goes to the action being set,
// and the action that had it moves to the first free one.
TEST_F(Config, CapturesTheSevenButtonsAndMovesClashes)
{
    open();
    toRow(ConfigScene::ROW_KEYS);
    // Pressed without a release, so Z is still down when the page opens. All seven masks are
    // cleared in this same frame.
    frame(config, {Key::Z});
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_TO_KEYS);
    EXPECT_EQ(buttons(), std::vector<int32_t>(7, 0));
    // Still held through the cross-fade: not taken.
    EXPECT_EQ(framesInMode({Key::Z}), 26);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_KEYS);
    // Z has been down since the main screen, so even the first frame of the key page does not take
    // it. The empty frame below releases it, and only then does Z count.
    frame(config, {Key::Z});
    EXPECT_EQ(buttons(), std::vector<int32_t>(7, 0));
    frame(config);

    tap(Key::Z);  // attack
    EXPECT_EQ(settings->getButton(SettingData::ACTION_ATTACK), 0x10);
    tap(Key::Up);  // a direction is no button
    frame(config, {Key::Z, Key::X});  // two at once are ignored
    frame(config);
    EXPECT_EQ(settings->getButton(SettingData::ACTION_JUMP), 0);
    tap(Key::Z);  // jump takes 0x10, attack moves to the first free button
    EXPECT_EQ(settings->getButton(SettingData::ACTION_JUMP), 0x10);
    EXPECT_EQ(settings->getButton(SettingData::ACTION_ATTACK), 0x20);
    // Row 0 is attack, which has just been moved, and row 2 is skill, the next to be captured.
    EXPECT_TRUE(config.getKeyRow(0)->isSelected());
    EXPECT_TRUE(config.getKeyRow(2)->isSelected());
    tap(Key::C);  // skill
    tap(Key::V);  // soak
    // Help is captured before liberate, although liberate comes first in the order of the masks.
    // When liberate takes 0x20, the masks 0x10, 0x40, 0x80 and 0x100 are in use as well, so attack
    // ends on 0x200.
    tap(Key::A);  // help
    tap(Key::X);  // liberate takes 0x20 from attack, which moves to 0x40 ... taken by skill: 0x200
    frame(config, {Key::Space});  // pause
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_KEYS_DONE);
    // attack, jump, skill, soak, liberate, help, pause
    const std::vector<int32_t> expected{0x200, 0x10, 0x40, 0x80, 0x20, 0x100, 0x1000};
    EXPECT_EQ(buttons(), expected);
    EXPECT_EQ(buttonData(), std::vector<int>(expected.begin(), expected.end()));
    // The decide key follows the attack button, so after the capture it is S that confirms.
    EXPECT_EQ(config.getDecideKey(), 0x200);
    for (int row = 0; row < ConfigScene::KEY_ROW_COUNT; ++row) {
        EXPECT_FALSE(config.getKeyRow(row)->isSelected());
    }
    frame(config);
    // The frame just above already belongs to this mode, hence the + 1: 51 counted here make 52 in
    // all.
    EXPECT_EQ(framesInMode() + 1, 52);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_TO_MAIN);
    EXPECT_EQ(framesInMode(), 26);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_MAIN);
    // The old decide key no longer confirms.
    EXPECT_EQ(config.getMainGroup()->getIndex(), ConfigScene::ROW_KEYS);
    tap(Key::Z);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_MAIN);
    tap(Key::S);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_TO_KEYS);
}

// The settings start away from their defaults, so each check shows a value that was really reset.
// One frame on the row has to be enough for the settings, the sounds, the widgets and the button
// table together.
TEST_F(Config, TheDefaultRowResetsEverySettingAtOnce)
{
    settings->setMusicVolume(80);
    settings->setSoundEffectVolume(20);
    settings->setLevel(morva::LEVEL_EASY);
    settings->setButton(SettingData::ACTION_ATTACK, 0x800);
    settings->setButton(SettingData::ACTION_PAUSE, 0x10);
    // Puts the changed masks into effect before the scene opens, which then has 0x800 as its
    // decide key.
    settings->applyButtons();
    open();
    EXPECT_EQ(config.getDecideKey(), 0x800);
    toRow(ConfigScene::ROW_DEFAULT);
    frame(config, {Key::Return});
    EXPECT_EQ(settings->getMusicVolume(), 50);
    EXPECT_EQ(settings->getSoundEffectVolume(), 50);
    EXPECT_EQ(settings->getLevel(), morva::LEVEL_NORMAL);
    EXPECT_EQ(sounds.getBGMVolume(), 50);
    EXPECT_EQ(sounds.getSEVolume(), 50);
    EXPECT_EQ(config.getLevelGroup()->getIndex(), 2);
    EXPECT_EQ(config.getEffectBar()->getValue(), 50);
    EXPECT_EQ(config.getDecideKey(), 0x10);
    // The defaults run from 0x10 and double with each action, up to 0x400 for the seventh.
    EXPECT_EQ(buttonData(), (std::vector<int>{16, 32, 64, 128, 256, 512, 1024}));
    EXPECT_TRUE(config.isWaitRelease());
}

TEST_F(Config, TheReturnRowGoesBackKeepingTheMusic)
{
    open();
    toRow(ConfigScene::ROW_RETURN);
    frame(config, {Key::Z});
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_FADE_OUT);
    EXPECT_EQ(runUntilLeaving(config, 100), 26);
    EXPECT_EQ(config.getState(), kolt::dxt::SCENE_BACK);
    EXPECT_FALSE(control.isReleaseSounds());
}

// Two taps take the music from 50 to 48, and one confirmed step left takes the level from normal
// to easy. The file must stay the same through all of this and change only with the explicit save.
TEST_F(Config, AChangeReachesSettingDatOnlyWhenTheGameSavesIt)
{
    open();
    toRow(ConfigScene::ROW_MUSIC);
    tap(Key::Left);
    tap(Key::Left);
    toRow(ConfigScene::ROW_LEVEL);
    tap(Key::Left);
    tap(Key::Z);
    toRow(ConfigScene::ROW_KEYS);
    tap(Key::Z);
    // The 30 idle frames before each key cover the 26 of the cross-fade before the first one. No
    // key comes twice, so no action is moved and the masks follow the keys directly.
    for (Key key : {Key::X, Key::Z, Key::C, Key::V, Key::A, Key::S, Key::Escape}) {
        for (int n = 0; n < 30; ++n) {
            frame(config);
        }
        tap(key);
    }
    ASSERT_EQ(settings->getButton(SettingData::ACTION_PAUSE), 0x2000);
    const std::string before = readBytes("setting.dat");
    // With no key held, 200 frames are more than the 52 + 26 that the end of the key page and the
    // fade back take, so a save on that way would show up.
    runUntilLeaving(config, 200);
    EXPECT_EQ(readBytes("setting.dat"), before);

    // What the game main does at shut-down, and a new start.
    settings->save();
    // The scene goes first, then the global objects. The SettingData built after them is a new
    // object, so it can know these values only from the file.
    config.release();
    kolt::manager::GlobalObject::releaseAll();
    SettingData restarted;
    EXPECT_EQ(restarted.getMusicVolume(), 48);
    EXPECT_EQ(restarted.getLevel(), morva::LEVEL_EASY);
    EXPECT_EQ(restarted.getButton(SettingData::ACTION_ATTACK), 0x20);
    EXPECT_EQ(restarted.getButton(SettingData::ACTION_JUMP), 0x10);
    EXPECT_EQ(restarted.getButton(SettingData::ACTION_PAUSE), 0x2000);
    EXPECT_EQ(ButtonData::getInstance()->getButton(7), 0x2000);
}

// One missing picture of the key rows is enough to fail the whole create, with exactly one box.
TEST_F(Config, AMissingPictureFailsTheCreateWithABox)
{
    expectBox(u"ConfigScene::create()");
    std::filesystem::remove("image/config_key_liberate.kte");
    EXPECT_FALSE(enter(config));
    const auto& boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(kolt::KString(boxes[0].request.caption), kolt::KString(u"ConfigScene::create()"));
}

TEST_F(Config, ADamagedPictureFailsTheCreateAsAMissingOneDoes)
{
    expectBox(u"ConfigScene::create()");
    morva::test::damageFile("image/config_key_liberate.kte", morva::test::Damage::CutInHeader);
    EXPECT_FALSE(enter(config));
    const auto& boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(kolt::KString(boxes[0].request.caption), kolt::KString(u"ConfigScene::create()"));
    EXPECT_EQ(morva::test::occurrences(boxes[0].request.text, u"config_key_liberate.kte"), 1u);
}

TEST_F(Config, TheScreenRowSwitchesTheWindowAtOnce)
{
    // The local frame hides the fixture's frame() method, which is why the calls below go through
    // this->frame.
    kolt::dxt::DXFrame frame(false);
    frame.setSize(806, 632);
    frame.setBackBufferSize(800, 600);
    frame.create();
    control.setMainWindow(&frame);
    // The scene is entered with the device of this window, since that is the device the mode
    // change resets.
    ASSERT_TRUE(enter(config, frame.getRenderer()->getDevice()));
    for (int n = 0; n < 26; ++n) {
        frame.getRenderer()->render(&config);
        this->frame(config);
    }
    // Draws between the press and the release, so the first drawing after a mode change comes
    // straight after the frame that made it.
    auto tapKey = [&](Key key) {
        this->frame(config, {key});
        frame.getRenderer()->render(&config);
        this->frame(config);
    };
    // The window choice while windowed changes nothing.
    tapKey(Key::Z);
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_FALSE(settings->isFullScreen());
    // Moving the cursor only selects; the window changes when the choice is confirmed.
    tapKey(Key::Right);
    EXPECT_EQ(config.getScreenGroup()->getIndex(), 1);
    EXPECT_FALSE(frame.isFullScreen());
    tapKey(Key::Z);
    EXPECT_TRUE(settings->isFullScreen());
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(headless().windowBackend().popup());
    EXPECT_FALSE(headless().windowBackend().cursorVisible());
    // The device's reset rebuilt the scene; it carries on.
    EXPECT_EQ(config.getScreenGroup()->getIndex(), 1);
    EXPECT_EQ(config.getMode(), ConfigScene::MODE_MAIN);
    tapKey(Key::Left);
    tapKey(Key::Z);
    EXPECT_FALSE(settings->isFullScreen());
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_FALSE(headless().windowBackend().popup());
    EXPECT_TRUE(headless().boxRecorder().records().empty());
    // The scene is a member of the fixture and outlives the local frame, so it has to be released
    // while the device still exists.
    config.release();
    frame.dispose();
}

// The device cannot go full screen: the renderer falls back to the window
// and says so in its boxes; the settings follow the window, so setting.dat
// never keeps a mode that failed.
TEST_F(Config, AFailedSwitchLeavesTheSettingsWindowed)
{
    expectBox(u"Renderer::reset");
    expectBox(u"モード調整");
    kolt::dxt::DXFrame frame(false);
    frame.setSize(806, 632);
    frame.setBackBufferSize(800, 600);
    frame.create();
    control.setMainWindow(&frame);
    ASSERT_TRUE(enter(config, frame.getRenderer()->getDevice()));
    frame.getRenderer()->render(&config);
    // Arms a failure for the next reset only, so the fallback to the window can succeed. The two
    // expected boxes come from this one attempt.
    graphicsBackend().failNext(platform::gfx::GfxCall::Reset);
    settings->setFullScreen(true);
    config.updateScreenMode();
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_FALSE(settings->isFullScreen());
    EXPECT_EQ(config.getScreenGroup()->getIndex(), 0);
    EXPECT_EQ(headless().boxRecorder().records().size(), 2u);
    config.release();
    frame.dispose();
}

// A picture gone when the mode change rebuilds the scene: its create fails
// with its box, and the change fails as a switch to the scene would, before
// anything draws the rows that were never made.
TEST_F(Config, APictureGoneAtTheModeChangeFailsItAsAtTheFirstCreate)
{
    expectBox(u"ConfigScene::create()");
    kolt::dxt::DXFrame frame(false);
    frame.setSize(806, 632);
    frame.setBackBufferSize(800, 600);
    frame.create();
    control.setMainWindow(&frame);
    ASSERT_TRUE(enter(config, frame.getRenderer()->getDevice()));
    frame.getRenderer()->render(&config);
    // Removed after the first create has succeeded, so it is the rebuild that misses the picture.
    std::filesystem::remove("image/config_key_liberate.kte");
    settings->setFullScreen(true);
    EXPECT_THROW(config.updateScreenMode(), kolt::excp::Exception);
    const auto& boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(kolt::KString(boxes[0].request.caption), kolt::KString(u"ConfigScene::create()"));
    config.release();
    frame.dispose();
}

// The expected values fit simple steps. The offset is (value - 50) * 4, and the scale grows by
// 0.005 a step from 0.75. The angle makes one turn in 50 steps, 7.2 degrees each, cut to whole
// degrees: 49 gives 352.8, so 352, and 50 is back at 0.
TEST(VolumeBarTables, TurnAndGrowTheSlider)
{
    VolumeBar bar;
    EXPECT_EQ(bar.getValue(), 50);
    EXPECT_EQ(bar.getMaximum(), 100);
    EXPECT_EQ(bar.offsetOf(0), -200);
    EXPECT_FLOAT_EQ(bar.scaleOf(0), 0.75f);
    EXPECT_EQ(bar.offsetOf(100), 200);
    EXPECT_FLOAT_EQ(bar.scaleOf(100), 1.25f);
    EXPECT_EQ(bar.angleOf(100), 0);
    EXPECT_EQ(bar.offsetOf(50), 0);
    EXPECT_EQ(bar.angleOf(50), 0);
    EXPECT_FLOAT_EQ(bar.scaleOf(50), 1.0f);
    EXPECT_EQ(bar.angleOf(25), 180);
    EXPECT_EQ(bar.angleOf(75), 180);
    EXPECT_EQ(bar.angleOf(49), 352);
    EXPECT_EQ(bar.angleOf(99), 352);
    EXPECT_EQ(bar.angleOf(0), 0);
}

}  // namespace
