/*
 * Runs a short bite that pays its maker back in health when it lands. setup() has to come before
 * the first update, because it adds the hit box and sets the waiting flag that updateAttack()
 * starts from. The updates then count the delay and the active time on one counter while noHit
 * opens and closes the hitting window. A hit arrives separately through onHit(), which heals and
 * leaves the splash with the owner.
 */
#include "enemies/attacks/BloodyVampire.h"

#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/attacks/AttackPhases.h"

#include <algorithm>

namespace morva::action::obj::attack::blood {

BloodyVampire::BloodyVampire(CharaObject* healTarget, int32_t healAmount)
    : AttackObject(KIND_ENEMY_ATTACK), healTarget(healTarget), healAmount(healAmount)
{
    persistent = false;
    attribute = ATTRIBUTE_512;
}

void BloodyVampire::setup(Animation* splash)
{
    hitRects.push_back(HitRect{-23, 16, -41, 41, -10, 10});
    motionFlags = MS_INVINCIBLE;
    bloodAnimation = splash;
}

bool BloodyVampire::updateAttack()
{
    if (motionFlags == MS_INVINCIBLE) {
        if (AttackPhases::countPastDelay(counter, delayFrames)) {
            counter = 0;
            motionFlags = MS_MOVE;
        }
        return false;
    }
    if (motionFlags != MS_MOVE) {
        return false;
    }
    // Tested before the counter steps: it is 5 in the sixth active update and 10 in the eleventh,
    // the two flips that bound the hitting window.
    if (AttackPhases::onBeat(counter, toggleInterval)) {
        noHit = !noHit;
    }
    counter += 1;
    return counter >= activeFrames;
}

void BloodyVampire::onHit(int32_t targetX, int32_t targetY)
{
    // The base handling comes first, so it runs even when the maker is gone and the rest is
    // skipped.
    AttackObject::onHit(targetX, targetY);
    CharaObject* maker = healTarget.get();
    // This test also guards the splash, since bloodAnimation belongs to the maker and must not be
    // touched once the handle reads null.
    if (maker == nullptr) {
        return;
    }
    showSplash(targetX, targetY);
    // The cap keeps a heal from overfilling: 95 health plus 10 with a maximum of 100 ends at 100.
    maker->hp = std::min(maker->hp + healAmount, maker->maxHp);
}

void BloodyVampire::showSplash(int32_t targetX, int32_t targetY)
{
    if (owner == nullptr || bloodAnimation == nullptr) {
        return;
    }
    auto splash = std::make_unique<AnimationEffect>(1, DRAW_ALPHA, 0);
    // The splash copies its frame from this animation further down, so the frame has to be set
    // first.
    bloodAnimation->setFrame(-1);
    splash->facingRight = facingRight;
    splash->x = targetX;
    splash->y = targetY;
    splash->owner = owner;
    // A view of its own, so the splash never reaches into its maker again.
    splash->setTexture(bloodAnimation->getPicture());
    splash->animation->setFrame(bloodAnimation->getFrame());
    splash->scale = SPLASH_SCALE;
    splash->sound = sound;
    owner->addAttackEffect(std::move(splash));
}

}  // namespace morva::action::obj::attack::blood
