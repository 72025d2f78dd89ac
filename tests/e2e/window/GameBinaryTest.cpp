#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/TextCodec.h"
#include "platform/font/FreeTypeFontService.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"
#include "platform/window/BoxOverlay.h"
#include "platform/window/FontBoxGlyphs.h"
#include "platform/sdl/VirtualPadFeed.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/xvfb/XServer.h"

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
#include <limits>
#include <memory>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using morva::xvfb::commandOutput;

namespace {

// The window shows the back buffer unscaled, so a pixel of the window is
// the headless frame's pixel or it differs. A screen the window shows may
// still differ from its headless frame in this many pixels, which come from
// what moves with real time (the cursors spin, the fades step on the wall
// clock). Every two distinct golden frames differ in more than twice as
// many (GoldenFrames.AreFartherApartThanTwiceTheWindowsBound), so a capture
// within the bound of one frame is never within it of another.
constexpr size_t kMostDifferingPixels = 400;

// All the golden frames of the game's own screens.
const char* const kGoldenFrames[] = {"title",          "stage_select",          "stage_select_cleared",
                                     "saved",          "map_pause",             "load",
                                     "load_dialog",    "training",              "pause",
                                     "board",          "map_pause_new_game",    "saved_new_game",
                                     "load_new_game",  "load_dialog_new_game", "config"};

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

// How many pixels differ in colour (alpha aside); every pixel when the sizes
// differ.
size_t differingPixels(std::span<const uint32_t> shown, std::span<const uint32_t> expected)
{
    if (shown.size() != expected.size() || shown.empty()) {
        return std::max(shown.size(), expected.size()) + 1;
    }
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        differing += ((shown[i] ^ expected[i]) & 0xFFFFFFu) != 0 ? 1 : 0;
    }
    return differing;
}

size_t differingPixels(std::span<const uint32_t> shown, const platform::gfx::Image& expected)
{
    return differingPixels(shown, expected.pixels);
}

struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Text a screen draws while it runs, through the font service: the window
// draws it with the machine's face and the golden frames with the headless
// stand-in, so it is left out when a capture is held to its golden frame.
// The config's is the decide button's name at the top right.
std::optional<Region> drawnWithTheFace(const std::string& name)
{
    if (name == "config") {
        return Region{640, 40, 160, 36};
    }
    return std::nullopt;
}

size_t differingPixels(std::span<const uint32_t> shown, const platform::gfx::Image& expected,
                       const std::optional<Region>& leftOut)
{
    if (!leftOut || shown.size() != expected.pixels.size()) {
        return differingPixels(shown, expected);
    }
    size_t differing = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(expected.width) + static_cast<size_t>(x);
            differing += !leftOut->contains(x, y) && ((shown[i] ^ expected.pixels[i]) & 0xFFFFFFu) != 0 ? 1 : 0;
        }
    }
    return differing;
}

