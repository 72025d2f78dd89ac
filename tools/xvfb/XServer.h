#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morva::xvfb {

// A private Xvfb display for one test, started on a free display number and
// stopped with the test. Xlib stays inside XServer.cpp: its macros clash
// with ordinary names.
class XServer {
public:
    // `screen` as Xvfb takes it: width x height x depth. The server's core
    // fonts come from `fontPath` (as Xvfb's -fp takes it), or from the
    // server's own path (every X core font the machine has) when it is empty.
    explicit XServer(const std::string& screen = "1024x768x24", const std::string& fontPath = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }
    int pid() const { return pid_; }

    // The window's title as the window manager reads it (UTF-8).
    std::string title(unsigned long window);
    bool viewable(unsigned long window);
    void size(unsigned long window, int& width, int& height);
    // The window's pixels as 0x00RRGGBB, row by row.
    std::vector<uint32_t> capture(unsigned long window, int width, int height);
    // What the close box does: asks the window to close.
    void requestClose(unsigned long window);
    // The window's class (WM_CLASS), as "name/class".
    std::string windowClass(unsigned long window);
    // The window's type atoms (_NET_WM_WINDOW_TYPE), by name.
    std::vector<std::string> windowTypes(unsigned long window);
    // Whether an EWMH window manager runs on the display.
    bool windowManagerRuns();

private:
    int pid_ = -1;
    std::string name_;
    void* display_ = nullptr;
};

// The X window behind an SDL window, 0 when there is none.
unsigned long x11WindowOf(void* sdlWindow);

// What a shell command prints on standard output (xdotool's answers); empty
// when it cannot start.
std::string commandOutput(const std::string& command);

}  // namespace morva::xvfb
