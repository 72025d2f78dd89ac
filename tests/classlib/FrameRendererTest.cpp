/*
 * Runs a DXFrame, its renderer and a scene against headless window and graphics backends, and
 * checks start, rendering, screen mode changes, messages and disposal. A frame test arms a failure
 * or pushes a window event, drives the frame, then reads back the backends' state, the log, the
 * recorded message boxes and the counters of TestScene. FrameTest::start() brings frame and scene
 * to the running state in a fixed order: device, scene, visible window, one rendered frame.
 * Smaller tests cover the frame timer, font records, text widths and the requests a scene takes.
 */
#include "classlib/awt/FontRecord.h"
#include "classlib/awt/FrameTimer.h"
#include "classlib/awt/TextMetrics.h"
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/Scene.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "platform/core/Thread.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/window/Window.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <string>
#include <vector>

using kolt::KString;
using kolt::dxt::DXFrame;
using kolt::dxt::Scene;
using platform::gfx::DeviceError;
using platform::gfx::DeviceType;
using platform::gfx::GfxCall;
using platform::gfx::VertexProcessing;

namespace {

// Draws a known picture: a surface with a gradient copied to the back buffer.
class TestScene : public Scene {
public:
    TestScene() : Scene(nullptr) {}
    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device* device) override
    {
        // Counted before the failure check, so a refused create raises the counter too. The test
        // of a failed rebuild relies on that when it expects 2.
        ++creates;
        if (failCreate) {
            return false;
        }
        SetSize(device);
        picture = device->createImageSurface(64, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Opaque pixels, with red rising by 4 per column and blue by 8 per row. The
                // largest values, 63 * 4 = 252 and 31 * 8 = 248, still fit a byte, so no position
                // spills into another channel. At x = 5, y = 3 the pixel is 0xFF140018.
                picture->pixels().row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 4 << 16 | y * 8);
            }
        }
        return true;
    }
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics* graphics) override
    {
        ++draws;
        // Copies the whole picture to (10, 20), so back buffer pixel (15, 23) shows picture pixel
        // (5, 3). Needs the picture of a successful create() that no release() has followed.
        graphics->getDevice()->copyRects(*picture, {0, 0, 64, 32}, *graphics->getBackBuffer(), {10, 20});
    }
    void release() override
    {
        ++releases;
        picture.reset();
    }

    bool failCreate = false;
    int creates = 0;
    int draws = 0;
    int releases = 0;
    std::unique_ptr<platform::gfx::Surface> picture;
};

// Notes the drawing context it gets, then leaves centred placement on and a
// sprite queued that it never draws.
class CarelessScene : public TestScene {
public:
    bool create(platform::Window* window, platform::gfx::Device* device) override
    {
        sprite = std::make_unique<kolt::dxt::material::Texture>();
        sprite->create(device, 4, 4, 0xFFFFFFFFu);
        return TestScene::create(window, device);
    }
    void draw(kolt::dxt::DirectGraphics* graphics) override
    {
        TestScene::draw(graphics);
        // Read before the calls below change them, so the two fields hold what this draw found. A
        // later draw overwrites them, which leaves the values of the latest one.
        centredAtStart = graphics->getCenterMode();
        queuedAtStart = graphics->getSpriteQueue().size();
        graphics->setCenterMode(true);
        graphics->drawTextureAt(sprite.get(), 0, 0);
    }
    void release() override
    {
        sprite.reset();
        TestScene::release();
    }

    bool centredAtStart = false;
    size_t queuedAtStart = 0;
    std::unique_ptr<kolt::dxt::material::Texture> sprite;
};

class TestFrame : public DXFrame {
public:
    explicit TestFrame(bool fullScreen) : DXFrame(fullScreen)
    {
        // The outer window is larger than the 800x600 back buffer. Placement is worked out from
        // the outer size, so the tests expect x = -806 while the window is hidden and use 806 and
        // 632 when it is centred.
        setSize(806, 632);
        setBackBufferSize(800, 600);
        setIcon(u"ICON");
        setSmallIcon(u"SMALL_ICON");
        // Opaque black, 0xFF000000 as a pixel, is what the pixel checks expect wherever the scene
        // has not drawn.
        getRenderer()->setClearColor(kolt::KColor(0, 0, 0, 255));
    }
    // The answer decides whether a close request goes through. closings counts the questions,
    // refused ones included.
    bool windowClosing() override
    {
        ++closings;
        return allowClose;
    }
    void handleMessage(platform::Message message) override { handled.push_back(message); }

