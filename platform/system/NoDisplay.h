/*
 * Joins two back ends that refuse their work to the ordinary graphics and window services, so
 * callers use the same interfaces as with a display and meet failure through the usual return
 * values. Requests that produce something fail with false, null or an error code, while those that
 * only change a window do nothing.
 */
#pragma once
#include "platform/core/Clock.h"
#include "platform/core/ThreadService.h"
#include "platform/gfx/Device.h"
#include "platform/window/BoxWindow.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowSystem.h"

namespace platform::system {

// Graphics and a window for a process without a display (tools): every
// graphics object, window class and window asked for cannot be made.
class NoDisplay {
public:
    NoDisplay(ThreadService& threads, Clock& clock) : graphics_(refusing_), windows_(noWindow_, threads, clock) {}

    gfx::GraphicsService& graphics() { return graphics_; }
    WindowSystem& windows() { return windows_; }

private:
    // Reports an error for whichever graphics call it is asked about, without looking at the call.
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
        bool readShown(gfx::PixelBuffer&) override { return false; }
        // With no box window here and false from nativeBox below, this back end offers neither way
        // of showing a message box.
        std::unique_ptr<BoxWindow> openBoxWindow(const WindowSetup&) override { return nullptr; }
        bool nativeBox(const BoxRequest&, int&) override { return false; }
    };

    // The back ends stand before the services that are constructed with them: members are built in
    // this order and destroyed in reverse.
    Refusing refusing_;
    NoWindow noWindow_;
    gfx::GraphicsService graphics_;
    WindowSystem windows_;
};

}  // namespace platform::system
