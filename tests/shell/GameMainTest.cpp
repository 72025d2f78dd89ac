/*
 * Runs the whole game loop, through gameMain or gameEntry, on a headless platform with a virtual
 * clock, and checks frame timing, quitting, the settings file, error boxes and scene switches. A
 * test plans scenes driven by small step functions, scripts window events and box answers, and
 * only then starts the game, because the call returns only when the game has ended. The scenes
 * write what they see into records owned by the test, which are checked afterwards together with
 * the boxes shown and the bytes of setting.dat.
 */
#include "classlib/dialog/MessageCloseDialog.h"
#include "classlib/dxt/Scene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/sound/SoundManager.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Clock.h"
#include "platform/core/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/core/Thread.h"
#include "shell/GameMain.h"
#include "shell/scene/ReenterableScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using kolt::dxt::Scene;
using kolt::dxt::SceneControl;
using morva::SceneList;
using morva::SceneServices;
using platform::ThreadKind;
using platform::WindowEvent;

namespace {

// The quit question's answers are scripted under this caption, so it has to match the one the game
// gives that box.
const std::u16string kQuitCaption = u"終了確認";

// What a scene saw, kept by the test: the scenes themselves are deleted at
// shut-down.
struct SceneRecord {
    std::vector<uint64_t> updateTimes;   // virtual ms of each update
    std::vector<bool> updatedInFrame;    // one entry per draw
    // Grows with each create, so it also tells a step which visit to the scene it is in.
    int creates = 0;
    int reenters = 0;
    // Set by an update and cleared by the next draw; a draw that finds it false belongs to a frame
    // without an update.
    bool pending = false;
};

// A scene run by a step function, given the updates since its create.
class ScriptedScene : public Scene {
public:
    using Step = std::function<void(ScriptedScene&, int)>;

    // The record and the clock are held by reference and must outlive the game run, since the
    // scene uses them until it is deleted.
    ScriptedScene(SceneControl* control, SceneRecord& record, platform::headless::VirtualScheduler& clock, Step step)
        : Scene(control), record_(record), clock_(clock), step_(std::move(step))
    {
    }
    // Restarts the count the step is given, so a step written for update 3 counts from 0 again
    // after the next init.
    void init() override { updates_ = 0; }
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device*) override
    {
        ++record_.creates;
        return true;
    }
    void update(kolt::dxt::event::InputInterface*) override
    {
        // The time is noted before the step runs, so a step that moves the clock on does not
        // change the time recorded for its own update.
        record_.updateTimes.push_back(clock_.elapsedMs());
        record_.pending = true;
        // The step gets the count before it grows: 0 for the first update, 1 for the second.
        step_(*this, updates_++);
    }
    void draw(kolt::dxt::DirectGraphics*) override
    {
        record_.updatedInFrame.push_back(record_.pending);
        record_.pending = false;
    }
    void release() override {}

    SceneRecord& record() { return record_; }

private:
    SceneRecord& record_;
    platform::headless::VirtualScheduler& clock_;
    Step step_;
    int updates_ = 0;
};

// The second base is the whole difference from a plain scripted scene: through it the game can
// tell the scene that it has been entered again, and the record counts how often that happens.
class ReenterableTestScene : public ScriptedScene, public morva::ReenterableScene {
public:
    using ScriptedScene::ScriptedScene;
    void reenter() override { ++record().reenters; }
};

// The request is made inside the update with this number, counted from 0, so that update still
// counts: quitAt(2) gives three updates, quitAt(70) gives 71.
ScriptedScene::Step quitAt(int update)
{
    return [update](ScriptedScene& scene, int n) {
        if (n == update) {
            scene.setNextScene(kolt::dxt::SCENE_REQUEST_QUIT);
        }
    };
}

// Never asks for another scene or an end, so a test that uses it must end the game from outside,
// with a window event or an answer to the quit question.
ScriptedScene::Step stay()
{
    return [](ScriptedScene&, int) {};
}

