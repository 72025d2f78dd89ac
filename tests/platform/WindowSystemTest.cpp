/*
 * Checks how the message pump, the window and the boxes drawn over it work together, on a headless
 * backend whose keys, closes and signals the tests push by hand. Events reach the game through
 * takeMessage() or, while a main-thread box stands, go through that box's own loop; a poll hook
 * adds events at a chosen poll and looks at what is shown. A worker's box waits for the main
 * thread's frames, and the worker runs while the main thread sleeps or joins. Further fixtures
 * cover the box font and the input's view of open boxes.
 */
#include "platform/core/Thread.h"
#include "platform/gfx/Device.h"
#include "platform/window/BoxOverlay.h"
#include "platform/window/FontBoxGlyphs.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/HeadlessTest.h"

#include <atomic>
#include <vector>

using platform::BoxKey;
using platform::BoxKind;
using platform::BoxRequest;
using platform::Message;
using platform::ThreadKind;
using platform::WindowEvent;

namespace {

// In the tests this box has two buttons, yes and then no, and being withdrawn by a signal or the
// window's end counts as no.
BoxRequest question(const char16_t* caption)
{
    BoxRequest r;
    r.kind = BoxKind::Question;
    r.caption = caption;
    r.text = u"line one\nline two";
    r.hasOwner = true;
    return r;
}

// The tests expect OK from this box whether a key, a close request, a signal or the window's end
// puts it away.
BoxRequest error(const char16_t* caption)
{
    BoxRequest r;
    r.kind = BoxKind::Error;
    r.caption = caption;
    r.text = u"text";
    return r;
}

class WindowSystemTest : public morva::test::HeadlessTest {
protected:
    platform::WindowSystem& windows() { return headless().windows(); }
    platform::headless::HeadlessWindow& backend() { return headless().windowBackend(); }

    // Registers the class, opens an 800 by 600 window and makes a device on it, which frame()
    // needs. A failed ASSERT leaves this helper alone; the test that called it goes on.
    void openWindow()
    {
        ASSERT_TRUE(windows().registerClass(u"game", u"ICON", u"SMALL_ICON"));
        platform::WindowSetup setup;
        setup.title = u"game";
        setup.clientWidth = 800;
        setup.clientHeight = 600;
        window = windows().createWindow(u"game", setup);
        ASSERT_NE(window, nullptr);
        window->show();
        graphics = headless().graphics().createGraphics();
        platform::gfx::PresentParams params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.windowed = true;
        device = graphics->createDevice(platform::gfx::DeviceType::Hal, platform::gfx::VertexProcessing::Hardware,
                                        window.get(), params);
        ASSERT_NE(device, nullptr);
    }

    // One frame of a game: a clear in its own colour, presented, then the
    // pump, then the pacing sleep.
    Message frame(uint32_t colour)
    {
        device->clear(colour);
        device->beginScene();
        device->endScene();
        device->present();
        Message m = windows().takeMessage();
        // Blocking here gives the workers their turn: they queue boxes and pick up answers in this
        // sleep, after the frame was presented and pumped.
        platform::sleepMs(16);
        return m;
    }

    // Members go in reverse order, so the device is destroyed before the graphics that made it and
    // the window it draws to.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::gfx::Graphics> graphics;
    std::unique_ptr<platform::gfx::Device> device;
};

// The first take polls the backend once and drains all three events, yet returns a single message.
// The key yields none because no box is open, and the second close is kept for the next take. The
// listener also runs for takes that find nothing new, hence three pumps.
TEST_F(WindowSystemTest, EveryEventIsDrainedButOneMessageIsHandedOnPerTake)
{
    openWindow();
    int pumps = 0;
    windows().addPumpListener([&] { ++pumps; });
    backend().pushKey(BoxKey::Other);
    backend().pushClose();
    backend().pushClose();
    EXPECT_EQ(windows().takeMessage(), Message::CloseRequest);
    EXPECT_EQ(backend().polls(), 1);
    EXPECT_EQ(windows().takeMessage(), Message::CloseRequest);
    EXPECT_EQ(windows().takeMessage(), Message::None);
    EXPECT_EQ(pumps, 3);
}

TEST_F(WindowSystemTest, DestroyingTheWindowMakesTheNextTakeAQuit)
{
    openWindow();
    window->destroy();
    EXPECT_FALSE(backend().exists());
    // The quit is handed out once; the take after it gives None and not a second Quit.
    EXPECT_EQ(windows().takeMessage(), Message::Quit);
    backend().pushClose();
    EXPECT_EQ(windows().takeMessage(), Message::None);  // no window, no close request
}

// Making a window drops what belonged to the one before it, here the second close and the quit of
// its destruction. A termination concerns the whole program, so it is carried over and must still
// reach the loop.
TEST_F(WindowSystemTest, ANewWindowDoesNotTakeTheLastWindowsMessagesButATerminationStays)
{
    openWindow();
    backend().pushClose();
    backend().pushClose();
    backend().push({WindowEvent::Type::Terminate});
    ASSERT_EQ(windows().takeMessage(), Message::CloseRequest);
    // The loop ends here without taking the rest: a close, the termination
    // and the quit of the destruction wait.
    device.reset();
    window->destroy();
    window.reset();

    platform::WindowSetup setup;
    setup.clientWidth = 800;
    setup.clientHeight = 600;
    window = windows().createWindow(u"game", setup);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows().takeMessage(), Message::Terminate);
    EXPECT_EQ(windows().takeMessage(), Message::None);
}

