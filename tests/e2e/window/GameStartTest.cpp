// The game program started where it cannot play: in a folder without its
// data, and with no display at all. It says why, once, and exits with a
// failure, leaving nothing behind.
#include "tests/window/XServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Finished {
    std::optional<int> status;  // none: still running at the time limit (then killed)
    std::string standardError;
};

// Runs the game in `folder` with the environment changed as given (an empty
// value removes the variable), for at most `limit`; `meanwhile` is called with
// the game's process id every fifth of a second while it runs.
Finished runGame(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& environment,
                 std::chrono::milliseconds limit, const std::function<void(pid_t)>& meanwhile = {})
{
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        execl(MORVA_GAME_BINARY, MORVA_GAME_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Finished out;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd p{fds[0], POLLIN, 0};
    bool open = true;
    auto nextCall = std::chrono::steady_clock::now();
    while (open && std::chrono::steady_clock::now() < deadline) {
        if (meanwhile && std::chrono::steady_clock::now() >= nextCall) {
            meanwhile(pid);
            nextCall = std::chrono::steady_clock::now() + 200ms;
        }
        if (poll(&p, 1, 50) > 0) {
            char buffer[512];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
            } else {
                out.standardError.append(buffer, static_cast<size_t>(n));
            }
        }
    }
    close(fds[0]);
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return out;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return out;
}

size_t lines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class GameStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("morva-start-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(GameStart, WithoutADisplayItSaysSoOnceAndFails)
{
    const Finished run = runGame(folder_,
                                 {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                                  {"XDG_RUNTIME_DIR", ""}},
                                 30s);
    ASSERT_TRUE(run.status.has_value()) << "it ran on without a display: " << run.standardError;
    EXPECT_NE(*run.status, 0);
    EXPECT_EQ(lines(run.standardError), 1u) << run.standardError;
    EXPECT_NE(run.standardError.find("no display"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("SDL_VIDEODRIVER"), std::string::npos) << "it names the way out";
    EXPECT_FALSE(fs::exists(folder_ / "setting.dat"));
}

TEST_F(GameStart, ADriverTheUserAskedForIsTaken)
{
    // Without data the game goes as far as its first scene, whose box then
    // waits on the driver's invisible screen; it did not stop for want of a
    // display.
    const Finished run = runGame(folder_,
                                 {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"},
                                  {"SDL_AUDIODRIVER", "dummy"}},
                                 6s);
    EXPECT_EQ(run.standardError.find("no display"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("LogoScene::create()"), std::string::npos) << run.standardError;
}

TEST_F(GameStart, WithoutItsDataItShowsTheFatalErrorFailsAndWritesNoSettings)
{
    morva::test::XServer x;
    if (!x.running()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) {
            FAIL() << "Xvfb could not start (scripts/install-deps installs xvfb)";
        }
        GTEST_SKIP() << "Xvfb could not start";
    }
    // Each box opens a window of its own; the player reads it and presses
    // Enter.
    bool boxWindow = false;
    const auto answer = [&](pid_t pid) {
        const std::string windows =
            morva::test::commandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        const unsigned long id = std::strtoul(windows.c_str(), nullptr, 10);
        if (id != 0) {
            boxWindow = true;
            const std::string window = std::to_string(id);
            std::system(("xdotool windowfocus --sync " + window + " key Return >/dev/null 2>&1").c_str());
        }
    };
    const Finished run = runGame(folder_, {{"DISPLAY", x.name()}, {"SDL_AUDIODRIVER", "dummy"}}, 60s, answer);
    ASSERT_TRUE(run.status.has_value()) << "still running: " << run.standardError;
    EXPECT_TRUE(boxWindow) << "the boxes showed in no window";
    EXPECT_NE(*run.status, 0) << "a failure is not reported as success";
    EXPECT_NE(run.standardError.find("[LogoScene::create()]"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("logo.ksf"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("[致命的なエラーが発生しました。] "
                                     "SceneControl::setNowScene()###Scene作成中に問題が起こりました。"),
              std::string::npos)
        << run.standardError;
    EXPECT_FALSE(fs::exists(folder_ / "setting.dat")) << "a folder without the game's data gets none";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0) << "nothing at all";
}

}  // namespace
