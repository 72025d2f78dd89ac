/*
 * Unwraps the scene's three gauges into the concrete ones that the player's frame draws.
 */
#include "player/adapt/GaugeFramePart.h"

#include "player/adapt/FlowerGaugePart.h"
#include "player/adapt/LifeGaugePart.h"
#include "player/adapt/SkillGaugePart.h"

namespace morva::player::adapt {

void GaugeFramePart::setGauges(action::cmp::hud::IHudGauge* life, action::cmp::hud::IHudGauge* skill,
                               action::cmp::hud::IFlowerGauge* flower)
{
    // The casts are independent: null or a foreign gauge empties its own slot, and the other two
    // are still set from their parts.
    auto* lifePart = dynamic_cast<LifeGaugePart*>(life);
    auto* skillPart = dynamic_cast<SkillGaugePart*>(skill);
    auto* flowerPart = dynamic_cast<FlowerGaugePart*>(flower);
    frame_.setGauges(lifePart != nullptr ? &lifePart->gauge() : nullptr,
                     skillPart != nullptr ? &skillPart->gauge() : nullptr,
                     flowerPart != nullptr ? &flowerPart->gauge() : nullptr);
}

}  // namespace morva::player::adapt