TEST_F(WindowSystemTest, ASignalIsATerminationMessage)
{
    openWindow();
    backend().push({WindowEvent::Type::Terminate});
    EXPECT_EQ(windows().takeMessage(), Message::Terminate);
}

// showCursor() returns the counter after the change, starting from 0: one hide gives -1, two shows
// lead to 1, and three hides end at -2 with the cursor hidden.
TEST_F(WindowSystemTest, TheCursorIsADisplayCounter)
{
    std::vector<int> counts;
    for (bool show : {false, true, true, false, false, false}) {
        counts.push_back(windows().showCursor(show));
    }
    EXPECT_EQ(counts, (std::vector<int>{-1, 0, 1, 0, -1, -2}));
    EXPECT_FALSE(backend().cursorVisible());
}

TEST_F(WindowSystemTest, AWindowNeedsARegisteredClassAndTheIconsAreBuiltIn)
{
    platform::WindowSetup setup;
    setup.clientWidth = 800;
    setup.clientHeight = 600;
    EXPECT_EQ(windows().createWindow(u"unknown", setup), nullptr);
    // An icon name that is not built in does not fail the registration; it leaves that icon at
    // size 0.
    ASSERT_TRUE(windows().registerClass(u"game", u"ICON", u"NO_SUCH_ICON"));
    EXPECT_EQ(backend().iconSize(), 32);
    EXPECT_EQ(backend().smallIconSize(), 0);
}

// A box from another thread blocks only that thread; the main thread keeps
// presenting frames and shows the box over them, never in the back buffer.
TEST_F(WindowSystemTest, AWorkerBoxQueuesWhileTheGameRendersAndIsAnsweredByKey)
{
    openWindow();
    std::atomic<int> answer{0};
    std::atomic<int> answeredInFrame{-1};
    std::atomic<int> frameNumber{0};
    platform::Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] {
        answer = windows().showBox(question(u"quit"));
        answeredInFrame = frameNumber.load();
    });

    const auto& gfx = headless().graphicsBackend();
    std::vector<bool> boxOverFrame;
    for (int i = 0; i < 8; ++i) {
        frameNumber = i;
        if (i == 4) {
            backend().pushKey(BoxKey::Yes);
        }
        frame(0xFF000000u | static_cast<uint32_t>(i * 16));
        // Compared after the frame's pump and sleep. In frame 0 the worker queued its box in the
        // sleep, too late to be shown. Frames 1 to 3 carry the box. In frame 4 the pump takes the
        // Yes and the bare frame is shown again, so that entry is already false.
        boxOverFrame.push_back(backend().lastShown().hash() != gfx.lastFrame().hash());
        // What the game presented keeps its clear colour at the centre, whatever the window shows
        // over it.
        EXPECT_EQ(gfx.lastFrame().at(400, 300), 0xFF000000u | static_cast<uint32_t>(i * 16)) << i;
    }
    worker.join();
    EXPECT_EQ(answer.load(), platform::kBoxYes);
    EXPECT_EQ(answeredInFrame.load(), 4);  // answered in that frame's pump, resumed in its sleep
    EXPECT_EQ(gfx.frameCount(), 8);
    EXPECT_EQ(boxOverFrame, (std::vector<bool>{false, true, true, true, false, false, false, false}));
    EXPECT_FALSE(windows().boxOpen());
}