    int closings = 0;
    bool allowClose = true;
    std::vector<platform::Message> handled;
};

struct Box {
    std::u16string caption;
    std::u16string text;
};

class FrameTest : public morva::test::HeadlessTest {
protected:
    // Builds a fresh list of the boxes recorded so far, in the recorder's order, and clears
    // nothing, so a size check covers the whole test up to that point.
    std::vector<Box> boxes()
    {
        std::vector<Box> out;
        for (const auto& r : headless().boxRecorder().records()) {
            out.push_back({r.request.caption, r.request.text});
        }
        return out;
    }
    // Shorthands for the headless backends. Failures are armed through them before the call they
    // should hit, and the outcome is read back through them afterwards.
    platform::headless::HeadlessGraphics& gfx() { return headless().graphicsBackend(); }
    platform::headless::HeadlessWindow& win() { return headless().windowBackend(); }
    platform::WindowSystem& windows() { return headless().windows(); }

    // Created, shown and rendered once, as the game main leaves it.
    void start(TestFrame& frame)
    {
        // The scene needs the device that create() makes, and render() draws what scene.create()
        // built, so the order matters. Afterwards creates, draws and frameCount() all stand at 1,
        // and the tests count on from there. The render is also the one call here that hands the
        // scene to the renderer, which the mode changes depend on.
        frame.create();
        scene.create(frame.getWindow(), frame.getRenderer()->getDevice());
        frame.setVisible(true);
        frame.getRenderer()->render(&scene);
    }

    // A fixture member, so it outlives the frame, which is a local of the test body and is
    // destroyed first.
    TestScene scene;
};

// ---- device creation -------------------------------------------------------

struct ChainCase {
    // How many CreateDevice calls in a row are made to fail before one may succeed.
    int failedAttempts;
    DeviceType type;
    VertexProcessing processing;
};

class DeviceChain : public FrameTest, public ::testing::WithParamInterface<ChainCase> {};

// Each failed attempt moves one step down: hardware vertex processing, then software, then the
// reference device. The log holds the failed attempts as well, hence failedAttempts + 1 lines: two
// failures give three. No box may appear as long as one attempt works.
TEST_P(DeviceChain, OneOrTwoFailedAttemptsFallBackSilently)
{
    gfx().failNext(GfxCall::CreateDevice, GetParam().failedAttempts);
    TestFrame frame(false);
    frame.create();
    platform::gfx::Device* device = frame.getRenderer()->getDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->type(), GetParam().type);
    EXPECT_EQ(device->vertexProcessing(), GetParam().processing);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(headless().log().matching("device createDevice").size(), static_cast<size_t>(GetParam().failedAttempts + 1));
}

INSTANTIATE_TEST_SUITE_P(Attempts, DeviceChain,
                         ::testing::Values(ChainCase{0, DeviceType::Hal, VertexProcessing::Hardware},
                                           ChainCase{1, DeviceType::Hal, VertexProcessing::Software},
                                           ChainCase{2, DeviceType::Reference, VertexProcessing::Software}),
                         morva::test::RowName());

struct InitFailure {
    GfxCall call;
    // One failure is enough for the calls without a fallback. CreateDevice needs 3, so that every
    // step of the chain tested above fails.
    int times;
    const char16_t* text;
};

class InitializeFailure : public FrameTest, public ::testing::WithParamInterface<InitFailure> {};

