/*
 * Runs a game frame in a real SDL window on a virtual X server and checks what reaches the screen
 * and the frame. The fixture brings up the server and the SDL platform for each test; a test then
 * starts a frame with a scene, renders until the window is viewable, acts on it, and looks at
 * captured pixels, messages or the process itself. Rendering and pumping stay on the test's own
 * thread, while a question box is raised from a second thread that waits for the answer. A test
 * ends by releasing the scene and then disposing of the frame, before TearDown takes the platform
 * apart.
 */
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/Scene.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Thread.h"
#include "platform/gfx/Device.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPicture.h"
#include "platform/window/WindowSystem.h"
#include "tests/window/RenderUntil.h"
#include "tools/xvfb/XServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A picture where every pixel differs from its neighbours.
class PatternScene : public kolt::dxt::Scene {
public:
    PatternScene() : Scene(nullptr) {}
    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device* device) override
    {
        picture = device->createImageSurface(800, 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Red is x * 3 + y, green x ^ y and blue y * 5, each cut to eight bits under an
                // opaque alpha. The pixel at x = 2, y = 1 has red 7, green 3 and blue 5, which
                // makes 0xFF070305.
                picture->pixels().row(y)[x] =
                    0xFF000000u | static_cast<uint32_t>((x * 3 + y) & 0xFF) << 16 |
                    static_cast<uint32_t>((x ^ y) & 0xFF) << 8 | static_cast<uint32_t>((y * 5) & 0xFF);
            }
        }
        return true;
    }
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics* graphics) override
    {
        // Copying the whole picture at each draw also wipes the blocks of the step before, which
        // would otherwise stay in the back buffer.
        graphics->getDevice()->copyRects(*picture, {0, 0, 800, 600}, *graphics->getBackBuffer(), {0, 0});
        if (step >= 0) {
            // Two small blocks in places of their own at each step, as a
            // still screen's cursor and a sprite would move.
            platform::gfx::PixelBuffer& back = graphics->getDevice()->backBufferPixels();
            for (int block = 0; block < 2; ++block) {
                // The remainders by 792 and 592, the picture's size less a block's 8, keep both
                // blocks inside the buffer. Step 1 puts block 0 at (37, 53) and block 1 at (437,
                // 353).
                const int left = (step * 37 + block * 400) % 792;
                const int top = (step * 53 + block * 300) % 592;
                for (int y = top; y < top + 8; ++y) {
                    for (int x = left; x < left + 8; ++x) {
                        // Step and block both go into the colour: step 1 gives 0xFF010305 for
                        // block 0 and 0xFF010384 for block 1, so a block left over from another
                        // step differs from the one due.
                        back.row(y)[x] = 0xFF000000u | static_cast<uint32_t>(step * 0x10305 + block * 0x7F);
                    }
                }
            }
        }
    }
    // Gives up the surface while the frame whose device made it still stands; callers dispose of
    // the frame afterwards.
    void release() override { picture.reset(); }

    std::unique_ptr<platform::gfx::Surface> picture;
    int step = -1;  // no blocks
};

// Records what reaches the frame: closings counts the calls of windowClosing, and handled keeps
// the messages in order of arrival. Together they tell a close that was asked about from a
// termination that was not.
class GameFrame : public kolt::dxt::DXFrame {
public:
    GameFrame() : DXFrame(false)
    {
        // The size set here is 6 wider and 32 taller than the back buffer; the first test expects
        // the X window itself to measure 800 x 600.
        setSize(806, 632);
        setBackBufferSize(800, 600);
        setIcon(u"ICON");
        setSmallIcon(u"SMALL_ICON");
        getRenderer()->setClearColor(kolt::KColor(0, 0, 0, 255));
    }
    bool windowClosing() override
    {
        ++closings;
        return true;
    }
    void handleMessage(platform::Message message) override { handled.push_back(message); }
    int closings = 0;
    std::vector<platform::Message> handled;
};

// The frame must be created before the scene, because the scene makes its picture with the device
// of the frame's renderer.
void start(GameFrame& frame, PatternScene& scene)
{
    frame.create();
    scene.create(frame.getWindow(), frame.getRenderer()->getDevice());
    frame.setVisible(true);
}