TEST_F(WindowSystemTest, OnlyKeysPressedAfterTheBoxAppearedAnswerItAndRepeatsDoNot)
{
    openWindow();
    std::atomic<int> answer{0};
    platform::Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] { answer = windows().showBox(question(u"quit")); });
    frame(0xFF000000u);  // the worker queues its box during this frame's sleep
    // The third member marks a held key's repeat. It reaches the pump while the box is open and
    // must leave the answer at 0.
    backend().push({WindowEvent::Type::KeyDown, BoxKey::Yes, true});
    frame(0xFF000000u);
    EXPECT_EQ(answer.load(), 0);
    // Right moves the choice to no and Enter takes it, both read in one pump in the order they
    // were pushed.
    backend().pushKey(BoxKey::Right);
    backend().pushKey(BoxKey::Enter);
    frame(0xFF000000u);
    worker.join();
    EXPECT_EQ(answer.load(), platform::kBoxNo);
}

// A main-thread box runs its own loop: the last frame with the box on it,
// no game code, and messages wait for the frame loop.
TEST_F(WindowSystemTest, AMainThreadBoxRunsItsOwnLoopAndKeepsMessagesForLater)
{
    openWindow();
    frame(0xFF203040u);
    const uint64_t lastFrame = headless().graphicsBackend().lastFrame().hash();
    int polls = 0;
    std::vector<uint64_t> shownDuringBox;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        ++polls;
        shownDuringBox.push_back(backend().lastShown().hash());
        // The close request does not end the box. It is kept while the loop goes on, and the Enter
        // at poll 4 is what closes it, so the poll count stops at exactly 4.
        if (polls == 2) {
            events.push_back({WindowEvent::Type::CloseRequest});
        }
        if (polls == 4) {
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
        }
    });
    const int framesBefore = headless().graphicsBackend().frameCount();
    EXPECT_EQ(windows().showBox(error(u"main")), platform::kBoxOk);
    EXPECT_EQ(polls, 4);
    // The box was put on the window without a present, so the game's frame count must not move.
    EXPECT_EQ(headless().graphicsBackend().frameCount(), framesBefore);
    EXPECT_NE(shownDuringBox.back(), lastFrame);
    EXPECT_EQ(backend().lastShown().hash(), lastFrame);  // the box is gone again
    backend().setPollHook(nullptr);
    EXPECT_EQ(windows().takeMessage(), Message::CloseRequest);
}

// A box raised in the middle of drawing shows over the last finished frame,
// never over the half-drawn back buffer.
TEST_F(WindowSystemTest, ABoxRaisedWhileDrawingShowsOverTheLastFinishedFrame)
{
    openWindow();
    frame(0xFF0000FFu);
    // The unfinished frame is red and the finished one blue, so a corner pixel tells which of them
    // the box stands on.
    device->clear(0xFFFF0000u);
    device->beginScene();
    std::vector<uint32_t> corners;
    int polls = 0;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        corners.push_back(backend().lastShown().at(0, 0));
        if (++polls == 2) {
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
        }
    });
    EXPECT_EQ(windows().showBox(error(u"inside draw")), platform::kBoxOk);
    device->endScene();
    EXPECT_EQ(corners, (std::vector<uint32_t>{0xFF0000FFu, 0xFF0000FFu}));
    EXPECT_EQ(headless().graphicsBackend().frameCount(), 1);
}

// The pixels of `shown` around the box of `request` that are not `frame`'s.
int differencesAroundTheBox(const platform::gfx::PixelBuffer& shown, const platform::gfx::PixelBuffer& frame,
                            const BoxRequest& request)
{
    // Lays the box out again to learn where it stands. This holds as long as the window system
    // uses the same glyphs and picture size. The right and bottom edges count as outside.
    const platform::gfx::Rect box =
        platform::BoxOverlay::layout(request, platform::PlainBoxGlyphs(), {frame.width(), frame.height()}).frame;
    int differences = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            differences += !inBox && shown.at(x, y) != frame.at(x, y) ? 1 : 0;
        }
    }
    return differences;
}

