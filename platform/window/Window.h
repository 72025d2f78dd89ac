#pragma once
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/window/WindowBackend.h"

#include <string>

namespace platform {

class WindowSystem;

// The game window. Its handle outlives the native window: after destroy it
// only answers that it is gone.
class Window {
public:
    Window(WindowSystem& system, const WindowSetup& setup);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const WindowSetup& setup() const { return setup_; }
    int x() const { return x_; }
    int y() const { return y_; }
    void move(int x, int y);
    // Pop-up (no frame) or captioned; the window never resizes.
    void setPopupStyle(bool popup);
    bool popupStyle() const { return popup_; }
    void show();
    void hide();
    bool shown() const { return shown_; }
    // Desktop-size full screen with the picture scaled, or the window.
    gfx::DeviceError setPresentation(bool fullScreen);
    bool fullScreen() const { return fullScreen_; }
    // Shows a finished frame (the device's present).
    void presentFrame(const gfx::PixelBuffer& frame);
    // Destroys the native window; the next message taken is the quit.
    void destroy();
    bool alive() const { return alive_; }

private:
    WindowSystem& system_;
    WindowSetup setup_;
    int x_;
    int y_;
    bool popup_;
    bool shown_ = false;
    bool fullScreen_;
    bool alive_ = true;
};

}  // namespace platform
