/*
 * Starts the game, runs it frame by frame and shuts it down. gameEntry registers the data file
 * keys and calls gameMain, which builds the records, the window and the scenes, wires them into
 * the scene control and hands over to the frame loop. Each frame the loop updates and draws the
 * current scene, then reads its state to stay, switch or quit. Scenes come from the rows of the
 * scene table, and they are handed the same settings and progress records. The settings are saved
 * once the loop has returned.
 */
#include "shell/GameMain.h"

#include "adventure/AdventureScene.h"
#include "classlib/awt/FrameTimer.h"
#include "classlib/dialog/CloseDialogManager.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/DirectInputFactory.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "classlib/excp/Exception.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KColor.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "platform/core/Clock.h"
#include "platform/core/Platform.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/config/ConfigScene.h"
#include "shell/ending/EndingScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/ReenterableScene.h"
#include "shell/save/LoadScene.h"
#include "shell/save/SaveScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageScene.h"
#include "shell/widget/MFrame.h"

namespace morva {

using kolt::KString;
using kolt::dxt::Scene;
using kolt::dxt::SceneControl;
using kolt::dxt::event::InputInterface;

namespace {

constexpr int kFrameRate = 60;
constexpr int kBackBufferWidth = 800;
constexpr int kBackBufferHeight = 600;
constexpr int kOuterWidth = 806;
constexpr int kOuterHeight = 632;

// The frame loop over the objects the game main owns.
class FrameLoop {
public:
    // Takes the current scene at construction, so firstScene must have run before the loop is
    // made.
    FrameLoop(kolt::awt::FrameTimer& timer, widget::MFrame& frame, SceneControl& sceneControl, InputInterface* input)
        : timer_(timer), frame_(frame), sceneControl_(sceneControl), input_(input), scene_(sceneControl.getNowScene())
    {
    }

    void run()
    {
        while (frame_.pumpMessage()) {
            // Covers a loop started without a scene; a switch that leads to none disposes of the
            // frame in afterSwitch.
            if (scene_ == nullptr) {
                kolt::util::KMessageBox::getInstance()->showInformation(
                    KString(u"シーンが設定されていません。終了します。"));
                closeWithoutAsking();
                return;
            }
            timer_.beginFrame();
            updateUnlessAsking();
            // Drawn before the state is read, so a scene that asks to leave still gets its last
            // frame on screen.
            frame_.getRenderer()->render(scene_);
            // Tested before the scene's state, so once the question is answered no scene switch
            // follows.
            if (kolt::dialog::CloseDialogManager::getInstance()->isAnswered()) {
                frame_.dispose();
                return;
            }
            if (!actOnState()) {
                return;
            }
            timer_.endFrame();
        }
    }

private:
    // While the quit question shows, its thread owns the player's attention:
    // the scene is drawn but neither polled nor updated.
    void updateUnlessAsking()
    {
        if (kolt::dialog::CloseDialogManager::getInstance()->isShowing()) {
            return;
        }
        // Polled first, so the scene acts on this frame's input and not on the last one's.
        input_->update();
        scene_->update(input_);
    }

    // False when the game ends.
    bool actOnState()
    {
        // Remembered before scene_ changes, because afterSwitch decides by where the player came
        // from.
        Scene* left = scene_;
        switch (scene_->getState()) {
        case kolt::dxt::SCENE_STAY:
            return true;
        case kolt::dxt::SCENE_QUIT:
            closeWithoutAsking();
            return false;
        case kolt::dxt::SCENE_NEXT:
            scene_ = sceneControl_.nextScene();
            break;
        case kolt::dxt::SCENE_BACK:
            scene_ = sceneControl_.previousScene();
            break;
        case kolt::dxt::SCENE_CALL: {
            // The label is taken out before it is zeroed: callScene still needs it, and the
            // calling scene no longer carries the request if it becomes current again.
            const int label = scene_->getNextLabel();
            scene_->setNextLabel(0);
            scene_ = sceneControl_.callScene(label);
            break;
        }
        default:
            // An unknown state changes no scene: after the message the loop goes on with the same
            // one.
            kolt::util::RepeatedBoxGuard::getInstance()->showError(KString(u"エラー"),
                                                                   KString(u"通っちゃいけないところを通ってるよ！"));
            break;
        }
        afterSwitch(left);
        return true;
    }

    // Arriving at the menu from the logo or the stage select leaves it as it is; from elsewhere,
    // such as the config scene, it is re-entered. For other targets the frame rate is set back to
    // 60, so a rate changed by one scene does not carry over.
    void afterSwitch(Scene* left)
    {
        // The null test comes first so that having no scene can never count as being at the menu.
        if (scene_ != nullptr && scene_ == sceneControl_.sceneOf(LABEL_MENU)) {
            const bool fromStart = left == sceneControl_.sceneOf(LABEL_LOGO) ||
                                   left == sceneControl_.sceneOf(LABEL_STAGE_SELECT);
            if (auto* menu = dynamic_cast<ReenterableScene*>(scene_); menu != nullptr && !fromStart) {
                menu->reenter();
            }
        } else {
            timer_.setFrameRate(kFrameRate);
        }
        if (scene_ != nullptr) {
            scene_->setKeys(input_);
        } else {
            frame_.dispose();
        }
    }

    void closeWithoutAsking()
    {
        // Set before dispose, so the frame already knows of the forced close when it goes.
        frame_.setForceClose(true);
        frame_.dispose();
    }

