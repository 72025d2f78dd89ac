/*
 * Adapts LifeGauge to the gauge interface of the scene, with its damage trail. The frame adapters
 * find this class by a dynamic cast and take the wrapped gauge from it, so value and trail have
 * one home.
 */
#pragma once
#include "action/cmp/hud/IHudGauge.h"
#include "player/hud/LifeGauge.h"

namespace morva::player::adapt {

// A life bar (the player's or the boss's) as the action scene drives it.
class LifeGaugePart : public action::cmp::hud::IHudGauge {
public:
    // The gauge takes its maximum first: a value of 30 out of 100 becomes gauge_(100, 30).
    // setRange keeps the value first.
    LifeGaugePart(int32_t value, int32_t maximum) : gauge_(maximum, value) {}

    void createTextures(platform::gfx::Device* device, uint32_t barColour, uint32_t trailColour) override
    {
        gauge_.createTexture(device, barColour);
        gauge_.createTrailTexture(device, trailColour);
    }
    void setValue(int32_t value) override { gauge_.setValue(value); }
    int32_t getValue() const override { return gauge_.getValue(); }
    int32_t getMaximum() const override { return gauge_.getMaximum(); }
    void setRange(int32_t value, int32_t maximum) override { gauge_.setRange(value, maximum); }
    void resetTrail() override { gauge_.resetTrail(); }
    void update() override { gauge_.update(); }
    bool isTrailIdle() const override
    {
        return gauge_.getTrailState() == action::cmp::gauge::LifeGauge::TRAIL_IDLE;
    }
    void setPosition(int32_t x, int32_t y) override { gauge_.setPosition(x, y); }
    void setMirrored(bool mirrored) override { gauge_.setMirrored(mirrored); }

    // The frames receive the address of this gauge, so the part must outlive their use of it.
    action::cmp::gauge::LifeGauge& gauge() { return gauge_; }

private:
    action::cmp::gauge::LifeGauge gauge_;
};

}  // namespace morva::player::adapt