// The renderer first names the failing call in its own box, then the frame adds a second box and
// raises. Only the first text depends on the row; the second box and the exception's message are
// the same for all of them.
TEST_P(InitializeFailure, ShowsBothBoxesThenRaises)
{
    expectBox(u"DXFrame.setVisible()");
    expectBox(u"Renderer.initialize()");
    gfx().failNext(GetParam().call, GetParam().times);
    TestFrame frame(false);
    try {
        frame.create();
        // FAIL() returns from the test at once, so the checks on the boxes run only after a throw.
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), KString(u"DXFrame::create()内のRenderer::initialize()で初期化失敗しています。"));
    }
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, u"Renderer.initialize()");
    EXPECT_EQ(shown[0].text, GetParam().text);
    EXPECT_EQ(shown[1].caption, u"DXFrame.setVisible()");
    EXPECT_EQ(shown[1].text, u"Rendererの初期化に失敗しました。");
}

INSTANTIATE_TEST_SUITE_P(Calls, InitializeFailure,
                         ::testing::Values(InitFailure{GfxCall::CreateGraphics, 1, u"Direct3Dオブジェクトを生成できませんでした…"},
                                           InitFailure{GfxCall::DisplayMode, 1, u"ディスプレイモードを生成できませんでした…"},
                                           InitFailure{GfxCall::CreateDevice, 3, u"Direct3Dデバイスを生成できませんでした…"}),
                         morva::test::RowName());

TEST_F(FrameTest, WindowedStartKeepsTheWindowHiddenOffScreenWithTheCursorShown)
{
    TestFrame frame(false);
    frame.create();
    EXPECT_TRUE(win().exists());
    EXPECT_EQ(win().setup().title, std::u16string(u"Morva－三つの雫－ ver1.01"));
    EXPECT_EQ(win().setup().clientWidth, 800);
    EXPECT_EQ(win().setup().clientHeight, 600);
    EXPECT_FALSE(win().popup());
    EXPECT_FALSE(win().shown());
    // Until it is shown, the window is parked a full outer width to the left of the desktop, which
    // is -806 for a width of 806.
    EXPECT_EQ(win().x(), -806);
    EXPECT_EQ(windows().cursorCount(), 1);
    EXPECT_TRUE(win().cursorVisible());
    EXPECT_EQ(win().iconSize(), 32);
    EXPECT_EQ(win().smallIconSize(), 16);
    const auto& params = frame.getRenderer()->getDevice()->params();
    EXPECT_TRUE(params.windowed);
    EXPECT_EQ(params.deviceWindow, frame.getWindow());
    EXPECT_EQ(frame.getRenderer()->getDevice()->viewport().width, 800);
}

TEST_F(FrameTest, FullScreenStartIsAPopupWithAnXrgbDeviceAndTheCursorHidden)
{
    TestFrame frame(true);
    frame.create();
    EXPECT_TRUE(win().popup());
    EXPECT_TRUE(win().fullScreen());
    const auto& params = frame.getRenderer()->getDevice()->params();
    EXPECT_FALSE(params.windowed);
    EXPECT_EQ(params.backBufferFormat, platform::gfx::PixelFormat::Xrgb8888);
    // A windowed start leaves this count at 1 with the cursor visible; a full screen start takes
    // it below zero, and the cursor is hidden.
    EXPECT_EQ(windows().cursorCount(), -3);
    EXPECT_FALSE(win().cursorVisible());
}

TEST_F(FrameTest, ShowingCentresTheOuterWindowOnTheDesktop)
{
    TestFrame frame(false);
    start(frame);
    EXPECT_TRUE(win().shown());
    // This gives x = 557 and, on the next line, y = 224. The outer size counts here; the 800x600
    // client area would give 560 and 240.
    EXPECT_EQ(win().x(), (1920 - 806) / 2);
    EXPECT_EQ(win().y(), (1080 - 632) / 2);
    EXPECT_TRUE(frame.isVisible());
}

// ---- window class and window (the creation failures stop the start) --------

TEST_F(FrameTest, AWindowClassThatCannotBeRegisteredShowsTheBoxAndRaises)
{
    expectBox(u"BaseFrame.createWindow()");
    win().failRegisterClass();
    TestFrame frame(false);
    EXPECT_THROW(frame.create(), kolt::excp::Exception);
    auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"BaseFrame.createWindow()");
    EXPECT_EQ(shown[0].text, u"RegisterClass()に失敗しました。");
    // The window comes before the device, so a raise at this stage leaves no device line in the
    // log.
    EXPECT_TRUE(headless().log().matching("device").empty());
}

