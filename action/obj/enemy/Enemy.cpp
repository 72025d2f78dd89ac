/*
 * Drives an enemy from reset through its thinking to its fading death. The mode field is the
 * shared state: think acts on it once per call, and the wait, attack and recover steps move it on,
 * while subclasses can take a frame over through preThink. Death starts once in beginDeath, which
 * makes the drops, and updateDeath then fades the picture until the enemy is gone. Position, owner
 * and the stun counter come from the character base and are used throughout.
 */
#include "action/obj/enemy/Enemy.h"

#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/IEnemyLifeDisplay.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/util/Random.h"
#include "records/config/DifficultyLevel.h"

namespace morva::action::obj::enemy {

Enemy::Enemy(int32_t level) : CharaObject(KIND_ENEMY), level(level)
{
    facingRight = false;
}

Enemy::~Enemy() = default;

void Enemy::setupByLevel()
{
    if (isDifficultyLevel(level)) {
        applyLevel(level);
    }
}

bool Enemy::inSearchRange(int32_t targetX, int32_t targetY) const
{
    // A negative range means no limit on that axis, so with both defaults of -1 every target is in
    // range.
    const bool inX = searchRangeX < 0 || (targetX >= x - searchRangeX && targetX <= x + searchRangeX);
    const bool inY = searchRangeY < 0 || (targetY >= y - searchRangeY && targetY <= y + searchRangeY);
    return inX && inY;
}

void Enemy::onReset()
{
    dead = false;
    coolDownCounter = 0;
    mode = MODE_IDLE;
    // The level's parameters are set before start, so a class's start can rely on them, and the
    // mode start picks is not overwritten by the idle mode above.
    setupByLevel();
    start();
}

void Enemy::think(int32_t targetX, int32_t targetY)
{
    // A stunned, downed, casting or dead enemy does not think, and its mode and counters stay as
    // they are until it can again.
    if (has(MS_DAMAGE | MS_DOWN | MS_MAGIC | MS_DEAD) || preThink(targetX, targetY)) {
        return;
    }
    switch (mode) {
    case MODE_WAIT:
        wait(targetX, targetY);
        break;
    case MODE_ATTACK:
        if (attack(targetX, targetY)) {
            mode = MODE_COOL_DOWN;
        }
        break;
    case MODE_RECOVER:
        if (recover()) {
            mode = MODE_WAIT;
        }
        break;
    case MODE_COOL_DOWN: {
        const int32_t before = coolDownCounter;
        coolDownCounter += 1;
        // The old count is compared, so with 30 the first 30 calls only count and the 31st returns
        // to waiting.
        if (before >= COOL_DOWN_CALLS) {
            coolDownCounter = 0;
            mode = MODE_WAIT;
        }
        break;
    }
    default:
        break;
    }
}

bool Enemy::wait(int32_t targetX, int32_t targetY)
{
    const int32_t before = waitCounter;
    waitCounter += 1;
    // The counter is not cleared here, so once the wait has run out, each later call ends at once
    // until something resets waitCounter.
    if (before < waitFrames) {
        return false;
    }
    onWaitEnd(targetX, targetY);
    return true;
}

bool Enemy::attack(int32_t targetX, int32_t targetY)
{
    if (!inSearchRange(targetX, targetY)) {
        mode = MODE_APPROACH;
    }
    // The leap goes toward the target at eight times walking speed; a target at the same x counts
    // as being to the right.
    walk(targetX < x ? -8 * walkSpeed : 8 * walkSpeed);
    setFlags(MS_ATTACK);
    period = 3;
    return jump();
}

bool Enemy::checkHit(const ActionObject& other)
{
    if (dead) {
        stunCounter += 1;
        if (stunCounter > stunFrames) {
            return false;
        }
    }
    return CharaObject::checkHit(other);
}

void Enemy::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
}

void Enemy::beginDeath()
{
    setFlags(MS_DAMAGE);
    dead = true;
    dropItem();
    dropSpirit();
    if (magicCircle != nullptr) {
        magicCircle->stop();
    }
}

