#pragma once
#include "classlib/dxt/SceneState.h"

namespace platform {
class Window;
namespace gfx {
class Device;
}
}  // namespace platform

namespace kolt::dxt {

namespace event {
class InputInterface;
}

class DirectGraphics;
class SceneControl;

// One screen of the game, with a fixed life cycle: init, key binding,
// create, then update and draw every frame, release.
class Scene {
public:
    explicit Scene(SceneControl* sceneControl) : sceneControl_(sceneControl) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Resets the scene's own fields before a create.
    virtual void init() = 0;
    // Registers the repeat behaviour of the buttons the scene watches.
    virtual void setKeys(event::InputInterface* input) = 0;
    // Loads the scene's resources; false means the scene cannot run.
    virtual bool create(platform::Window* window, platform::gfx::Device* device) = 0;
    // One frame of logic; sets the state word to leave.
    virtual void update(event::InputInterface* input) = 0;
    // Draws the scene between the device's begin and end of scene.
    virtual void draw(DirectGraphics* graphics) = 0;
    // Frees what create built; safe when nothing was built.
    virtual void release() = 0;

    // A label, or one of the request codes. Returns the code.
    int setNextScene(int code);
    // Takes the back buffer's size.
    void SetSize(platform::gfx::Device* device);

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    int getNextLabel() const { return nextLabel_; }
    void setNextLabel(int label) { nextLabel_ = label; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    SceneControl* getSceneControl() { return sceneControl_; }
    const SceneControl* getSceneControl() const { return sceneControl_; }

private:
    int state_ = SCENE_STAY;
    int nextLabel_ = 0;
    int width_ = 0;
    int height_ = 0;
    SceneControl* sceneControl_;
};

}  // namespace kolt::dxt
