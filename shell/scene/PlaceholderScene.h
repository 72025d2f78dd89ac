#pragma once
#include "classlib/dxt/Scene.h"

#include <memory>

namespace platform::gfx {
class Surface;
}

namespace morva {

// Follows the logo until the title menu takes its place: a plain dark
// screen that stays until the window is closed.
class PlaceholderScene : public kolt::dxt::Scene {
public:
    static constexpr uint32_t COLOR = 0xFF101830;

    explicit PlaceholderScene(kolt::dxt::SceneControl* sceneControl);
    ~PlaceholderScene() override;

    void init() override {}
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface*) override {}
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

private:
    std::unique_ptr<platform::gfx::Surface> picture_;
};

}  // namespace morva