    // The loop owns none of these; they are locals of gameMain, which outlive it.
    kolt::awt::FrameTimer& timer_;
    widget::MFrame& frame_;
    SceneControl& sceneControl_;
    InputInterface* input_;
    Scene* scene_;
};

}  // namespace

namespace {

// The scene that plays a row of the table; null leaves the row out of the
// registration.
std::unique_ptr<Scene> makeScene(const SceneRow& row, const SceneServices& services,
                                 const StageSceneMaker& makeStage)
{
    SceneControl* control = &services.sceneControl;
    switch (row.kind) {
    case SceneKind::Logo:
        return std::make_unique<kolt::dxt::scene::LogoScene>(control);
    case SceneKind::TitleMenu:
        return std::make_unique<menu::MenuScene>(control, &services.settings, &services.progress);
    case SceneKind::Config:
        return std::make_unique<config::ConfigScene>(control, &services.settings);
    case SceneKind::Adventure:
        return std::make_unique<kado::adv::AdventureScene>(control, row.talkArea, row.file, row.nextLabel);
    case SceneKind::Ending:
        return std::make_unique<ending::EndingScene>(control, row.file, row.nextLabel);
    case SceneKind::Save:
        return std::make_unique<save::SaveScene>(control, &services.settings, &services.progress);
    case SceneKind::Load:
        return std::make_unique<save::LoadScene>(control, &services.settings, &services.progress);
    case SceneKind::StageSelect:
        return std::make_unique<stgselect::SelectStageScene>(control, &services.settings, &services.progress);
    case SceneKind::ActionStage:
        // Without a maker the row gives null, which is how gameScenes ends up with no action
        // stages.
        return makeStage ? makeStage(row, services) : nullptr;
    }
    // The switch has no default, so a compiler can warn of a SceneKind without a case; a value
    // outside the enum gives null.
    return nullptr;
}

}  // namespace

SceneList tableScenes(const SceneServices& services, const StageSceneMaker& makeStage)
{
    SceneList scenes;
    for (const SceneRow& row : SceneTable::rows()) {
        // A row without a scene is skipped, and the others keep the order of the table.
        if (std::unique_ptr<Scene> scene = makeScene(row, services, makeStage)) {
            scenes.push_back({std::move(scene), row.label});
        }
    }
    return scenes;
}

SceneList gameScenes(const SceneServices& services)
{
    return tableScenes(services, {});
}

namespace {

// The settings are the last thing written; a file that cannot be written
// (a full disk, a folder of that name) is reported and shut-down goes on.
void saveSettings(config::SettingData& settings)
{
    // Caught here because an exception passed on to gameEntry would turn a normal exit into the
    // fatal status.
    try {
        settings.save();
    } catch (const kolt::excp::Exception& e) {
        kolt::util::KMessageBox::getInstance()->showWarning(KString(u"SettingData::save()"), e.getMessage());
    }
}

}  // namespace

void gameMain(const SceneBuilder& buildScenes)
{
    kolt::awt::FrameTimer frameTimer;
    kolt::sound::SoundManager soundManager;
    action::data::PlayerData progress;
    // Constructed before the frame, which needs the stored screen mode.
    config::SettingData settings;
    widget::MFrame frame(settings.isFullScreen());
    SceneControl sceneControl;
    // Scenes are built before the window, device, sound and input reach the scene control, so
    // their constructors cannot get these from it yet.
    SceneList scenes = buildScenes(SceneServices{sceneControl, settings, progress});
    kolt::dxt::event::DirectInputFactory inputFactory;
    inputFactory.setReportMissingPad(false);

    // The frame's constructor set these already; they are the game's, so
    // they are stated here once more.
    frame.setIcon(KString(u"ICON"));
    frame.setSmallIcon(KString(u"SMALL_ICON"));
    frame.getRenderer()->setClearColor(kolt::KColor(0, 0, 0, 255));
    frame.setBackBufferSize(kBackBufferWidth, kBackBufferHeight);
    frame.setSize(kOuterWidth, kOuterHeight);

    // The sound and input set-up below both take the window, so the frame has to be created before
    // them.
    frame.create();
    soundManager.getAudio().create(frame.getWindow());
    inputFactory.setup();
    InputInterface* input = inputFactory.createInputInterface(frame.getWindow());

    sceneControl.setMainWindow(&frame);
    sceneControl.setWindow(frame.getWindow());
    sceneControl.setDevice(frame.getRenderer()->getDevice());
    sceneControl.setSoundManager(&soundManager);
    sceneControl.setInput(input);
    for (SceneEntry& entry : scenes) {
        // release gives the bare pointer to the scene control, so the list no longer deletes the
        // scene; the entries left behind hold null.
        sceneControl.add(entry.scene.release(), entry.label);
    }
    scenes.clear();
    // Comes after the services are set and the scenes added, as the first scene may need both.
    sceneControl.firstScene();
    frame.setVisible(true);
    // Taken last, so the time spent on set-up does not count as frame time.
    frameTimer.setBase(platform::current().clock().nowMs());

    FrameLoop(frameTimer, frame, sceneControl, input).run();

    // Reached only when the loop returns; an exception from it goes straight to gameEntry.
    saveSettings(settings);
}

int gameEntry(const SceneBuilder& buildScenes)
{
    // Done before gameMain, so the keys are registered by the time scenes are built.
    kolt::security::registerDataFileKeys();
    try {
        gameMain(buildScenes);
    } catch (const kolt::excp::Exception& e) {
        kolt::util::KMessageBox::getInstance()->showError(KString(u"致命的なエラーが発生しました。"), e.getMessage());
        // A game that could not run does not report success to whoever
        // started it.
        return kFatalExitStatus;
    }
    // The locals of gameMain are destroyed by now, so their destructors could still use the shared
    // objects released here.
    kolt::manager::GlobalObject::releaseAll();
    return 0;
}

}  // namespace morva