TEST_F(FrameTest, AWindowThatCannotBeCreatedShowsTheBoxAndRaisesTheSameText)
{
    expectBox(u"BaseFrame.createWindow()");
    win().failCreateWindow();
    TestFrame frame(false);
    try {
        frame.create();
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), KString(u"CreateWindowに失敗しました。"));
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"CreateWindowに失敗しました。");
}

TEST_F(FrameTest, AZeroSizeRefusesToShowTheWindow)
{
    expectBox(u"エラー");
    TestFrame frame(false);
    frame.create();
    // Changed after a good create(), so that the check under test is the one in setVisible(). One
    // zero side is enough to refuse, and the box quotes both sides. Unlike the creation failures
    // this raises nothing: the call returns and the window stays hidden.
    frame.setSize(0, 632);
    frame.setVisible(true);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"エラー");
    EXPECT_EQ(boxes()[0].text, KString(u"ウィンドウのサイズが適切でありません。(").append(u"0, 632)"));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(win().shown());
}

// ---- rendering -------------------------------------------------------------

TEST_F(FrameTest, AFrameIsClearedDrawnAndPresented)
{
    TestFrame frame(false);
    start(frame);
    EXPECT_EQ(scene.draws, 1);
    ASSERT_EQ(gfx().frameCount(), 1);
    const auto& shown = gfx().lastFrame();
    // Three probes: (0, 0) lies outside the picture and shows the clear colour, (15, 23) lies
    // inside it, and (74, 20) is the first column past its right edge, since the picture covers x
    // from 10 to 73.
    EXPECT_EQ(shown.at(0, 0), 0xFF000000u);
    EXPECT_EQ(shown.at(10 + 5, 20 + 3), 0xFF000000u | (5 * 4 << 16) | (3 * 8));
    EXPECT_EQ(shown.at(10 + 64, 20), 0xFF000000u);
    // Equal hashes tie the two backends together: what the window shows is the frame that the
    // device presented.
    EXPECT_EQ(win().lastShown().hash(), shown.hash());
}

TEST_F(FrameTest, AFailedClearSkipsTheDrawAndThePresent)
{
    TestFrame frame(false);
    start(frame);
    // start() has already drawn and presented once, so counts that stay at 1 below mean this
    // render did neither. The failure is also silent, with no box.
    gfx().failNext(GfxCall::Clear);
    frame.getRenderer()->render(&scene);
    EXPECT_EQ(scene.draws, 1);
    EXPECT_EQ(gfx().frameCount(), 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FrameTest, AFailedBeginSkipsTheDrawButStillPresents)
{
    TestFrame frame(false);
    start(frame);
    gfx().failNext(GfxCall::BeginScene);
    frame.getRenderer()->render(&scene);
    EXPECT_EQ(scene.draws, 1);
    EXPECT_EQ(gfx().frameCount(), 2);
    // The clear succeeded before the begin failed, so the presented frame is black even at (15,
    // 23), where the first frame had the gradient.
    EXPECT_EQ(gfx().lastFrame().at(15, 23), 0xFF000000u);
}

TEST_F(FrameTest, AFailedPresentResetsTheDeviceWindowedWithoutRebuildingTheScene)
{
    TestFrame frame(false);
    start(frame);
    // Drops the lines logged during the start, so that the reset found below belongs to the failed
    // present.
    headless().log().clear();
    gfx().failNext(GfxCall::Present);
    frame.getRenderer()->render(&scene);
    auto resets = headless().log().matching("device reset");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0], "device reset 800x600 windowed xrgb8888");
    // This reset keeps the scene's surface as it is, whereas a change of screen mode releases the
    // scene and creates it again.
    EXPECT_EQ(scene.releases, 0);
    EXPECT_EQ(scene.creates, 1);
}

