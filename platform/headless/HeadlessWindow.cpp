/*
 * Imitates the window back end by keeping window state in memory and logging the requests. Planned
 * failures are used up one per call, and a failed call leaves the window's state as it was. Events
 * come from a queue and an optional hook, both drained through pollEvents, which box windows
 * share. Pictures shown are held so that readShown can return them, unless keeping is switched
 * off.
 */
#include "platform/headless/HeadlessWindow.h"

#include "platform/core/TextCodec.h"
#include "platform/headless/HeadlessBoxWindow.h"

namespace platform::headless {

void HeadlessWindow::failPresentation(gfx::DeviceError error, int times)
{
    for (int i = 0; i < times; ++i) {
        presentationFailures_.push_back(error);
    }
}

void HeadlessWindow::pushKey(BoxKey key)
{
    // A whole press: both events are queued together, so they arrive in the same poll if nothing
    // polls between.
    push({WindowEvent::Type::KeyDown, key});
    push({WindowEvent::Type::KeyUp, key});
}

bool HeadlessWindow::registerClass(const std::u16string& name)
{
    if (registerFailures_ > 0) {
        --registerFailures_;
        record("registerClass failed");
        return false;
    }
    classes_.insert(name);
    record("registerClass " + toUtf8(name));
    return true;
}

void HeadlessWindow::unregisterClass(const std::u16string& name)
{
    classes_.erase(name);
    record("unregisterClass " + toUtf8(name));
}

bool HeadlessWindow::createWindow(const WindowSetup& setup)
{
    if (createFailures_ > 0) {
        --createFailures_;
        record("createWindow failed");
        return false;
    }
    exists_ = true;
    setup_ = setup;
    x_ = setup.x;
    y_ = setup.y;
    // Style and presentation start out equal but are tracked apart: setPopupStyle later changes
    // only the first, setPresentation only the second.
    popup_ = setup.fullScreen;
    fullScreen_ = setup.fullScreen;
    shown_ = false;
    // The new buffer has the client size but nothing has been shown in it, so readShown refuses
    // until showImage runs.
    pictureHeld_ = false;
    lastShown_ = gfx::PixelBuffer(setup.clientWidth, setup.clientHeight, gfx::PixelFormat::Xrgb8888);
    record("createWindow " + toUtf8(setup.title) + " " + std::to_string(setup.clientWidth) + "x" +
           std::to_string(setup.clientHeight) + (setup.fullScreen ? " popup" : " captioned"));
    return true;
}

void HeadlessWindow::destroyWindow()
{
    exists_ = false;
    shown_ = false;
    pictureHeld_ = false;
    record("destroyWindow");
}

void HeadlessWindow::setIcons(const gfx::PixelBuffer* large, const gfx::PixelBuffer* small)
{
    // Only the widths are kept, with 0 standing for no icon.
    iconSize_ = large != nullptr ? large->width() : 0;
    smallIconSize_ = small != nullptr ? small->width() : 0;
    record("setIcons " + std::to_string(iconSize_) + " " + std::to_string(smallIconSize_));
}

void HeadlessWindow::move(int x, int y)
{
    x_ = x;
    y_ = y;
    record("move " + std::to_string(x) + "," + std::to_string(y));
}

void HeadlessWindow::setPopupStyle(bool popup)
{
    popup_ = popup;
    record(popup ? "style popup" : "style captioned");
}

void HeadlessWindow::setShown(bool shown)
{
    shown_ = shown;
    record(shown ? "show" : "hide");
}

gfx::DeviceError HeadlessWindow::setPresentation(bool fullScreen)
{
    // A planned failure is spent even when the mode asked for is the current one, and fullScreen_
    // keeps its old value.
    if (!presentationFailures_.empty()) {
        gfx::DeviceError error = presentationFailures_.front();
        presentationFailures_.pop_front();
        record(std::string("presentation ") + (fullScreen ? "full screen" : "windowed") + " failed");
        return error;
    }
    // Only a change is logged, so repeated requests for the same mode add no entries.
    if (fullScreen != fullScreen_) {
        record(std::string("presentation ") + (fullScreen ? "full screen" : "windowed"));
    }
    fullScreen_ = fullScreen;
    return gfx::DeviceError::Ok;
}

void HeadlessWindow::setCursorVisible(bool visible)
{
    if (visible != cursorVisible_) {
        record(visible ? "cursor shown" : "cursor hidden");
    }
    cursorVisible_ = visible;
}

void HeadlessWindow::pollEvents(std::vector<WindowEvent>& events)
{
    ++polls_;
    std::vector<WindowEvent> scripted;
    if (pollHook_) {
        // The hook runs before events_ is read, so an event it puts in that queue is delivered in
        // this same poll. The list it fills goes after the queued events.
        pollHook_(scripted);
    }
    // Appends, leaving whatever the caller already had in the list; the queue is then emptied so
    // that each event is delivered once.
    events.insert(events.end(), events_.begin(), events_.end());
    events_.clear();
    events.insert(events.end(), scripted.begin(), scripted.end());
}

void HeadlessWindow::showImage(const gfx::PixelBuffer& image)
{
    if (!keepShown_) {
        // The picture on screen would now differ from lastShown_, so the old one must no longer be
        // readable.
        pictureHeld_ = false;
        return;
    }
    shownHashes_.push_back(image.hash());
    lastShown_ = image;
    pictureHeld_ = true;
}

bool HeadlessWindow::readShown(gfx::PixelBuffer& into)
{
    // Leaves `into` untouched when there is no window or no held picture.
    if (!exists_ || !pictureHeld_) {
        return false;
    }
    into = lastShown_;
    return true;
}

std::unique_ptr<BoxWindow> HeadlessWindow::openBoxWindow(const WindowSetup& setup)
{
    if (boxWindowFailures_ > 0) {
        --boxWindowFailures_;
        record("openBoxWindow failed");
        // The caller gets null and no setup is kept, so boxWindows_ lists only the windows that
        // opened.
        return nullptr;
    }
    boxWindowOpen_ = true;
    boxWindows_.push_back(setup);
    record("openBoxWindow " + toUtf8(setup.title) + " " + std::to_string(setup.clientWidth) + "x" +
           std::to_string(setup.clientHeight) + " at " + std::to_string(setup.x) + "," + std::to_string(setup.y));
    // The returned object calls back into this window, and its destructor is what logs the close.
    return std::make_unique<HeadlessBoxWindow>(*this);
}

void HeadlessWindow::boxWindowShown(const gfx::PixelBuffer& image)
{
    if (keepShown_) {
        // Kept apart from lastShown_, so a box's picture never replaces the main window's.
        boxWindowShown_ = image;
    }
}

void HeadlessWindow::boxWindowClosed()
{
    boxWindowOpen_ = false;
    record("closeBoxWindow");
}

bool HeadlessWindow::nativeBox(const BoxRequest& request, int& answer)
{
    nativeBoxes_.push_back(request);
    record("nativeBox " + toUtf8(request.caption));
    // Answers at once without waiting for events: No to a question, OK to any other kind.
    answer = request.kind == BoxKind::Question ? kBoxNo : kBoxOk;
    return true;
}

}  // namespace platform::headless
