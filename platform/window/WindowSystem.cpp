#include "platform/window/WindowSystem.h"

#include "platform/core/TextCodec.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/input/InputService.h"
#include "platform/window/BoxOverlay.h"
#include "platform/window/BoxWindow.h"
#include "platform/window/Icons.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {

// Boxes: every box, from any thread, joins one queue and the front one is
// shown over the last frame. A box from the main thread runs a loop of its
// own that pumps and shows until it is answered and calls no game code (the
// messages that arrive meanwhile wait for the frame loop). A box from another
// thread only blocks its caller; the main thread answers it from its pump,
// from the loop of a main-thread box and from inside its waits, while the
// game goes on presenting frames under it.
struct WindowSystem::PendingBox {
    BoxRequest request;
    bool mainThread = false;
    std::unique_ptr<EventImpl> wake;  // other threads wait on it
    std::atomic<bool> done{false};
    std::atomic<int> answer{kBoxOk};
    bool displayed = false;  // only input after it appeared answers it
    int selected = 0;
    int scroll = 0;
};

namespace {

constexpr uint32_t kBoxLoopMs = 16;
// The room a box window's box is laid out in: the game's own screen.
constexpr int kBoxWindowRoomWidth = 800;
constexpr int kBoxWindowRoomHeight = 600;

int closedAnswer(const BoxRequest& request)
{
    return request.kind == BoxKind::Question ? kBoxNo : kBoxOk;
}

}  // namespace

WindowSystem::WindowSystem(WindowBackend& backend, ThreadService& threads, Clock& clock)
    : backend_(backend), threads_(threads), clock_(clock)
{
}

WindowSystem::~WindowSystem()
{
    withdrawBoxes();
}

bool WindowSystem::registerClass(const std::u16string& name, const std::u16string& icon,
                                 const std::u16string& smallIcon)
{
    if (!backend_.registerClass(name)) {
        return false;
    }
    classes_.insert(name);
    auto large = builtInIcon(icon);
    auto small = builtInIcon(smallIcon);
    backend_.setIcons(large ? &*large : nullptr, small ? &*small : nullptr);
    return true;
}

void WindowSystem::unregisterClass(const std::u16string& name)
{
    if (classes_.erase(name) > 0) {
        backend_.unregisterClass(name);
    }
}

std::unique_ptr<Window> WindowSystem::createWindow(const std::u16string& className, const WindowSetup& setup)
{
    if (classes_.count(className) == 0 || window_ != nullptr || !backend_.createWindow(setup)) {
        return nullptr;
    }
    auto window = std::make_unique<Window>(*this, setup);
    window_ = window.get();
    // A close or the quit of the window before this one, never taken, is not
    // this window's; a termination is the process's and stays.
    std::erase_if(messages_, [](Message m) { return m != Message::Terminate; });
    {
        std::lock_guard<std::mutex> lock(boxMutex_);
        withdrawn_ = false;
        windowAlive_ = true;
    }
    backdropHeld_ = false;
    frameSize_ = {setup.clientWidth, setup.clientHeight};
    return window;
}

void WindowSystem::windowChanged(Window* window)
{
    if (window != window_) {
        return;
    }
    // The window is kept off the desktop while the device is made; a box
    // over it there would be as unseen as over a hidden one.
    const ScreenSize desk = backend_.desktopSize();
    const int w = window->setup().clientWidth;
    const int h = window->setup().clientHeight;
    const bool onDesktop = window->fullScreen() ||
                           (window->x() < desk.width && window->y() < desk.height && window->x() + w > 0 &&
                            window->y() + h > 0);
    std::lock_guard<std::mutex> lock(boxMutex_);
    windowSeen_ = window->alive() && window->shown() && onDesktop;
}

void WindowSystem::windowDestroyed(Window* window)
{
    if (window != window_) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(boxMutex_);
        windowAlive_ = false;
        windowSeen_ = false;
    }
    withdrawBoxes();
    backend_.destroyWindow();
    window_ = nullptr;
    messages_.push_back(Message::Quit);
}

Message WindowSystem::takeMessage()
{
    pump();
    if (messages_.empty()) {
        return Message::None;
    }
    Message m = messages_.front();
    messages_.pop_front();
    return m;
}