// The setting.dat the defaults give.
std::string defaultSettings()
{
    // The tests compare the file byte for byte, so the entries stand in the sorted order of their
    // names, and a change to a default value or a new setting has to be made here too.
    return morva::datagen::encodePropertyFile(
        {{u"COMBO", u"0"}, {u"KEYattack", u"16"}, {u"KEYhelp", u"512"}, {u"KEYjump", u"32"},
         {u"KEYliberate", u"256"}, {u"KEYpause", u"1024"}, {u"KEYskill", u"64"}, {u"KEYsoak", u"128"},
         {u"LEVEL", u"12"}, {u"SCREEN", u"1"}, {u"VOLUMEbgm", u"50"}, {u"VOLUMEse", u"50"}, {u"VOLUMEvoice", u"50"}},
        false);
}

// Base of the loop tests. The scheduler, the box recorder and the window back end it uses belong
// to the headless platform, and hooks or answers have to be set before the game starts.
class GameLoop : public morva::test::ScratchFolder {
protected:
    // One scene per record, registered under the labels in order.
    struct Plan {
        // The scene's label, which other scenes name to switch to it. The first plan of a list is
        // the scene the game starts in, whatever its label.
        int label;
        // Not owned; the test's record has to live until the game call returns.
        SceneRecord* record;
        ScriptedScene::Step step;
        bool reenterable = false;
    };

    morva::SceneBuilder builder(std::vector<Plan> plans)
    {
        // The plans are captured by value, so the builder stays valid after the caller's list is
        // gone. The record pointers inside are copied as they are and still point at the test's
        // own records.
        return [this, plans](const SceneServices& services) {
            SceneList scenes;
            for (const Plan& plan : plans) {
                std::unique_ptr<Scene> scene;
                if (plan.reenterable) {
                    scene = std::make_unique<ReenterableTestScene>(&services.sceneControl, *plan.record, scheduler(),
                                                                   plan.step);
                } else {
                    scene = std::make_unique<ScriptedScene>(&services.sceneControl, *plan.record, scheduler(), plan.step);
                }
                scenes.push_back({std::move(scene), plan.label});
            }
            return scenes;
        };
    }

    // Hands the window an event at the given drain of the pump (1 = the
    // first frame's).
    void eventAtDrain(int drain, WindowEvent event) { eventsAtDrains({{drain, event}}); }
    void eventsAtDrains(std::vector<std::pair<int, WindowEvent>> planned)
    {
        // The count grows before it is compared, so drain 1 is the first poll after the hook is
        // set, and drain 4 falls in the frame with index 3. Events planned for the same drain are
        // handed over in the order of the list.
        headless().windowBackend().setPollHook([this, planned](std::vector<WindowEvent>& events) {
            ++drains_;
            for (const auto& [drain, event] : planned) {
                if (drain == drains_) {
                    events.push_back(event);
                }
            }
        });
    }

    std::vector<platform::headless::BoxRecord> boxes() { return headless().boxRecorder().records(); }

    // The main thread's sleeps from the first frame on.
    std::vector<uint32_t> frameSleeps(uint64_t from)
    {
        std::vector<uint32_t> out;
        // Sleeps of other threads, such as the one that asks the quit question, and those made
        // before the given time during start-up would shift the list, so both are left out.
        for (const auto& s : scheduler().sleeps()) {
            if (s.kind == ThreadKind::Main && s.at >= from) {
                out.push_back(s.ms);
            }
        }
        return out;
    }

    int drains_ = 0;
};

// What the first scene finds when it is created, and what is left when the
// scene control deletes it at shut-down.
struct StartAndEnd {
    // The start values are ones the test does not expect, -1 for a period of 1 or true for a
    // window that should be hidden, so a probe that never ran fails the checks instead of passing
    // them.
    int timerPeriod = -1;
    bool windowMade = false;
    bool windowShown = true;
    platform::WindowSetup setup;
    bool everythingHandedOver = false;
    bool soundStarted = false;
    bool deleted = false;
    std::string settingsWhenDeleted = "(missing)";
    int timerPeriodWhenDeleted = -1;
};

