/*
 * Plays a picture's frames once after an optional delay and dims them near the end. Setting the
 * picture fixes the fade's timing, and updateEffect then drives both frames and alpha from one
 * counter.
 */
#include "action/obj/AnimationEffect.h"

#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

AnimationEffect::AnimationEffect(int32_t period, int32_t drawMode, int32_t delay)
    : drawMode(drawMode), delay(delay)
{
    this->period = std::max(period, 1);
    animating = false;  // the frames step here, not in tick
}

void AnimationEffect::setTexture(IPicture* picture)
{
    // The base call comes first because the timing is read from the animation it sets.
    AttackEffect::setTexture(picture);
    restFromPicture();
}

void AnimationEffect::setAnimation(Animation* state)
{
    AttackEffect::setAnimation(state);
    restFromPicture();
}

void AnimationEffect::restFromPicture()
{
    // Only the first picture sets the timing; later ones keep it.
    if (rest >= 0 || animation == nullptr) {
        return;
    }
    const int32_t length = std::max(animation->getFrameCount(), 1) * period;
    // Ten frames with period 5 last 50 updates, so rest is 45 and alphaStep is 255 / 45 = 5. The
    // last five updates take alpha from 255 down to 230.
    rest = std::max(length - static_cast<int32_t>(static_cast<float>(length) * 0.1F), 1);
    alphaStep = std::max(255 / rest, 1);
}

bool AnimationEffect::updateEffect()
{
    counter += 1;
    if (counter < delay) {
        alpha = 0;
        if (animation != nullptr) {
            animation->setAlpha(alpha);
        }
        return false;
    }
    if (counter == delay) {
        alpha = 255;
    }
    if (rest >= 0 && counter > delay + rest) {
        alpha -= alphaStep;
    }
    if (animation == nullptr) {
        return true;
    }
    animation->setAlpha(alpha);
    if (animation->getFrameCount() >= 2) {
        // The counter includes the delay, so with delay 3 and period 5 the first frame step comes
        // at 5, two updates after the effect appears.
        return counter % period == 0 && animation->advance(1);
    }
    // A single picture has no run to end: it ends with its fade.
    return alpha <= 0;
}

void AnimationEffect::setScale(float x, float y)
{
    scale = x;
    scaleY = y;
}

bool AnimationEffect::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() != nullptr) {
        DrawRequest request = effectRequest(drawMode, scale, scaleY < 0.0F ? scale : scaleY);
        // Overrides the choice effectRequest made from the mode, so this effect is queued in every
        // mode.
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    return false;
}

}  // namespace morva::action::obj
