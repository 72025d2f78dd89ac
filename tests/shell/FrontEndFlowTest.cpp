#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "shell/GameMain.h"
#include "shell/config/ConfigScene.h"
#include "shell/config/SettingData.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/support/ScenePictures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Key;
using platform::headless::InputFrame;

namespace {

// The game main from the title menu: into the config, a change of the music
// volume, back to the menu (which skips its opening), and out through the
// end item; the change is in setting.dat for the next start.
class FrontEndFlow : public morva::test::ScratchFolder {
protected:
    FrontEndFlow()
    {
        kolt::security::registerDataFileKeys();
        morva::test::writeMenuData();
    }

    void idle(int frames) { script.insert(script.end(), frames, InputFrame{}); }
    void tap(Key key)
    {
        InputFrame pressed;
        pressed.keys.press(key);
        script.push_back(pressed);
        idle(1);
    }

    std::vector<InputFrame> script;
};

TEST_F(FrontEndFlow, ConfigFromTheMenuAndBackKeepsTheChangeForTheNextStart)
{
    const morva::SceneBuilder menuAndConfig = [](const morva::SceneServices& services) {
        morva::SceneList scenes;
        scenes.push_back({std::make_unique<morva::menu::MenuScene>(&services.sceneControl, &services.settings,
                                                                   &services.progress),
                          morva::LABEL_MENU});
        scenes.push_back({std::make_unique<morva::config::ConfigScene>(&services.sceneControl, &services.settings),
                          morva::LABEL_CONFIG});
        return scenes;
    };
    // The opening, hurried: the decide button speeds the scroll up, then
    // shows the pictures and the menu at once.
    idle(90);
    tap(Key::Z);
    idle(40);
    tap(Key::Z);
    tap(Key::Down);
    tap(Key::Down);
    tap(Key::Z);      // config
    idle(26 + 26 + 4);  // the menu fades out, the config in
    tap(Key::Down);  // the level row
    tap(Key::Down);  // the music row
    tap(Key::Left);
    tap(Key::Left);
    tap(Key::Left);
    for (int row = 3; row <= 6; ++row) {
        tap(Key::Down);
    }
    tap(Key::Z);  // return
    idle(26 + 86 + 4);  // back in the menu, which fades in without the opening
    tap(Key::Up);
    tap(Key::Z);  // end
    idle(60);
    headless().input().script(script);

    try {
        morva::gameMain(menuAndConfig);
    } catch (const kolt::excp::Exception& e) {
        FAIL() << e.getMessage().toUtf8();
    }

    EXPECT_TRUE(headless().boxRecorder().records().empty());
    EXPECT_LT(headless().input().frame(), static_cast<int>(script.size()));
    morva::config::SettingData restarted;
    EXPECT_EQ(restarted.getMusicVolume(), 47);
}

}  // namespace