// Looks at the game from inside at two moments: create notes what is ready at the start, the
// destructor what still stands at shut-down. In between it lives for one update, which asks to
// quit.
class ProbeScene : public Scene {
public:
    ProbeScene(SceneControl* control, StartAndEnd& seen, platform::headless::HeadlessPlatform& headless,
               const std::filesystem::path& settings)
        : Scene(control), seen_(seen), headless_(headless), settings_(settings)
    {
    }
    ~ProbeScene() override
    {
        // Reading the file here proves the order: the default bytes can only be found if the
        // settings were saved before the scenes were deleted. A period depth of 1 shows that the
        // timer period is still held at this point.
        seen_.deleted = true;
        seen_.settingsWhenDeleted = readAll(settings_);
        seen_.timerPeriodWhenDeleted = platform::current().clock().periodDepth();
    }
    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window* window, platform::gfx::Device* device) override
    {
        SceneControl* control = getSceneControl();
        seen_.timerPeriod = platform::current().clock().periodDepth();
        seen_.windowMade = headless().windowBackend().exists();
        seen_.windowShown = headless().windowBackend().shown();
        seen_.setup = headless().windowBackend().setup();
        // The window and device passed in must be the very ones the control hands out, not merely
        // non-null, and the control's main window, sound and input must exist as well.
        seen_.everythingHandedOver = window != nullptr && window == control->getWindow() && device != nullptr &&
                                     device == control->getDevice() && control->getMainWindow() != nullptr &&
                                     control->getSoundManager() != nullptr && control->getInput() != nullptr;
        // The null check is repeated because the flag above only records a missing sound manager
        // and does not stop the function.
        seen_.soundStarted =
            control->getSoundManager() != nullptr && control->getSoundManager()->getAudio().directSound() != nullptr;
        return true;
    }
    void update(kolt::dxt::event::InputInterface*) override { setNextScene(kolt::dxt::SCENE_REQUEST_QUIT); }
    void draw(kolt::dxt::DirectGraphics*) override {}
    void release() override {}

private:
    platform::headless::HeadlessPlatform& headless() { return headless_; }
    static std::string readAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Tells a file that does not exist from one that is empty, which would come back as an
        // empty string.
        if (!in) {
            return "(missing)";
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    StartAndEnd& seen_;
    platform::headless::HeadlessPlatform& headless_;
    std::filesystem::path settings_;
};

