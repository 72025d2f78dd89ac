#pragma once
#include "player/hud/Gauge.h"

namespace morva::action::cmp::gauge {

// A bar with a second bar of another colour behind it.
class TwinGauge : public Gauge {
public:
    TwinGauge(int maximum, int initial);
    ~TwinGauge() override;

    // The second bar, then the main bar over it.
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    // A 1 x 13 texture of the colour for the second bar, owned from now on.
    void createTrailTexture(platform::gfx::Device* device, uint32_t colour);

    float getTrailWidth() const { return trailWidth_; }
    kolt::dxt::material::Texture* getTrailTexture() const { return trailTexture_.get(); }

protected:
    void drawBoth(kolt::dxt::DirectGraphics* graphics, bool queued) const;

    uint8_t ownsTrailTexture_ = 0;
    float trailWidth_ = 0.0f;
    std::unique_ptr<kolt::dxt::material::Texture> trailTexture_;
};

}  // namespace morva::action::cmp::gauge
