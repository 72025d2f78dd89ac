/*
 * Plays the base class's animated attack until that reports its end, then takes over with a burst
 * of its own and reports the end only when the picture has faded.
 */
#include "enemies/attacks/Raikouha.h"

#include <algorithm>

namespace morva::action::obj::attack {

Raikouha::Raikouha(int32_t kind, int32_t animationPeriod, int32_t appearDelay, int32_t hitInterval)
    : AnimationAttack(kind, animationPeriod, appearDelay, hitInterval)
{
}

bool Raikouha::updateAttack()
{
    if (!burst) {
        if (AnimationAttack::updateAttack()) {
            startBurst();
        }
        if (!burst) {
            return false;
        }
    }
    // The update that starts the burst also takes its first step.
    return swellAndFade();
}

void Raikouha::startBurst()
{
    burst = true;
    holdLastFrame();
    knockbackX = BURST_KNOCKBACK_X;
    knockbackY = BURST_KNOCKBACK_Y;
    stunFrames = BURST_STUN;
    noHit = false;
}

bool Raikouha::swellAndFade()
{
    growth += GROWTH_STEP;
    scale = growth;
    if (animation == nullptr) {
        return true;
    }
    // From alpha 255 this takes 11 updates, and the scale goes from 1.0 to 3.2.
    animation->setAlpha(std::clamp(animation->getAlpha() - FADE_STEP, 0, 255));
    return animation->getAlpha() == 0;
}

}  // namespace morva::action::obj::attack