// A box raised late in a frame (a failed write, an error while drawing) has
// only the window to take the last frame from: the back buffer is half the
// next one by then.
TEST_F(WindowSystemTest, ALateBoxStandsOnTheWholeLastFrameAsTheWindowShowedIt)
{
    openWindow();
    platform::gfx::PixelBuffer& back = device->backBufferPixels();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Neighbouring pixels differ, so a shifted or partly redrawn picture would be noticed.
            // The remainder stays below 0xFFFFFF and so cannot reach the alpha byte.
            back.row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 13) * 0x010305u % 0xFFFFFFu;
        }
    }
    device->present();
    // A copy, because back refers to the device's own buffer, which the clear below overwrites.
    const platform::gfx::PixelBuffer presented = back;
    windows().takeMessage();
    device->clear(0xFFFF0000u);
    device->beginScene();
    platform::gfx::PixelBuffer shown;
    int polls = 0;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        if (++polls == 2) {
            shown = backend().lastShown();
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
        }
    });
    const BoxRequest late = error(u"write failed");
    EXPECT_EQ(windows().showBox(late), platform::kBoxOk);
    backend().setPollHook(nullptr);
    ASSERT_EQ(shown.width(), 800);
    EXPECT_NE(shown.hash(), presented.hash()) << "the box was drawn";
    // The device has been cleared to red by now, so any of that red outside the box would be
    // counted here.
    EXPECT_EQ(differencesAroundTheBox(shown, presented, late), 0);
    EXPECT_EQ(backend().lastShown().hash(), presented.hash()) << "and is gone again";
}

// A box keeps the frames that came while it stood; once it has gone the
// window is again where the newest frame lives, and a later box stands on
// that one.
TEST_F(WindowSystemTest, ALaterBoxStandsOnTheNewestFrameNotOnOneAnEarlierBoxKept)
{
    openWindow();
    std::atomic<int> answer{0};
    platform::Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] { answer = windows().showBox(question(u"quit")); });
    frame(0xFF000010u);
    frame(0xFF000020u);  // shown under the worker's box
    backend().pushKey(BoxKey::No);
    // This frame's pump reads the No, and the worker returns from its box in the sleep.
    frame(0xFF000030u);
    worker.join();
    ASSERT_EQ(answer.load(), platform::kBoxNo);
    // Each frame has its own colour, so the corner names the one the later box stands on: 0x40 is
    // the newest, 0x20 or 0x30 would be a frame kept for the worker's box, and red the half-drawn
    // one.
    frame(0xFF000040u);
    device->clear(0xFFFF0000u);
    std::vector<uint32_t> corners;
    int polls = 0;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        if (++polls == 2) {  // the box has been shown once
            corners.push_back(backend().lastShown().at(0, 0));
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
        }
    });
    EXPECT_EQ(windows().showBox(error(u"later")), platform::kBoxOk);
    EXPECT_EQ(corners, (std::vector<uint32_t>{0xFF000040u}));
}

// A window whose pixels were remade (a change of size) holds no frame: the
// box then stands on black, never on the back buffer's half-drawn frame.
TEST_F(WindowSystemTest, ABoxOverAWindowThatLostItsPixelsStandsOnBlack)
{
    openWindow();
    frame(0xFF0000FFu);
    // From here the window has no frame to read back, though the device did present one.
    backend().losePicture();
    device->clear(0xFFFF0000u);
    std::vector<uint32_t> corners;
    int polls = 0;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        if (++polls == 2) {
            corners.push_back(backend().lastShown().at(0, 0));
            corners.push_back(backend().lastShown().at(799, 599));
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
        }
    });
    EXPECT_EQ(windows().showBox(error(u"remade")), platform::kBoxOk);
    EXPECT_EQ(corners, (std::vector<uint32_t>{0xFF000000u, 0xFF000000u}));
}

TEST_F(WindowSystemTest, QueuedBoxesAreShownInArrivalOrderInsideAMainThreadBox)
{
    openWindow();
    std::atomic<int> workerAnswer{0};
    platform::Thread worker(ThreadKind::StreamWorker);
    worker.start([&] { workerAnswer = windows().showBox(error(u"worker")); });
    frame(0xFF000000u);
    int polls = 0;
    // The worker's box was queued in the frame's sleep, so it stands ahead of main's question. The
    // Enter at poll 2 answers it with OK, and from poll 3 on Yes is sent until the question takes
    // it. Both are answered inside main's one showBox() call.
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        if (++polls >= 2) {
            events.push_back({WindowEvent::Type::KeyDown, polls == 2 ? BoxKey::Enter : BoxKey::Yes});
        }
    });
    EXPECT_EQ(windows().showBox(question(u"main")), platform::kBoxYes);
    worker.join();
    EXPECT_EQ(workerAnswer.load(), platform::kBoxOk);
}