int WindowSystem::showCursor(bool show)
{
    cursor_ += show ? 1 : -1;
    backend_.setCursorVisible(cursor_ >= 0);
    return cursor_;
}

int WindowSystem::addPumpListener(std::function<void()> listener)
{
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void WindowSystem::removePumpListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void WindowSystem::pump()
{
    ++pumping_;
    std::vector<WindowEvent> events;
    backend_.pollEvents(events);
    for (const WindowEvent& e : events) {
        handle(e);
    }
    if (input_ != nullptr) {
        input_->refresh();
    }
    for (auto& [id, listener] : listeners_) {
        listener();
    }
    refreshDisplay();
    --pumping_;
}

void WindowSystem::handle(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEvent::Type::CloseRequest:
        if (window_ != nullptr) {
            messages_.push_back(Message::CloseRequest);
        }
        return;
    case WindowEvent::Type::Terminate:
        // The game ends without asking anyone: no box waits for the user.
        terminate();
        messages_.push_back(Message::Terminate);
        return;
    case WindowEvent::Type::FocusGained:
    case WindowEvent::Type::FocusLost:
        if (input_ != nullptr) {
            input_->setFocus(event.type == WindowEvent::Type::FocusGained);
        }
        return;
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::MouseDown:
        if (auto box = front(); box && box->displayed) {
            handleBoxEvent(*box, event);
        }
        return;
    default:
        return;
    }
}

void WindowSystem::handleBoxEvent(PendingBox& box, const WindowEvent& event)
{
    const int code = boxAnswer(box, event, frameSize_);
    if (code != 0) {
        std::shared_ptr<PendingBox> self = front();
        answer(self, code);
    }
}

int WindowSystem::boxAnswer(PendingBox& box, const WindowEvent& event, ScreenSize screen) const
{
    const std::vector<int> answers = BoxOverlay::answersFor(box.request.kind);
    const int last = static_cast<int>(answers.size()) - 1;
    const bool question = box.request.kind == BoxKind::Question;
    int code = 0;
    if (event.type == WindowEvent::Type::MouseDown) {
        const BoxLayout l = BoxOverlay::layout(box.request, *glyphs_, screen);
        int at = BoxOverlay::buttonAt(l, event.x, event.y);
        if (at >= 0) {
            code = answers[static_cast<size_t>(at)];
        }
    } else if (!event.repeat) {
        switch (event.key) {
        case BoxKey::Left: box.selected = std::max(0, box.selected - 1); break;
        case BoxKey::Right: box.selected = std::min(last, box.selected + 1); break;
        case BoxKey::Up: box.scroll = std::max(0, box.scroll - 1); break;
        case BoxKey::Down: box.scroll += 1; break;
        case BoxKey::Enter: code = answers[static_cast<size_t>(box.selected)]; break;
        case BoxKey::Escape: code = closedAnswer(box.request); break;
        case BoxKey::Yes: code = question ? kBoxYes : 0; break;
        case BoxKey::No: code = question ? kBoxNo : 0; break;
        default: break;
        }
    }
    return code;
}

std::shared_ptr<WindowSystem::PendingBox> WindowSystem::front()
{
    std::lock_guard<std::mutex> lock(boxMutex_);
    return boxes_.empty() ? nullptr : boxes_.front();
}

void WindowSystem::answer(const std::shared_ptr<PendingBox>& box, int code)
{
    {
        std::lock_guard<std::mutex> lock(boxMutex_);
        auto it = std::find(boxes_.begin(), boxes_.end(), box);
        if (it == boxes_.end()) {
            return;
        }
        boxes_.erase(it);
    }
    settle(*box, code);
}

void WindowSystem::settle(PendingBox& box, int code)
{
    box.answer = code;
    box.done = true;
    boxClosed();
    if (box.wake) {
        box.wake->signal();
    }
}

// Counted under the lock, so the input hears of the openings and the
// closings in the order they happened.
void WindowSystem::countOpened()
{
    if (openBoxes_++ == 0 && input_ != nullptr) {
        input_->setBoxOpen(true);
    }
}

