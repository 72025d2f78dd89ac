/*
 * Runs openbox as a child process on a test's X server, waits up to ten seconds for it to take
 * over the display, and stops it when the object is destroyed.
 */
#include "tests/window/WindowManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace morva::test {

WindowManager::WindowManager(xvfb::XServer& x)
{
    if (!x.running()) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Has the kernel end the child if its parent dies before the destructor can; the setting
        // outlives the exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("DISPLAY", x.name().c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) {
        return;
    }
    // It manages the display once it has named its check window on the root.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child ended early and is already reaped, so its number must not be signalled or
            // waited for later.
            pid_ = -1;
            return;
        }
        if (x.windowManagerRuns()) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManager::~WindowManager()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace morva::test