bool shows(std::span<const uint32_t> shown, const platform::gfx::Image& expected)
{
    return differingPixels(shown, expected) <= kMostDifferingPixels;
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

// A test pad the game reads through MORVA_TEST_PAD: a line sets a button or
// an axis until the next line for it.
class PadFile {
public:
    explicit PadFile(fs::path path) : path_(std::move(path)) { std::ofstream(path_, std::ios::trunc).flush(); }
    const fs::path& path() const { return path_; }
    void send(const std::string& line) { std::ofstream(path_, std::ios::app) << line << '\n'; }
    void button(int button, bool down) { send("button " + std::to_string(button) + (down ? " 1" : " 0")); }
    void axis(int axis, int value) { send("axis " + std::to_string(axis) + " " + std::to_string(value)); }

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
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::vector<uint32_t> capture(unsigned long window) { return x_.capture(window, 800, 600); }

    const platform::gfx::Image& golden(const std::string& name)
    {
        auto it = goldens_.find(name);
        if (it == goldens_.end()) {
            std::optional<platform::gfx::Image> read = readGolden(name);
            EXPECT_TRUE(read.has_value()) << morva::test::goldenPath(name);
            it = goldens_.emplace(name, read ? std::move(*read) : platform::gfx::Image(1, 1)).first;
        }
        return it->second;
    }

    // Whether the window no longer shows the golden frame `name`.
    std::function<bool()> leaves(unsigned long window, const std::string& name)
    {
        return [this, window, name] { return !shows(capture(window), golden(name)); };
    }
    // Whether the window no longer shows what it shows now: two screens
    // within the bound of one frame are within twice the bound of each other.
    std::function<bool()> leavesWhatItShows(unsigned long window)
    {
        auto now = std::make_shared<std::vector<uint32_t>>(capture(window));
        return [this, window, now] { return differingPixels(capture(window), *now) > 2 * kMostDifferingPixels; };
    }
    // Whether the window has shown two new frames since it was asked: a key
    // held that long has been read by at least one update.
    std::function<bool()> twoNewFrames(unsigned long window)
    {
        auto last = std::make_shared<std::vector<uint32_t>>(capture(window));
        auto seen = std::make_shared<int>(0);
        return [this, window, last, seen] {
            std::vector<uint32_t> now = capture(window);
            if (now != *last) {
                *last = std::move(now);
                *seen += 1;
            }
            return *seen >= 2;
        };
    }

    // Holds `down` until the game has drawn two frames with it held (so an
    // update has read it) and `effect` holds, at most `hold`; then `up`.
    // Whether both came.
    bool holdUntil(unsigned long window, const std::function<void()>& down, const std::function<void()>& up,
                   const std::function<bool()>& effect, std::chrono::milliseconds hold = 2s)
    {
        const std::function<bool()> drawn = twoNewFrames(window);
        down();
        const bool came = waitFor(hold, [&] { return drawn() && effect(); });
        up();
        return came;
    }
    // Presses again and again until `effect` holds: presses during a fade
    // go unseen.
    bool pressUntil(unsigned long window, const std::function<void()>& down, const std::function<void()>& up,
                    const std::function<bool()>& effect, std::chrono::milliseconds limit)
    {
        return waitFor(limit, [&] { return holdUntil(window, down, up, effect) || effect(); });
    }
    // One press of a menu's direction on a screen at rest: a menu takes one
    // step a press however long it is held, and a second press would be a
    // second step, so it is held until the game has read it and not again.
    void pressOnce(unsigned long window, const std::function<void()>& down, const std::function<void()>& up)
    {
        holdUntil(window, down, up, [] { return true; }, 1s);
    }

    std::function<void()> keyDown(unsigned long window, const std::string& name)
    {
        return [window, name] {
            run("xdotool windowfocus --sync " + std::to_string(window) + " keydown " + name);
        };
    }
    static std::function<void()> keyUp(const std::string& name)
    {
        return [name] { run("xdotool keyup " + name); };
    }
    // The key pressed until `effect` holds.
    bool pressKeyUntil(unsigned long window, const std::string& name, const std::function<bool()>& effect,
                       std::chrono::milliseconds limit = 20s)
    {
        return pressUntil(window, keyDown(window, name), keyUp(name), effect, limit);
    }
    // A press whose effect is not known (it hurries the game on).
    void nudgeKey(unsigned long window, const std::string& name)
    {
        holdUntil(window, keyDown(window, name), keyUp(name), [] { return true; }, 1s);
    }
    bool pressButtonUntil(unsigned long window, PadFile& pad, int button, const std::function<bool()>& effect,
                          std::chrono::milliseconds limit = 20s)
    {
        return pressUntil(
            window, [&pad, button] { pad.button(button, true); }, [&pad, button] { pad.button(button, false); },
            effect, limit);
    }
    void pushAxisOnce(unsigned long window, PadFile& pad, int axis, int value)
    {
        pressOnce(window, [&pad, axis, value] { pad.axis(axis, value); }, [&pad, axis] { pad.axis(axis, 0); });
    }

    // Waits until the window shows the headless frame `name`, calling `nudge`
    // now and then (a press that hurries the game on); the differing pixels
    // of the closest capture.
    size_t waitForFrame(unsigned long window, const std::string& name, std::chrono::milliseconds limit,
                        const std::function<void()>& nudge = {})
    {
        const platform::gfx::Image& expected = golden(name);
        size_t best = std::numeric_limits<size_t>::max();
        std::vector<uint32_t> closest;
        auto lastNudge = std::chrono::steady_clock::now();
        waitFor(limit, [&] {
            std::vector<uint32_t> shown = capture(window);
            const size_t differing = differingPixels(shown, expected, drawnWithTheFace(name));
            if (differing < best) {
                best = differing;
                closest = std::move(shown);
            }
            if (best <= kMostDifferingPixels) {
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
        if (best > kMostDifferingPixels) {
            const fs::path saved = fs::temp_directory_path() / ("morva-e2e-window-" + name + ".png");
            saveCapture(closest, saved);
            ADD_FAILURE() << "the window never showed " << name << " (closest: " << best << " pixels differ, in "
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
        // Held to the frame rather than to this capture, so that what moves
        // with real time in either counts once.
        EXPECT_TRUE(shows(shown->pixels, golden(name)))
            << docs << " is not the window's " << name << " (" << differingPixels(shown->pixels, golden(name))
            << " pixels differ); MORVA_SAVE_SCREENSHOTS=docs writes it again";
    }

    morva::xvfb::XServer x_;
    fs::path folder_;
    std::map<std::string, std::vector<uint32_t>> captures_;  // the closest of each frame waited for
    std::map<std::string, platform::gfx::Image> goldens_;
};

// The path of the headless journey in a real window: the keyboard through
// xdotool starts a new game, skips the prologue, saves into the first slot
// and quits through the close box; a second start with a pad attached loads
// the slot from the title menu and shows the same map. Each press is held
// until its effect shows; the title menu's opening is left to run, since a
// push once it rests would choose.
TEST_F(GameBinary, KeysSaveANewGameAndAPadLoadsItOnTheNextStart)
{
    {
        GameProcess game(folder_, {});
        const unsigned long window = findWindow(game);
        ASSERT_NE(window, 0u) << "no game window";
        waitForFrame(window, "title", 90s);
        ASSERT_TRUE(pressKeyUntil(window, "z", leaves(window, "title")));
        waitForFrame(window, "stage_select", 60s, [&] { nudgeKey(window, "c"); });
        waitForFrame(window, "map_pause_new_game", 30s, [&] { nudgeKey(window, "Control_R"); });
        expectScreenshot("title", "title");
        expectScreenshot("map_pause_new_game", "map");
        pressOnce(window, keyDown(window, "Down"), keyUp("Down"));
        // Pushes during the fades go unseen; the first one the save scene
        // takes writes the slot.
        waitForFrame(window, "saved_new_game", 60s, [&] { nudgeKey(window, "z"); });
        // The file is written once the slot's panel has faded in whole.
        ASSERT_TRUE(waitFor(10s, [&] { return fs::exists(folder_ / "data" / "morva1.sav"); }));
        // The close box asks before quitting; yes ends the game.
        x_.requestClose(window);
        EXPECT_TRUE(pressKeyUntil(window, "y", [&] { return game.wait(0ms).has_value(); }, 30s));
        EXPECT_EQ(game.wait(10s), std::optional<int>(0));
    }
    PadFile pad(folder_ / "pad.txt");
    {
        GameProcess game(folder_, {{platform::sdl::VirtualPadFeed::ENVIRONMENT_NAME, pad.path().string()}});
        const unsigned long window = findWindow(game);
        ASSERT_NE(window, 0u) << "no game window";
        waitForFrame(window, "title", 90s);
        pushAxisOnce(window, pad, 1, 32767);
        ASSERT_TRUE(pressButtonUntil(window, pad, 0, leavesWhatItShows(window)));
        waitForFrame(window, "load_new_game", 30s);
        ASSERT_TRUE(pressButtonUntil(window, pad, 0, leaves(window, "load_new_game")));
        waitForFrame(window, "load_dialog_new_game", 30s);
        pushAxisOnce(window, pad, 0, 32767);
        ASSERT_TRUE(pressButtonUntil(window, pad, 0, leavesWhatItShows(window)));
        waitForFrame(window, "stage_select", 60s);
        kill(game.pid(), SIGTERM);
        EXPECT_EQ(game.wait(10s), std::optional<int>(0));
    }
}

// A new game's training stage in a real window: held right, the heroine
// walks into the room of the two slimes, the one that fights and the one
// that only waits, and the window shows both of them in the colours of
// their pictures.
TEST_F(GameBinary, TheTrainingStageShowsItsSlimes)
{
    const fs::path enemies = folder_ / "image" / "action" / "enemy";
    const uint32_t fighter = fillColour(enemies / "slime1.kte", 64, 64);
    const uint32_t waiter = fillColour(enemies / "slime2.kte", 64, 64);
    ASSERT_NE(fighter, waiter) << "the two slimes are told apart by their colours";
    GameProcess game(folder_, {});
    const unsigned long window = findWindow(game);
    ASSERT_NE(window, 0u) << "no game window";
    waitForFrame(window, "title", 90s);
    ASSERT_TRUE(pressKeyUntil(window, "z", leaves(window, "title")));
    waitForFrame(window, "stage_select", 60s, [&] { nudgeKey(window, "c"); });
    // The map's cursor stands on the training's node; once the map has
    // taken the push, Right held walks her in as soon as the stage plays.
    ASSERT_TRUE(pressKeyUntil(window, "z", leaves(window, "stage_select")));
    ASSERT_TRUE(run("xdotool windowfocus --sync " + std::to_string(window) + " keydown Right"));
    int fighterShown = 0;
    int waiterShown = 0;
    std::vector<uint32_t> last;
    const bool seen = waitFor(60s, [&] {
        last = capture(window);
        fighterShown = pixelsOf(last, fighter);
        waiterShown = pixelsOf(last, waiter);
        return fighterShown >= 100 && waiterShown >= 100;
    });
    run("xdotool keyup Right");
    if (!seen) {
        const fs::path saved = fs::temp_directory_path() / "morva-e2e-window-training-slimes.png";
        saveCapture(last, saved);
        ADD_FAILURE() << "the window never showed both slimes (fighting " << fighterShown << ", waiting " << waiterShown
                      << " pixels; the last capture is in " << saved << ")";
    }
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait(10s), std::optional<int>(0));
}

// The stage's pause panel is open when the window shows its frame, the
// line around the screen drawn in one colour, where the golden frame of the
// panel shows it: the room under the panel is another room or another moment.
bool showsThePausePanel(std::span<const uint32_t> shown, const platform::gfx::Image& pause)
{
    if (shown.size() != pause.pixels.size()) {
        return false;
    }
    const uint32_t frame = pause.at(8, 8) & 0xFFFFFFu;
    size_t framePixels = 0;
    size_t matching = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if ((pause.pixels[i] & 0xFFFFFFu) == frame) {
            framePixels += 1;
            matching += (shown[i] & 0xFFFFFFu) == frame ? 1 : 0;
        }
    }
    return framePixels > 0 && matching * 10 >= framePixels * 9;
}

// A stage draws its objects centred. The config opened from the title menu,
// and from the map's pause panel after the training stage has been played
// and left through its pause menu, shows the same golden frame in the real
// window, every label where the title's config draws it.
TEST_F(GameBinary, TheConfigFromTheMapsPanelAfterAStageDrawsAsFromTheTitle)
{
    GameProcess game(folder_, {});
    const unsigned long window = findWindow(game);
    ASSERT_NE(window, 0u) << "no game window";
    waitForFrame(window, "title", 90s);
    pressOnce(window, keyDown(window, "Down"), keyUp("Down"));
    pressOnce(window, keyDown(window, "Down"), keyUp("Down"));
    ASSERT_TRUE(pressKeyUntil(window, "z", leavesWhatItShows(window)));
    ASSERT_LE(waitForFrame(window, "config", 30s), kMostDifferingPixels) << "the config from the title";
    const std::vector<uint32_t> fromTheTitle = captures_["config"];
    // Up from the first row is the way back.
    pressOnce(window, keyDown(window, "Up"), keyUp("Up"));
    ASSERT_TRUE(pressKeyUntil(window, "z", leavesWhatItShows(window)));
    ASSERT_LE(waitForFrame(window, "title", 60s), kMostDifferingPixels);

    ASSERT_TRUE(pressKeyUntil(window, "z", leaves(window, "title")));
    waitForFrame(window, "stage_select", 60s, [&] { nudgeKey(window, "c"); });
    ASSERT_TRUE(pressKeyUntil(window, "z", leaves(window, "stage_select")));
    // The pause key is read once the stage plays; the panel's first choice
    // is back to the game, the one left of it the map.
    const auto pauseShows = [&] { return showsThePausePanel(capture(window), golden("pause")); };
    ASSERT_TRUE(pressKeyUntil(window, "Control_R", pauseShows, 60s)) << "the stage's pause panel never opened";
    pressOnce(window, keyDown(window, "Left"), keyUp("Left"));
    ASSERT_TRUE(pressKeyUntil(window, "z", [&] { return !pauseShows(); }));
    ASSERT_LE(waitForFrame(window, "stage_select", 60s), kMostDifferingPixels) << "the map after the stage";

    waitForFrame(window, "map_pause_new_game", 30s, [&] { nudgeKey(window, "Control_R"); });
    for (int step = 0; step < 3; ++step) {
        pressOnce(window, keyDown(window, "Down"), keyUp("Down"));
    }
    ASSERT_TRUE(pressKeyUntil(window, "z", leavesWhatItShows(window)));
    EXPECT_LE(waitForFrame(window, "config", 30s), kMostDifferingPixels) << "the config from the map's panel";
    // The key's name too stands where the title's config draws it.
    EXPECT_LE(differingPixels(captures_["config"], fromTheTitle), kMostDifferingPixels);
    kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait(10s), std::optional<int>(0));
}

// A data file cut short, and the boxes the game window shows for it, in
// order, each naming the file it could not read; then the game goes on to
// its title menu, or, where the scene cannot be without the file, ends with
// the fatal box in a window of its own and a failure.
struct DamagedFile {
    const char* name;
    const char* file;
    std::vector<std::pair<std::u16string, std::u16string>> boxes;  // caption, text
    bool goesOn;
};

void PrintTo(const DamagedFile& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedFiles : public GameBinary, public ::testing::WithParamInterface<DamagedFile> {
protected:
    static void cutInHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

    // Whether the window shows the game's own box for the request: drawing
    // it over the capture changes nothing.
    bool showsBox(const std::vector<uint32_t>& shown, const platform::BoxRequest& request,
                  const platform::BoxGlyphs& glyphs)
    {
        if (shown.size() != 800u * 600u) {
            return false;
        }
        platform::gfx::PixelBuffer picture(800, 600, platform::gfx::PixelFormat::Xrgb8888);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                picture.row(y)[x] = 0xFF000000u | shown[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            }
        }
        platform::gfx::PixelBuffer boxed = picture;
        platform::BoxOverlay::draw(boxed, request, glyphs, 0, 0);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (((picture.row(y)[x] ^ boxed.row(y)[x]) & 0xFFFFFFu) != 0) {
                    return false;
                }
            }
        }
        return true;
    }

    // The fatal box, in a window of the game's process with its caption.
    unsigned long findBoxWindow(const GameProcess& game, const std::string& caption)
    {
        unsigned long found = 0;
        waitFor(30s, [&] {
            std::istringstream windows(
                commandOutput("xdotool search --onlyvisible --pid " + std::to_string(game.pid()) + " 2>/dev/null"));
            for (unsigned long window = 0; windows >> window;) {
                if (x_.title(window) == caption) {
                    found = window;
                }
            }
            return found != 0;
        });
        return found;
    }
};

