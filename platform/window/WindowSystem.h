#pragma once
#include "platform/core/BoxService.h"
#include "platform/core/Clock.h"
#include "platform/core/ThreadService.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/window/BoxGlyphs.h"
#include "platform/window/WindowBackend.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

class InputService;
class Window;

// What the frame loop takes from the pump.
enum class Message {
    None,          // nothing waiting
    CloseRequest,  // the user closed the window once
    Quit,          // the window has been destroyed
    Terminate,     // the process was asked to end: quit without asking
};

// The window, its messages, the cursor and the layer's own message boxes,
// over one native back end. Main thread only, except showBox.
class WindowSystem {
public:
    WindowSystem(WindowBackend& backend, ThreadService& threads, Clock& clock);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // A class must be registered before a window of it can be made. The
    // icon names are looked up among the built-in pictures.
    bool registerClass(const std::u16string& name, const std::u16string& icon, const std::u16string& smallIcon);
    void unregisterClass(const std::u16string& name);
    // Null when the window cannot be made (no such class, or the back end
    // refuses).
    std::unique_ptr<Window> createWindow(const std::u16string& className, const WindowSetup& setup);
    Window* window() const { return window_; }

    // Drains every waiting event, then hands on at most one message.
    Message takeMessage();
    void postQuit() { messages_.push_back(Message::Quit); }
    // The display counter: the pointer shows while it is 0 or more.
    int showCursor(bool show);
    int cursorCount() const { return cursor_; }
    ScreenSize desktopSize() { return backend_.desktopSize(); }

    // Called after each drain of events, so the input and other parts can
    // refresh what they sampled for the frame.
    int addPumpListener(std::function<void()> listener);
    // The input hears of focus changes, takes its snapshot after each drain,
    // and reads nothing while a box is open.
    void setInput(InputService* input) { input_ = input; }
    void removePumpListener(int id);

    // A modal box from any thread; see the class comment of the boxes.
    int showBox(const BoxRequest& request);
    // Main thread: pumps events for the boxes and shows the front one. Run
    // inside every wait of the main thread.
    void serviceBoxes();
    // Answers every open or queued box at once (OK, or no for a question)
    // and every later one too: shut-down never waits for the user.
    void withdrawBoxes();
    // True once the process was asked to end (a signal): from then on every
    // box returns at once, as closed, wherever it would have shown.
    bool terminated() const { return terminated_.load(); }
    bool boxOpen() const { return openBoxes_.load() > 0; }
    // Counts the boxes closed so far, so the input can tell that one closed
    // and keep keys held across it hidden until they are released.
    uint64_t boxesClosed() const { return boxesClosed_.load(); }
    // The glyphs box text is written with; null goes back to the plain ones.
    void setGlyphs(const BoxGlyphs* glyphs) { glyphs_ = glyphs != nullptr ? glyphs : &plainGlyphs_; }
    WindowBackend& backend() { return backend_; }

    // From the window.
    void framePresented(const gfx::PixelBuffer& frame);
    void windowDestroyed(Window* window);
    void windowChanged(Window* window);

private:
    struct PendingBox;

    void pump();
    void handle(const WindowEvent& event);
    void handleBoxEvent(PendingBox& box, const WindowEvent& event);
    // The button code an event picks in a box laid out over `screen`, or 0.
    int boxAnswer(PendingBox& box, const WindowEvent& event, ScreenSize screen) const;
    WindowSetup boxWindowSetup(const BoxRequest& request) const;
    // A window of the box's size that shows the box until it is answered;
    // false when no window can be opened.
    bool showInBoxWindow(const BoxRequest& request, int& answer);
    // The button code an event of a box window picks, or 0.
    int boxWindowAnswer(PendingBox& box, const WindowEvent& event, ScreenSize screen);
    void countOpened();  // under boxMutex_
    void boxOpened();
    void boxClosed();
    void answer(const std::shared_ptr<PendingBox>& box, int code);
    void settle(PendingBox& box, int code);
    std::shared_ptr<PendingBox> front();
    void refreshDisplay();
    // The process is to end: the boxes are withdrawn and none waits again.
    void terminate();
    // Makes backdrop_ the last frame presented, read back from the window if
    // no box has needed it since that frame.
    void holdBackdrop();
    int showWithoutWindow(const BoxRequest& request, bool mainThread);

    WindowBackend& backend_;
    InputService* input_ = nullptr;
    ThreadService& threads_;
    Clock& clock_;
    // Guards only the queue's bookkeeping, never a wait: the waits go through
    // the thread service's events, where the scheduler sees them.
    std::mutex boxMutex_;
    std::deque<std::shared_ptr<PendingBox>> boxes_;
    std::atomic<int> openBoxes_{0};
    std::atomic<uint64_t> boxesClosed_{0};
    std::atomic<bool> terminated_{false};
    bool withdrawn_ = false;    // under boxMutex_
    bool windowAlive_ = false;  // under boxMutex_
    bool windowSeen_ = false;   // under boxMutex_: shown and on the desktop
    std::set<std::u16string> classes_;
    Window* window_ = nullptr;
    std::deque<Message> messages_;
    int cursor_ = 0;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    int pumping_ = 0;
    bool boxShown_ = false;
    PlainBoxGlyphs plainGlyphs_;
    const BoxGlyphs* glyphs_ = &plainGlyphs_;
    // The last frame presented, for the boxes drawn over it: taken only when
    // a box needs it, since the window keeps that frame anyway, and copying
    // it at every present cost a tenth of a frame's time.
    gfx::PixelBuffer backdrop_;
    bool backdropHeld_ = false;  // backdrop_ is the last frame presented
    ScreenSize frameSize_;       // the last frame's, which the box is laid out in
};

// The message boxes of a platform with a window: the layer's own box over
// the game window, or in a window of its own while the game window is not
// on the screen.
class WindowBoxes : public BoxService {
public:
    explicit WindowBoxes(WindowSystem& system) : system_(system) {}
    int show(const BoxRequest& request) override { return system_.showBox(request); }

private:
    WindowSystem& system_;
};

}  // namespace platform
