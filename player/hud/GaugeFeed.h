#pragma once
#include "player/hud/HudValues.h"

namespace morva::action::cmp {

namespace gauge {
class BossGaugeDisplay;
class FlowerGauge;
class LifeGauge;
class SkillGauge;
}  // namespace gauge

// The action scene's per-frame refresh of the gauges: the values in, the
// flower's blink held back during the liberation pose and while no spirit
// flows into a gauge that is not full, then one frame of each animation.
class GaugeFeed {
public:
    GaugeFeed(gauge::LifeGauge& life, gauge::SkillGauge& skill, gauge::FlowerGauge& flower,
              gauge::BossGaugeDisplay* boss);

    void refresh(const HudValues& values);

private:
    void feedFlower(const HudValues& values);

    gauge::LifeGauge& life_;
    gauge::SkillGauge& skill_;
    gauge::FlowerGauge& flower_;
    gauge::BossGaugeDisplay* boss_;
};

}  // namespace morva::action::cmp
