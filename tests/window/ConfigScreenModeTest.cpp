#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/NullInput.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/Thread.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/config/ConfigScene.h"
#include "shell/config/SettingData.h"
#include "tests/support/ScenePictures.h"
#include "tests/window/RenderUntil.h"
#include "tests/window/XServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// The config scene in a real window: choosing full screen switches the
// window and the device at once, choosing the window brings them back.
class ConfigScreenMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x_.running()) {
            GTEST_SKIP() << "Xvfb could not start";
        }
        sdl_ = std::make_unique<platform::sdl::SdlPlatform>();
        if (!sdl_->videoReady()) {
            GTEST_SKIP() << "SDL has no video on " << x_.name();
        }
        install_ = std::make_unique<platform::PlatformInstall>(*sdl_);
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("morva-config-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        kolt::security::registerDataFileKeys();
        morva::test::writeConfigData();
    }
    void TearDown() override
    {
        install_.reset();
        kolt::manager::GlobalObject::releaseAll();
        sdl_.reset();
        if (!folder_.empty()) {
            std::filesystem::current_path(previous_);
            std::filesystem::remove_all(folder_);
        }
    }

    unsigned long xWindow() { return morva::test::x11WindowOf(sdl_->sdlWindow().nativeWindow()); }


    morva::test::XServer x_;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl_;
    std::unique_ptr<platform::PlatformInstall> install_;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(ConfigScreenMode, SwitchesToFullScreenAndBack)
{
    morva::config::SettingData settings;
    kolt::dxt::DXFrame frame(false);
    frame.setSize(806, 632);
    frame.setBackBufferSize(800, 600);
    frame.create();
    kolt::dxt::SceneControl control;
    control.setMainWindow(&frame);
    morva::config::ConfigScene config(&control, &settings);
    kolt::dxt::event::NullInput input;
    config.init();
    config.setKeys(&input);
    ASSERT_TRUE(config.create(frame.getWindow(), frame.getRenderer()->getDevice()));
    frame.setVisible(true);
    const unsigned long window = xWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(morva::test::renderUntil(frame, config, [&] { return x_.viewable(window); }));

    settings.setFullScreen(true);
    config.updateScreenMode();
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(settings.isFullScreen());
    EXPECT_FALSE(frame.getRenderer()->getDevice()->params().windowed);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(morva::test::renderUntil(frame, config, [&] {
        x_.size(window, width, height);
        return width == 800 && height == 600 && x_.viewable(window);
    })) << width << " x " << height;

    settings.setFullScreen(false);
    config.updateScreenMode();
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_TRUE(frame.getRenderer()->getDevice()->params().windowed);
    EXPECT_TRUE(morva::test::renderUntil(frame, config, [&] {
        x_.size(window, width, height);
        return width == 800 && height == 600 && x_.viewable(window);
    })) << width << " x " << height;
    config.release();
    frame.dispose();
}

}  // namespace
