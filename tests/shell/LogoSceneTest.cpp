/*
 * Tests the logo scene from its first dark frame to the scene after it, and how a missing or
 * damaged picture ends the start. The fixture puts the logo and a do-nothing successor into a
 * scene control; a test prepares the picture first, since start() already makes the control create
 * the logo. The main test then updates the scene by hand, records each frame and renders three of
 * them. The last two tests leave start() out and use the game's own scene list and entry point.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/NullInput.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/Surface.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/config/ConfigScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/widget/MFrame.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using kolt::dxt::scene::LogoScene;

namespace {

// Every button held in every frame, and each read counted.
class EverythingPressed : public kolt::dxt::event::NullInput {
public:
    // Reports 14 held buttons, the bits of 0x3FFF, on each call.
    int poll() override
    {
        ++polls;
        return 0x3FFF;
    }
    int polls = 0;
};

// What follows the logo in these tests: a scene that does nothing, under a
// label no scene of the game uses.
class FollowingScene : public kolt::dxt::Scene {
public:
    static constexpr int LABEL = 1000;

    using Scene::Scene;
    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device*) override { return true; }
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics*) override {}
    void release() override {}
};

struct LogoFrame {
    int phase;
    int counter;
    int alpha;
};

// The logo run by a scene control over the game's window, as the frame loop
// runs it, with only the frames a test looks at rendered.
class Logo : public morva::test::ScratchFolder {
protected:
    Logo()
    {
        kolt::security::registerDataFileKeys();
        frame.setBackBufferSize(800, 600);
        frame.setSize(806, 632);
    }

    void writeLogo()
    {
        std::ostringstream out, err;
        ASSERT_EQ(morva::datagen::runCommandLine({"logo", "image/logo.ksf"}, out, err), 0) << err.str();
    }

    // Switches to the logo, which creates it, so image/logo.ksf has to be in its final state by
    // now: a picture that fails to load makes this throw. Window and device go to the control
    // first because a scene's create is handed both.
    void start()
    {
        frame.create();
        control.setWindow(frame.getWindow());
        control.setDevice(frame.getRenderer()->getDevice());
        control.setInput(&input);
        logo = new LogoScene(&control);
        // The order of adding is the order of play: firstScene() enters the logo, nextScene() the
        // scene added after it.
        control.add(logo, morva::LABEL_LOGO);
        control.add(new FollowingScene(&control), FollowingScene::LABEL);
        control.firstScene();
    }

    // The middle of the screen once the logo has drawn its frame.
    uint32_t render()
    {
        frame.getRenderer()->render(logo);
        return frame.getRenderer()->getGraphics()->getBackBuffer()->pixels().at(400, 290) & 0xFFFFFFu;
    }

    // Declared before the control so that it outlives it: members are destroyed in reverse order,
    // and the control was given the device of this frame's renderer.
    morva::widget::MFrame frame{false};
    kolt::dxt::SceneControl control;
    EverythingPressed input;
    LogoScene* logo = nullptr;  // owned by the control
};

TEST_F(Logo, FadesInHoldsAndFadesOutThenAsksForTheNextSceneWhateverIsPressed)
{
    writeLogo();
    start();
    std::vector<LogoFrame> frames;
    std::vector<uint32_t> middles;
    while (logo->getState() == kolt::dxt::SCENE_STAY && frames.size() < 400) {
        logo->update(&input);
        frames.push_back({logo->getPhase(), logo->getCounter(), logo->overlayAlpha()});
        const size_t n = frames.size() - 1;
        // Renders the first frame, one within the hold (80 lies between 51 and 111) and the one
        // that leaves, hence three colours in middles.
        if (n == 0 || n == 80 || logo->getState() != kolt::dxt::SCENE_STAY) {
            middles.push_back(render());
        }
    }
    // 52 updates of fade in, 61 of hold, 52 of fade out, at a step of 5.
    ASSERT_EQ(frames.size(), 165u);
    EXPECT_EQ(input.polls, 165) << "read every frame, to no effect";
    EXPECT_EQ(logo->getState(), kolt::dxt::SCENE_NEXT);
    // The overlay starts at 255 and loses 5 an update: 250 after the first, 255 - 51 * 5 = 0 after
    // the 51st, frames[50]. The 52nd only changes the phase, so frames[51] is the first in hold.
    EXPECT_EQ(frames[0].alpha, 250);
    EXPECT_EQ(frames[50].phase, LogoScene::PHASE_FADE_IN);
    EXPECT_EQ(frames[50].alpha, 0);
    EXPECT_EQ(frames[51].phase, LogoScene::PHASE_HOLD);
    EXPECT_EQ(frames[111].phase, LogoScene::PHASE_HOLD);
    // The last update of the hold switches the phase without darkening. frames[113] then has 5,
    // frames[163] reaches 255, and one more update, frames[164], asks for the next scene.
    EXPECT_EQ(frames[112].phase, LogoScene::PHASE_FADE_OUT);
    EXPECT_EQ(frames[113].alpha, 5);
    EXPECT_EQ(frames.back().counter, 255);
    EXPECT_EQ(frames.back().alpha, 255);

    ASSERT_EQ(middles.size(), 3u);
    EXPECT_LT(middles[0] & 0xFF, 0x10u) << "nearly black at the start";
    EXPECT_GT(middles[1] & 0xFF, 0x80u) << "the picture shows while it holds";
    EXPECT_EQ(middles[2], 0x000000u) << "the last frame is fully black";

    // This call makes the switch, so the label has to be read after it.
    EXPECT_NE(control.nextScene(), logo);
    EXPECT_EQ(control.getNowLabel(), FollowingScene::LABEL);
}

// writeLogo() is not called, so the create finds no picture. The box names the file while the
// exception of the switch does not, which is why both are checked.
TEST_F(Logo, AMissingPictureShowsTheLogosBoxAndTheSwitchRaises)
{
    expectBox(u"LogoScene::create()");
    try {
        start();
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。"));
    }
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"LogoScene::create()");
    EXPECT_NE(shown[0].request.text.find(u"logo.ksf"), std::u16string::npos);
}

// A logo picture cut short fails the create as a missing one does, in the
// logo's box naming it, and the switch raises.
TEST_F(Logo, ADamagedPictureShowsTheLogosBoxAndTheSwitchRaises)
{
    expectBox(u"LogoScene::create()");
    writeLogo();
    morva::test::damageFile("image/logo.ksf", morva::test::Damage::CutInBody);
    EXPECT_THROW(start(), kolt::excp::Exception);
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"LogoScene::create()");
    EXPECT_EQ(morva::test::occurrences(shown[0].request.text, u"logo.ksf"), 1u)
        << kolt::KString(shown[0].request.text).toUtf8();
}

// start() is not called, so the control has no window or device here and the scenes have to be
// constructible without them.
TEST_F(Logo, TheGameStartsWithTheLogoThenTheTitleMenu)
{
    morva::config::SettingData settings;
    morva::action::data::PlayerData progress;
    const morva::SceneList scenes = morva::gameScenes({control, settings, progress});
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_NE(dynamic_cast<LogoScene*>(scenes[0].scene.get()), nullptr);
    EXPECT_EQ(scenes[0].label, morva::LABEL_LOGO);
    EXPECT_NE(dynamic_cast<morva::menu::MenuScene*>(scenes[1].scene.get()), nullptr);
    EXPECT_EQ(scenes[1].label, morva::LABEL_MENU);
    const auto config = std::find_if(scenes.begin(), scenes.end(),
                                     [](const auto& e) { return e.label == morva::LABEL_CONFIG; });
    ASSERT_NE(config, scenes.end());
    EXPECT_NE(dynamic_cast<morva::config::ConfigScene*>(config->scene.get()), nullptr);
}

// The logo's box comes first; the exception raised by the switch then ends the game, and its
// message becomes the text of the fatal box.
TEST_F(Logo, WithoutItsPictureTheGameEndsThroughTheFatalBox)
{
    expectBox(u"LogoScene::create()");
    expectBox(u"致命的なエラーが発生しました。");
    EXPECT_EQ(morva::gameEntry(), morva::kFatalExitStatus);
    EXPECT_FALSE(std::filesystem::exists("setting.dat")) << "a folder without the game's data gets none";
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].request.caption, u"LogoScene::create()");
    EXPECT_EQ(shown[1].request.caption, u"致命的なエラーが発生しました。");
    EXPECT_EQ(shown[1].request.text, u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。");
}

}  // namespace
