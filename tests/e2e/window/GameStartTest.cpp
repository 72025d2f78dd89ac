// The game program started where it cannot play: in a folder without its
// data, with a damaged settings file, and with no display at all. It says
// why, once, in boxes anyone can read and answer, and exits with a failure
// where it cannot go on, leaving nothing behind.
#include "classlib/awt/BaseFrame.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/PropertyFile.h"
#include "platform/core/TextCodec.h"
#include "platform/font/FreeTypeFontService.h"
#include "platform/window/BoxOverlay.h"
#include "platform/window/FontBoxGlyphs.h"
#include "shell/GameMain.h"
#include "tools/datagen/RecordBuilder.h"
#include "tests/window/WindowManager.h"
#include "tools/xvfb/XServer.h"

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
#include <map>
#include <ostream>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Finished {
    std::optional<int> status;  // none: still running at the time limit (then killed)
    std::string standardError;
};

// Called with the game's process id and what it has written on standard
// error so far.
using Watcher = std::function<void(pid_t, const std::string&)>;

// Runs the game in `folder` with the environment changed as given (an empty
// value removes the variable), for at most `limit`; `meanwhile` is called
// every fifth of a second while it runs.
Finished runGame(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& environment,
                 std::chrono::milliseconds limit, const Watcher& meanwhile = {})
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
            meanwhile(pid, out.standardError);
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
    morva::xvfb::XServer x;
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
    const auto answer = [&](pid_t pid, const std::string&) {
        const std::string windows =
            morva::xvfb::commandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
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

// The boxes a game shows while it has no window of its own (at start-up and
// after its window has gone), each found by the game's process id, read and
// answered with Enter as a player would: with the pointer away from it and no
// window focused for it. A box is read when its window shows the game's own
// box, drawn with the game's face, for the caption its title gives and the
// text the game wrote for it on standard error.
class BoxReader {
public:
    BoxReader(morva::xvfb::XServer& x, const platform::BoxGlyphs& glyphs) : x_(x), glyphs_(glyphs) {}

    struct Box {
        std::string title;
        std::string windowClass;
        std::vector<std::string> types;
    };

    // Called at each look while the game's own window shows.
    std::function<void(pid_t)> onGameWindow;

    void operator()(pid_t pid, const std::string& standardError)
    {
        std::istringstream windows(
            morva::xvfb::commandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
        for (unsigned long window = 0; windows >> window;) {
            if (answered_.count(window) != 0) {
                continue;
            }
            const std::string title = x_.title(window);
            if (title == platform::toUtf8(kolt::awt::BaseFrame::TITLE)) {
                if (onGameWindow) {
                    onGameWindow(pid);
                }
            } else if (reads(window, title, standardError)) {
                answer(window, title);
            }
        }
    }

    const std::vector<Box>& boxes() const { return boxes_; }
    // A box window that never showed the game's box: its title and the
    // pixels of its closest picture that differed.
    std::string unread() const
    {
        std::string out;
        for (const auto& [title, differing] : closest_) {
            out += "[" + title + "] " + std::to_string(differing) + " pixels differ; ";
        }
        return out;
    }

private:
    bool reads(unsigned long window, const std::string& title, const std::string& standardError)
    {
        // The text is the rest of the box's line, written before the box
        // opened; the game writes nothing more while it waits for the answer.
        const std::string marker = "[" + title + "] ";
        const size_t at = standardError.rfind(marker);
        const size_t end = standardError.rfind('\n');
        if (title.empty() || at == std::string::npos || end == std::string::npos || end < at + marker.size()) {
            return false;
        }
        platform::BoxRequest request;
        request.caption = platform::fromUtf8(title);
        request.text = platform::fromUtf8(standardError.substr(at + marker.size(), end - at - marker.size()));
        int width = 0;
        int height = 0;
        x_.size(window, width, height);
        if (width <= 0 || height <= 0) {
            return false;
        }
        platform::gfx::PixelBuffer expected(width, height, platform::gfx::PixelFormat::Xrgb8888);
        platform::BoxOverlay::draw(expected, request, glyphs_, 0, 0);
        const std::vector<uint32_t> shown = x_.capture(window, width, height);
        size_t differing = shown.size() == static_cast<size_t>(width) * static_cast<size_t>(height) ? 0 : shown.size() + 1;
        for (int y = 0; y < height && differing == 0; ++y) {
            for (int x = 0; x < width; ++x) {
                differing += ((shown[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] ^
                               expected.row(y)[x]) &
                              0xFFFFFFu) != 0
                                 ? 1
                                 : 0;
            }
        }
        if (differing != 0) {
            auto [it, added] = closest_.emplace(title, differing);
            it->second = std::min(it->second, differing);
            return false;
        }
        closest_.erase(title);
        return true;
    }

    void answer(unsigned long window, const std::string& title)
    {
        answered_.insert(window);
        boxes_.push_back({title, x_.windowClass(window), x_.windowTypes(window)});
        std::system("xdotool mousemove 0 0 key Return >/dev/null 2>&1");
    }

    morva::xvfb::XServer& x_;
    const platform::BoxGlyphs& glyphs_;
    std::set<unsigned long> answered_;
    std::vector<Box> boxes_;
    std::map<std::string, size_t> closest_;
};

enum class Start {
    WithoutItsData,         // an empty folder
    WithDamagedSettings,    // its data, and a settings file it cannot read
};

struct BoxCase {
    const char* name;
    Start start;
    bool windowManager;
    bool coreFonts;  // the X server has the machine's core fonts (SDL's own box draws with them)
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameStartBoxes : public GameStart, public ::testing::WithParamInterface<BoxCase> {
protected:
    static void skipOrFail(const std::string& why)
    {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) {
            FAIL() << why << " (scripts/install-deps test installs it)";
        }
        GTEST_SKIP() << why;
    }

    void copyData()
    {
        const fs::path data(MORVA_E2E_DATA);
        for (const char* name : {"image", "sound", "script", "data"}) {
            fs::copy(data / name, folder_ / name, fs::copy_options::recursive);
        }
    }

    // A settings file whose second record has a key and no value.
    void damageSettings()
    {
        morva::datagen::RecordBuilder records;
        records.addString(u"[LEVEL] = 11");
        records.addString(u"[SCREEN] = ");
        std::ofstream(folder_ / "setting.dat", std::ios::binary) << records.bytes();
    }
};

// Every box the game raises before its window shows and after it has gone
// opens a window of its own that carries the game's process id, shows the
// game's own box with its Japanese text in the game's face whatever core
// fonts the X server has, and takes Enter with or without a window manager.
TEST_P(GameStartBoxes, EveryBoxShowsInTheGamesOwnBoxAndTakesEnter)
{
    const BoxCase& c = GetParam();
    morva::xvfb::XServer x("1024x768x24", c.coreFonts ? "" : "built-ins");
    if (!x.running()) {
        skipOrFail("Xvfb could not start");
        return;
    }
    std::unique_ptr<morva::test::WindowManager> manager;
    if (c.windowManager) {
        manager = std::make_unique<morva::test::WindowManager>(x);
        if (!manager->running()) {
            skipOrFail("openbox could not start");
            return;
        }
    }
    platform::font::FreeTypeFontService fonts;
    const std::unique_ptr<platform::FontBoxGlyphs> glyphs = platform::FontBoxGlyphs::open(fonts);
    ASSERT_NE(glyphs, nullptr) << "the game's face (fonts-ipafont-gothic) is missing";

    std::vector<std::string> expected;
    int status = morva::kFatalExitStatus;
    if (c.start == Start::WithoutItsData) {
        expected = {"LogoScene::create()", "致命的なエラーが発生しました。"};
    } else {
        copyData();
        damageSettings();
        expected = {"SettingData::load()"};
        status = 0;
    }

    BoxReader reader(x, *glyphs);
    bool gameWindowShown = false;
    if (c.start == Start::WithDamagedSettings) {
        // The game went on past its box: once its window has stayed on the
        // desktop from one look to the next (it shows for a moment while it
        // is made), a signal ends it as a quit does.
        reader.onGameWindow = [&, looks = 0](pid_t pid) mutable {
            if (++looks == 2) {
                gameWindowShown = true;
                kill(pid, SIGTERM);
            }
        };
    }
    const Finished run = runGame(folder_,
                                 {{"DISPLAY", x.name()},
                                  {"SDL_VIDEODRIVER", "x11"},
                                  {"SDL_AUDIODRIVER", "dummy"},
                                  {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
                                 90s, std::ref(reader));
    ASSERT_TRUE(run.status.has_value()) << "still running; " << reader.unread() << run.standardError;
    std::vector<std::string> titles;
    for (const BoxReader::Box& box : reader.boxes()) {
        titles.push_back(box.title);
        EXPECT_EQ(box.windowClass, "morva/morva") << box.title;
        EXPECT_EQ(box.types, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"}) << box.title;
    }
    EXPECT_EQ(titles, expected) << reader.unread() << run.standardError;
    EXPECT_EQ(*run.status, status) << run.standardError;
    if (c.start == Start::WithDamagedSettings) {
        EXPECT_TRUE(gameWindowShown) << "the game did not go on past the box";
        kolt::io::PropertyFile settings;
        EXPECT_NO_THROW(settings.open(kolt::KString::fromUtf8((folder_ / "setting.dat").string())))
            << "the damaged settings were written anew at the end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, GameStartBoxes,
    ::testing::Values(BoxCase{"WithoutItsData", Start::WithoutItsData, false, true},
                      BoxCase{"WithoutItsDataUnderAWindowManager", Start::WithoutItsData, true, true},
                      BoxCase{"WithoutItsDataOrCoreFonts", Start::WithoutItsData, false, false},
                      BoxCase{"WithoutItsDataOrCoreFontsUnderAWindowManager", Start::WithoutItsData, true, false},
                      BoxCase{"WithDamagedSettings", Start::WithDamagedSettings, false, true},
                      BoxCase{"WithDamagedSettingsUnderAWindowManager", Start::WithDamagedSettings, true, true},
                      BoxCase{"WithDamagedSettingsAndNoCoreFonts", Start::WithDamagedSettings, false, false},
                      BoxCase{"WithDamagedSettingsAndNoCoreFontsUnderAWindowManager", Start::WithDamagedSettings, true,
                              false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
