#pragma once
#include "classlib/util/ArrayList.h"

#include <map>

namespace platform {
class Window;
namespace gfx {
class Device;
}
}  // namespace platform

namespace kolt::sound {
class SoundManager;
}

namespace kolt::dxt {

namespace event {
class InputInterface;
}

class DXFrame;
class Scene;

// Owns every scene, maps labels to them and performs the switches the frame
// loop asks for once the current scene has set its state word.
class SceneControl {
public:
    SceneControl() = default;
    ~SceneControl();
    SceneControl(const SceneControl&) = delete;
    SceneControl& operator=(const SceneControl&) = delete;

    // Takes the scene over; the first registration of a label wins.
    void add(Scene* scene, int label);

    // The switch itself: releases the current scene (and the cached sounds
    // unless a scene cleared the release-sounds flag), then runs the new
    // one's release, init, setKeys and create.
    bool setNowScene(int index);
    Scene* callScene(int label);
    Scene* nextScene();
    Scene* previousScene();
    Scene* firstScene();
    // The label registered for the current index; -1 when there is none.
    int labelOf() const;

    // The scene registered under a label; null when there is none.
    Scene* sceneOf(int label);
    const Scene* sceneOf(int label) const;
    // A const control hands out its scenes and sounds const (a test reads
    // the running game through one).
    Scene* getNowScene() { return nowScene_; }
    const Scene* getNowScene() const { return nowScene_; }
    int getNowIndex() const { return nowIndex_; }
    int getPreviousLabel() const { return previousLabel_; }
    int getNowLabel() const { return nowLabel_; }
    int getSceneCount() const { return scenes_.size(); }
    // Scene entries made so far (a scene called again counts again).
    int getVisitCount() const { return visits_; }

    // Cleared by a scene that wants the cached sounds kept for its next
    // switch; the switch sets it again.
    void setReleaseSounds(bool release) { releaseSounds_ = release; }
    bool isReleaseSounds() const { return releaseSounds_; }

    void setMainWindow(DXFrame* frame) { mainWindow_ = frame; }
    DXFrame* getMainWindow() const { return mainWindow_; }
    void setWindow(platform::Window* window) { window_ = window; }
    platform::Window* getWindow() const { return window_; }
    void setDevice(platform::gfx::Device* device) { device_ = device; }
    platform::gfx::Device* getDevice() const { return device_; }
    void setSoundManager(sound::SoundManager* soundManager) { soundManager_ = soundManager; }
    sound::SoundManager* getSoundManager() { return soundManager_; }
    const sound::SoundManager* getSoundManager() const { return soundManager_; }
    void setInput(event::InputInterface* input) { input_ = input; }
    event::InputInterface* getInput() const { return input_; }

private:
    bool releaseSounds_ = true;
    int nowIndex_ = 0;
    int previousLabel_ = 0;
    int nowLabel_ = 0;
    int visits_ = 0;
    DXFrame* mainWindow_ = nullptr;
    platform::Window* window_ = nullptr;
    platform::gfx::Device* device_ = nullptr;
    Scene* nowScene_ = nullptr;
    util::ArrayList<Scene> scenes_;
    std::map<int, int> labels_;
    sound::SoundManager* soundManager_ = nullptr;
    event::InputInterface* input_ = nullptr;
};

}  // namespace kolt::dxt