TEST_P(DamagedFiles, AreNamedInTheWindowsBoxesAndTheGameGoesOnWhereItCan)
{
    const DamagedFile& c = GetParam();
    platform::font::FreeTypeFontService fonts;
    const std::unique_ptr<platform::FontBoxGlyphs> glyphs = platform::FontBoxGlyphs::open(fonts);
    ASSERT_NE(glyphs, nullptr) << "the game's face (fonts-ipafont-gothic) is missing";
    cutInHalf(folder_ / c.file);
    GameProcess game(folder_, {});
    const unsigned long window = findWindow(game);
    ASSERT_NE(window, 0u) << "no game window";
    for (const auto& [caption, text] : c.boxes) {
        platform::BoxRequest request;
        request.caption = caption;
        request.text = text;
        std::vector<uint32_t> last;
        const bool shown = waitFor(60s, [&] {
            last = capture(window);
            return showsBox(last, request, *glyphs);
        });
        if (!shown) {
            const fs::path saved = fs::temp_directory_path() / (std::string("morva-e2e-window-") + c.name + ".png");
            saveCapture(last, saved);
            FAIL() << "the window never showed the box [" << platform::toUtf8(caption) << "] "
                   << platform::toUtf8(text) << " (the last capture is in " << saved << ")";
        }
        run("xdotool windowfocus --sync " + std::to_string(window) + " key Return");
    }
    if (c.goesOn) {
        EXPECT_LE(waitForFrame(window, "title", 90s), kMostDifferingPixels) << "the title menu without the file";
        kill(game.pid(), SIGTERM);
        EXPECT_EQ(game.wait(10s), std::optional<int>(0));
    } else {
        const unsigned long fatal = findBoxWindow(game, "致命的なエラーが発生しました。");
        ASSERT_NE(fatal, 0u) << "no fatal box";
        run("xdotool mousemove 0 0 key Return");
        EXPECT_EQ(game.wait(20s), std::optional<int>(1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TitleMenu, DamagedFiles,
    ::testing::Values(
        // The song's own reader says it cannot read it, then the stream
        // names it; the menu plays without music.
        DamagedFile{"Song",
                    "sound/lrpd_menu.ogg",
                    {{u"エラー", u"ちゃんと読み込めて…ない！？"},
                     {u"StreamingSound::read()", u"OggFileの読み込みに失敗しました。：sound\\lrpd_menu.ogg"}},
                    true},
        // The menu cannot be without its logo, as without the file.
        DamagedFile{"Picture",
                    "image/menu/menu_logo.kte",
                    {{u"MenuScene::create()", u"Z_DATA_ERRORが発生しました。：image\\menu\\menu_logo.kte"}},
                    false}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// The bound the window's captures are held to tells every two screens
// apart: a capture within it of one golden frame differs from every other
// in more pixels than the bound.
TEST(GoldenFrames, AreFartherApartThanTwiceTheWindowsBound)
{
    std::vector<std::pair<std::string, platform::gfx::Image>> frames;
    for (const char* name : kGoldenFrames) {
        std::optional<platform::gfx::Image> read = readGolden(name);
        ASSERT_TRUE(read.has_value()) << morva::test::goldenPath(name);
        frames.emplace_back(name, std::move(*read));
    }
    for (size_t a = 0; a < frames.size(); ++a) {
        for (size_t b = a + 1; b < frames.size(); ++b) {
            const size_t differing = differingPixels(frames[a].second.pixels, frames[b].second.pixels);
            EXPECT_GT(differing, 2 * kMostDifferingPixels) << frames[a].first << " and " << frames[b].first;
        }
    }
}

}  // namespace
