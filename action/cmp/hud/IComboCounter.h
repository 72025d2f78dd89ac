#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

// The combo counter of the stage's display.
class IComboCounter {
public:
    virtual ~IComboCounter() = default;
    // FileNotFoundException when a picture is missing.
    virtual void create(platform::gfx::Device* device, int32_t screenHeight) = 0;
    virtual void setCombo(int32_t count) = 0;
    virtual void update() = 0;
    // Hidden, no digits.
    virtual void reset() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
