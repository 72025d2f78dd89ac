#pragma once
#include "action/cmp/hud/IFlowerGauge.h"
#include "player/hud/FlowerGauge.h"

namespace morva::player::adapt {

// The liberation gauge as the action scene drives it; a held blink is the
// gauge's suppressed one.
class FlowerGaugePart : public action::cmp::hud::IFlowerGauge {
public:
    void createTextures(platform::gfx::Device* device) override { gauge_.createTextures(device); }
    void setValue(int32_t value) override { gauge_.setValue(value); }
    int32_t getValue() const override { return gauge_.getValue(); }
    void restartBlink() override { gauge_.resetBlink(); }
    void setHold(bool hold) override { gauge_.setSuppressed(hold); }
    void update() override { gauge_.update(); }
    void setPosition(int32_t x, int32_t y) override { gauge_.setPosition(x, y); }

    action::cmp::gauge::FlowerGauge& gauge() { return gauge_; }

private:
    action::cmp::gauge::FlowerGauge gauge_;
};

}  // namespace morva::player::adapt
