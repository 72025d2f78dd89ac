#pragma once
#include "platform/headless/HeadlessLog.h"
#include "platform/window/WindowBackend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform::headless {

// The window's back end for tests: no display, every call logged, events
// scripted, failures injected, and every picture the window showed hashed.
class HeadlessWindow : public WindowBackend {
public:
    explicit HeadlessWindow(HeadlessLog& log) : log_(log) {}

    void failRegisterClass(int times = 1) { registerFailures_ += times; }
    void failCreateWindow(int times = 1) { createFailures_ += times; }
    void failBoxWindow(int times = 1) { boxWindowFailures_ += times; }
    void failPresentation(gfx::DeviceError error, int times = 1);
    void setDesktopSize(ScreenSize size) { desktop_ = size; }

    // Events waiting for the next drain.
    void push(const WindowEvent& event) { events_.push_back(event); }
    void pushKey(BoxKey key);
    void pushClose() { push({WindowEvent::Type::CloseRequest}); }
    // Called at every drain before the waiting events are handed over.
    void setPollHook(std::function<void(std::vector<WindowEvent>&)> hook) { pollHook_ = std::move(hook); }

    bool exists() const { return exists_; }
    const WindowSetup& setup() const { return setup_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool shown() const { return shown_; }
    bool popup() const { return popup_; }
    bool fullScreen() const { return fullScreen_; }
    bool cursorVisible() const { return cursorVisible_; }
    int iconSize() const { return iconSize_; }
    int smallIconSize() const { return smallIconSize_; }
    int polls() const { return polls_; }
    const std::vector<uint64_t>& shownHashes() const { return shownHashes_; }
    const gfx::PixelBuffer& lastShown() const { return lastShown_; }
    // Off, what is shown is neither hashed nor kept (and so cannot be read
    // back). On by default.
    void setKeepShown(bool keep) { keepShown_ = keep; }
    // The window's pixels are remade and hold nothing, as a real window's
    // are when it changes size, until the next picture is shown.
    void losePicture() { pictureHeld_ = false; }
    const std::vector<BoxRequest>& nativeBoxes() const { return nativeBoxes_; }
    // The box windows: whether one is open now, the setup of each opened so
    // far, and the last picture one showed.
    bool boxWindowOpen() const { return boxWindowOpen_; }
    const std::vector<WindowSetup>& boxWindows() const { return boxWindows_; }
    const gfx::PixelBuffer& boxWindowShown() const { return boxWindowShown_; }

    bool registerClass(const std::u16string& name) override;
    void unregisterClass(const std::u16string& name) override;
    bool createWindow(const WindowSetup& setup) override;
    void destroyWindow() override;
    void setIcons(const gfx::PixelBuffer* large, const gfx::PixelBuffer* small) override;
    void move(int x, int y) override;
    void setPopupStyle(bool popup) override;
    void setShown(bool shown) override;
    gfx::DeviceError setPresentation(bool fullScreen) override;
    ScreenSize desktopSize() override { return desktop_; }
    void setCursorVisible(bool visible) override;
    void pollEvents(std::vector<WindowEvent>& events) override;
    void showImage(const gfx::PixelBuffer& image) override;
    bool readShown(gfx::PixelBuffer& into) override;
    std::unique_ptr<BoxWindow> openBoxWindow(const WindowSetup& setup) override;
    bool nativeBox(const BoxRequest& request, int& answer) override;

private:
    friend class HeadlessBoxWindow;
    void boxWindowShown(const gfx::PixelBuffer& image);
    void boxWindowClosed();

    void record(const std::string& entry) { log_.add("window " + entry); }

    HeadlessLog& log_;
    int registerFailures_ = 0;
    int createFailures_ = 0;
    std::deque<gfx::DeviceError> presentationFailures_;
    ScreenSize desktop_{1920, 1080};
    std::deque<WindowEvent> events_;
    std::function<void(std::vector<WindowEvent>&)> pollHook_;
    std::set<std::u16string> classes_;
    bool exists_ = false;
    WindowSetup setup_;
    int x_ = 0;
    int y_ = 0;
    bool shown_ = false;
    bool popup_ = false;
    bool fullScreen_ = false;
    bool cursorVisible_ = true;
    int iconSize_ = 0;
    int smallIconSize_ = 0;
    int polls_ = 0;
    bool keepShown_ = true;
    std::vector<uint64_t> shownHashes_;
    gfx::PixelBuffer lastShown_;
    bool pictureHeld_ = false;  // lastShown_ is what the window shows now
    std::vector<BoxRequest> nativeBoxes_;
    int boxWindowFailures_ = 0;
    bool boxWindowOpen_ = false;
    std::vector<WindowSetup> boxWindows_;
    gfx::PixelBuffer boxWindowShown_;
};

}  // namespace platform::headless
