#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

class IFlowerGauge;
class IHudGauge;

// The player's display frame, which draws the three gauges it holds.
class IGaugeFrame {
public:
    virtual ~IGaugeFrame() = default;
    // FileNotFoundException when a picture is missing.
    virtual void create(platform::gfx::Device* device) = 0;
    virtual void setGauges(IHudGauge* life, IHudGauge* skill, IFlowerGauge* flower) = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    virtual void setVisible(bool visible) = 0;
    // At once, inside the scene's sprite pass.
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
