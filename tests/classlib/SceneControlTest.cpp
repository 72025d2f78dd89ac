/*
 * Drives a SceneControl through its switches and checks which life-cycle calls reach which scene,
 * and in what order. The test scenes write their calls into a trace owned by the fixture; a test
 * takes the trace after a switch and also checks the index, the current label and the previous
 * label. Further tests cover the sound cache, failures during a switch, and the repeated-box
 * guard, for which a switch begins a new visit.
 */
#include "classlib/dxt/Scene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/NullInput.h"
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/EmptyException.h"
#include "classlib/excp/Exception.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tests/support/Text.h"

#include <string>
#include <typeinfo>
#include <vector>

using kolt::KString;
using kolt::dxt::Scene;
using kolt::dxt::SceneControl;

namespace {

using Trace = std::vector<std::string>;

// Writes each life-cycle call into the trace, with the state word and next
// label the scene has when it is initialised.
class TraceScene : public Scene {
public:
    TraceScene(SceneControl* control, std::string name, Trace& trace, bool creates = true)
        : Scene(control), name_(std::move(name)), trace_(trace), creates_(creates)
    {
    }
    void init() override
    {
        // The two numbers would show leftovers from an earlier stay; a clean scene logs 0/0.
        trace_.push_back(name_ + ".init " + std::to_string(getState()) + "/" + std::to_string(getNextLabel()));
    }
    void setKeys(kolt::dxt::event::InputInterface*) override { trace_.push_back(name_ + ".setKeys"); }
    bool create(platform::Window*, platform::gfx::Device*) override
    {
        trace_.push_back(name_ + ".create");
        return creates_;
    }
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics*) override {}
    void release() override { trace_.push_back(name_ + ".release"); }

private:
    std::string name_;
    Trace& trace_;
    bool creates_;
};

class SceneSwitch : public morva::test::ScratchFolder {
protected:
    // Registers scenes named A, B, C, ... under the given labels.
    void registerScenes(std::initializer_list<int> labels)
    {
        char name = 'A';
        for (int label : labels) {
            scenes.push_back(new TraceScene(&control, std::string(1, name++), trace));
            control.add(scenes.back(), label);
        }
    }
    Trace take()
    {
        // Empties the trace as it hands it over, so the next check sees only later calls.
        Trace taken;
        taken.swap(trace);
        return taken;
    }
    std::string where() const
    {
        return std::to_string(control.getNowIndex()) + " now " + std::to_string(control.getNowLabel()) + " previous " +
               std::to_string(control.getPreviousLabel());
    }

    // Declared before control and so destroyed after it: the scenes hold a reference to this
    // trace, and the control owns the scenes.
    Trace trace;
    SceneControl control;
    std::vector<TraceScene*> scenes;  // owned by the control
};

TEST_F(SceneSwitch, NextCallAndBackRunTheLifeCycleAndSwapTheLabels)
{
    registerScenes({0, 1, 7});
    kolt::dxt::event::NullInput input;
    control.setInput(&input);

    EXPECT_EQ(control.firstScene(), scenes[0]);
    EXPECT_EQ(take(), (Trace{"A.release", "A.init 0/0", "A.setKeys", "A.create"}));
    EXPECT_EQ(where(), "0 now 0 previous 0");

    EXPECT_EQ(control.nextScene(), scenes[1]);
    // The scene being left is released, then the new one is released as well before its init, so
    // it starts from nothing. firstScene() on a fresh control logs a single release.
    EXPECT_EQ(take(), (Trace{"A.release", "B.release", "B.init 0/0", "B.setKeys", "B.create"}));
    EXPECT_EQ(where(), "1 now 1 previous 0");

    // A scene left with a call pending starts over with a clear state word.
    scenes[2]->setNextScene(9);
    EXPECT_EQ(control.callScene(7), scenes[2]);
    EXPECT_EQ(take(), (Trace{"B.release", "C.release", "C.init 0/0", "C.setKeys", "C.create"}));
    EXPECT_EQ(where(), "2 now 7 previous 1");
    EXPECT_EQ(control.labelOf(), 7);

    // Going back swaps the two labels instead of popping a history, so going back twice returns to
    // label 7.
    EXPECT_EQ(control.previousScene(), scenes[1]);
    EXPECT_EQ(where(), "1 now 1 previous 7");
    EXPECT_EQ(control.previousScene(), scenes[2]);
    EXPECT_EQ(where(), "2 now 7 previous 1");

    // From the last index the next scene is the first.
    EXPECT_EQ(control.nextScene(), scenes[0]);
    EXPECT_EQ(where(), "0 now 0 previous 7");
}