// The first scene is created once the window, its device, the sound and
// the input are up, before the window is shown; at shut-down the settings
// are written before the scenes are deleted, and the timer period outlives
// them.
TEST_F(GameLoop, TheFirstSceneStartsOnAReadyHiddenWindowAndTheSettingsAreWrittenBeforeTheScenesGo)
{
    StartAndEnd seen;
    const std::filesystem::path settingsFile = root() / "setting.dat";
    morva::gameMain([&](const SceneServices& services) {
        SceneList scenes;
        scenes.push_back({std::make_unique<ProbeScene>(&services.sceneControl, seen, headless(), settingsFile), 0});
        return scenes;
    });

    EXPECT_EQ(seen.timerPeriod, 1);
    EXPECT_TRUE(seen.windowMade);
    EXPECT_FALSE(seen.windowShown);
    // The outer size is the 800 by 600 client area plus 6 pixels of width and 32 of height for the
    // window's frame.
    EXPECT_EQ(seen.setup.outerWidth, 806);
    EXPECT_EQ(seen.setup.outerHeight, 632);
    EXPECT_EQ(seen.setup.clientWidth, 800);
    EXPECT_EQ(seen.setup.clientHeight, 600);
    EXPECT_FALSE(seen.setup.fullScreen) << "the default settings are windowed";
    EXPECT_TRUE(seen.everythingHandedOver);
    EXPECT_TRUE(seen.soundStarted);

    ASSERT_TRUE(seen.deleted);
    EXPECT_EQ(seen.settingsWhenDeleted, defaultSettings());
    EXPECT_EQ(seen.timerPeriodWhenDeleted, 1);
    EXPECT_FALSE(headless().windowBackend().exists());
    // Back to 0 after the game, while the probe still saw 1: the period is given up only after the
    // scenes are gone.
    EXPECT_EQ(platform::current().clock().periodDepth(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GameLoop, FramesStartOnTheScheduleOfTheSecondAndTheSecondRestarts)
{
    SceneRecord record;
    morva::gameMain(builder({{0, &record, quitAt(70)}}));
    ASSERT_EQ(record.updateTimes.size(), 71u);
    std::vector<uint64_t> starts;
    for (uint64_t t : record.updateTimes) {
        starts.push_back(t - record.updateTimes[0]);
    }
    // After the first frame, frame n starts at (n - 1) * 1000 / 60 ms, rounded down: frame 2 at
    // 16, frame 3 at 33, frame 5 at 66.
    EXPECT_EQ(std::vector<uint64_t>(starts.begin(), starts.begin() + 6), (std::vector<uint64_t>{0, 0, 16, 33, 50, 66}));
    // Frame 60 starts at 59 * 1000 / 60 = 983 and frame 61 at 1000. Then the schedule begins anew,
    // and as at the very start two frames share one time, here 1016.
    EXPECT_EQ(std::vector<uint64_t>(starts.begin() + 60, starts.begin() + 65),
              (std::vector<uint64_t>{983, 1000, 1016, 1016, 1033}));
    const std::vector<uint32_t> sleeps = frameSleeps(record.updateTimes[0]);
    // Each sleep leads from one start to the next: 0 + 0 = 0, 0 + 16 = 16, 16 + 17 = 33, 33 + 17 =
    // 50. The changes between 16 and 17 make up for the rounding, so no drift builds up.
    EXPECT_EQ(std::vector<uint32_t>(sleeps.begin(), sleeps.begin() + 6), (std::vector<uint32_t>{0, 16, 17, 17, 16, 17}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GameLoop, AFrameThatStartsBehindItsScheduleDoesNotSleepOrCatchUpFurther)
{
    SceneRecord record;
    morva::gameMain(builder({{0, &record, [this](ScriptedScene& scene, int n) {
                                  if (n == 5) {
                                      scheduler().advance(40);  // a slow frame
                                  }
                                  if (n == 10) {
                                      scene.setNextScene(kolt::dxt::SCENE_REQUEST_QUIT);
                                  }
                              }}}));
    std::vector<uint64_t> starts;
    for (uint64_t t : record.updateTimes) {
        starts.push_back(t - record.updateTimes[0]);
    }
    // Frame 5 still sleeps what its start planned; 6 and 7 start late and
    // do not sleep; 8 is back on the schedule.
    EXPECT_EQ(std::vector<uint64_t>(starts.begin() + 5, starts.begin() + 10),
              (std::vector<uint64_t>{66, 123, 123, 123, 133}));
    const std::vector<uint32_t> sleeps = frameSleeps(record.updateTimes[0]);
    // The 17 of frame 5 is followed directly by the 10 that leads from 123 to 133: late frames
    // make no sleep call at all, not even one of 0 ms.
    EXPECT_EQ(std::vector<uint32_t>(sleeps.begin(), sleeps.begin() + 7), (std::vector<uint32_t>{0, 16, 17, 17, 16, 17, 10}));
}

TEST_F(GameLoop, WhileTheQuitQuestionShowsTheSceneIsDrawnButNotUpdatedAndYesEndsAfterTheRender)
{
    headless().boxRecorder().script(ThreadKind::QuitQuestion, kQuitCaption, platform::kBoxYes, 100);
    // Drain 4 belongs to the frame with index 3, so exactly three frames are updated before the
    // question stops the updates.
    eventAtDrain(4, {WindowEvent::Type::CloseRequest});
    SceneRecord record;
    morva::gameMain(builder({{0, &record, stay()}}));

    const std::vector<bool>& frames = record.updatedInFrame;
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(std::vector<bool>(frames.begin(), frames.begin() + 3), (std::vector<bool>{true, true, true}));
    size_t asking = 0;
    // The last frame is left out of the loop because it is the one that sees the answer and is
    // updated again. Every frame between the third and the last must be drawn without an update.
    for (size_t f = 3; f + 1 < frames.size(); ++f) {
        asking += frames[f] ? 0 : 1;
        EXPECT_FALSE(frames[f]) << "frame " << f;
    }
    EXPECT_GE(asking, 6u) << "a 100 ms question spans six frames or more";
    EXPECT_TRUE(frames.back()) << "the frame that sees the yes is updated and rendered, then the game ends";

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].thread, ThreadKind::QuitQuestion);
    EXPECT_TRUE(boxes()[0].scripted);
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
}

TEST_F(GameLoop, AnsweringNoResumesTheUpdatesInTheNextFrame)
{
    headless().boxRecorder().script(ThreadKind::QuitQuestion, kQuitCaption, platform::kBoxNo, 50);
    eventAtDrain(2, {WindowEvent::Type::CloseRequest});
    SceneRecord record;
    morva::gameMain(builder({{0, &record, quitAt(10)}}));

    const std::vector<bool>& frames = record.updatedInFrame;
    ASSERT_GE(frames.size(), 4u);
    EXPECT_TRUE(frames[0]);
    EXPECT_FALSE(frames[1]);
    // Skips the frames drawn under the question. It opens in frame 1 and lasts 50 ms, about three
    // frames of 16 to 17 ms, so updates come back in frame 4 at the earliest.
    size_t f = 1;
    while (f < frames.size() && !frames[f]) {
        ++f;
    }
    EXPECT_GE(f, 4u);
    for (; f < frames.size(); ++f) {
        EXPECT_TRUE(frames[f]) << "frame " << f;
    }
    // The scene quits at its own update 10, and frames without an update do not count, so there
    // are 11 updates however long the question stood.
    EXPECT_EQ(record.updateTimes.size(), 11u);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(GameLoop, ASecondCloseWhileTheQuestionShowsQuitsAtOnceAndTheQuestionsThreadIsJoined)
{
    // Nobody answers for a minute; the game must not wait for it.
    headless().boxRecorder().script(ThreadKind::QuitQuestion, kQuitCaption, platform::kBoxNo, 60000);
    // The first close opens the question in frame 1. The second comes in frame 3, which is still
    // drawn, and that makes four frames.
    eventsAtDrains({{2, {WindowEvent::Type::CloseRequest}}, {4, {WindowEvent::Type::CloseRequest}}});
    SceneRecord record;
    EXPECT_EQ(morva::gameEntry(builder({{0, &record, stay()}})), 0);
    EXPECT_EQ(record.updatedInFrame.size(), 4u) << "the second close destroys the window; the next take ends the loop";
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
    EXPECT_FALSE(kolt::dialog::MessageCloseDialog::exists()) << "released, after its thread was joined";
    ASSERT_EQ(boxes().size(), 1u);
}

TEST_F(GameLoop, ASignalWhileTheQuestionShowsEndsTheGameAndWritesTheSettings)
{
    headless().boxRecorder().script(ThreadKind::QuitQuestion, kQuitCaption, platform::kBoxNo, 60000);
    // Same course as with a second close, but the second event is a signal: the open question must
    // not hold it up, and the settings are still saved.
    eventsAtDrains({{2, {WindowEvent::Type::CloseRequest}}, {4, {WindowEvent::Type::Terminate}}});
    SceneRecord record;
    EXPECT_EQ(morva::gameEntry(builder({{0, &record, stay()}})), 0);
    EXPECT_EQ(record.updatedInFrame.size(), 4u);
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
    EXPECT_FALSE(kolt::dialog::MessageCloseDialog::exists());
    ASSERT_EQ(boxes().size(), 1u);
}

TEST_F(GameLoop, ASceneThatQuitsClosesWithoutTheQuestionAndWritesTheDefaultSettings)
{
    SceneRecord record;
    morva::gameMain(builder({{0, &record, quitAt(2)}}));
    EXPECT_EQ(record.updateTimes.size(), 3u);
    // There was no setting.dat at the start, so a missing file counts as a first start and not as
    // an error worth a box.
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
    // Only the finished file may be left, with no temporary file from the writing beside it.
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"});
}

// Settings that cannot be read or written (a folder of that name, a full
// disk at exit) are reported; the game still starts and shuts down.
TEST_F(GameLoop, SettingsThatCannotBeWrittenAtExitShowTheirBoxAndShutDownGoesOn)
{
    expectBox(u"SettingData::load()");
    expectBox(u"SettingData::save()");
    struct Case {
        const char* name;
        bool folder;
        platform::files::WriteFaults faults;
        std::vector<std::u16string> captions;
    };
    expectBox(u"SettingData::load()");
    expectBox(u"SettingData::save()");
    // A folder in the file's place breaks both the load and the save, hence two boxes in that
    // order. On the full disk the file is merely missing at the start, which is no error, so only
    // the save reports.
    for (const Case& c : {Case{"folder", true, {}, {u"SettingData::load()", u"SettingData::save()"}},
                          Case{"full_disk", false, {false, 1, false, ENOSPC}, {u"SettingData::save()"}}}) {
        SCOPED_TRACE(c.name);
        // Takes away the folder the case before left, which would otherwise make the next load
        // fail as well.
        std::filesystem::remove_all("setting.dat");
        if (c.folder) {
            std::filesystem::create_directories("setting.dat");
        }
        failOnUnexpectedBoxes();
        headless().boxRecorder().clear();
        SceneRecord record;
        int result = -1;
        {
            // The faults last only for this block, so they cover the game's run but neither the
            // checks below nor the next case.
            platform::files::ScopedWriteFaults inject(c.faults);
            result = morva::gameEntry(builder({{0, &record, quitAt(2)}}));
        }
        // A failed save is reported to the player but does not turn the exit status into a
        // failure.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(record.updateTimes.size(), 3u);
        std::vector<std::u16string> captions;
        for (const auto& box : boxes()) {
            captions.push_back(box.request.caption);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(std::filesystem::is_directory("setting.dat"), c.folder);
        // After the failed write nothing new may lie in the folder: neither a partly written
        // setting.dat nor a temporary file.
        EXPECT_EQ(namesIn(root()), c.folder ? std::vector<std::string>{"setting.dat"} : std::vector<std::string>{});
    }
}

TEST_F(GameLoop, ATerminationEndsTheGameAsAQuitDoes)
{
    // Unlike a close request, a signal ends the game without the quit question, so no answer is
    // scripted and no box may appear.
    eventAtDrain(3, {WindowEvent::Type::Terminate});
    SceneRecord record;
    morva::gameMain(builder({{0, &record, stay()}}));
    EXPECT_EQ(record.updateTimes.size(), 3u) << "the frame that took the signal runs on; the next take ends the loop";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
}

// A first scene that cannot start: the switch fails and the game ends
// through the fatal box.
class FailingScene : public Scene {
public:
    using Scene::Scene;
    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window*, platform::gfx::Device*) override { return false; }
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics*) override {}
    void release() override {}
};

// A quit signal while a box stands at start-up (here the damaged settings'
// box, in a window of its own as on the player's back end) closes it, and no
// box after it waits for anyone: the game ends at once, through the fatal
// error when its start fails, or before its first frame.
class SignalAtStartUp : public GameLoop, public ::testing::WithParamInterface<bool> {
protected:
    SignalAtStartUp()
    {
        headless().showBoxesInWindows();
        morva::datagen::RecordBuilder damaged;
        damaged.addString(u"[LEVEL] = 14");
        // Cut to its first 10 bytes, the record is incomplete, so loading the settings fails and
        // puts up the box the signal is meant to meet.
        writeBytes("setting.dat", damaged.bytes().substr(0, 10));
        // The signal comes while the first box window shows; were another
        // box to wait, someone would answer it at last.
        headless().windowBackend().setPollHook([this](std::vector<WindowEvent>& events) {
            // Only polls made while a box window is open are counted, so the signal cannot come
            // before the box, however long the start takes.
            if (!headless().windowBackend().boxWindowOpen()) {
                return;
            }
            ++boxPolls_;
            if (boxPolls_ == 3) {
                events.push_back({WindowEvent::Type::Terminate});
            } else if (boxPolls_ > 200) {
                events.push_back({WindowEvent::Type::KeyDown, platform::BoxKey::Escape});
            }
        });
    }

    // Runs on across boxes and is not reset, so a second box that waited would push it past 3 and
    // fail the test.
    int boxPolls_ = 0;
};

TEST_P(SignalAtStartUp, ClosesTheBoxAndNoLaterBoxWaits)
{
    const bool startFails = GetParam();
    SceneRecord record;
    const morva::SceneBuilder scenes =
        startFails ? morva::SceneBuilder([](const SceneServices& services) {
            SceneList list;
            list.push_back({std::make_unique<FailingScene>(&services.sceneControl), 0});
            return list;
        })
                   : builder({{0, &record, stay()}});
    // In the failing start the fatal error still sets the exit status, although its box may no
    // longer be shown.
    EXPECT_EQ(morva::gameEntry(scenes), startFails ? morva::kFatalExitStatus : 0);
    const auto& shown = headless().windowBackend().boxWindows();
    ASSERT_EQ(shown.size(), 1u) << "a box waited after the signal";
    EXPECT_EQ(shown[0].title, u"SettingData::load()");
    EXPECT_EQ(boxPolls_, 3) << "the settings' box closed at the signal";
    EXPECT_TRUE(headless().windowBackend().nativeBoxes().empty());
    // The settings are checked only when the start succeeds, as a game that ends through a fatal
    // error does not write them.
    if (!startFails) {
        EXPECT_LE(record.updateTimes.size(), 1u) << "the game quits at once";
        EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, SignalAtStartUp, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "failing" : "playing"); });

TEST_F(GameLoop, ADamagedSettingsFileStartsWithTheDefaultsAndIsRewrittenAtExit)
{
    expectBox(u"SettingData::load()");
    morva::datagen::RecordBuilder damaged;
    damaged.addString(u"[LEVEL] = 14");
    damaged.addString(u"[SCREEN] = 2");
    // Both values differ from the defaults, 14 against 12 and 2 against 1, so a value taken over
    // from the damaged file would show in the bytes written at exit.
    writeBytes("setting.dat", damaged.bytes().substr(0, 30));
    SceneRecord record;
    morva::gameMain(builder({{0, &record, quitAt(0)}}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.caption, u"SettingData::load()");
    EXPECT_EQ(boxes()[0].request.kind, platform::BoxKind::Warning);
    EXPECT_EQ(readBytes("setting.dat"), defaultSettings());
}

TEST_F(GameLoop, AnUnknownStateWordShowsItsBoxOncePerSceneVisit)
{
    expectBox(u"エラー");
    // Builds a step that sets 77, a state the control does not know, in every update but one,
    // where it sets the regular word for the next scene.
    const auto strayThenNext = [](int nextAt) {
        return [nextAt](ScriptedScene& scene, int n) {
            scene.setState(n == nextAt ? kolt::dxt::SCENE_NEXT : 77);
        };
    };
    SceneRecord first, second;
    ::testing::internal::CaptureStderr();
    morva::gameMain(builder({{0, &first, strayThenNext(3)},
                             {1, &second, [](ScriptedScene& scene, int n) {
                                  scene.setState(n == 4 ? kolt::dxt::SCENE_QUIT : 77);
                              }}}));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The first scene sets the stray word in updates 0 to 2 and moves on in update 3; the second
    // sets it in 0 to 3 and quits in 4.
    EXPECT_EQ(first.updateTimes.size(), 4u);
    EXPECT_EQ(second.updateTimes.size(), 5u);
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& box : boxes()) {
        EXPECT_EQ(box.request.caption, u"エラー");
        EXPECT_EQ(box.request.text, u"通っちゃいけないところを通ってるよ！");
    }
    size_t repeats = 0;
    for (size_t at = err.find("通っちゃいけないところを通ってるよ！"); at != std::string::npos;
         at = err.find("通っちゃいけないところを通ってるよ！", at + 1)) {
        ++repeats;
    }
    // There are 3 + 4 = 7 stray words. The first of each visit goes to a box, and the other 2 + 3
    // go to the error output, so a repeated mistake neither stops every frame nor passes unseen.
    EXPECT_EQ(repeats, 2u + 3u);
}

TEST_F(GameLoop, TheTitleMenuIsToldOfAReturnFromACalledSceneButNotOfTheStart)
{
    SceneRecord logo, menu, config;
    morva::gameMain(builder({
        {morva::LABEL_LOGO, &logo, [](ScriptedScene& s, int) { s.setNextScene(kolt::dxt::SCENE_REQUEST_NEXT); }},
        {morva::LABEL_MENU, &menu,
         [&menu](ScriptedScene& s, int) {
             // create has already counted this visit, so 1 means the first one, which calls the
             // config; the visit after the config's return ends the game.
             s.setNextScene(menu.creates == 1 ? morva::LABEL_CONFIG : kolt::dxt::SCENE_REQUEST_QUIT);
         },
         true},
        {morva::LABEL_CONFIG, &config, [](ScriptedScene& s, int) { s.setNextScene(kolt::dxt::SCENE_REQUEST_BACK); }},
    }));
    EXPECT_EQ(logo.creates, 1);
    EXPECT_EQ(menu.creates, 2);
    EXPECT_EQ(config.creates, 1);
    EXPECT_EQ(menu.reenters, 1);
}

// One way into the title menu: the name used for the test, the label of the scene the game starts
// in, and how many times the menu should be told of a return.
struct MenuArrival {
    const char* from;
    int label;
    int reenters;
};

class MenuArrivals : public GameLoop, public ::testing::WithParamInterface<MenuArrival> {};

// The title menu is told it is entered again when a scene it called gives
// it back, not when the game starts or comes back from the map.
TEST_P(MenuArrivals, TheTitleMenuIsToldOfAReturnOnlyFromTheScenesItCalls)
{
    const MenuArrival& arrival = GetParam();
    SceneRecord from, menu;
    morva::gameMain(builder({
        {arrival.label, &from, [](ScriptedScene& s, int) { s.setNextScene(morva::LABEL_MENU); }},
        {morva::LABEL_MENU, &menu, quitAt(0), true},
    }));
    EXPECT_EQ(menu.creates, 1);
    EXPECT_EQ(menu.reenters, arrival.reenters);
}

// The first field becomes part of the test's name, so it has to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GameLoop, MenuArrivals,
                         ::testing::Values(MenuArrival{"Logo", morva::LABEL_LOGO, 0},
                                           MenuArrival{"StageSelect", morva::LABEL_STAGE_SELECT, 0},
                                           MenuArrival{"Save", morva::LABEL_SAVE, 1},
                                           MenuArrival{"Load", morva::LABEL_LOAD, 1},
                                           MenuArrival{"Config", morva::LABEL_CONFIG, 1}),
                         [](const ::testing::TestParamInfo<MenuArrival>& info) { return info.param.from; });

TEST_F(GameLoop, AFatalErrorIsShownInTheEntrysBoxAndTheSettingsAreNotWritten)
{
    expectBox(u"致命的なエラーが発生しました。");
    class Failing : public ScriptedScene {
    public:
        using ScriptedScene::ScriptedScene;
        // Replaces the scripted create, so the record counts nothing; the false makes the switch
        // to this first scene fail.
        bool create(platform::Window*, platform::gfx::Device*) override { return false; }
    };
    SceneRecord record;
    const int result = morva::gameEntry([&](const SceneServices& services) {
        SceneList scenes;
        scenes.push_back({std::make_unique<Failing>(&services.sceneControl, record, scheduler(), stay()), 0});
        return scenes;
    });
    EXPECT_EQ(result, morva::kFatalExitStatus) << "a failure is not reported as success";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.caption, u"致命的なエラーが発生しました。");
    // The box's text is the message of the error raised in the scene switch, so the cause reaches
    // the player under the general caption.
    EXPECT_EQ(boxes()[0].request.text, u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。");
    EXPECT_FALSE(std::filesystem::exists("setting.dat")) << "neither made when it was missing nor written";
}

}  // namespace