void Enemy::die()
{
    // The guard keeps a second killing blow from dropping the item and the spirit again.
    if (!dead) {
        beginDeath();
    }
}

bool Enemy::updateDeath()
{
    stunCounter += 1;
    int32_t fade = 0;
    bool gone = false;
    // The picture stays opaque through the stun. With the default deathFade and stunFrames 30, a
    // count of 31 gives a fade of 8, 61 gives 248, and 62 gives 256, which is cut to 255 and ends
    // the death.
    if (stunCounter > stunFrames) {
        fade = deathFade();
        if (fade >= 255) {
            fade = 255;
            // This replaces all motion flags instead of adding one, so no damage or attack flag
            // outlives the fade.
            motionFlags = MS_DEAD;
            gone = true;
        }
    }
    if (animation != nullptr) {
        animation->setAlpha(255 - fade);
    }
    return gone;
}

void Enemy::dropItem()
{
    auto cherry = std::make_unique<Cherry>();
    // A roll below 30 drops the item, and without an owner there is no world to put it in.
    if (kolt::util::randomPercent() >= ITEM_DROP_PERCENT || owner == nullptr) {
        return;
    }
    cherry->life = Cherry::DROP_LIFE;
    cherry->owner = owner;
    cherry->x = x;
    cherry->y = y - 10;
    cherry->setupImage();
    // Ownership passes to the world here, so the item must be fully set up before this call and
    // not touched after it.
    owner->addHealItem(std::move(cherry));
}

void Enemy::dropSpirit()
{
    if (owner == nullptr) {
        return;
    }
    auto spirit = std::make_unique<EvilSpirit>(SPIRIT_VALUE);
    spirit->x = x;
    spirit->y = y;
    spirit->owner = owner;
    spirit->loadImage();
    owner->addSpirit(std::move(spirit));
}

bool Enemy::selectAnimation(int32_t& flags)
{
    Animation* chosen = nullptr;
    // The order is a priority: an attacking enemy that is also in the air shows its attack
    // picture, not its jump.
    if ((flags & MS_ATTACK) != 0) {
        chosen = attackAnimation.get();
    } else if ((flags & MS_DAMAGE) != 0) {
        chosen = damageAnimation.get();
    } else if ((flags & MS_JUMP) != 0) {
        chosen = jumpUpAnimation.get();
    } else if ((flags & MS_MOVE) != 0) {
        chosen = walkAnimation.get();
    } else {
        chosen = standAnimation.get();
    }
    // A pose without a picture leaves the current animation in place.
    if (chosen != nullptr) {
        setAnimation(chosen);
        // A dying enemy's picture keeps the alpha of its death fade, set
        // earlier in the same update; made opaque again it would never fade.
        if (!dead) {
            chosen->setAlpha(255);
        }
    }
    return true;
}

bool Enemy::draw(kolt::dxt::DirectGraphics* dxg)
{
    // The life bar goes over the enemy's own picture, which may reach above
    // the body it floats over.
    ActionObject::draw(dxg);
    if (lifeDisplay != nullptr && has(MS_DAMAGE) && !dead) {
        const HitRect body = getBodyRect(true);
        // The bar sits 20 above the top of the body and is as wide as the body.
        lifeDisplay->draw(showX, showY + body.top - 20, body.right - body.left, hp, maxHp, dxg);
    }
    if (magicCircle != nullptr && magicCircle->isActive()) {
        magicCircle->draw(dxg);
    }
    return true;
}

void Enemy::loadAttackAnimation()
{
    const char16_t* path = getAttackImage();
    if (path == nullptr || owner == nullptr) {
        return;
    }
    // The texture is looked up by path in the world, not read from file, so the attack picture
    // must have been loaded before.
    attackAnimation = std::make_unique<Animation>(owner->findTexture(kolt::KString(path)));
}

void Enemy::loadAnimations()
{
    loadAttackAnimation();
    CharaObject::loadAnimations();
}

void Enemy::loadAll()
{
    loadExtraTextures();
    loadAttackTexture();
    loadEffectTextures();
    CharaObject::loadAll();
}

}  // namespace morva::action::obj::enemy
