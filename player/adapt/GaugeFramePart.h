#pragma once
#include "action/cmp/hud/IGaugeFrame.h"
#include "player/hud/GaugeDisplay.h"

namespace morva::player::adapt {

// The player's display frame as the action scene drives it. It holds the
// gauges the same makers built (other gauges it cannot draw and leaves out).
class GaugeFramePart : public action::cmp::hud::IGaugeFrame {
public:
    void create(platform::gfx::Device* device) override { frame_.create(device); }
    void setGauges(action::cmp::hud::IHudGauge* life, action::cmp::hud::IHudGauge* skill,
                   action::cmp::hud::IFlowerGauge* flower) override;
    void setPosition(int32_t x, int32_t y) override { frame_.setLocation(x, y); }
    void setVisible(bool visible) override { frame_.setComponentVisible(visible); }
    void draw(kolt::dxt::DirectGraphics* graphics) override { frame_.drawSprite(graphics); }

    action::cmp::gauge::GaugeDisplay& frame() { return frame_; }

private:
    action::cmp::gauge::GaugeDisplay frame_;
};

}  // namespace morva::player::adapt
