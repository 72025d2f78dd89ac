#pragma once
#include "tools/xvfb/XServer.h"

namespace morva::test {

// A window manager on a test's own display, started for one test and
// stopped with it: openbox, a light EWMH one that Debian ships and
// scripts/install-deps installs for the window tests.
class WindowManager {
public:
    explicit WindowManager(xvfb::XServer& x);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it came up and manages the display.
    bool running() const { return running_; }

private:
    int pid_ = -1;
    bool running_ = false;
};

}  // namespace morva::test
