#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

class IHudGauge;

// The boss display frame: the boss's name picture over its bar, which it
// fills from empty when the fight begins.
class IBossGaugeFrame {
public:
    virtual ~IBossGaugeFrame() = default;
    // Nothing when either path is null; FileNotFoundException when a picture
    // is missing.
    virtual void create(platform::gfx::Device* device, const char16_t* namePicture, const char16_t* coverPicture) = 0;
    // The width of the name picture, 0 without one.
    virtual int32_t getWidth() const = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    virtual void setGauge(IHudGauge* gauge) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setFilling(bool filling) = 0;
    virtual bool isFilling() const = 0;
    virtual void setFillStep(int32_t step) = 0;
    // One frame of the filling, then of the bar's trail.
    virtual void update() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
