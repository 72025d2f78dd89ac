#pragma once
#include "player/hud/TwinGauge.h"

namespace morva::action::cmp::gauge {

// The skill points: one bar, drawn in the second colour while the points
// are low.
class SkillGauge : public TwinGauge {
public:
    static constexpr int LOW_VALUE = 30;

    SkillGauge(int maximum, int initial);

    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    // The colour the bar has now: the low one at LOW_VALUE or less.
    kolt::dxt::material::Texture* shownTexture() const;
};

}  // namespace morva::action::cmp::gauge
