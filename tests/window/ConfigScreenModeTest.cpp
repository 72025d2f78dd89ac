/*
 * Runs the config scene in a real window on an Xvfb server of its own and checks from the X side
 * what the screen shows. A test changes the setting, calls updateScreenMode to carry it to the
 * frame and the device, and then lets renderUntil draw until the X window has the expected size
 * and picture. The first test builds its objects itself and looks at flags and sizes; the other
 * two go through openConfig and closeConfig and compare captures with the device's back buffer.
 */
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/NullInput.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/Thread.h"
#include "platform/sdl/SdlPlatform.h"
#include "records/config/SettingData.h"
#include "shell/config/ConfigScene.h"
#include "tests/support/ScenePictures.h"
#include "tests/window/RenderUntil.h"
#include "tools/xvfb/XServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The config scene in a real window: choosing full screen switches the
// window and the device at once, choosing the window brings them back.
class ConfigScreenMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without an X server or SDL video there is nothing to test, so the test is skipped.
        // TearDown still runs after a skip and has to cope with members that were never set.
        if (!x_.running()) {
            GTEST_SKIP() << "Xvfb could not start";
        }
        sdl_ = std::make_unique<platform::sdl::SdlPlatform>();
        if (!sdl_->videoReady()) {
            GTEST_SKIP() << "SDL has no video on " << x_.name();
        }
        install_ = std::make_unique<platform::PlatformInstall>(*sdl_);
        previous_ = std::filesystem::current_path();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("morva-config-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // Entered before the config data is written, so that relative paths lead into the scratch
        // folder and not into the folder the tests were started from.
        std::filesystem::current_path(folder_);
        kolt::security::registerDataFileKeys();
        morva::test::writeConfigData();
    }
    void TearDown() override
    {
        // The order matters: the scene and its frame go while the platform is still installed,
        // then the install, then the global objects, and SDL last.
        closeConfig();
        install_.reset();
        kolt::manager::GlobalObject::releaseAll();
        sdl_.reset();
        // Still empty when SetUp skipped early, in which case the current folder was never
        // changed. Otherwise the old folder is restored before the scratch folder is removed.
        if (!folder_.empty()) {
            std::filesystem::current_path(previous_);
            std::filesystem::remove_all(folder_);
        }
    }

    unsigned long xWindow() { return morva::xvfb::x11WindowOf(sdl_->sdlWindow().nativeWindow()); }


    // Wider than 4:3, so that the picture scaled to fit the screen has bars
    // left and right: 1.5 times 800 x 600 is 1200 x 900, 200 pixels in.
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 900;
    static constexpr int kBar = 200;
    static constexpr double kScale = 1.5;

    // The config scene in a window of the back buffer's size (or full
    // screen, as a start with the saved setting makes it), shown.
    void openConfig(bool fullScreen = false)
    {
        // The scene gets plain pointers to the settings and the control, so both are made before
        // it and must outlive it.
        settings_ = std::make_unique<morva::config::SettingData>();
        settings_->setFullScreen(fullScreen);
        frame_ = std::make_unique<kolt::dxt::DXFrame>(fullScreen);
        // This is the outer size. The tests expect the X window itself to measure 800 x 600 in
        // windowed mode, the size of the back buffer.
        frame_->setSize(806, 632);
        frame_->setBackBufferSize(800, 600);
        frame_->create();
        control_ = std::make_unique<kolt::dxt::SceneControl>();
        control_->setMainWindow(frame_.get());
        config_ = std::make_unique<morva::config::ConfigScene>(control_.get(), settings_.get());
        config_->init();
        config_->setKeys(&input_);
        ASSERT_TRUE(config_->create(frame_->getWindow(), frame_->getRenderer()->getDevice()));
        frame_->setVisible(true);
    }
    void closeConfig()
    {
        // Takes things down in the reverse of their use: the scene first, then the frame's
        // resources, then the objects the scene pointed to. The null checks let a test call this
        // itself and TearDown call it again, or call it when openConfig never ran.
        if (config_) {
            config_->release();
            config_.reset();
        }
        if (frame_) {
            frame_->dispose();
        }
        control_.reset();
        frame_.reset();
        settings_.reset();
    }
    std::vector<uint32_t> backBuffer()
    {
        std::vector<uint32_t> out;
        for (uint32_t p : frame_->getRenderer()->getDevice()->backBufferPixels().pixels()) {
            // Drops the top byte, so that only the colour is compared with what the X server gives
            // back.
            out.push_back(p & 0xFFFFFFu);
        }
        return out;
    }

    // Width, height and colour depth as Xvfb takes them, here 1600x900x24. As the first member the
    // server is destroyed last, after anything that may still be connected to it.
    morva::xvfb::XServer x_{std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"};
    std::unique_ptr<morva::config::SettingData> settings_;
    std::unique_ptr<kolt::dxt::DXFrame> frame_;
    std::unique_ptr<kolt::dxt::SceneControl> control_;
    kolt::dxt::event::NullInput input_;
    std::unique_ptr<morva::config::ConfigScene> config_;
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
    // The switch is tried only once the window is really on the screen, so the sizes seen later
    // come from the switch and not from the start.
    ASSERT_TRUE(morva::test::renderUntil(frame, config, [&] { return x_.viewable(window); }));

    // Changing the setting alone is not enough; updateScreenMode has to follow it. The flags of
    // frame and device are checked right after that call, while the X window's size is waited for.
    settings.setFullScreen(true);
    config.updateScreenMode();
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(settings.isFullScreen());
    EXPECT_FALSE(frame.getRenderer()->getDevice()->params().windowed);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(morva::test::renderUntil(frame, config, [&] {
        x_.size(window, width, height);
        return width == kScreenWidth && height == kScreenHeight && x_.viewable(window);
    })) << width << " x " << height << ": full screen covers the screen, with no window manager to ask";

    settings.setFullScreen(false);
    config.updateScreenMode();
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_TRUE(frame.getRenderer()->getDevice()->params().windowed);
    EXPECT_TRUE(morva::test::renderUntil(frame, config, [&] {
        x_.size(window, width, height);
        return width == 800 && height == 600 && x_.viewable(window);
    })) << width << " x " << height;
    // The scene is released while the frame and its device still exist, and the frame is disposed
    // of after it.
    config.release();
    frame.dispose();
}

