/*
 * Adapts SkillGauge to the same interface as the life bar, so the scene can treat both alike. The
 * trail calls have nothing to do here.
 */
#pragma once
#include "action/cmp/hud/IHudGauge.h"
#include "player/hud/SkillGauge.h"

namespace morva::player::adapt {

// The skill bar as the action scene drives it; it runs no damage trail.
class SkillGaugePart : public action::cmp::hud::IHudGauge {
public:
    // The arguments change places, because the gauge takes the maximum first.
    SkillGaugePart(int32_t value, int32_t maximum) : gauge_(maximum, value) {}

    void createTextures(platform::gfx::Device* device, uint32_t barColour, uint32_t trailColour) override
    {
        gauge_.createTexture(device, barColour);
        gauge_.createTrailTexture(device, trailColour);
    }
    void setValue(int32_t value) override { gauge_.setValue(value); }
    int32_t getValue() const override { return gauge_.getValue(); }
    int32_t getMaximum() const override { return gauge_.getMaximum(); }
    void setRange(int32_t value, int32_t maximum) override
    {
        // The range comes first, so that the value is set against the new maximum.
        gauge_.initialize(value, maximum);
        gauge_.setValue(value);
    }
    void resetTrail() override {}
    void update() override {}
    // Always idle, so code that waits for a trail to finish is not held up by this bar.
    bool isTrailIdle() const override { return true; }
    void setPosition(int32_t x, int32_t y) override { gauge_.setPosition(x, y); }
    void setMirrored(bool mirrored) override { gauge_.setMirrored(mirrored); }

    action::cmp::gauge::SkillGauge& gauge() { return gauge_; }

private:
    action::cmp::gauge::SkillGauge gauge_;
};

}  // namespace morva::player::adapt
