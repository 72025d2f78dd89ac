#pragma once
#include "action/cmp/hud/HudFactories.h"
#include "action/obj/WorldFactories.h"

namespace kolt::dxt {
class SceneControl;
}

namespace morva::game {

// The makers the action stages build their world and display with, filled
// once for the whole program: every enemy, special item and partner class,
// the heroine, the enemies' life bar and every display part. The parts that
// make textures at once take the device of the scene control they are bound
// to, which has it by the time a stage is created.
class GameRegistries {
public:
    GameRegistries();
    GameRegistries(const GameRegistries&) = delete;
    GameRegistries& operator=(const GameRegistries&) = delete;

    void bindSceneControl(const kolt::dxt::SceneControl* control) { sceneControl_ = control; }

    const action::obj::WorldFactories& world() const { return world_; }
    const action::cmp::hud::HudFactories& hud() const { return hud_; }

private:
    platform::gfx::Device* device() const;

    const kolt::dxt::SceneControl* sceneControl_ = nullptr;
    action::obj::WorldFactories world_;
    action::cmp::hud::HudFactories hud_;
};

}  // namespace morva::game
