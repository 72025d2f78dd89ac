/*
 * Flies a hidden ball after a character and turns it into an explosion. updateAttack() counts the
 * delay, then fly() steers, leaves puffs and watches the lifetime. Both a collision and the end of
 * that lifetime go through explode(), which reveals the picture and stops the hits. setPictures()
 * supplies the pictures for the trail and the explosion, and the explosion's last step is what
 * ends the object.
 */
#include "enemies/attacks/FlareBurst.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/Heading.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::blood {

FlareBurst::FlareBurst(CharaObject* target, float speed, int32_t stepInterval, int32_t lifeFrames)
    : AttackObject(KIND_ENEMY_ATTACK), target(target), speed(speed), stepInterval(stepInterval),
      lifeFrames(lifeFrames)
{
    persistent = true;
    attribute = ATTRIBUTE_16;
    motionFlags = MS_INVINCIBLE;
}

void FlareBurst::setPictures(Animation* trail, Animation* explosion)
{
    trailAnimation = std::make_unique<Animation>(trail != nullptr ? trail->getPicture() : nullptr);
    setAnimation(explosion);
    // draw() submits nothing at alpha 0, so the ball stays unseen until explode() raises this to
    // 255.
    attackState->setAlpha(0);
}

bool FlareBurst::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE:
        if (AttackPhases::countPastDelay(counter, delayFrames)) {
            motionFlags = MS_MOVE;
            counter = 0;
        }
        return false;
    case MS_MOVE: fly(); return false;
    case MS_DISAPPEAR:
        // The explosion runs a frame an update besides the world's ticks.
        return animation == nullptr || AttackPhases::advanceFrame(animation);
    default: return false;
    }
}

void FlareBurst::fly()
{
    counter += 1;
    // Position changes only on these beats; between them the ball stands still, so a larger
    // stepInterval makes it slower as well as less nimble.
    if (AttackPhases::onBeat(counter, stepInterval)) {
        if (const CharaObject* chased = target.get()) {
            stepTowards(*chased);
        }
    }
    if (counter % TRAIL_INTERVAL == 0) {
        leavePuff();
    }
    // Tested last because explode() zeroes the counter, and a zero would pass the trail test above
    // and leave a stray puff.
    if (counter >= lifeFrames) {
        explode();
    }
}

void FlareBurst::stepTowards(const CharaObject& chased)
{
    // The heading is fixed before either coordinate moves, so both parts of the step use the same
    // direction. At heading 0 and speed 6 the ball moves 6 in x and none in y.
    const int32_t heading = wholeDegreesTowards(chased.x - x, chased.y - y);
    x += whole(kolt::util::TrigonometricalFunctionList::cos(heading) * speed);
    y += whole(kolt::util::TrigonometricalFunctionList::sin(heading) * speed);
}

void FlareBurst::leavePuff()
{
    if (owner == nullptr) {
        return;
    }
    auto puff = std::make_unique<ExpandEffect>(DRAW_ADD, 10, 3.0F, 0.5F);
    puff->facingRight = facingRight;
    // The puff is set behind the ball: at x 100 it appears at 90 when facing right and at 110 when
    // facing left.
    puff->x = facingRight ? x - TRAIL_OFFSET : x + TRAIL_OFFSET;
    puff->y = y - TRAIL_OFFSET;
    puff->owner = owner;
    puff->setTexture(trailAnimation != nullptr ? trailAnimation->getPicture() : nullptr);
    puff->sound = sound;
    // The owner takes the puff over here, so it must be fully set up before this call and not used
    // after it.
    owner->addAttackEffect(std::move(puff));
}

void FlareBurst::explode()
{
    if (animation != nullptr) {
        animation->setAlpha(255);
        animation->setFrame(-1);
    }
    // fly() no longer runs under this flag, so steering and puffs stop and updateAttack() only
    // plays the explosion.
    motionFlags = MS_DISAPPEAR;
    scale = EXPLOSION_SCALE;
    noHit = true;
    period = EXPLOSION_PERIOD;
    counter = 0;
}

bool FlareBurst::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    if (animation->getAlpha() == 0) {
        return true;
    }
    DrawRequest request = spriteRequest();
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::blood
