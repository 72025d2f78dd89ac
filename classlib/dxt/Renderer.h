#pragma once
#include "classlib/util/ArrayList.h"
#include "classlib/util/KColor.h"
#include "platform/gfx/DeviceTypes.h"

#include <memory>

namespace platform {
class Window;
namespace gfx {
class Device;
class Graphics;
}  // namespace gfx
}  // namespace platform

namespace kolt::dxt {

class DirectGraphics;
class IDrawEffect;
class Scene;

// Creates and resets the device, and renders one frame of the current scene:
// clear, begin, the scene's draw, the overlay effects, end, present.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool initialize(platform::Window* window, bool fullScreen, int width, int height);
    void render(Scene* scene);
    // Rebuilds the current scene over a device in the requested mode; false
    // when it had to fall back to the window. A scene whose create fails
    // raises kolt::excp::Exception, as a create failing at a switch does.
    bool reset(platform::Window* window, bool fullScreen);
    void release();

    platform::gfx::Device* getDevice() const { return device_.get(); }
    DirectGraphics* getGraphics() const { return graphics_.get(); }
    Scene* getCurrentScene() const { return currentScene_; }
    const KColor& getClearColor() const { return clearColor_; }
    void setClearColor(const KColor& colour) { clearColor_ = colour; }
    util::ArrayList<IDrawEffect>& getDrawEffects() { return drawEffects_; }
    const platform::gfx::PresentParams& getWindowedParams() const { return windowedParams_; }
    const platform::gfx::PresentParams& getFullScreenParams() const { return fullScreenParams_; }

private:
    bool createDevice(platform::Window* window, const platform::gfx::PresentParams& params);

    std::unique_ptr<platform::gfx::Graphics> direct3D_;
    std::unique_ptr<platform::gfx::Device> device_;
    platform::gfx::PresentParams windowedParams_;
    platform::gfx::PresentParams fullScreenParams_;
    platform::gfx::Viewport viewport_;
    std::unique_ptr<DirectGraphics> graphics_;
    Scene* currentScene_ = nullptr;
    KColor clearColor_;
    util::ArrayList<IDrawEffect> drawEffects_;
};

}  // namespace kolt::dxt
