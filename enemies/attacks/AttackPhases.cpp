/*
 * Shared steps for attack phases, working on the animation or object passed in and keeping no
 * state of their own. The picture steps accept a null animation, and the answers for it are chosen
 * so that a fade or a step back counts as finished.
 */
#include "enemies/attacks/AttackPhases.h"

#include "classlib/util/RepeatedBoxGuard.h"

namespace morva::action::obj::attack {

int32_t AttackPhases::shiftAlpha(Animation* animation, int32_t delta)
{
    if (animation == nullptr) {
        return 0;
    }
    animation->setAlpha(animation->getAlpha() + delta);
    return animation->getAlpha();
}

void AttackPhases::startAnimation(ActionObject& object)
{
    object.animating = true;
    object.advanceFrames = true;
    object.tickCounter = 0;
}

bool AttackPhases::advanceFrame(Animation* animation)
{
    // Without an animation this is never true, so a phase that waits for the wrap needs another
    // way to end.
    return animation != nullptr && animation->advance(1);
}

bool AttackPhases::stepBack(Animation* animation)
{
    if (animation == nullptr) {
        return true;
    }
    // Frame 0 stays at 0 and a frame of -1, as rewind sets, also goes to 0.
    animation->setFrame(animation->getFrame() > 0 ? animation->getFrame() - 1 : 0);
    return animation->getFrame() == 0;
}

void AttackPhases::rewind(Animation* animation)
{
    if (animation != nullptr) {
        animation->setFrame(-1);
    }
}

bool AttackPhases::showsLastFrame(const Animation* animation)
{
    if (animation == nullptr) {
        return true;
    }
    const int32_t frames = animation->getFrameCount();
    // Four frames make 3 the last; a count of 1 or 0 gives frame 0, never -1.
    return animation->getFrame() == (frames > 1 ? frames - 1 : 0);
}

void AttackPhases::showLastFrame(Animation* animation)
{
    if (animation != nullptr) {
        const int32_t frames = animation->getFrameCount();
        animation->setFrame(frames > 1 ? frames - 1 : 0);
    }
}

void AttackPhases::guardPhase(const char16_t* caption)
{
    kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(caption), kolt::KString(GUARD_TEXT));
}

}  // namespace morva::action::obj::attack
