#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "shell/GameMain.h"
#include "shell/scene/SceneLabel.h"
#include "tests/support/ScenePictures.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/Pictures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using platform::WindowEvent;

namespace {

// The real game main over generated data: the logo, the title menu and its
// start, into the prologue, whose first sentence waits for the player. About
// 320 frames of software drawing; the logo cannot be skipped.
class StoryStart : public morva::test::ScratchFolder {
protected:
    StoryStart()
    {
        kolt::security::registerDataFileKeys();
        generate({"logo", "--width", "80", "--height", "60", "image/logo.ksf"});
        morva::test::writeMenuData();
        morva::datagen::Canvas talkArea{80, 30, std::vector<uint32_t>(80 * 30, 0xFF203040u)};
        writeBytes(root() / "talk_area.bmp", morva::datagen::encodeBmp(talkArea));
        generate({"picture", "talk_area.bmp", "image/talk_area.kte"});
        writeBytes(root() / "prologue.txt",
                   "back: black\n"
                   "sentence: null, はじまり, normal, false, true\n"
                   "end\n");
        generate({"script", "prologue.txt", "script/00.prologue.dat"});
    }

    void generate(const std::vector<std::string>& command)
    {
        std::ostringstream out, err;
        ASSERT_EQ(morva::datagen::runCommandLine(command, out, err), 0) << err.str();
    }

    // Each drain of the window pump starts a frame: it notes the label of
    // the scene the frame runs, taps the decide key while the title menu
    // runs, and ends the game once the prologue has run a while.
    void drive()
    {
        headless().windowBackend().setPollHook([this](std::vector<WindowEvent>& events) {
            const int label = control->getNowLabel();
            if (trace.empty() || trace.back() != label) {
                trace.push_back(label);
            }
            platform::headless::InputFrame keys;
            if (label == morva::LABEL_MENU && (++menuFrames % 2) == 0) {
                keys.keys.press(platform::Key::Z);
            }
            headless().input().script(keys);
            if (label == morva::LABEL_PROLOGUE && ++prologueFrames == 5) {
                const auto* prologue = dynamic_cast<const kado::adv::AdventureScene*>(control->getNowScene());
                prologueRunning = prologue != nullptr && !prologue->isEnded() && prologue->getNextSceneCode() == 9;
                events.push_back({WindowEvent::Type::Terminate});
            }
            if (++drains > 5000) {
                events.push_back({WindowEvent::Type::Terminate});
            }
        });
    }

    kolt::dxt::SceneControl* control = nullptr;
    std::vector<int> trace;
    int menuFrames = 0;
    int prologueFrames = 0;
    int drains = 0;
    bool prologueRunning = false;
};

TEST_F(StoryStart, FromTheLogoThroughTheTitleMenusStartIntoThePrologue)
{
    drive();
    try {
        morva::gameMain([this](const morva::SceneServices& services) {
            control = &services.sceneControl;
            return morva::gameScenes(services);
        });
    } catch (const kolt::excp::Exception& e) {
        FAIL() << e.getMessage().toUtf8();
    }
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE}));
    EXPECT_TRUE(prologueRunning) << "the prologue waits at its first sentence";
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

}  // namespace