TEST_F(WindowSystemTest, TheMouseAnswersThroughTheButtons)
{
    openWindow();
    frame(0xFF000000u);
    const BoxRequest request = question(u"main");
    platform::PlainBoxGlyphs glyphs;
    // Repeats the layout for the window's size to find the buttons. The click lands one pixel
    // inside the second one, which is no.
    const auto layout = platform::BoxOverlay::layout(request, glyphs, {800, 600});
    ASSERT_EQ(layout.buttons.size(), 2u);
    const auto& no = layout.buttons[1];
    int polls = 0;
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        if (++polls == 2) {
            events.push_back({WindowEvent::Type::MouseDown, BoxKey::None, false, no.left + 1, no.top + 1});
        }
    });
    EXPECT_EQ(windows().showBox(request), platform::kBoxNo);
}

TEST_F(WindowSystemTest, TheWindowsDisposalWithdrawsEveryOpenBox)
{
    openWindow();
    std::atomic<int> quitAnswer{0};
    std::atomic<int> streamAnswer{0};
    platform::Thread quit(ThreadKind::QuitQuestion);
    platform::Thread stream(ThreadKind::StreamWorker);
    quit.start([&] { quitAnswer = windows().showBox(question(u"quit")); });
    stream.start([&] { streamAnswer = windows().showBox(error(u"stream")); });
    frame(0xFF000000u);
    EXPECT_TRUE(windows().boxOpen());
    // Gives both waiting calls the answer of a box put away, no for the question and OK for the
    // error. Otherwise the joins below would wait for workers that no further frame answers.
    window->destroy();
    quit.join();
    stream.join();
    EXPECT_EQ(quitAnswer.load(), platform::kBoxNo);
    EXPECT_EQ(streamAnswer.load(), platform::kBoxOk);
    EXPECT_FALSE(windows().boxOpen());
}

TEST_F(WindowSystemTest, ASignalWithdrawsTheOpenBoxes)
{
    openWindow();
    std::atomic<int> answer{0};
    platform::Thread quit(ThreadKind::QuitQuestion);
    quit.start([&] { answer = windows().showBox(question(u"quit")); });
    frame(0xFF000000u);
    const uint64_t closed = windows().boxesClosed();
    backend().push({WindowEvent::Type::Terminate});
    // This frame's pump reads the signal and withdraws the box, and still hands the termination on
    // to the loop.
    EXPECT_EQ(frame(0xFF000000u), Message::Terminate);
    quit.join();
    EXPECT_EQ(answer.load(), platform::kBoxNo);
    // A withdrawn box counts as closed just like one answered by a key.
    EXPECT_EQ(windows().boxesClosed(), closed + 1);
}

// A box the player could not see over the game window (hidden while it is
// made, or kept off the desktop) opens beside it in a window of its own,
// which takes the box's keys, and the game window stays as it was.
TEST_F(WindowSystemTest, WhileTheWindowIsHiddenOrOffTheDesktopABoxOpensAWindowOfItsOwn)
{
    openWindow();
    window->hide();
    // These wait in the backend until the box's own window polls them, and then answer it: Right
    // and Enter make no.
    backend().pushKey(BoxKey::Right);
    backend().pushKey(BoxKey::Enter);
    EXPECT_EQ(windows().showBox(question(u"hidden")), platform::kBoxNo);
    window->show();
    // Counted from here, the 800 by 600 client size ends at -6 across and -32 down, so nothing of
    // it is on the desktop.
    window->move(-806, -632);
    backend().pushKey(BoxKey::Yes);
    EXPECT_EQ(windows().showBox(question(u"off the desktop")), platform::kBoxYes);
    ASSERT_EQ(backend().boxWindows().size(), 2u);
    EXPECT_EQ(backend().boxWindows()[0].title, u"hidden");
    EXPECT_EQ(backend().boxWindows()[1].title, u"off the desktop");
    EXPECT_TRUE(backend().nativeBoxes().empty());
    EXPECT_FALSE(backend().boxWindowOpen());
    EXPECT_TRUE(backend().exists());
    EXPECT_EQ(backend().setup().title, u"game");
    // The box windows have come and gone, yet window() must still give the game's own.
    EXPECT_EQ(windows().window(), window.get());
    EXPECT_FALSE(windows().boxOpen());
}

