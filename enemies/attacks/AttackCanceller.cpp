/*
 * Runs the attack through a wait, a fade in and a fade out, one step per updateAttack. The flags
 * activated and fadingIn select the phase, and updateAttack answers true only on the update that
 * completes the fade out.
 */
#include "enemies/attacks/AttackCanceller.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

AttackCanceller::AttackCanceller(int32_t waitFrames) : AttackObject(KIND_PLAYER_ATTACK), waitFrames(waitFrames)
{
    attribute = ATTRIBUTE_4;
    persistent = true;
    // Out of every hit test until the wait is over, even if the releasing
    // script forgets to say so.
    setFlags(MS_INVINCIBLE);
}

bool AttackCanceller::updateAttack()
{
    if (!activated) {
        waitForActivation();
        return false;
    }
    if (fadingIn) {
        // From alpha 0 the steps give 50, 100, 150, 200, 250 and then 255, so the fade in takes
        // six updates; the way back takes six more.
        const int32_t alpha = stepAlpha(FADE_STEP);
        if (alpha >= 255) {
            fadingIn = false;
        }
        return false;
    }
    if (stepAlpha(-FADE_STEP) > 0) {
        return false;
    }
    // activated stays set, so a further update would fade in again without a new wait.
    fadingIn = true;
    return true;
}

void AttackCanceller::waitForActivation()
{
    if (animation != nullptr) {
        animation->setAlpha(0);
    }
    const int32_t before = waitCounter;
    waitCounter += 1;
    // The count before this update is compared: with waitFrames 3, the fourth call activates, and
    // the fade starts on the call after it.
    if (before >= waitFrames) {
        clearFlags(MS_INVINCIBLE);
        activated = true;
        fadingIn = true;
    }
}

int32_t AttackCanceller::stepAlpha(int32_t step)
{
    if (animation == nullptr) {
        // Without a picture the fade still runs its course, from full.
        return step > 0 ? 255 : 0;
    }
    animation->setAlpha(std::clamp(animation->getAlpha() + step, 0, 255));
    return animation->getAlpha();
}

bool AttackCanceller::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