TEST_F(SceneSwitch, BackWithoutAPreviousLabelStepsBackInRegistrationOrderAndWraps)
{
    // B repeats A's label, so B has none of its own and leaving it leaves
    // no previous label.
    registerScenes({0, 0});
    control.firstScene();
    control.nextScene();
    // -1 stands for no label.
    EXPECT_EQ(where(), "1 now -1 previous 0");
    control.nextScene();
    EXPECT_EQ(where(), "0 now 0 previous -1");
    take();
    // With no previous label the index counts instead: one before 0 wraps to the last index, 1.
    // The trace below has no setKeys because this test gives the control no input.
    EXPECT_EQ(control.previousScene(), scenes[1]);
    EXPECT_EQ(take(), (Trace{"A.release", "B.release", "B.init 0/0", "B.create"}));
    EXPECT_EQ(where(), "1 now -1 previous 0");
}

TEST_F(SceneSwitch, AClearedReleaseSoundsFlagKeepsTheCachedSoundsForOneSwitchOnly)
{
    morva::test::writeFile("se.wav", morva::test::makeWav({}, morva::test::toBytes(morva::test::testSignal(441, 2))));
    kolt::sound::SoundManager sounds;
    ASSERT_TRUE(sounds.createAudio(nullptr));
    control.setSoundManager(&sounds);
    registerScenes({0, 1});
    // Comes before the sound is loaded, because it is itself a switch and could drop a cached
    // sound.
    control.firstScene();

    ASSERT_NE(sounds.getSE(u"se.wav"), nullptr);
    control.setReleaseSounds(false);
    control.nextScene();
    EXPECT_EQ(sounds.cachedSE(), 1u) << "kept over the switch after the flag was cleared";
    EXPECT_TRUE(control.isReleaseSounds()) << "and the switch set it again";

    control.nextScene();
    EXPECT_EQ(sounds.cachedSE(), 0u) << "the following switch drops them";
    EXPECT_TRUE(control.isReleaseSounds());
}

TEST_F(SceneSwitch, ACreateThatFailsRaisesThePlainExceptionWithTheNewSceneCurrent)
{
    registerScenes({0});
    auto* failing = new TraceScene(&control, "F", trace, false);
    control.add(failing, 5);
    control.firstScene();
    try {
        control.callScene(5);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        // The catch by base class would also accept a subclass, so the exact type is compared.
        EXPECT_EQ(typeid(e), typeid(kolt::excp::Exception));
        EXPECT_EQ(e.getMessage(), KString(u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。"));
    }
    // The new scene becomes current before create() is called, and the failure does not undo that.
    // F.create is the last call logged, so the control does not release the failed scene on the
    // way out.
    EXPECT_EQ(control.getNowScene(), failing);
    EXPECT_EQ(take().back(), "F.create");
}

TEST_F(SceneSwitch, AnEmptyListRaisesEmptyExceptionFromTheSwitchAndThePlainTypeAbove)
{
    // Called directly, the switch raises EmptyException. firstScene() turns it into a plain
    // Exception that still names setNowScene(), so a handler for EmptyException does not catch it
    // there.
    EXPECT_THROW(control.setNowScene(0), kolt::excp::EmptyException);
    try {
        control.firstScene();
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(typeid(e), typeid(kolt::excp::Exception));
        EXPECT_EQ(e.getMessage(), KString(u"SceneControl::setNowScene()###シーンが空です。"));
    }
}

TEST_F(SceneSwitch, AnUnknownLabelChangesNothing)
{
    registerScenes({0, 1});
    control.firstScene();
    take();
    try {
        control.callScene(4);
        FAIL() << "no exception";
    } catch (const kolt::excp::ArrayIndexOutOfBoundsException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"SceneControl::callScene()###指定のラベルが見つかりませんでした。"));
    }
    // The label is looked up before any scene is released, so an unknown one leaves A current and
    // logs no call.
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(where(), "0 now 0 previous 0");
}

TEST_F(SceneSwitch, TheLabelOfAnIndexIsTheNumberItWasRegisteredUnder)
{
    registerScenes({0, 1, 2, 3, 7});
    control.callScene(7);
    // Labels and indexes differ here: label 7 sits at index 4, and sceneOf(4) is null because it
    // searches labels and no scene was registered under 4.
    EXPECT_EQ(control.getNowIndex(), 4);
    EXPECT_EQ(control.labelOf(), 7);
    EXPECT_EQ(control.sceneOf(7), scenes[4]);
    EXPECT_EQ(control.sceneOf(4), nullptr);
}

TEST_F(SceneSwitch, ASwitchStartsANewVisitForRepeatedBoxes)
{
    expectBox(u"C");
    registerScenes({0, 1});
    control.firstScene();
    auto* guard = kolt::util::RepeatedBoxGuard::getInstance();
    guard->showError(KString(u"C"), KString(u"text"));
    guard->showError(KString(u"C"), KString(u"text"));
    control.nextScene();
    guard->showError(KString(u"C"), KString(u"text"));
    // Three calls with the same box give two records: the second is a repeat, and the switch lets
    // the third show.
    EXPECT_EQ(headless().boxRecorder().records().size(), 2u);
}

}  // namespace