// Before the game's window and after it has gone, a box gets a small window
// of its own, centred on the desktop, that shows the layer's box and takes
// its keys; the native box is only for when no window opens, and other
// threads are answered at once.
TEST_F(WindowSystemTest, WithoutAWindowMainThreadBoxesOpenAWindowOfTheirOwn)
{
    // No window exists at this point, so the keys stay queued until the box's window reads them.
    backend().pushKey(BoxKey::Left);
    backend().pushKey(BoxKey::Enter);
    EXPECT_EQ(windows().showBox(question(u"before")), platform::kBoxYes);
    EXPECT_TRUE(backend().nativeBoxes().empty());
    EXPECT_FALSE(backend().boxWindowOpen()) << "the box's window is gone with the box";
    EXPECT_FALSE(backend().exists()) << "no game window was made for it";
    ASSERT_EQ(backend().boxWindows().size(), 1u);
    const platform::WindowSetup& setup = backend().boxWindows()[0];
    EXPECT_EQ(setup.title, u"before");
    // The box is laid out as for an 800 by 600 picture although no game window exists, and its own
    // window takes its size from the resulting frame.
    const platform::BoxLayout layout = platform::BoxOverlay::layout(question(u"before"), platform::PlainBoxGlyphs(), {800, 600});
    // The padding lies on both sides of the box, hence twice kPadding.
    EXPECT_EQ(setup.clientWidth, layout.frame.width() + 2 * platform::BoxOverlay::kPadding);
    EXPECT_EQ(setup.clientHeight, layout.frame.height() + 2 * platform::BoxOverlay::kPadding);
    // The headless desktop is 1920 by 1080, and the window sits in its middle.
    EXPECT_EQ(setup.x, (1920 - setup.clientWidth) / 2);
    EXPECT_EQ(setup.y, (1080 - setup.clientHeight) / 2);
    platform::gfx::PixelBuffer expected(setup.clientWidth, setup.clientHeight, platform::gfx::PixelFormat::Xrgb8888);
    platform::BoxOverlay::draw(expected, question(u"before"), platform::PlainBoxGlyphs(), 0, 0);
    EXPECT_EQ(backend().boxWindowShown().hash(), expected.hash()) << "the box as over the game, yes chosen";

    // Closing the box's window answers the error with OK.
    backend().pushClose();
    EXPECT_EQ(windows().showBox(error(u"closed")), platform::kBoxOk);

    std::atomic<int> answer{0};
    platform::Thread worker(ThreadKind::StreamWorker);
    worker.start([&] { answer = windows().showBox(question(u"worker")); });
    // No frame runs before this join, so the worker comes back just because showBox() answers by
    // itself.
    worker.join();
    EXPECT_EQ(answer.load(), platform::kBoxNo);
    EXPECT_EQ(backend().boxWindows().size(), 2u) << "a worker's box opens no window";
    EXPECT_TRUE(backend().nativeBoxes().empty());
    EXPECT_FALSE(windows().boxOpen());
}

// The box window is a box as any other: the game reads no key while it shows,
// and the key that answered it stays hidden until released.
TEST_F(WindowSystemTest, ABoxWindowCountsAsAnOpenBox)
{
    bool openMeanwhile = false;
    // Looks at boxOpen() from inside the box's loop, the one place where main can see its own box
    // standing, and then closes it with Enter.
    backend().setPollHook([&](std::vector<WindowEvent>& events) {
        openMeanwhile = windows().boxOpen();
        events.push_back({WindowEvent::Type::KeyDown, BoxKey::Enter});
    });
    const uint64_t closed = windows().boxesClosed();
    EXPECT_EQ(windows().showBox(error(u"counted")), platform::kBoxOk);
    backend().setPollHook({});
    EXPECT_TRUE(openMeanwhile);
    EXPECT_FALSE(windows().boxOpen());
    EXPECT_EQ(windows().boxesClosed(), closed + 1);
}

