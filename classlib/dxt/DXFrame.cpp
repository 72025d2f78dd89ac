/*
 * Joins the window to the renderer that draws in it. create builds the window through BaseFrame,
 * shows it while the renderer is initialised and, when not in full screen, hides it again until
 * setVisible. Later changes of mode go through applyScreenMode, which brings renderer and window
 * in line with fullScreen_. That flag is this class's own; the constructor copies it once into the
 * style flag BaseFrame uses.
 */
#include "classlib/dxt/DXFrame.h"

#include "classlib/dxt/Renderer.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Platform.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace kolt::dxt {

namespace {

// Rounds down for negative values as well: -3 gives -2.
int halfDown(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

DXFrame::DXFrame(bool fullScreen) : fullScreen_(fullScreen), renderer_(std::make_unique<Renderer>())
{
    setFullScreenStyle(fullScreen);
}

DXFrame::~DXFrame()
{
    // The renderer goes while its window still exists, because the BaseFrame destructor that
    // closes the window runs after this one.
    renderer_->release();
    renderer_.reset();
    clickEvents_.clear();
    wheelEvents_.clear();
}

void DXFrame::create()
{
    // Throws when the class or the window cannot be made, so the window pointer below needs no
    // check.
    BaseFrame::createWindow();
    platform::Window* window = getWindow();
    if (!fullScreen_) {
        // Off screen while the device is made.
        window->move(-getWidth(), -getHeight());
    }
    window->show();

    // Lets go of whatever an earlier create left in the renderer before it is initialised again.
    renderer_->release();
    if (!renderer_->initialize(window, fullScreen_, getBackBufferWidth(), getBackBufferHeight())) {
        util::KMessageBox::getInstance()->showError(KString(u"DXFrame.setVisible()"),
                                                    KString(u"Rendererの初期化に失敗しました。"));
        throw excp::Exception(KString(u"DXFrame::create()内のRenderer::initialize()で初期化失敗しています。"));
    }
    if (!fullScreen_) {
        window->setPopupStyle(false);
        window->hide();
    }
    platform::WindowSystem& windows = platform::current().windows();
    windows.showCursor(false);
    windows.showCursor(!fullScreen_);
    windows.showCursor(!fullScreen_);
}

void DXFrame::centreOuterWindow()
{
    // On a desktop 1024 wide, a frame 800 wide is moved to x 112.
    const platform::ScreenSize screen = platform::current().windows().desktopSize();
    getWindow()->move(halfDown(screen.width - getWidth()), halfDown(screen.height - getHeight()));
}

void DXFrame::applyScreenMode()
{
    platform::Window* window = getWindow();
    if (window == nullptr) {
        return;
    }
    // Without a current scene the reset is not even tried. In that case, and when the reset fails,
    // the flag itself is cleared, so isFullScreen afterwards tells the mode really in use.
    if (renderer_->getCurrentScene() == nullptr || !renderer_->reset(window, fullScreen_)) {
        fullScreen_ = false;
    }
    if (fullScreen_) {
        window->setPopupStyle(true);
        window->move(0, 0);
        window->show();
    } else {
        window->setPopupStyle(false);
        centreOuterWindow();
    }
    window->show();
    platform::current().windows().showCursor(!fullScreen_);
}

void DXFrame::setWindowMode()
{
    // Nothing happens when the frame is already in window mode, so the renderer is not reset
    // needlessly.
    if (fullScreen_) {
        fullScreen_ = false;
        applyScreenMode();
        platform::current().windows().showCursor(false);
    }
}

void DXFrame::handleMessage(platform::Message)
{
    // Mouse input would go to listeners registered on the components; there
    // are none, so the mouse has no effect.
}

void DXFrame::mousePressed(int x, int y, int button)
{
    clickEvents_.push({x, y, button});
}

void DXFrame::mouseWheelMoved(int x, int y, int delta)
{
    wheelEvents_.push({x, y, delta});
}

}  // namespace kolt::dxt
