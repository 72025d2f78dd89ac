#include "enemies/attacks/AnimationAttack.h"

#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack {

AnimationAttack::AnimationAttack(int32_t kind, int32_t animationPeriod, int32_t appearDelay, int32_t hitInterval)
    : AttackObject(kind), appearDelay(appearDelay), hitInterval(hitInterval)
{
    persistent = false;
    attribute = ATTRIBUTE_2;
    animating = false;
    period = animationPeriod;
    motionFlags = MS_INVINCIBLE;
}

bool AnimationAttack::updateAttack()
{
    const int32_t before = counter;
    counter += 1;
    if (before == appearDelay) {
        appear();
    }
    if (counter < appearDelay) {
        return false;
    }
    const bool finished = !looping && showsLastFrame();
    travel();
    return finished;
}

void AnimationAttack::appear()
{
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
    motionFlags = MS_MOVE;
}

void AnimationAttack::travel()
{
    travelX += velocityX;
    travelY += velocityY;
    AttackPhases::hitOnBeat(*this, counter, hitInterval);
    x = baseX + whole(travelX);
    y = baseY + whole(travelY);
}

bool AnimationAttack::showsLastFrame() const
{
    // Nothing to play: a shot given no picture ends as soon as it shows.
    return AttackPhases::showsLastFrame(animation);
}

bool AnimationAttack::draw(kolt::dxt::DirectGraphics* dxg)
{
    // The base draws the cell centred, turned and scaled, at once in the two
    // alpha modes and as a blended quad in the others, mirrored facing right.
    return AttackObject::draw(dxg);
}

}  // namespace morva::action::obj::attack