// The frame the headless back end produces for the pattern scene.
std::vector<uint32_t> headlessFrame()
{
    platform::headless::HeadlessPlatform headless;
    platform::PlatformInstall install(headless);
    std::vector<uint32_t> pixels;
    {
        // The inner block ends the frame and the scene before the global objects are released, and
        // all of that happens while the headless platform is still installed.
        GameFrame frame;
        PatternScene scene;
        start(frame, scene);
        frame.getRenderer()->render(&scene);
        for (uint32_t p : headless.graphicsBackend().lastFrame().pixels()) {
            // The alpha byte is dropped here and in backBufferOf, so both compare directly with
            // the 24-bit values of a capture.
            pixels.push_back(p & 0xFFFFFFu);
        }
        scene.release();
        frame.dispose();
    }
    kolt::manager::GlobalObject::releaseAll();
    return pixels;
}

// Googletest makes a new fixture object for each test, so each has an X server and an SDL platform
// of its own. As the first member, x_ is also destroyed last, after everything that draws on it.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but TearDown still runs; it then
        // resets pointers that may be null, which does nothing.
        if (!x_.running()) {
            GTEST_SKIP() << "Xvfb could not start";
        }
        sdl_ = std::make_unique<platform::sdl::SdlPlatform>();
        if (!sdl_->videoReady()) {
            GTEST_SKIP() << "SDL has no video on " << x_.name();
        }
        install_ = std::make_unique<platform::PlatformInstall>(*sdl_);
    }
    void TearDown() override
    {
        // The installation refers to the platform behind sdl_, so it goes first. The global
        // objects follow while that platform still exists, and the platform goes last.
        install_.reset();
        kolt::manager::GlobalObject::releaseAll();
        sdl_.reset();
    }

    // The X server's id for SDL's window, which the calls on x_ take. It can be asked only once
    // start has created the window; the tests treat 0 as no window.
    unsigned long xWindow()
    {
        return morva::xvfb::x11WindowOf(sdl_->sdlWindow().nativeWindow());
    }


    morva::xvfb::XServer x_;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl_;
    std::unique_ptr<platform::PlatformInstall> install_;
};

TEST_F(RealWindow, OpensWithItsTitleAndSizeAndShowsTheHeadlessFramePixelForPixel)
{
    // headlessFrame installs a platform of its own, so the SDL one is taken out first and
    // installed again afterwards.
    install_.reset();
    const std::vector<uint32_t> expected = headlessFrame();
    install_ = std::make_unique<platform::PlatformInstall>(*sdl_);
    ASSERT_EQ(expected.size(), 800u * 600u);

    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(window); }));
    EXPECT_EQ(x_.title(window), kolt::KString(kolt::awt::BaseFrame::TITLE).toUtf8());
    int width = 0, height = 0;
    x_.size(window, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    std::vector<uint32_t> shown;
    EXPECT_TRUE(morva::test::renderUntil(frame, scene, [&] {
        // The last capture is kept outside the lambda, so that a run into the deadline still
        // leaves pixels to count below.
        shown = x_.capture(window, 800, 600);
        return shown == expected;
    }));
    ASSERT_EQ(shown.size(), expected.size());
    // Counting gives one number on a failure instead of two printed lists of 480,000 values. The
    // size check above keeps the index inside both lists.
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        differing += shown[i] != expected[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    scene.release();
    frame.dispose();
}

std::vector<uint32_t> backBufferOf(GameFrame& frame)
{
    std::vector<uint32_t> out;
    for (uint32_t p : frame.getRenderer()->getDevice()->backBufferPixels().pixels()) {
        out.push_back(p & 0xFFFFFFu);
    }
    return out;
}

// Only what changes between frames is written to the window: each frame
// that moves a few blocks shows in it pixel for pixel all the same.
TEST_F(RealWindow, FramesThatChangeInPlacesShowPixelForPixel)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(window); }));
    // Going from one step to the next changes at most 256 pixels of 480,000: two blocks of 64
    // disappear and two appear elsewhere. A place left out of the update shows up as a mismatch.
    for (int step = 0; step < 6; ++step) {
        scene.step = step;
        std::vector<uint32_t> shown;
        std::vector<uint32_t> back;
        EXPECT_TRUE(morva::test::renderUntil(frame, scene, [&] {
            // The lambda runs after the frame was rendered and pumped, so the back buffer read
            // here already holds the blocks of this step.
            back = backBufferOf(frame);
            shown = x_.capture(window, 800, 600);
            return shown == back;
        })) << "step " << step;
    }
    scene.release();
    frame.dispose();
}

// The pictures reach the X server as they are: no OpenGL driver is loaded
// for them (a software GL costs most of a still screen's time and some
// sixty megabytes).
TEST_F(RealWindow, ThePicturesReachTheScreenWithoutAGlDriver)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(window); }));
    // Linux lists every file mapped into the process here. The check comes after frames have been
    // rendered, when a driver needed for them would be loaded, and it covers the whole process, so
    // libraries left mapped by earlier tests count too.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
        EXPECT_EQ(line.find("libGLX_mesa"), std::string::npos) << line;
    }
    scene.release();
    frame.dispose();
}

