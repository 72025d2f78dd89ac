/*
 * Steps the glow through waiting, fading in, holding and fading out. Each phase change goes
 * through enter, which restarts phaseCounter, so delay and holdFrames each count from the start of
 * their own phase. The alpha reached is written to the animation at the end of the update.
 */
#include "action/obj/AuraEffect.h"

#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

namespace {
constexpr int32_t FULL_ALPHA = 150;
constexpr int32_t FADE_OUT_STEP = 30;
}  // namespace

AuraEffect::AuraEffect(int32_t holdFrames) : holdFrames(holdFrames) {}

void AuraEffect::enter(int32_t next)
{
    phase = next;
    phaseCounter = 0;
}

bool AuraEffect::updateEffect()
{
    phaseCounter += 1;
    if (phase != WAITING && animation != nullptr && phaseCounter % 3 == 0) {
        animation->advance(1);
    }
    bool finished = false;
    switch (phase) {
    case WAITING:
        if (phaseCounter >= delay) {
            enter(FADING_IN);
        }
        break;
    case FADING_IN:
        // A step below 1 counts as 1, so the fade still ends; the default 15 reaches 150 in 10
        // updates.
        alpha = std::min(alpha + std::max(alphaStep, 1), FULL_ALPHA);
        if (alpha >= FULL_ALPHA) {
            enter(HOLDING);
        }
        break;
    case HOLDING:
        if (phaseCounter >= holdFrames) {
            alpha = FULL_ALPHA;
            enter(FADING_OUT);
        }
        break;
    default:
        alpha = std::max(alpha - FADE_OUT_STEP, 0);
        if (alpha <= 0) {
            // The effect is left in WAITING with alpha 0, as it began.
            enter(WAITING);
            finished = true;
        }
        break;
    }
    if (animation != nullptr) {
        animation->setAlpha(alpha);
    }
    return finished;
}

bool AuraEffect::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() != nullptr) {
        DrawRequest request = effectRequest(drawMode, 1.0F, 1.0F);
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    return false;
}

}  // namespace morva::action::obj