// Each draw starts from the context's defaults, whatever the draw before it
// (of the same scene, or of the scene before a switch) left behind.
TEST_F(FrameTest, ADrawStartsInTopLeftPlacementWithNothingQueued)
{
    TestFrame frame(false);
    frame.create();
    CarelessScene first;
    CarelessScene next;
    for (CarelessScene* scene : {&first, &next}) {
        scene->create(frame.getWindow(), frame.getRenderer()->getDevice());
    }
    frame.getRenderer()->render(&first);
    // Rendered twice so that the second draw meets whatever the first one left behind. The fields
    // checked for this scene are those of the second draw.
    frame.getRenderer()->render(&first);
    // The last draw queued this sprite by raw pointer and release() destroys it, so the entry must
    // be gone from the queue by the time the next scene draws.
    first.release();
    frame.getRenderer()->render(&next);
    for (const CarelessScene* scene : {&first, &next}) {
        EXPECT_FALSE(scene->centredAtStart);
        EXPECT_EQ(scene->queuedAtStart, 0u);
    }
}

TEST_F(FrameTest, NothingIsRenderedWithoutAScene)
{
    TestFrame frame(false);
    frame.create();
    frame.getRenderer()->render(nullptr);
    // create() presents nothing by itself, so 0 shows that a null scene is accepted and leads to
    // no present, not even of a cleared buffer.
    EXPECT_EQ(gfx().frameCount(), 0);
}

// ---- screen mode -----------------------------------------------------------

TEST_F(FrameTest, SwitchingToFullScreenRebuildsTheSceneOverAPopup)
{
    TestFrame frame(false);
    start(frame);
    // The scene rendered in start() is what lets this change go through; a frame that has rendered
    // none stays windowed.
    frame.setFullScreen(true);
    frame.applyScreenMode();
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(win().fullScreen());
    EXPECT_TRUE(win().popup());
    EXPECT_EQ(win().x(), 0);
    EXPECT_EQ(win().y(), 0);
    // One release, then one create on top of the one in start(). The pair shows that the scene is
    // torn down and built anew rather than carried over to the new mode.
    EXPECT_EQ(scene.releases, 1);
    EXPECT_EQ(scene.creates, 2);
    EXPECT_EQ(windows().cursorCount(), 0);
    EXPECT_TRUE(boxes().empty());
}

// The scene's create fails as the mode changes (a picture gone from the
// disk): the frame would draw a half-made scene, so the change fails as a
// switch to it would, and the renderer keeps its drawing context.
TEST_F(FrameTest, ASceneThatCannotBeRebuiltFailsTheModeChangeAsAtItsFirstCreate)
{
    TestFrame frame(false);
    start(frame);
    // Set after start(), so the first create succeeds and just the rebuild during the mode change
    // fails.
    scene.failCreate = true;
    frame.setFullScreen(true);
    try {
        frame.applyScreenMode();
        // ADD_FAILURE() carries on where FAIL() would return, so the checks after the try block
        // run either way.
        ADD_FAILURE() << "the change went on";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Renderer::reset()###Scene作成中に問題が起こりました。"));
    }
    EXPECT_EQ(scene.creates, 2);
    EXPECT_NE(frame.getRenderer()->getGraphics(), nullptr);
}

struct ResetCase {
    DeviceError error;
    // The text expected at the end of the first box. DeviceError::Other has no constant's name to
    // show and gets the wording for an unknown error.
    const char16_t* name;
    bool throughWindow;  // the failure comes from the presentation change
};

class ResetFailure : public FrameTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetFailure, LeavesTheGameWindowedCentredWithTheCursorShownAfterTwoBoxes)
{
    expectBox(u"Renderer::reset");
    expectBox(u"モード調整");
    TestFrame frame(false);
    start(frame);
    if (GetParam().throughWindow) {
        win().failPresentation(GetParam().error);
    } else {
        // The count of 1 fails the first reset alone, so that the return to windowed mode can
        // succeed afterwards.
        gfx().failNext(GfxCall::Reset, 1, GetParam().error);
    }
    frame.setFullScreen(true);
    frame.applyScreenMode();

    auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, u"Renderer::reset");
    EXPECT_EQ(shown[0].text, KString(u"デバイスのリセットに失敗しました。：").append(GetParam().name));
    EXPECT_EQ(shown[1].caption, u"モード調整");
    EXPECT_EQ(shown[1].text, u"Windowモードで再開します。");
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_FALSE(win().fullScreen());
    EXPECT_FALSE(win().popup());
    EXPECT_TRUE(win().shown());
    EXPECT_EQ(win().x(), (1920 - 806) / 2);
    EXPECT_EQ(win().y(), (1080 - 632) / 2);
    // One higher than the 1 of a windowed start, since the count is not brought back to its
    // starting value here. Visibility is checked separately on the next line.
    EXPECT_EQ(windows().cursorCount(), 2);
    EXPECT_TRUE(win().cursorVisible());
    EXPECT_TRUE(frame.getRenderer()->getDevice()->params().windowed);
    // One create comes from start(), which leaves a single rebuild for the whole failed change.
    EXPECT_EQ(scene.creates, 2);
}

INSTANTIATE_TEST_SUITE_P(Errors, ResetFailure,
                         ::testing::Values(ResetCase{DeviceError::OutOfVideoMemory, u"D3DERR_OUTOFVIDEOMEMORY", false},
                                           ResetCase{DeviceError::InvalidCall, u"D3DERR_INVALIDCALL", false},
                                           ResetCase{DeviceError::OutOfMemory, u"E_OUTOFMEMORY", false},
                                           ResetCase{DeviceError::Other, u"未知のエラー／(^o^)＼", false},
                                           ResetCase{DeviceError::Other, u"未知のエラー／(^o^)＼", true}),
                         morva::test::RowName());

// Nothing has been rendered, so the renderer has no scene to rebuild. The request for full screen
// is then dropped without a box or an exception: isFullScreen() reads false again after
// applyScreenMode().
TEST_F(FrameTest, WithoutACurrentSceneTheModeStaysWindowedWithoutAReset)
{
    TestFrame frame(false);
    frame.create();
    frame.setFullScreen(true);
    frame.applyScreenMode();
    EXPECT_FALSE(frame.isFullScreen());
    EXPECT_TRUE(headless().log().matching("device reset 800x600 full screen").empty());
}

// ---- messages --------------------------------------------------------------

TEST_F(FrameTest, ACloseRequestReachesWindowClosingOnceAndEndsInQuit)
{
    TestFrame frame(false);
    start(frame);
    win().pushClose();
    // The pump that handles the close asks windowClosing(), destroys the window and still returns
    // true. The next call is the one that returns false and so ends a loop built on it, without
    // asking a second time.
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_EQ(frame.closings, 1);
    EXPECT_FALSE(frame.getWindow()->alive());
    EXPECT_FALSE(frame.pumpMessage());
    EXPECT_EQ(frame.closings, 1);
}

TEST_F(FrameTest, ARefusedCloseLeavesTheWindowOpenAndTheLoopRunning)
{
    TestFrame frame(false);
    start(frame);
    frame.allowClose = false;
    win().pushClose();
    // A refused close also returns true, so the return value alone does not tell the two apart;
    // alive() does.
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_TRUE(frame.getWindow()->alive());
    EXPECT_TRUE(frame.pumpMessage());  // nothing waiting: the visible flag
    EXPECT_EQ(frame.closings, 1);
}

TEST_F(FrameTest, MessagesBeforeShowingAreNotHandedToTheHandler)
{
    TestFrame frame(false);
    frame.create();
    // Refusing keeps the window open, so the same frame can be shown later and sent a second
    // close. While hidden, the frame still asks windowClosing() but passes nothing to
    // handleMessage(), which is why closings is 1 while handled is empty.
    frame.allowClose = false;
    win().pushClose();
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_TRUE(frame.handled.empty());
    EXPECT_EQ(frame.closings, 1);
    frame.setVisible(true);
    win().pushClose();
    frame.pumpMessage();
    EXPECT_EQ(frame.handled.size(), 1u);
}