TEST_F(WindowSystemTest, ABoxWindowThatCannotOpenFallsBackToTheNativeBox)
{
    // Makes the box's window fail to open, so the request goes on to the native box, which gives
    // the answer and keeps the caption.
    backend().failBoxWindow();
    EXPECT_EQ(windows().showBox(question(u"no display")), platform::kBoxNo);
    ASSERT_EQ(backend().nativeBoxes().size(), 1u);
    EXPECT_EQ(backend().nativeBoxes()[0].caption, u"no display");
    EXPECT_FALSE(windows().boxOpen());
}

// One signal has two effects: it closes the box with no, and it is kept so that the frame loop
// still receives it.
TEST_F(WindowSystemTest, ASignalWhileABoxWindowShowsClosesItAndReachesTheFrameLoop)
{
    backend().push({WindowEvent::Type::Terminate});
    EXPECT_EQ(windows().showBox(question(u"at exit")), platform::kBoxNo);
    EXPECT_FALSE(backend().boxWindowOpen());
    EXPECT_EQ(windows().takeMessage(), Message::Terminate);
}

// After a quit signal no box waits for anyone: the box it closed is the
// last one shown, whether the next comes with no window (the fatal error of
// a start cut short) or over the game's window, from any thread.
TEST_F(WindowSystemTest, AfterASignalEveryBoxClosesAtOnce)
{
    backend().push({WindowEvent::Type::Terminate});
    EXPECT_EQ(windows().showBox(error(u"SettingData::load()")), platform::kBoxOk);
    ASSERT_EQ(backend().boxWindows().size(), 1u);
    EXPECT_TRUE(windows().terminated());
    // Were a box to wait, someone would close it at last.
    backend().setPollHook([this](std::vector<WindowEvent>& events) {
        // Adds nothing while no box is open, so the hook does not disturb the pumps of the frames
        // further down.
        if (windows().boxOpen()) {
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Escape});
        }
    });

    EXPECT_EQ(windows().showBox(error(u"致命的なエラーが発生しました。")), platform::kBoxOk);
    EXPECT_EQ(windows().showBox(question(u"終了確認")), platform::kBoxNo);
    EXPECT_EQ(backend().boxWindows().size(), 1u) << "no window opened for a later box";
    EXPECT_TRUE(backend().nativeBoxes().empty());

    openWindow();
    // The signal was read by the first box, before this window was made, and still comes out of
    // the window's first pump.
    EXPECT_EQ(frame(0xFF000000u), Message::Terminate);
    EXPECT_EQ(windows().showBox(question(u"over the game")), platform::kBoxNo);
    std::atomic<int> answer{0};
    platform::Thread worker(ThreadKind::StreamWorker);
    worker.start([&] { answer = windows().showBox(question(u"worker")); });
    // The frames go on meanwhile, as a worker's box would need.
    for (int i = 0; i < 100 && answer.load() == 0; ++i) {
        // An answer of 0 stands for none yet. The loop ends as soon as the worker has one and
        // gives up after 100 frames.
        frame(0xFF000000u);
    }
    worker.join();
    EXPECT_EQ(answer.load(), platform::kBoxNo);
    // Neither the question over the game nor the worker's added a window to the one the first box
    // opened.
    EXPECT_EQ(backend().boxWindows().size(), 1u);
    EXPECT_FALSE(windows().boxOpen());
}

TEST_F(WindowSystemTest, ASignalOverTheGameWindowClosesItsBoxAndEveryLaterOne)
{
    openWindow();
    frame(0xFF000000u);
    backend().push({WindowEvent::Type::Terminate});
    // The signal is already queued when the box opens; the box's loop reads it, closes with no and
    // leaves the termination for the take below.
    EXPECT_EQ(windows().showBox(question(u"over the game")), platform::kBoxNo);
    EXPECT_EQ(windows().takeMessage(), Message::Terminate);
    device.reset();
    window.reset();
    // Resetting the window object is enough to bring the quit; no destroy() call is needed. The
    // termination was taken before it and does not come again.
    EXPECT_EQ(windows().takeMessage(), Message::Quit);
    backend().setPollHook([this](std::vector<WindowEvent>& events) {
        if (windows().boxOpen()) {
            events.push_back({WindowEvent::Type::KeyDown, BoxKey::Escape});
        }
    });
    EXPECT_EQ(windows().showBox(error(u"SettingData::save()")), platform::kBoxOk);
    // The box that met the signal stood over the game, so here not even one box window was opened.
    EXPECT_TRUE(backend().boxWindows().empty()) << "the box after the window waits for no one";
    EXPECT_TRUE(backend().nativeBoxes().empty());
}