void WindowSystem::boxOpened()
{
    std::lock_guard<std::mutex> lock(boxMutex_);
    countOpened();
}

void WindowSystem::boxClosed()
{
    std::lock_guard<std::mutex> lock(boxMutex_);
    ++boxesClosed_;
    if (--openBoxes_ == 0 && input_ != nullptr) {
        input_->setBoxOpen(false);
    }
}

void WindowSystem::refreshDisplay()
{
    if (window_ == nullptr) {
        return;
    }
    auto box = front();
    if (box) {
        holdBackdrop();
        gfx::PixelBuffer image = backdrop_;
        BoxOverlay::draw(image, box->request, *glyphs_, box->selected, box->scroll);
        backend_.showImage(image);
        box->displayed = true;
        boxShown_ = true;
    } else if (boxShown_) {
        backend_.showImage(backdrop_);
        boxShown_ = false;
    }
}

// Until a box is drawn the window shows the last frame as it was presented,
// so that is where it is read from. The back buffer is no source: a box may
// come in the middle of the next frame's drawing. A window that kept nothing
// (its pixels remade, or none shown yet) gives a black backdrop.
void WindowSystem::holdBackdrop()
{
    if (backdropHeld_) {
        return;
    }
    if (!backend_.readShown(backdrop_) || backdrop_.width() != frameSize_.width ||
        backdrop_.height() != frameSize_.height) {
        backdrop_ = gfx::PixelBuffer(frameSize_.width, frameSize_.height, gfx::PixelFormat::Xrgb8888);
        gfx::Rasterizer::clear(backdrop_, 0xFF000000u);
    }
    backdropHeld_ = true;
}

void WindowSystem::framePresented(const gfx::PixelBuffer& frame)
{
    frameSize_ = {frame.width(), frame.height()};
    if (front()) {
        // A box stands over the frames while they come: each is kept for it.
        backdrop_ = frame;
        backdropHeld_ = true;
        refreshDisplay();
    } else {
        backend_.showImage(frame);
        backdropHeld_ = false;
    }
}

void WindowSystem::serviceBoxes()
{
    // A wait inside a pump (a listener's) must not pump again underneath it.
    if (pumping_ == 0 && window_ != nullptr && front()) {
        pump();
    }
}

void WindowSystem::terminate()
{
    terminated_ = true;
    withdrawBoxes();
}

void WindowSystem::withdrawBoxes()
{
    std::deque<std::shared_ptr<PendingBox>> open;
    {
        std::lock_guard<std::mutex> lock(boxMutex_);
        withdrawn_ = true;
        open.swap(boxes_);
    }
    for (auto& box : open) {
        settle(*box, closedAnswer(box->request));
    }
    if (boxShown_ && window_ != nullptr) {
        backend_.showImage(backdrop_);
        boxShown_ = false;
    }
}

// The system's own boxes need helpers (zenity, kdialog) that many desktops
// lack, and SDL's own box on X11 writes Japanese with the server's core
// fonts, which garble it, and takes no key without a window manager. So a box
// with no game window to stand on (none yet, none any more, or one the player
// cannot see) gets a small window of its own, drawn and answered as over the
// game.
int WindowSystem::showWithoutWindow(const BoxRequest& request, bool mainThread)
{
    // Said on standard error whether or not a box opens: without the game's
    // window (at start-up, and the fatal error after it has gone) a box may
    // show nowhere the player looks, and a terminal keeps the reason.
    std::fprintf(stderr, "[%s] %s\n", toUtf8(request.caption).c_str(), toUtf8(request.text).c_str());
    int answer = closedAnswer(request);
    if (mainThread && showInBoxWindow(request, answer)) {
        return answer;
    }
    if (mainThread && backend_.nativeBox(request, answer)) {
        return answer;
    }
    return closedAnswer(request);
}