TEST_F(FrameTest, ATerminationClosesWithoutAsking)
{
    TestFrame frame(false);
    start(frame);
    // Ends like a granted close, with true and then false from the pump, but windowClosing() is
    // not consulted, so allowClose has no say.
    win().push({platform::WindowEvent::Type::Terminate});
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_EQ(frame.closings, 0);
    EXPECT_FALSE(frame.pumpMessage());
}

TEST_F(FrameTest, DisposeAsksOnceAndASecondDisposeDoesNothing)
{
    TestFrame frame(false);
    start(frame);
    frame.dispose();
    EXPECT_EQ(frame.closings, 1);
    EXPECT_TRUE(frame.isDisposed());
    EXPECT_FALSE(win().exists());
    frame.dispose();
    EXPECT_EQ(frame.closings, 1);
    // A single line after two dispose() calls shows that the teardown itself, and not just the
    // question, happens once.
    EXPECT_EQ(headless().log().matching("window unregisterClass").size(), 1u);
}

// ---- frame timer -----------------------------------------------------------

TEST_F(FrameTest, TheFrameTimerPlansFramesFromTheStartOfTheSecond)
{
    kolt::awt::FrameTimer timer;
    // The period depth is already 1 after construction, before the first frame begins.
    EXPECT_EQ(platform::current().clock().periodDepth(), 1);
    std::vector<uint32_t> starts;
    for (int i = 0; i < 65; ++i) {
        timer.beginFrame();
        starts.push_back(platform::nowMs());
        timer.endFrame();
    }
    // Frames are planned at sixtieths of a second and cut to whole milliseconds: 1000 / 60 gives
    // 16 and 2000 / 60 gives 33. The first two starts both fall at 0, so start number i, counted
    // from 0, lies at (i - 1) * 1000 / 60, which makes number 60 begin at 983 and number 61 at
    // 1000. Past the second, 1016 appears twice, and 1033 is again 33 ms after 1000.
    EXPECT_EQ(std::vector<uint32_t>(starts.begin(), starts.begin() + 4), (std::vector<uint32_t>{0, 0, 16, 33}));
    EXPECT_EQ(std::vector<uint32_t>(starts.begin() + 60, starts.end()),
              (std::vector<uint32_t>{983, 1000, 1016, 1016, 1033}));
}

TEST_F(FrameTest, TheSecondRestartsAtAnElapsedThousandNotNineHundredNinetyNine)
{
    kolt::awt::FrameTimer timer;
    timer.beginFrame();
    // Makes the first frame last 999 ms, far past its planned end. The second frame therefore
    // begins one millisecond short of the limit and is still counted in the same second, giving 2.
    scheduler().advance(999);
    timer.endFrame();
    timer.beginFrame();
    timer.endFrame();
    EXPECT_EQ(timer.getFrameCount(), 2);
    scheduler().advance(1);
    timer.beginFrame();
    // 999 + 1, which also shows that the late second frame ended without waiting. At exactly 1000
    // the count starts over, so this frame is number 1 of the new second.
    EXPECT_EQ(timer.getElapsed(), 1000u);
    timer.endFrame();
    EXPECT_EQ(timer.getFrameCount(), 1);
}

// ---- fonts and text metrics -------------------------------------------------

TEST(FontRecordTest, AssignmentCopiesTheDescriptionButKeepsTheEscapement)
{
    kolt::awt::FontRecord a(15, u"default");
    a.setStyle(kolt::awt::FontRecord::STYLE_BOLD);
    a.setEscapement(900);
    kolt::awt::FontRecord b;
    b.setEscapement(450);
    // Makes a font first, so that the null getFont() at the end proves that assignment drops the
    // font built from the old description.
    b.createFont();
    b = a;
    EXPECT_EQ(b.getHeight(), 15);
    EXPECT_EQ(b.getStyle(), kolt::awt::FontRecord::STYLE_BOLD);
    EXPECT_EQ(b.getFace(), KString(u"default"));
    EXPECT_EQ(b.getEscapement(), 450);
    EXPECT_EQ(b.getFont(), nullptr);
}