TEST_F(WindowSystemTest, AfterTheGameWindowHasGoneABoxOpensItsOwnWindow)
{
    openWindow();
    device.reset();
    window.reset();
    EXPECT_EQ(windows().takeMessage(), Message::Quit);
    // Pushed after the take above, because a pump drains a key even when no box is there to use
    // it.
    backend().pushKey(BoxKey::Enter);
    EXPECT_EQ(windows().showBox(error(u"致命的なエラーが発生しました。")), platform::kBoxOk);
    ASSERT_EQ(backend().boxWindows().size(), 1u);
    EXPECT_EQ(backend().boxWindows()[0].title, u"致命的なエラーが発生しました。");
    EXPECT_TRUE(backend().nativeBoxes().empty());
    EXPECT_FALSE(backend().boxWindowOpen());
}

TEST(BoxOverlayTest, LongTextWrapsAtTheBoxWidthAndScrollsBeyondTheScreen)
{
    platform::PlainBoxGlyphs glyphs;
    BoxRequest r = error(u"caption");
    // The 200 wide characters have no break of their own and must be split to fit kMaxWidth, while
    // the line break in the text keeps the last word on a line by itself.
    r.text = std::u16string(200, u'あ') + u"\n" + u"end";
    auto layout = platform::BoxOverlay::layout(r, glyphs, {800, 600});
    EXPECT_LE(layout.frame.width(), platform::BoxOverlay::kMaxWidth);
    EXPECT_GT(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines.back(), u"end");
    r.text.clear();
    for (int i = 0; i < 100; ++i) {
        // A hundred lines do not fit into 600 pixels, so the box stops at the screen's height and
        // visibleLines falls short of the lines it holds.
        r.text += u"line\n";
    }
    layout = platform::BoxOverlay::layout(r, glyphs, {800, 600});
    EXPECT_LE(layout.frame.height(), 600);
    EXPECT_LT(layout.visibleLines, static_cast<int>(layout.lines.size()));
}

}  // namespace

namespace {

class FontGlyphs : public morva::test::HeadlessTest {};

// At size 16 the Latin letter advances 8 pixels, half of the kana's 16, so box text is not set on
// one fixed width.
TEST_F(FontGlyphs, BoxTextTakesTheFontsAdvancesAndLevels)
{
    auto glyphs = platform::FontBoxGlyphs::open(headless().fonts(), 16);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->lineHeight(), 16);
    EXPECT_EQ(glyphs->advance(u'a'), 8);
    EXPECT_EQ(glyphs->advance(u'あ'), 16);
    platform::gfx::PixelBuffer image(32, 32, platform::gfx::PixelFormat::Xrgb8888);
    glyphs->draw(image, 0, 0, u'あ', 0xFFFFFFFFu);
    int lit = 0;
    for (uint32_t p : image.pixels()) {
        // The buffer starts as opaque black, so a pixel of another value was lit by the glyph.
        lit += p != 0xFF000000u ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(image.at(20, 20), 0xFF000000u);  // nothing beyond the cell
}

}  // namespace

namespace {

class PumpAndInput : public WindowSystemTest {};

// The counter moves by one for each takeMessage(), even when no event is waiting, so two takes add
// two.
TEST_F(PumpAndInput, EachPumpTakesOneInputSnapshot)
{
    openWindow();
    auto& input = headless().input();
    const int before = input.frame();
    windows().takeMessage();
    windows().takeMessage();
    EXPECT_EQ(input.frame(), before + 2);
}

TEST_F(PumpAndInput, TheInputReadsNothingWhileAnyBoxIsOpen)
{
    openWindow();
    auto& input = headless().input();
    std::atomic<int> answer{0};
    platform::Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] { answer = windows().showBox(question(u"quit")); });
    // The worker queues its box in this frame's sleep. The input has to report it open from then
    // on, before a frame has shown it.
    frame(0xFF000000u);
    EXPECT_TRUE(input.boxOpen());
    backend().pushKey(BoxKey::No);
    // The pump in this frame reads the No and closes the box, after which the input no longer
    // reports one.
    frame(0xFF000000u);
    worker.join();
    EXPECT_EQ(answer.load(), platform::kBoxNo);
    EXPECT_FALSE(input.boxOpen());
}

}  // namespace