TEST_F(RealWindow, ClosingTheWindowGivesOneCloseRequest)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(window); }));
    x_.requestClose(window);
    bool quit = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // renderUntil ignores what pumpMessage returns, and here that is the result sought: false
    // means the game is to end. Hence a loop of its own with the same five-second limit.
    while (!quit && std::chrono::steady_clock::now() < deadline) {
        frame.getRenderer()->render(&scene);
        quit = !frame.pumpMessage();
        platform::sleepMs(10);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(frame.closings, 1);
    // The close box gives the close request alone, no quit event beside it.
    EXPECT_EQ(frame.handled, std::vector<platform::Message>{platform::Message::CloseRequest});
    scene.release();
    frame.dispose();
    EXPECT_EQ(frame.closings, 1);  // the window was already gone
}

TEST_F(RealWindow, ATerminationSignalEndsTheGameWithoutAsking)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(xWindow()); }));
    // The default action of SIGTERM would end the test process at once. The test goes on only if a
    // handler catches the signal, and it then has to arrive as a message through the pump.
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    bool quit = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!quit && std::chrono::steady_clock::now() < deadline) {
        frame.getRenderer()->render(&scene);
        quit = !frame.pumpMessage();
        platform::sleepMs(10);
    }
    EXPECT_TRUE(quit);
    // No call of windowClosing is allowed here, in contrast to the close box, which makes exactly
    // one.
    EXPECT_EQ(frame.closings, 0);
    EXPECT_EQ(frame.handled, std::vector<platform::Message>{platform::Message::Terminate});
    scene.release();
    frame.dispose();
}

TEST_F(RealWindow, ABoxOverAFrameIsAnsweredWithTheKeyboard)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool is missing";
    }
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.viewable(window); }));
    const std::vector<uint32_t> plain = x_.capture(window, 800, 600);

    // Zero stands for no answer yet. The asking thread writes the value while this one polls it,
    // hence the atomic.
    std::atomic<int> answer{0};
    platform::Thread asker(platform::ThreadKind::QuitQuestion);
    // confirm gives its result only once the box is answered, so it runs on another thread while
    // this one keeps drawing and pumping the window the box stands on.
    asker.start([&] { answer = kolt::util::KMessageBox::getInstance()->confirm(u"question", u"answer me"); });
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] {
        // An open box may not be drawn yet, so the window must also look different before a key is
        // sent.
        return platform::current().windows().boxOpen() && x_.capture(window, 800, 600) != plain;
    }));

    const std::string id = std::to_string(window);
    // The key goes to whichever window has the focus, and --sync waits until this one has it.
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id + " && xdotool key y").c_str()), 0);
    EXPECT_TRUE(morva::test::renderUntil(frame, scene, [&] { return answer.load() != 0; }));
    asker.join();
    EXPECT_EQ(answer.load(), kolt::util::KMessageBox::kYes);
    EXPECT_TRUE(morva::test::renderUntil(frame, scene, [&] { return x_.capture(window, 800, 600) == plain; }));
    scene.release();
    frame.dispose();
}

// Pumps the window without presenting a frame (as a box raised in the middle
// of one does) until `done` holds or a few seconds have passed.
template <typename Done>
bool pumpUntil(GameFrame& frame, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Messages are handled before the condition is tested, so their effect counts in the same
        // round. No render call is made, which leaves the back buffer and the last presented frame
        // as they were.
        frame.pumpMessage();
        if (done()) {
            return true;
        }
        platform::sleepMs(20);
    }
    return false;
}

// The pixels a capture of `width` columns shows in a band of columns at each
// side that differ from `expected`'s. A box is never wider than 760 pixels
// and stands in the middle, so those bands show only what is behind it.
size_t differencesBesideTheBox(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected, int width,
                               int band)
{
    size_t differing = 0;
    for (size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        // The lists hold rows one after another, so the remainder is the column. With width 800
        // and band 20, index 1595 is column 795 and counts, as do columns 0 to 19 and 780 to 799.
        // A centred box 760 wide fills exactly the columns between. Indexes beyond the shorter
        // list are not compared.
        const int x = static_cast<int>(i % static_cast<size_t>(width));
        if (x < band || x >= width - band) {
            differing += shown[i] != expected[i] ? 1 : 0;
        }
    }
    return differing;
}