TEST(FontRecordTest, DefaultsAndTheMadeFont)
{
    kolt::awt::FontRecord record;
    EXPECT_EQ(record.getHeight(), 23);
    EXPECT_EQ(record.getFace(), KString(u"ＭＳ ゴシック"));
    EXPECT_EQ(kolt::awt::FontRecord::forComponent().getHeight(), 20);
    record.setStyle(kolt::awt::FontRecord::STYLE_LIGHT | kolt::awt::FontRecord::STYLE_BOLD |
                    kolt::awt::FontRecord::STYLE_ITALIC);
    record.setEscapement(30);
    const kolt::awt::FontHandle* font = record.createFont();
    // With both weight styles set, light wins over bold: 300 is the light weight. Italic is
    // independent of the weight and is kept.
    EXPECT_EQ(font->weight, 300);
    EXPECT_TRUE(font->italic);
    EXPECT_FALSE(font->underline);
    EXPECT_EQ(font->orientation, 30);
    EXPECT_EQ(font->request.escapement, 30);
    EXPECT_EQ(font->request.height, 23);
    // Changing the description drops the made font, so the reads through the font pointer all come
    // before this line.
    record.setHeight(25);
    EXPECT_EQ(record.getFont(), nullptr);
}

// A full-width character is as wide as the font is high, and a half-width one takes half the
// height rounded up: 15 gives 8, 23 gives 12. The katakana in the mixed row is a half-width form,
// so that string measures 23 + 3 * 12 = 59 at height 23. An empty string measures 0.
struct WidthCase {
    int height;
    const char16_t* text;
    int width;
};

class TextWidth : public morva::test::HeadlessTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TextWidth, FollowsTheMetricRule)
{
    kolt::awt::TextMetrics metrics(kolt::awt::FontRecord(GetParam().height, u"default"));
    EXPECT_EQ(metrics.getStringWidth(GetParam().text), GetParam().width);
    EXPECT_EQ(metrics.getCharHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Rule, TextWidth,
                         ::testing::Values(WidthCase{15, u"a", 8}, WidthCase{21, u"a", 11}, WidthCase{23, u"a", 12},
                                           WidthCase{25, u"a", 13}, WidthCase{15, u"あ", 15},
                                           WidthCase{23, u"AあｱB", 23 + 3 * 12}, WidthCase{20, u"", 0}),
                         morva::test::RowName());

// ---- scenes ------------------------------------------------------------------

TEST_F(FrameTest, SetNextSceneTakesRequestCodesAndLabels)
{
    TestScene s;
    struct {
        int code;
        int state;
        int label;
    } rows[] = {
        {kolt::dxt::SCENE_REQUEST_NEXT, kolt::dxt::SCENE_NEXT, 0},
        {kolt::dxt::SCENE_REQUEST_BACK, kolt::dxt::SCENE_BACK, 0},
        {kolt::dxt::SCENE_REQUEST_QUIT, kolt::dxt::SCENE_QUIT, 0},
        {0, kolt::dxt::SCENE_CALL, 0},
        {9, kolt::dxt::SCENE_CALL, 9},
    };
    for (const auto& row : rows) {
        // The scene is shared by all rows, so the label is cleared to keep one row's result out of
        // the next row's check.
        s.setNextLabel(0);
        EXPECT_EQ(s.setNextScene(row.code), row.code);
        EXPECT_EQ(s.getState(), row.state) << row.code;
        EXPECT_EQ(s.getNextLabel(), row.label) << row.code;
    }
}

TEST_F(FrameTest, SetSizeTakesTheBackBufferOrShowsWhyNot)
{
    expectBox(u"エラー");
    TestFrame frame(false);
    frame.create();
    TestScene s;
    s.SetSize(frame.getRenderer()->getDevice());
    EXPECT_EQ(s.getWidth(), 800);
    EXPECT_EQ(s.getHeight(), 600);
    gfx().failNext(GfxCall::BackBuffer);
    // A new scene, because s already holds 800x600. The width of 0 then shows that a failed
    // SetSize() reports through a box, raises nothing and sets no size.
    TestScene t;
    t.SetSize(frame.getRenderer()->getDevice());
    EXPECT_EQ(t.getWidth(), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"バックバッファの取得失敗(Scene::SetSize)");
}

}  // namespace
