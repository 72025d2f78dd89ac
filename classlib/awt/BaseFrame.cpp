/*
 * Runs a top-level window from class registration to teardown. createWindow registers the class
 * under the title, builds the window and leaves it hidden; setVisible later shows it and lets
 * messages through to the subclass. pumpMessage takes one message at a time and hands it to
 * dispatch, which offers it to handleMessage and then acts on a close or terminate itself.
 * createWindow reads the icon names, the sizes and the full-screen flag, so they must be set
 * before it.
 */
#include "classlib/awt/BaseFrame.h"

#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Platform.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace kolt::awt {

namespace {

// Halves towards minus infinity, where plain division would round towards zero: -5 gives -3, not
// -2. Negative values arise when the frame is larger than the desktop.
int halfDown(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Tells the user first and then throws, so the code after a call to this can rely on the step
// having worked.
[[noreturn]] void failCreation(const KString& text)
{
    util::KMessageBox::getInstance()->showError(KString(u"BaseFrame.createWindow()"), text);
    throw excp::Exception(text);
}

}  // namespace

BaseFrame::BaseFrame() : className_(TITLE) {}

BaseFrame::~BaseFrame()
{
    // The subclass is gone by now: its handler must not see the close.
    handleMessages_ = false;
    // Virtual calls from a base destructor reach BaseFrame's own versions, so windowClosing
    // answers true and a living window is destroyed without a question.
    dispose();
}

void BaseFrame::setIcon(const KString& name)
{
    iconName_ = std::make_unique<KString>(name);
}

void BaseFrame::setSmallIcon(const KString& name)
{
    smallIconName_ = std::make_unique<KString>(name);
}

void BaseFrame::setBackBufferSize(int width, int height)
{
    backBufferWidth_ = width;
    backBufferHeight_ = height;
}

void BaseFrame::createWindow()
{
    platform::WindowSystem& windows = platform::current().windows();
    if (!windows.registerClass(className_, iconName_ ? *iconName_ : KString(),
                               smallIconName_ ? *smallIconName_ : KString())) {
        failCreation(KString(u"RegisterClass()に失敗しました。"));
    }
    // Noted before the window is made, so that dispose still unregisters the class when
    // createWindow fails further down.
    classRegistered_ = true;

    platform::WindowSetup setup;
    setup.title = className_;
    setup.outerWidth = getWidth();
    setup.outerHeight = getHeight();
    // A back buffer size that was never set, or is not positive, falls back to the frame's own
    // size.
    setup.clientWidth = backBufferWidth_ > 0 ? backBufferWidth_ : getWidth();
    setup.clientHeight = backBufferHeight_ > 0 ? backBufferHeight_ : getHeight();
    setup.fullScreen = fullScreen_;
    if (!fullScreen_) {
        // Off screen until it is shown.
        setup.x = -getWidth() - 100;
        setup.y = -getHeight() - 100;
    }
    window_ = windows.createWindow(className_, setup);
    if (!window_) {
        failCreation(KString(u"CreateWindowに失敗しました。"));
    }
    util::KMessageBox::getInstance()->setOwner(window_.get());
    window_->hide();
}

void BaseFrame::centreWindow()
{
    const platform::ScreenSize screen = platform::current().windows().desktopSize();
    if (window_) {
        window_->move(halfDown(screen.width - getWidth()), halfDown(screen.height - getHeight()));
    }
}

void BaseFrame::setVisible(bool show)
{
    if (show) {
        // Only a size of exactly zero is refused; the flags then stay as they were.
        if (getWidth() == 0 || getHeight() == 0) {
            KString text(u"ウィンドウのサイズが適切でありません。(");
            text.append(getWidth()).append(u", ").append(getHeight()).append(u")");
            util::KMessageBox::getInstance()->showError(KString(u"エラー"), text);
            return;
        }
        if (!fullScreen_) {
            centreWindow();
        }
        if (window_) {
            window_->show();
        }
        visible_ = true;
        handleMessages_ = true;
    } else {
        if (window_) {
            window_->hide();
        }
        visible_ = false;
        handleMessages_ = false;
    }
}

void BaseFrame::dispose()
{
    // The destructor calls this too, so a frame disposed of earlier stops here.
    if (disposed_) {
        return;
    }
    platform::WindowSystem& windows = platform::current().windows();
    // From here on no box waits for the user.
    windows.withdrawBoxes();
    if (window_ && window_->alive()) {
        // Handed straight to dispatch instead of the queue, so the closing is dealt with before
        // the class is unregistered below.
        dispatch(platform::Message::CloseRequest);
    }
    if (classRegistered_) {
        windows.unregisterClass(className_);
        classRegistered_ = false;
    }
    // The box is asked for only if it exists already, and its owner is cleared only if it is this
    // window, so another frame's ownership is left alone.
    if (util::KMessageBox::exists() && util::KMessageBox::getInstance()->getOwner() == window_.get()) {
        util::KMessageBox::getInstance()->setOwner(nullptr);
    }
    className_.clear();
    iconName_.reset();
    smallIconName_.reset();
    disposed_ = true;
}

bool BaseFrame::pumpMessage()
{
    const platform::Message message = platform::current().windows().takeMessage();
    switch (message) {
    case platform::Message::None:
        // With no message waiting, a hidden frame answers false just as a quit does.
        return visible_;
    case platform::Message::Quit:
        return false;
    default:
        dispatch(message);
        return true;
    }
}

void BaseFrame::dispatch(platform::Message message)
{
    // The subclass sees the message before the frame acts on it, so on a close request its handler
    // runs while the window still stands.
    if (handleMessages_) {
        handleMessage(message);
    }
    switch (message) {
    case platform::Message::CloseRequest:
        if (windowClosing() && window_) {
            window_->destroy();
        }
        break;
    case platform::Message::Terminate:
        terminate();
        break;
    default:
        break;
    }
}

void BaseFrame::terminate()
{
    if (window_) {
        window_->destroy();
    }
}

}  // namespace kolt::awt