// What a full-screen capture must show: black bars beside the picture, and
// in between each pixel taken from the back buffer where the scaled picture
// samples it (or, where rounding puts a pixel on the seam, a neighbour). The
// count of pixels that are neither.
size_t misplacedPixels(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& back, int screenWidth,
                       int screenHeight, int bar, double scale)
{
    size_t wrong = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // Pixels lie row after row, so shown must hold screenWidth x screenHeight entries; the
            // callers check the window's size before they capture.
            const uint32_t pixel = shown[static_cast<size_t>(y) * screenWidth + x];
            if (x < bar || x >= screenWidth - bar) {
                wrong += pixel != 0 ? 1 : 0;
                continue;
            }
            // Goes from the middle of the screen pixel back to the source. With a bar of 200 and a
            // scale of 1.5, x = 200 gives 0.33 and so column 0, x = 202 gives 1.67 and so column
            // 1, and the last picture column, x = 1399, gives 799.67 and so column 799.
            const int sx = static_cast<int>((x - bar + 0.5) / scale);
            const int sy = static_cast<int>((y + 0.5) / scale);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    // The clamp keeps the neighbours of an edge pixel inside the picture. Its
                    // limits, like the row length of 800 below, tie this function to a back buffer
                    // of 800 x 600.
                    const int px = std::clamp(sx + dx, 0, 799);
                    const int py = std::clamp(sy + dy, 0, 599);
                    near = back[static_cast<size_t>(py) * 800 + px] == pixel;
                }
            }
            wrong += near ? 0 : 1;
        }
    }
    return wrong;
}

TEST_F(ConfigScreenMode, FullScreenShowsTheBackBufferScaledToFitWithBarsAndTheWindowShowsItAsItIs)
{
    openConfig();
    const unsigned long window = xWindow();
    ASSERT_NE(window, 0u);
    std::vector<uint32_t> shown;
    std::vector<uint32_t> back;
    // Reads both pictures anew at each call, since the scene goes on drawing between tries.
    // Comparing the vectors compares their lengths too, so an empty or short capture does not
    // count as equal.
    const auto showsBackBuffer = [&] {
        back = backBuffer();
        shown = x_.capture(window, 800, 600);
        return x_.viewable(window) && shown == back;
    };
    ASSERT_TRUE(morva::test::renderUntil(*frame_, *config_, showsBackBuffer)) << "the window before the switch";

    settings_->setFullScreen(true);
    config_->updateScreenMode();
    int width = 0;
    int height = 0;
    // Stays 0 while the window has not reached the full size, so a failure that reports 0 pixels
    // means the size never came, not that the picture was right.
    size_t wrong = 0;
    const bool fitted = morva::test::renderUntil(*frame_, *config_, [&] {
        x_.size(window, width, height);
        if (width != kScreenWidth || height != kScreenHeight || !x_.viewable(window)) {
            return false;
        }
        back = backBuffer();
        shown = x_.capture(window, kScreenWidth, kScreenHeight);
        wrong = misplacedPixels(shown, back, kScreenWidth, kScreenHeight, kBar, kScale);
        return wrong == 0;
    });
    EXPECT_TRUE(fitted) << width << " x " << height << ", " << wrong << " pixels neither bar nor scaled picture";

    settings_->setFullScreen(false);
    config_->updateScreenMode();
    EXPECT_TRUE(morva::test::renderUntil(*frame_, *config_, [&] {
        x_.size(window, width, height);
        // The size is tested first, as showsBackBuffer captures a fixed 800 x 600 and by itself
        // would not notice a window that is still larger.
        return width == 800 && height == 600 && showsBackBuffer();
    })) << width << " x " << height << ": the window after the switch back shows the back buffer pixel for pixel";
    closeConfig();
}

TEST_F(ConfigScreenMode, AStartInFullScreenFitsTheScreenAsTheSwitchDoes)
{
    // No updateScreenMode here: the frame is created in full screen and the setting says so from
    // the start. The result must meet the same pixel test as after a switch.
    openConfig(true);
    const unsigned long window = xWindow();
    ASSERT_NE(window, 0u);
    int width = 0;
    int height = 0;
    size_t wrong = 0;
    EXPECT_TRUE(morva::test::renderUntil(*frame_, *config_, [&] {
        x_.size(window, width, height);
        if (width != kScreenWidth || height != kScreenHeight || !x_.viewable(window)) {
            return false;
        }
        const std::vector<uint32_t> back = backBuffer();
        wrong = misplacedPixels(x_.capture(window, kScreenWidth, kScreenHeight), back, kScreenWidth, kScreenHeight,
                                kBar, kScale);
        return wrong == 0;
    })) << width << " x " << height << ", " << wrong << " pixels neither bar nor scaled picture";
    closeConfig();
}

}  // namespace
