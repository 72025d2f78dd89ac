/*
 * Moves an attack, decides which attacks cancel each other and leaves a spark where one hits.
 * update applies speed and gravity first, then asks the subclass's updateAttack, and only an
 * attack that goes on is tested against the map. Each attack shows a private Animation, so its
 * frame and alpha can change without touching the shared one.
 */
#include "action/obj/AttackObject.h"

#include "action/obj/AttackAttribute.h"

#include "action/obj/ExpandEffect.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/sound/ISound.h"

namespace morva::action::obj {

AttackObject::AttackObject(int32_t kind) : ActionObject(kind) {}

AttackObject::~AttackObject() = default;

bool AttackObject::update()
{
    // A held attack neither moves nor runs its own step, and draw skips it as well.
    if (heldByJewel) {
        return false;
    }
    if (!frozen) {
        vx += driftX;
        x += whole(vx);
        // driftX is a push for one update: it has gone into vx, and keeping it would add it again
        // next time.
        driftX = 0.0F;
        applyGravity();
    }
    if (updateAttack()) {
        return true;
    }
    return isOutOfMap() ? onLeaveMap() : false;
}

void AttackObject::setTexture(IPicture* picture)
{
    // The attack keeps its own view and never shares one.
    ownAnimation_ = std::make_unique<Animation>(picture);
    attackState = ownAnimation_.get();
    animation = attackState;
    ownsAnimation = false;
    setCentreFrom(animation);
}

void AttackObject::setAnimation(Animation* state)
{
    // Even a null state leaves a view behind, one without a picture, so attackState is never null
    // after this call.
    setTexture(state != nullptr ? state->getPicture() : nullptr);
    // The own view starts as the shared one stands (a maker may dim it first).
    if (state != nullptr) {
        attackState->setAlpha(state->getAlpha());
        attackState->setFrame(state->getFrame());
    }
}

void AttackObject::setSparkAnimation(Animation* state)
{
    sparkTexture = state != nullptr ? state->getPicture() : nullptr;
}

// Compares whole values, not bits, and only asks whether a cancels b. In the last group 32 beats
// 16, 16 beats 128, 128 beats 64 and 64 beats 32, while equal values there cancel each other.
bool AttackObject::attributeCancels(int32_t a, int32_t b)
{
    if (a == ATTRIBUTE_4096) {
        return true;
    }
    if (a == ATTRIBUTE_4) {
        return b == ATTRIBUTE_1 || b == ATTRIBUTE_2;
    }
    if (a == ATTRIBUTE_1024) {
        return b == 16 || b == 32 || b == 64 || b == 128 || b == 256 || b == 512;
    }
    return (a == 32 && b == 16) || (a == 16 && b == 128) || (a == 128 && b == 64) || (a == 64 && b == 32) ||
           a == b;
}

bool AttackObject::canCancel(const AttackObject& other)
{
    if (noCancel || other.noCancel || !attributeCancels(attribute, other.attribute)) {
        return false;
    }
    const bool ownNoHit = noHit;
    // Lifted only for this test, so an attack that cannot hit may still cancel another. A hit also
    // calls onCollide on both attacks.
    noHit = false;
    const bool hit = checkHit(other);
    noHit = ownNoHit;
    return hit;
}

std::unique_ptr<AttackEffect> AttackObject::createHitSpark()
{
    return std::make_unique<ExpandEffect>(sparkDrawMode, 15, 2.0F, 1.0F);
}

void AttackObject::onHit(int32_t targetX, int32_t targetY)
{
    std::unique_ptr<AttackEffect> spark = createHitSpark();
    // Starts at the midpoint: x 100 against a target at 160 gives 130. From x 0 to a target at 200
    // the midpoint is 100 short, so the spark goes to 220.
    int32_t sx = x + ((targetX - x) >> 1);
    int32_t sy = y + ((targetY - y) >> 1);
    // Far apart, the spark sits on the target's far side (as intended).
    if (sx - targetX < -50) {
        sx = targetX + 20;
    } else if (sx - targetX > 50) {
        sx = targetX - 20;
    }
    // An attack at y 300 on a target at 100 has its midpoint at 200, so the spark moves to 120.
    if (sy - targetY > 50) {
        sy = targetY + 20;
    } else if (sy - targetY < -50) {
        sy = targetY - 20;
    }
    spark->facingRight = facingRight;
    spark->x = sx;
    spark->y = sy;
    spark->owner = owner;
    spark->setTexture(sparkTexture);
    spark->sound = sound;
    // Without a world to take it, the spark is destroyed on return.
    if (owner != nullptr) {
        owner->addAttackEffect(std::move(spark));
    }
}

bool AttackObject::isOutOfMap()
{
    // An attack without a world counts as outside, so onLeaveMap decides whether it ends.
    return owner == nullptr || !owner->isInsideMap(*this);
}

bool AttackObject::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || currentPicture() == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.mode = drawMode;
    request.atOnce = drawsAtOnce(drawMode);
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
