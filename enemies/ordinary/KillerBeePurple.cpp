/*
 * Swaps the parent's aimed shot for needles spread around the full circle.
 */
#include "enemies/ordinary/KillerBeePurple.h"

#include "enemies/attacks/Needle.h"
#include "enemies/ordinary/BeeDefinitions.h"

namespace morva::action::obj::enemy {

KillerBeePurple::KillerBeePurple(int32_t level) : KillerBee(level, KILLER_BEE_PURPLE_DEFINITION) {}

void KillerBeePurple::applyLevelRow(int32_t level)
{
    // A level without a row leaves ringStep unchanged; at its initial 0, ring fires a single
    // needle.
    if (const int32_t* step = RING_STEPS.find(level)) {
        ringStep = *step;
    }
}

bool KillerBeePurple::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    if (attackHoldCounter >= 0) {
        return holdAttack();
    }
    if (countAttackUpdate() == SHOT_UPDATE) {
        sting();
        ring();
    }
    return false;
}

void KillerBeePurple::ring()
{
    const int32_t first = facingRight ? 0 : 180;
    // A step of 90 gives four needles and 18 gives twenty. Facing left, the step of 90 yields 180,
    // 270, 360 and 450, so angles can pass 360.
    for (int32_t k = 0; k * ringStep < 360; ++k) {
        auto made = needle();
        made->aimDegrees(first + k * ringStep);
        release(std::move(made));
        // A step that does not go round would never close the ring.
        if (ringStep <= 0) {
            break;
        }
    }
}

}  // namespace morva::action::obj::enemy
