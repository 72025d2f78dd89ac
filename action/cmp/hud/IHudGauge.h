#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

// A bar of the stage's display as the action scene drives it: the player's
// life and skill bars and the boss bar. The life bars run a damage trail
// behind the bar; the scene waits for it before a death fades out.
class IHudGauge {
public:
    virtual ~IHudGauge() = default;

    // The solid pictures of the bar and of the trail behind it (ARGB).
    virtual void createTextures(platform::gfx::Device* device, uint32_t barColour, uint32_t trailColour) = 0;
    virtual void setValue(int32_t value) = 0;
    virtual int32_t getValue() const = 0;
    virtual int32_t getMaximum() const = 0;
    virtual void setRange(int32_t value, int32_t maximum) = 0;
    // Ends any trail animation and takes the scale from the current maximum.
    virtual void resetTrail() = 0;
    // One frame of the trail animation.
    virtual void update() = 0;
    // No trail animation runs.
    virtual bool isTrailIdle() const = 0;
    virtual void setPosition(int32_t x, int32_t y) = 0;
    virtual void setMirrored(bool mirrored) = 0;
};

}  // namespace morva::action::cmp::hud
