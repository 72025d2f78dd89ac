#include "platform/core/Platform.h"

#include "platform/core/ThreadService.h"
#include "platform/gfx/Device.h"
#include "platform/window/WindowSystem.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::atomic<Platform*> installed{nullptr};
}

// Graphics and a window back end that refuse everything: no display.
struct Platform::NoDisplay {
    class Refusing : public gfx::GraphicsBackend {
    public:
        gfx::DeviceError injected(gfx::GfxCall) override { return gfx::DeviceError::Other; }
    };
    class NoWindow : public WindowBackend {
    public:
        bool registerClass(const std::u16string&) override { return false; }
        void unregisterClass(const std::u16string&) override {}
        bool createWindow(const WindowSetup&) override { return false; }
        void destroyWindow() override {}
        void setIcons(const gfx::PixelBuffer*, const gfx::PixelBuffer*) override {}
        void move(int, int) override {}
        void setPopupStyle(bool) override {}
        void setShown(bool) override {}
        gfx::DeviceError setPresentation(bool) override { return gfx::DeviceError::Other; }
        ScreenSize desktopSize() override { return {0, 0}; }
        void setCursorVisible(bool) override {}
        void pollEvents(std::vector<WindowEvent>&) override {}
        void showImage(const gfx::PixelBuffer&) override {}
        bool nativeBox(const BoxRequest&, int&) override { return false; }
    };

    NoDisplay(ThreadService& threads, Clock& clock) : graphics(refusing), windows(noWindow, threads, clock) {}

    Refusing refusing;
    NoWindow noWindow;
    gfx::GraphicsService graphics;
    WindowSystem windows;
};

Platform::Platform() = default;
Platform::~Platform() = default;

Platform::NoDisplay& Platform::noDisplay()
{
    if (!noDisplay_) {
        noDisplay_ = std::make_unique<NoDisplay>(threads(), clock());
    }
    return *noDisplay_;
}

gfx::GraphicsService& Platform::graphics()
{
    return noDisplay().graphics;
}

WindowSystem& Platform::windows()
{
    return noDisplay().windows;
}

Platform& current()
{
    Platform* p = installed.load(std::memory_order_acquire);
    if (p == nullptr) {
        std::fputs("platform: no platform installed\n", stderr);
        std::abort();
    }
    return *p;
}

bool hasCurrent()
{
    return installed.load(std::memory_order_acquire) != nullptr;
}

PlatformInstall::PlatformInstall(Platform& platform)
    : previous_(installed.exchange(&platform, std::memory_order_acq_rel))
{
}

PlatformInstall::~PlatformInstall()
{
    installed.store(previous_, std::memory_order_release);
}

}  // namespace platform
