/*
 * Unwraps a LifeGaugePart for the boss frame; null or another kind of gauge reaches it as null.
 */
#include "player/adapt/BossGaugeFramePart.h"

#include "player/adapt/LifeGaugePart.h"

namespace morva::player::adapt {

void BossGaugeFramePart::setGauge(action::cmp::hud::IHudGauge* gauge)
{
    auto* part = dynamic_cast<LifeGaugePart*>(gauge);
    frame_.setBossGauge(part != nullptr ? &part->gauge() : nullptr);
}

}  // namespace morva::player::adapt
