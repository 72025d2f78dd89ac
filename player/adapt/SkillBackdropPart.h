#pragma once
#include "action/cmp/hud/ISkillBackdrop.h"
#include "player/hud/SkillBackground.h"

namespace morva::player::adapt {

// The skill backdrop as the action scene drives it: active while a backdrop
// is selected.
class SkillBackdropPart : public action::cmp::hud::ISkillBackdrop {
public:
    void create(platform::gfx::Device* device) override { backdrop_.create(device); }
    bool isActive() const override { return backdrop_.getBackdrop() != nullptr; }
    void draw(kolt::dxt::DirectGraphics* graphics) override { backdrop_.draw(graphics); }

    action::cmp::SkillBackground& backdrop() { return backdrop_; }

private:
    action::cmp::SkillBackground backdrop_;
};

}  // namespace morva::player::adapt
