/*
 * Plays one whole run of the game: gameEntry runs on the test's thread in a private X server while
 * a Player on a second thread watches the window and acts on it. The Player waits for the window,
 * for its move into view and for the logo, then asks it to close, waits for the quit question and
 * presses y. When the game has returned and the Player is joined, the test reads the Player's
 * flags and compares the setting.dat left in the fresh folder byte for byte.
 */
#include "classlib/manager/GlobalObject.h"
#include "platform/core/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/window/WindowSystem.h"
#include "shell/GameMain.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/Formats.h"
#include "tools/xvfb/XServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

using morva::xvfb::commandOutput;

namespace {

// Plays the player's part from a thread of its own while the game runs on
// the main thread: waits for the logo, closes the window, answers yes. On
// any failure it ends the game with a signal, so the test never hangs.
class Player {
public:
    // The thread starts inside the constructor. thread_ is declared last, so the flags, the
    // failure text and x_ are already set up when play() begins to use them; moving it up would
    // break that.
    explicit Player(morva::xvfb::XServer& x) : x_(x), thread_([this] { play(); }) {}
    ~Player() { finish(); }

    // Waits for the player's thread; what it saw can be read afterwards.
    void finish()
    {
        // The test calls this and the destructor calls it again, and joining twice is an error.
        // The flags are plain members without a lock, so they may be read only after the join.
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    bool sawLogo = false;
    bool sawQuestion = false;
    bool answered = false;
    std::string failure;

private:
    template <typename Condition>
    bool waitFor(Condition condition, int seconds = 10)
    {
        // The steady clock keeps the limit right even if the system time is set meanwhile. When it
        // runs out the answer is false, and play() turns that into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    static bool onScreen(unsigned long window)
    {
        const std::string geometry =
            commandOutput("xdotool getwindowgeometry " + std::to_string(window) + " 2>/dev/null");
        int x = -1, y = -1;
        const size_t at = geometry.find("Position: ");
        // Reads "Position: 120,80" as in view. A negative coordinate means still off screen, and
        // output without the position, as when the command failed, counts as not in view as well.
        return at != std::string::npos && std::sscanf(geometry.c_str() + at, "Position: %d,%d", &x, &y) == 2 && x >= 0 &&
               y >= 0;
    }

    void fail(const std::string& why)
    {
        // The reason is stored before the signal goes out, and play() returns straight after each
        // call, so the first failure is the one reported.
        failure = why;
        kill(getpid(), SIGTERM);
    }

    void play()
    {
        unsigned long window = 0;
        if (!waitFor([&] {
                // No match gives empty output, which strtoul turns into 0, and the search is tried
                // again. Given several windows, it reads the first number only.
                window = std::strtoul(commandOutput("xdotool search --onlyvisible --name Morva 2>/dev/null").c_str(),
                                      nullptr, 10);
                return window != 0;
            })) {
            return fail("no game window");
        }
        // The window is made off screen and moved into view when shown.
        if (!waitFor([&] { return onScreen(window); })) {
            return fail("the game window never came into view");
        }
        // The logo fades in from black: the middle of the screen lights up.
        if (!waitFor([&] {
                const std::vector<uint32_t> pixels = x_.capture(window, 800, 600);
                // The length is checked before the index is used. 290 * 800 + 400 is the pixel at
                // x 400, y 290, and its low byte must rise above 128, about half brightness.
                return pixels.size() == 800u * 600u && (pixels[290 * 800 + 400] & 0xFF) > 0x80;
            })) {
            return fail("the logo never showed");
        }
        sawLogo = true;
        x_.requestClose(window);
        // Asks the installed platform from this thread, which is why the test must join the Player
        // before the install goes out of scope.
        if (!waitFor([] { return platform::current().windows().boxOpen(); })) {
            return fail("no quit question");
        }
        sawQuestion = true;
        const std::string id = std::to_string(window);
        // The key goes to the window that has the focus, so the focus is set and waited for first;
        // the && holds the key back if that fails.
        if (std::system(("xdotool windowfocus --sync " + id + " && xdotool key y").c_str()) != 0) {
            return fail("xdotool could not answer");
        }
        answered = true;
    }

    morva::xvfb::XServer& x_;
    std::thread thread_;
};

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x_.running()) {
            GTEST_SKIP() << "Xvfb could not start";
        }
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xdotool is missing";
        }
        // Set only after the skips, so an empty root_ tells TearDown that nothing was changed. A
        // leftover folder of the same name is cleared, so no old setting.dat can be read.
        root_ = fs::temp_directory_path() / ("morva-game-window-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
        std::ostringstream out, err;
        ASSERT_EQ(morva::datagen::runCommandLine({"logo", "image/logo.ksf"}, out, err), 0) << err.str();
        // The title menu follows the logo; on a loaded machine the close may
        // only come once it is showing, so its pictures must be there too.
        ASSERT_EQ(morva::datagen::runCommandLine({"front-end", "."}, out, err), 0) << err.str();
    }
    void TearDown() override
    {
        if (!root_.empty()) {
            fs::current_path(previous_);
            fs::remove_all(root_);
        }
    }

    morva::xvfb::XServer x_;
    fs::path root_;
    fs::path previous_;
};

TEST_F(GameWindow, ShowsTheLogoAndQuitsCleanlyWhenClosedAndAnsweredYes)
{
    auto sdl = std::make_unique<platform::sdl::SdlPlatform>();
    if (!sdl->videoReady()) {
        GTEST_SKIP() << "SDL has no video on " << x_.name();
    }
    int result = -1;
    Player* seen = nullptr;
    // Lives outside the block so that what the Player saw can still be read once the platform
    // install has ended.
    std::unique_ptr<Player> player;
    {
        platform::PlatformInstall install(*sdl);
        // Started before the game, since gameEntry returns only when the game is over. The
        // Player's waits bridge the time until there is a window.
        player = std::make_unique<Player>(x_);
        result = morva::gameEntry();
        player->finish();
        seen = player.get();
    }
    // Runs after the install has ended but while the SDL platform object still exists.
    kolt::manager::GlobalObject::releaseAll();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seen->failure.empty()) << seen->failure;
    EXPECT_TRUE(seen->sawLogo);
    EXPECT_TRUE(seen->sawQuestion);
    EXPECT_TRUE(seen->answered);
    std::ifstream file("setting.dat", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. If the file is
    // missing the string is empty and the comparison below fails.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes,
              morva::datagen::encodePropertyFile(
                  {{u"COMBO", u"0"}, {u"KEYattack", u"16"}, {u"KEYhelp", u"512"}, {u"KEYjump", u"32"},
                   {u"KEYliberate", u"256"}, {u"KEYpause", u"1024"}, {u"KEYskill", u"64"}, {u"KEYsoak", u"128"},
                   {u"LEVEL", u"12"}, {u"SCREEN", u"1"}, {u"VOLUMEbgm", u"50"}, {u"VOLUMEse", u"50"},
                   {u"VOLUMEvoice", u"50"}},
                  false));
}

}  // namespace