// A box raised half-way through a frame (a failed write, an error in a
// scene) stands on the last frame the window showed, read back from the
// window's own pixels, not on the back buffer half redrawn.
TEST_F(RealWindow, ABoxRaisedWhileDrawingStandsOnTheLastFrameTheWindowShowed)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] {
        return x_.viewable(window) && x_.capture(window, 800, 600) == backBufferOf(frame);
    }));
    const std::vector<uint32_t> plain = x_.capture(window, 800, 600);
    platform::gfx::PixelBuffer& back = frame.getRenderer()->getDevice()->backBufferPixels();
    for (int y = 0; y < 600; ++y) {
        // Solid green stands for a half-drawn frame. It is never presented, so green beside the
        // box would show that the box was painted over the back buffer.
        std::fill(back.row(y), back.row(y) + 800, 0xFF00FF00u);
    }

    std::atomic<int> answer{0};
    platform::Thread asker(platform::ThreadKind::QuitQuestion);
    asker.start([&] { answer = kolt::util::KMessageBox::getInstance()->confirm(u"question", u"answer me"); });
    std::vector<uint32_t> shown;
    // renderUntil would not do here: it would draw the scene over the green and present a new
    // frame.
    ASSERT_TRUE(pumpUntil(frame, [&] {
        shown = x_.capture(window, 800, 600);
        return platform::current().windows().boxOpen() && shown != plain;
    }));
    EXPECT_EQ(differencesBesideTheBox(shown, plain, 800, 20), 0u);
    // Ends the question without a key. The asking thread still gets a value other than zero, so
    // the join returns.
    platform::current().windows().withdrawBoxes();
    asker.join();
    EXPECT_NE(answer.load(), 0);
    EXPECT_TRUE(pumpUntil(frame, [&] { return x_.capture(window, 800, 600) == plain; }))
        << "the box gone, the last frame again";
    scene.release();
    frame.dispose();
}

// A change to full screen remakes the window's pixels; a box raised before
// the next frame has been shown still stands on the last one, scaled.
TEST_F(RealWindow, ABoxRightAfterASwitchToFullScreenStandsOnTheLastFrame)
{
    GameFrame frame;
    PatternScene scene;
    start(frame, scene);
    const unsigned long window = xWindow();
    ASSERT_TRUE(morva::test::renderUntil(frame, scene, [&] {
        return x_.viewable(window) && x_.capture(window, 800, 600) == backBufferOf(frame);
    }));
    platform::gfx::PixelBuffer presented = frame.getRenderer()->getDevice()->backBufferPixels();
    // From here on the test only pumps, so no new frame is presented at the new size before the
    // box is raised.
    ASSERT_EQ(platform::current().windows().window()->setPresentation(true), platform::gfx::DeviceError::Ok);
    constexpr int kScreenWidth = 1024, kScreenHeight = 768;
    int width = 0, height = 0;
    ASSERT_TRUE(pumpUntil(frame, [&] {
        x_.size(window, width, height);
        return width == kScreenWidth && height == kScreenHeight;
    })) << width << " x " << height;

    // What the screen shows of the last frame: scaled to fit, between bars.
    std::vector<uint32_t> fitted(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    platform::WindowPicture picture;
    // The target has 4 bytes a pixel, so 4096 a row. Both sizes are 4:3, and 800 x 600 grows by
    // 1.28 in each direction to 1024 x 768.
    picture.paint(presented, {reinterpret_cast<uint8_t*>(fitted.data()), kScreenWidth * 4, kScreenWidth, kScreenHeight},
                  true);
    for (uint32_t& p : fitted) {
        p &= 0xFFFFFFu;
    }
    std::atomic<int> answer{0};
    platform::Thread asker(platform::ThreadKind::QuitQuestion);
    asker.start([&] { answer = kolt::util::KMessageBox::getInstance()->confirm(u"question", u"answer me"); });
    // Until the box is drawn the new pixels show nothing of ours.
    std::vector<uint32_t> shown;
    size_t differing = 0;
    EXPECT_TRUE(pumpUntil(frame, [&] {
        shown = x_.capture(window, kScreenWidth, kScreenHeight);
        differing = differencesBesideTheBox(shown, fitted, kScreenWidth, 40);
        // All three are needed: the box is open, something of it is drawn, and columns 0 to 39 and
        // 984 to 1023 match the scaled frame. New pixels without the box also differ from the
        // frame, so the second alone proves nothing.
        return platform::current().windows().boxOpen() && shown != fitted && differing == 0;
    })) << differing << " pixels beside the box are not the last frame's";
    platform::current().windows().withdrawBoxes();
    asker.join();
    scene.release();
    frame.dispose();
}

}  // namespace
