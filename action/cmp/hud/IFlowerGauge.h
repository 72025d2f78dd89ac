#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}

namespace morva::action::cmp::hud {

// The liberation gauge (0 .. 1000) as the action scene drives it: its value
// follows the spirit receiver, and its full-gauge blink can be restarted
// and held.
class IFlowerGauge {
public:
    static constexpr int32_t MAXIMUM = 1000;

    virtual ~IFlowerGauge() = default;
    // FileNotFoundException when a picture is missing.
    virtual void createTextures(platform::gfx::Device* device) = 0;
    virtual void setValue(int32_t value) = 0;
    virtual int32_t getValue() const = 0;
    // The blink starts again from its beginning.
    virtual void restartBlink() = 0;
    virtual void setHold(bool hold) = 0;
    // One frame of the blink.
    virtual void update() = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
};

}  // namespace morva::action::cmp::hud
