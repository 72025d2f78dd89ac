#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"
#include "platform/sdl/VirtualPadFeed.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/window/XServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using morva::test::commandOutput;

namespace {

// A window pixel counts as different from the headless frame when a channel
// is off by more than this; a few of them come from what moves with real
// time (the cursors spin).
constexpr int kChannelTolerance = 40;
constexpr double kMostDifferingShare = 0.02;

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::optional<platform::gfx::Image> readGolden(const std::string& name)
{
    std::ifstream in(morva::test::goldenPath(name), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::gfx::decodeImage(bytes);
}

// The share of pixels that differ beyond the tolerance; 1 when the sizes
// differ.
double differingShare(const std::vector<uint32_t>& shown, const platform::gfx::Image& expected)
{
    if (shown.size() != expected.pixels.size() || shown.empty()) {
        return 1.0;
    }
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((shown[i] >> shift) & 0xFF);
            const int b = static_cast<int>((expected.pixels[i] >> shift) & 0xFF);
            if (std::abs(a - b) > kChannelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(shown.size());
}

void saveCapture(const std::vector<uint32_t>& pixels, const fs::path& path)
{
    platform::gfx::PixelBuffer buffer(800, 600, platform::gfx::PixelFormat::Xrgb8888);
    for (int y = 0; y < 600 && pixels.size() == 800u * 600u; ++y) {
        for (int x = 0; x < 800; ++x) {
            buffer.row(y)[x] = 0xFF000000u | pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
        }
    }
    platform::headless::savePng(buffer, path.string());
}

// The colour most opaque pixels of a generated picture's first cell have:
// the generator fills each shape with one colour of its kind, and the window
// shows it exactly where the picture is drawn unscaled.
uint32_t fillColour(const fs::path& file, int cellWidth, int cellHeight)
{
    kolt::security::registerDataFileKeys();
    const kolt::KString path = kolt::KString::fromUtf8(file.string());
    const platform::gfx::Image picture =
        kolt::dxt::material::ImageContainer::readTexturePicture(path, kolt::dxt::material::ImageContainer::keyFor(path));
    std::map<uint32_t, int> counts;
    for (int y = 0; y < cellHeight && y < picture.height; ++y) {
        for (int x = 0; x < cellWidth && x < picture.width; ++x) {
            const uint32_t pixel = picture.at(x, y);
            if ((pixel >> 24) == 0xFF) {
                counts[pixel & 0xFFFFFFu] += 1;
            }
        }
    }
    uint32_t most = 0;
    int mostCount = 0;
    for (const auto& [colour, count] : counts) {
        if (count > mostCount) {
            most = colour;
            mostCount = count;
        }
    }
    return most;
}

int pixelsOf(const std::vector<uint32_t>& shown, uint32_t colour)
{
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [colour](uint32_t pixel) { return (pixel & 0xFFFFFFu) == colour; }));
}

// The game program in a folder of its own on the test's display, stopped
// with the test.
class GameProcess {
public:
    GameProcess(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& environment)
    {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(folder.c_str()) != 0) {
                _exit(126);
            }
            for (const auto& [name, value] : environment) {
                setenv(name.c_str(), value.c_str(), 1);
            }
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(MORVA_GAME_BINARY, MORVA_GAME_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~GameProcess()
    {
        if (running()) {
            kill(pid_, SIGKILL);
            wait(0s);
        }
    }

    bool running() const { return pid_ > 0 && !status_; }
    int pid() const { return pid_; }
    // The exit status once it has ended within the time.
    std::optional<int> wait(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && !status_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        return status_;
    }

private:
    int pid_ = -1;
    std::optional<int> status_;
};

// A test pad the game reads through MORVA_TEST_PAD.
class PadFile {
public:
    explicit PadFile(fs::path path) : path_(std::move(path)) { std::ofstream(path_, std::ios::trunc).flush(); }
    const fs::path& path() const { return path_; }
    void send(const std::string& line) { std::ofstream(path_, std::ios::app) << line << '\n'; }
    void tapButton(int button)
    {
        send("button " + std::to_string(button) + " 1");
        std::this_thread::sleep_for(150ms);
        send("button " + std::to_string(button) + " 0");
    }
    void tapAxis(int axis, int value)
    {
        send("axis " + std::to_string(axis) + " " + std::to_string(value));
        std::this_thread::sleep_for(150ms);
        send("axis " + std::to_string(axis) + " 0");
    }

private:
    fs::path path_;
};

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x_.running()) {
            GTEST_SKIP() << "Xvfb could not start";
        }
        if (!run("command -v xdotool >/dev/null 2>&1")) {
            GTEST_SKIP() << "xdotool is missing";
        }
        folder_ = fs::temp_directory_path() / ("morva-e2e-window-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path data(MORVA_E2E_DATA);
        for (const char* name : {"image", "sound", "script", "data"}) {
            fs::copy(data / name, folder_ / name, fs::copy_options::recursive);
        }
    }
    void TearDown() override
    {
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

    // The game's window once it is on screen; 0 when none came.
    unsigned long findWindow(const GameProcess& game)
    {
        unsigned long window = 0;
        waitFor(30s, [&] {
            window = std::strtoul(
                commandOutput("xdotool search --onlyvisible --pid " + std::to_string(game.pid()) + " 2>/dev/null")
                    .c_str(),
                nullptr, 10);
            return window != 0;
        });
        return window;
    }

    template <typename Condition>
    static bool waitFor(std::chrono::milliseconds limit, Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Waits until the window shows the headless frame `name`, calling `nudge`
    // now and then (a press that hurries the game on); the share of
    // differing pixels of the closest capture.
    double waitForFrame(unsigned long window, const std::string& name, std::chrono::milliseconds limit,
                        const std::function<void()>& nudge = {})
    {
        const std::optional<platform::gfx::Image> golden = readGolden(name);
        EXPECT_TRUE(golden.has_value()) << morva::test::goldenPath(name);
        if (!golden) {
            return 1.0;
        }
        double best = 1.0;
        std::vector<uint32_t> closest;
        auto lastNudge = std::chrono::steady_clock::now();
        waitFor(limit, [&] {
            std::vector<uint32_t> shown = x_.capture(window, 800, 600);
            const double share = differingShare(shown, *golden);
            if (share < best) {
                best = share;
                closest = std::move(shown);
            }
            if (best <= kMostDifferingShare) {
                return true;
            }
            if (nudge && std::chrono::steady_clock::now() - lastNudge > 1500ms) {
                nudge();
                lastNudge = std::chrono::steady_clock::now();
            }
            return false;
        });
        RecordProperty(name, std::to_string(best));
        captures_[name] = closest;
        if (best > kMostDifferingShare) {
            const fs::path saved = fs::temp_directory_path() / ("morva-e2e-window-" + name + ".png");
            saveCapture(closest, saved);
            ADD_FAILURE() << "the window never showed " << name << " (closest: " << best * 100 << "% differ, in "
                          << saved << ")";
        }
        return best;
    }

    // The README's screenshot `file` is the window's capture of the frame
    // `name`: MORVA_SAVE_SCREENSHOTS=FOLDER writes the capture there, and
    // the test fails while docs/ holds another picture.
    void expectScreenshot(const std::string& name, const std::string& file)
    {
        const std::vector<uint32_t>& capture = captures_[name];
        ASSERT_FALSE(capture.empty()) << "no capture of " << name;
        if (const char* folder = std::getenv("MORVA_SAVE_SCREENSHOTS"); folder != nullptr) {
            saveCapture(capture, fs::path(folder) / (file + ".png"));
        }
        const fs::path docs = fs::path(MORVA_TESTS_DIR) / ".." / "docs" / (file + ".png");
        std::ifstream in(docs, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<platform::gfx::Image> shown = platform::gfx::decodeImage(bytes);
        ASSERT_TRUE(shown.has_value()) << docs;
        EXPECT_LE(differingShare(capture, *shown), kMostDifferingShare)
            << docs << " is not what the window shows; MORVA_SAVE_SCREENSHOTS=docs writes it again";
    }

    // A key held for a few frames (a press and release in one frame would
    // never be seen).
    bool key(unsigned long window, const std::string& name)
    {
        const std::string id = std::to_string(window);
        return run("xdotool windowfocus --sync " + id + " keydown " + name + " sleep 0.15 keyup " + name);
    }

    morva::test::XServer x_;
    fs::path folder_;
    std::map<std::string, std::vector<uint32_t>> captures_;  // the closest of each frame waited for
};

// The path of the headless journey in a real window: the keyboard through
// xdotool starts a new game, skips the prologue, saves into the first slot
// and quits through the close box; a second start with a pad attached loads
// the slot from the title menu and shows the same map.
TEST_F(GameBinary, KeysSaveANewGameAndAPadLoadsItOnTheNextStart)
{
    {
        GameProcess game(folder_, {});
        const unsigned long window = findWindow(game);
        ASSERT_NE(window, 0u) << "no game window";
        // The logo cannot be hurried; the title menu's opening can.
        waitForFrame(window, "title", 90s, [&] { key(window, "z"); });
        ASSERT_TRUE(key(window, "z"));
        waitForFrame(window, "stage_select", 60s, [&] { key(window, "c"); });
        waitForFrame(window, "map_pause", 30s, [&] { key(window, "Control_R"); });
        expectScreenshot("title", "title");
        expectScreenshot("map_pause", "map");
        ASSERT_TRUE(key(window, "Down"));
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(key(window, "z"));
        // Pushes during the fades go unseen; the first one the save scene
        // takes writes the slot.
        waitForFrame(window, "saved", 60s, [&] { key(window, "z"); });
        // The file is written once the slot's panel has faded in whole.
        ASSERT_TRUE(waitFor(10s, [&] { return fs::exists(folder_ / "data" / "morva1.sav"); }));
        // The close box asks before quitting; yes ends the game.
        x_.requestClose(window);
        for (int attempt = 0; attempt < 5 && !game.wait(0ms); ++attempt) {
            std::this_thread::sleep_for(1s);
            key(window, "y");
            game.wait(2s);
        }
        EXPECT_EQ(game.wait(10s), std::optional<int>(0));
    }
    PadFile pad(folder_ / "pad.txt");
    {
        GameProcess game(folder_, {{platform::sdl::VirtualPadFeed::ENVIRONMENT_NAME, pad.path().string()}});
        const unsigned long window = findWindow(game);
        ASSERT_NE(window, 0u) << "no game window";
        waitForFrame(window, "title", 90s, [&] { pad.tapButton(0); });
        pad.tapAxis(1, 32767);
        std::this_thread::sleep_for(500ms);
        pad.tapButton(0);
        waitForFrame(window, "load", 30s);
        pad.tapButton(0);
        waitForFrame(window, "load_dialog", 30s);
        pad.tapAxis(0, 32767);
        std::this_thread::sleep_for(500ms);
        pad.tapButton(0);
        waitForFrame(window, "stage_select", 60s);
        kill(game.pid(), SIGTERM);
        EXPECT_EQ(game.wait(10s), std::optional<int>(0));
    }
}

// A new game's training stage in a real window: held right, the heroine
// walks into the room of the two slimes, and the window shows both of them
// in the colours of their pictures.
TEST_F(GameBinary, TheTrainingStageShowsItsSlimes)
{
    const fs::path enemies = folder_ / "image" / "action" / "enemy";
    const uint32_t red = fillColour(enemies / "slime_red.kte", 64, 64);
    const uint32_t yellow = fillColour(enemies / "slime_yellow.kte", 64, 64);
    ASSERT_NE(red, yellow) << "the two slimes are told apart by their colours";
    GameProcess game(folder_, {});
    const unsigned long window = findWindow(game);
    ASSERT_NE(window, 0u) << "no game window";
    waitForFrame(window, "title", 90s, [&] { key(window, "z"); });
    ASSERT_TRUE(key(window, "z"));
    waitForFrame(window, "stage_select", 60s, [&] { key(window, "c"); });
    // The map's cursor stands on the training's node.
    ASSERT_TRUE(key(window, "z"));
    std::this_thread::sleep_for(3s);
    const std::string id = std::to_string(window);
    ASSERT_TRUE(run("xdotool windowfocus --sync " + id + " keydown Right"));
    int redShown = 0;
    int yellowShown = 0;
    std::vector<uint32_t> last;
    const bool seen = waitFor(60s, [&] {
        last = x_.capture(window, 800, 600);
        redShown = pixelsOf(last, red);
        yellowShown = pixelsOf(last, yellow);
        return redShown >= 100 && yellowShown >= 100;
    });
    run("xdotool keyup Right");
    if (!seen) {
        const fs::path saved = fs::temp_directory_path() / "morva-e2e-window-training-slimes.png";
        saveCapture(last, saved);
        ADD_FAILURE() << "the window never showed both slimes (red " << redShown << ", yellow " << yellowShown
                      << " pixels; the last capture is in " << saved << ")";
    }
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait(10s), std::optional<int>(0));
}

}  // namespace
