#include "classlib/manager/GlobalObject.h"
#include "platform/core/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/window/BoxOverlay.h"
#include "platform/window/FontBoxGlyphs.h"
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

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// How long the player waits for each step of the game. A step takes a second
// or two on an idle machine; a suite running on every core starves the game
// (the sanitizers make every frame costly), so the bound only keeps a broken
// game from running on to the test's timeout.
constexpr auto kStepLimit = std::chrono::seconds(60);

// The quit question as the layer draws it over the game's screen, in the
// glyphs the platform writes its boxes with. The box is opaque, so a capture
// shows it when its frame holds these pixels, whatever the scene under it.
class QuestionBox {
public:
    explicit QuestionBox(const platform::BoxGlyphs& glyphs)
        : picture_(kScreenWidth, kScreenHeight, platform::gfx::PixelFormat::Xrgb8888)
    {
        platform::BoxRequest request;
        request.kind = platform::BoxKind::Question;
        request.caption = u"終了確認";
        request.text = u"「Morva－三つの雫－」を終了しますか？";
        request.hasOwner = true;
        frame_ = platform::BoxOverlay::layout(request, glyphs, {kScreenWidth, kScreenHeight}).frame;
        platform::BoxOverlay::draw(picture_, request, glyphs, 0, 0);
    }

    bool shownIn(const std::vector<uint32_t>& capture) const
    {
        if (frame_.empty() || capture.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight) {
            return false;
        }
        for (int y = frame_.top; y < frame_.bottom; ++y) {
            for (int x = frame_.left; x < frame_.right; ++x) {
                const uint32_t shown = capture[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
                if (((shown ^ picture_.row(y)[x]) & 0xFFFFFFu) != 0) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    platform::gfx::PixelBuffer picture_;
    platform::gfx::Rect frame_;
};

// Plays the player's part from a thread of its own while the game runs on
// the main thread: waits for the logo, closes the window, answers yes. On
// any failure it ends the game with a signal, so the test never hangs.
class Player {
public:
    Player(morva::xvfb::XServer& x, const QuestionBox& question)
        : x_(x), question_(question), thread_([this] { play(); })
    {
    }
    ~Player() { finish(); }

    // Waits for the player's thread; what it saw can be read afterwards.
    void finish()
    {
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
    bool waitFor(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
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
        return at != std::string::npos && std::sscanf(geometry.c_str() + at, "Position: %d,%d", &x, &y) == 2 && x >= 0 &&
               y >= 0;
    }

    void fail(const std::string& why)
    {
        failure = why;
        kill(getpid(), SIGTERM);
    }

    void play()
    {
        unsigned long window = 0;
        if (!waitFor([&] {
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
                const std::vector<uint32_t> pixels = x_.capture(window, kScreenWidth, kScreenHeight);
                return pixels.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight &&
                       (pixels[290 * kScreenWidth + 400] & 0xFF) > 0x80;
            })) {
            return fail("the logo never showed");
        }
        sawLogo = true;
        x_.requestClose(window);
        // The question is answered once the window shows it: a key that
        // comes before the box is drawn is not an answer to it, and the
        // box opens a frame or more before the game draws it.
        if (!waitFor([&] {
                return platform::current().windows().boxOpen() &&
                       question_.shownIn(x_.capture(window, kScreenWidth, kScreenHeight));
            })) {
            return fail("no quit question");
        }
        sawQuestion = true;
        const std::string id = std::to_string(window);
        if (std::system(("xdotool windowfocus --sync " + id + " && xdotool key y").c_str()) != 0) {
            return fail("xdotool could not answer");
        }
        answered = true;
    }

    morva::xvfb::XServer& x_;
    const QuestionBox& question_;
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
    // The box glyphs the platform chose: the game's face, or the plain ones.
    const std::unique_ptr<platform::FontBoxGlyphs> face = platform::FontBoxGlyphs::open(sdl->fonts());
    const platform::PlainBoxGlyphs plain;
    const QuestionBox question(face ? static_cast<const platform::BoxGlyphs&>(*face) : plain);
    int result = -1;
    Player* seen = nullptr;
    std::unique_ptr<Player> player;
    {
        platform::PlatformInstall install(*sdl);
        player = std::make_unique<Player>(x_, question);
        result = morva::gameEntry();
        player->finish();
        seen = player.get();
    }
    kolt::manager::GlobalObject::releaseAll();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seen->failure.empty()) << seen->failure;
    EXPECT_TRUE(seen->sawLogo);
    EXPECT_TRUE(seen->sawQuestion);
    EXPECT_TRUE(seen->answered);
    std::ifstream file("setting.dat", std::ios::binary);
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
