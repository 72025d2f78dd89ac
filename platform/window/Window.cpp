/*
 * Passes changes of place, visibility and full screen to the back end and keeps them here, then
 * tells the window system, which works out again whether the player can see the window. Once
 * destroy has run, these calls do nothing, and setPresentation returns InvalidCall.
 */
#include "platform/window/Window.h"

#include "platform/window/WindowSystem.h"

namespace platform {

Window::Window(WindowSystem& system, const WindowSetup& setup)
    : system_(system), setup_(setup), x_(setup.x), y_(setup.y), popup_(setup.fullScreen), fullScreen_(setup.fullScreen)
{
}

Window::~Window()
{
    destroy();
}

void Window::move(int x, int y)
{
    if (!alive_) {
        return;
    }
    x_ = x;
    y_ = y;
    system_.backend().move(x, y);
    system_.windowChanged(this);
}

void Window::setPopupStyle(bool popup)
{
    if (!alive_) {
        return;
    }
    popup_ = popup;
    system_.backend().setPopupStyle(popup);
}

void Window::show()
{
    if (!alive_) {
        return;
    }
    shown_ = true;
    system_.backend().setShown(true);
    system_.windowChanged(this);
}

void Window::hide()
{
    if (!alive_) {
        return;
    }
    shown_ = false;
    system_.backend().setShown(false);
    system_.windowChanged(this);
}

gfx::DeviceError Window::setPresentation(bool fullScreen)
{
    if (!alive_) {
        return gfx::DeviceError::InvalidCall;
    }
    gfx::DeviceError result = system_.backend().setPresentation(fullScreen);
    // A refused switch leaves fullScreen_ as it was.
    if (result == gfx::DeviceError::Ok) {
        fullScreen_ = fullScreen;
        system_.windowChanged(this);
    }
    return result;
}

void Window::presentFrame(const gfx::PixelBuffer& frame)
{
    if (alive_) {
        system_.framePresented(frame);
    }
}

void Window::destroy()
{
    if (!alive_) {
        return;
    }
    // Cleared before the window system is told, so a later call, the destructor's included,
    // returns early and no second quit is queued.
    alive_ = false;
    shown_ = false;
    system_.windowDestroyed(this);
}

}  // namespace platform