WindowSetup WindowSystem::boxWindowSetup(const BoxRequest& request) const
{
    const ScreenSize room{kBoxWindowRoomWidth, kBoxWindowRoomHeight};
    const BoxLayout layout = BoxOverlay::layout(request, *glyphs_, room);
    WindowSetup setup;
    setup.title = request.caption;
    setup.clientWidth = layout.frame.width() + 2 * BoxOverlay::kPadding;
    setup.clientHeight = layout.frame.height() + 2 * BoxOverlay::kPadding;
    setup.outerWidth = setup.clientWidth;
    setup.outerHeight = setup.clientHeight;
    const ScreenSize desk = backend_.desktopSize();
    setup.x = std::max(0, (desk.width - setup.clientWidth) / 2);
    setup.y = std::max(0, (desk.height - setup.clientHeight) / 2);
    return setup;
}

bool WindowSystem::showInBoxWindow(const BoxRequest& request, int& answer)
{
    const WindowSetup setup = boxWindowSetup(request);
    const std::unique_ptr<BoxWindow> window = backend_.openBoxWindow(setup);
    if (!window) {
        return false;
    }
    // Open as any box is: the game reads no key meanwhile, and the key that
    // answers stays hidden from it until it is released.
    boxOpened();
    const ScreenSize screen{setup.clientWidth, setup.clientHeight};
    const gfx::PixelBuffer blank(setup.clientWidth, setup.clientHeight, gfx::PixelFormat::Xrgb8888);
    PendingBox box;
    box.request = request;
    box.mainThread = true;
    box.displayed = true;
    int code = 0;
    int drawnSelected = -1;
    int drawnScroll = -1;
    while (code == 0) {
        // Drawn again only when the choice or the scroll moved; the back end
        // shows the picture again when the window was covered.
        if (box.selected != drawnSelected || box.scroll != drawnScroll) {
            gfx::PixelBuffer image = blank;
            BoxOverlay::draw(image, request, *glyphs_, box.selected, box.scroll);
            window->show(image);
            drawnSelected = box.selected;
            drawnScroll = box.scroll;
        }
        std::vector<WindowEvent> events;
        window->pollEvents(events);
        for (const WindowEvent& e : events) {
            code = boxWindowAnswer(box, e, screen);
            if (code != 0) {
                break;
            }
        }
        if (code == 0) {
            clock_.sleepMs(kBoxLoopMs);
        }
    }
    boxClosed();
    answer = code;
    return true;
}

int WindowSystem::boxWindowAnswer(PendingBox& box, const WindowEvent& event, ScreenSize screen)
{
    switch (event.type) {
    case WindowEvent::Type::CloseRequest:
        return closedAnswer(box.request);
    case WindowEvent::Type::Terminate:
        // The process is to end: the box closes, no later one waits, and the
        // frame loop hears of it as of any signal.
        terminated_ = true;
        messages_.push_back(Message::Terminate);
        return closedAnswer(box.request);
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::MouseDown:
        return boxAnswer(box, event, screen);
    default:
        return 0;
    }
}

int WindowSystem::showBox(const BoxRequest& request)
{
    // After a quit signal nothing waits for the player: a box that comes
    // later (the fatal error of a start the signal cut short, a failure at
    // shut-down) is said on standard error and closes at once.
    if (terminated_) {
        std::fprintf(stderr, "[%s] %s\n", toUtf8(request.caption).c_str(), toUtf8(request.text).c_str());
        return closedAnswer(request);
    }
    const bool mainThread = threads_.currentKind() == ThreadKind::Main;
    auto box = std::make_shared<PendingBox>();
    box->request = request;
    box->mainThread = mainThread;
    if (!mainThread) {
        box->wake = threads_.createEvent();
    }
    {
        // Checked under the lock, so no box can join the queue after the
        // withdrawal has emptied it.
        std::lock_guard<std::mutex> lock(boxMutex_);
        // A box over a window nobody can see would wait for an answer
        // nobody can give: until the window shows, a box stands on its own.
        if (!windowAlive_ || !windowSeen_ || withdrawn_) {
            box.reset();
        } else {
            boxes_.push_back(box);
            countOpened();
        }
    }
    if (!box) {
        return showWithoutWindow(request, mainThread);
    }
    if (mainThread) {
        while (!box->done) {
            pump();
            if (box->done) {
                break;
            }
            clock_.sleepMs(kBoxLoopMs);
        }
    } else {
        while (!box->done) {
            box->wake->wait(kWaitForever);
        }
    }
    return box->answer;
}

}  // namespace platform
