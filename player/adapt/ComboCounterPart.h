/*
 * Passes the scene's combo calls unchanged to one ComboDisplay held by value, so the count lives
 * there and nothing is kept here.
 */
#pragma once
#include "action/cmp/hud/IComboCounter.h"
#include "player/hud/ComboDisplay.h"

namespace morva::player::adapt {

// The combo counter as the action scene drives it.
class ComboCounterPart : public action::cmp::hud::IComboCounter {
public:
    void create(platform::gfx::Device* device, int32_t screenHeight) override { combo_.create(device, screenHeight); }
    void setCombo(int32_t count) override { combo_.setCombo(count); }
    void update() override { combo_.update(); }
    void reset() override { combo_.reset(); }
    void draw(kolt::dxt::DirectGraphics* graphics) override { combo_.draw(graphics); }

    // The reference points into this object and must not outlive it.
    action::cmp::ComboDisplay& combo() { return combo_; }

private:
    action::cmp::ComboDisplay combo_;
};

}  // namespace morva::player::adapt
