/*
 * Runs one update of a character and the state changes around it. updateObject stops early for a
 * dead character or an active magic circle; otherwise it moves and clips, then counts the stun,
 * knockback and attack timers, where -1 means idle. motionFlags ties the parts together: damage,
 * jump, land and countStun change it, and chooseAnimation picks the picture from it. Jumping,
 * knockback and hover all work through vx and vy, with negative vy going up. loadAll has to run
 * before a cast, since it creates the circle that startMagic needs.
 */
#include "action/obj/CharaObject.h"

#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/AuraEffect.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/Slash.h"
#include "action/stage/AsibaCode.h"
#include "action/stage/StageMap.h"
#include "classlib/excp/FileNotFoundException.h"

#include <algorithm>

namespace morva::action::obj {

CharaObject::CharaObject(int32_t kind) : ActionObject(kind) {}

CharaObject::~CharaObject() = default;

const stage::StageMap* CharaObject::map() const
{
    return owner != nullptr ? owner->getMap() : nullptr;
}

std::unique_ptr<Animation>& CharaObject::slot(Pose which)
{
    switch (which) {
    case POSE_STAND: return standAnimation;
    case POSE_WALK: return walkAnimation;
    case POSE_JUMP_UP: return jumpUpAnimation;
    case POSE_JUMP_DOWN: return jumpDownAnimation;
    case POSE_DAMAGE: return damageAnimation;
    case POSE_DEAD: return deadAnimation;
    case POSE_MAGIC: return magicAnimation;
    default: return auraAnimation;
    }
}

// --- the step ---------------------------------------------------------------

bool CharaObject::updateObject()
{
    frameCounter = frameCounter + 1 >= 10000 ? 0 : frameCounter + 1;
    if (isDead()) {
        return updateDeath();
    }
    if (magicCircle != nullptr && magicCircle->isActive()) {
        // A casting character does not move and its timers wait.
        return magicPhase();
    }
    preUpdate();
    updateDrift();

    const stage::StageMap* room = map();
    const int32_t oldX = x;
    vx += driftX;
    x += whole(vx);
    driftX = 0.0F;
    if (room != nullptr && x != oldX && whole(vx) != 0) {
        x = room->clipHorizontal(bodyAt(x, y), x, y, whole(vx));
    }
    updateWallColumn();

    applyGravity();
    if (room != nullptr) {
        const int32_t clipped = room->clipCeiling(x, y, whole(vy), bodyAt(x, y));
        if (clipped != y) {
            y = clipped;
            hitCeiling();
        }
    }

    countStun();

    // A timer of 3 sets the knockback speed on three updates. On the third it reaches 0, so the
    // speeds are cleared in the same update and the timer goes to its idle -1.
    if (knockbackTimer > 0) {
        applyKnockback();
        knockbackTimer -= 1;
    }
    if (knockbackTimer == 0) {
        knockbackTimer = -1;
        vx = 0.0F;
        vy = 0.0F;
    }

    if (attackTimer >= 0) {
        const int32_t before = attackTimer;
        attackTimer += 1;
        // The old value is compared, so a timer starting at 0 with attackLength 10 ends the attack
        // on the eleventh update.
        if (before >= attackLength) {
            if (has(MS_STAND)) {
                stand();
            } else if (has(MS_JUMP)) {
                jump();
            }
            clearFlags(MS_ATTACK | MS_DASH_ATTACK);
            attackTimer = -1;
            endAttack();
        }
    }
    return false;
}

// Counts the chant first and the linger second, both in magicCounter. With chantFrames 60, magic()
// is called on the 60th update and its result becomes lingerTime; if that is 40, stopMagic follows
// 40 updates later. A chantFrames of -1 marks the chant as over.
bool CharaObject::magicPhase()
{
    if (auraAnimation != nullptr && magicCounter % 5 == 0) {
        auraAnimation->advance(1);
    }
    magicCounter += 1;
    if (chantFrames >= 0) {
        if (magicCounter >= chantFrames) {
            // A spell that asks for no linger ends on the next update.
            lingerTime = std::max(magic(), 0);
            magicCounter = 0;
            chantFrames = -1;
        }
    } else if (lingerTime >= 0 && magicCounter >= lingerTime) {
        stopMagic();
    }
    magicCircle->setPosition(showX, showY);
    magicCircle->update();
    return false;
}

// Finds a solid column touching the body, or leaves -1. An edge counts only when it lies exactly
// on a tile boundary: with tiles 32 wide, a left edge at 64 looks at column 1 and a right edge at
// 96 at column 3. The left edge is asked first, and the row is the one holding y.
void CharaObject::updateWallColumn()
{
    wallColumn = -1;
    const stage::StageMap* room = map();
    if (room == nullptr || room->getTileWidth() <= 0 || room->getTileHeight() <= 0) {
        return;
    }
    const int32_t w = room->getTileWidth();
    const HitRect body = getBodyRect();
    const int32_t left = body.offsetX + body.left;
    const int32_t right = body.offsetX + body.right;
    int32_t column = -1;
    if (left % w == 0) {
        column = left / w - 1;
    } else if (right % w == 0) {
        column = right / w;
    } else {
        return;
    }
    if (room->cell(column, y / room->getTileHeight()) == stage::ASIBA_SOLID) {
        wallColumn = column;
    }
}

// Runs either the stun or the invincibility count, not both in one update. A stun count of -1 is
// waiting for land to start it. Enemies at 0 HP die here when the stun ends, while the player's
// death is decided in land.
void CharaObject::countStun()
{
    if (has(MS_DAMAGE) && stunCounter >= 0) {
        // A stun in the air waits for the landing.
        if (has(MS_JUMP)) {
            return;
        }
        stunCounter += 1;
        if (stunCounter < stunFrames) {
            return;
        }
        hitCounter = 0;
        if (kind == KIND_ENEMY && hp <= 0) {
            die();
            return;
        }
        stunCounter = -1;
        invincibleCounter = -1;
        // Called while MS_DAMAGE is still set, because fall zeroes vx for a character without that
        // flag.
        fall(false);
        clearFlags(MS_DAMAGE);
        onRecover();
        if (invulnerableAfterStun) {
            setFlags(MS_INVINCIBLE);
            invincibleCounter = 0;
        }
    } else if (has(MS_INVINCIBLE)) {
        invincibleCounter += 1;
        if (invincibleCounter >= invincibleFrames) {
            clearFlags(MS_INVINCIBLE);
            invincibleCounter = -1;
            hitCounter = 0;
            onInvincibleEnd();
        }
    }
}

// An attack freezes on its last frame and lets attackTimer in updateObject decide when it ends,
// while a dash attack also ends with its animation. A skill holds its last frame until its flag is
// cleared, as endAttack does.
void CharaObject::onAnimationEnd()
{
    if (has(MS_ATTACK)) {
        if (has(MS_STAND | MS_JUMP)) {
            holdLastFrame();
        }
    } else if (has(MS_DASH_ATTACK)) {
        clearFlags(MS_DASH_ATTACK);
        if (has(MS_STAND)) {
            stand();
        } else if (has(MS_JUMP)) {
            land();
        }
    } else if (has(MS_SKILL)) {
        holdLastFrame();
    }
}

// Puts the counters back to idle and stops the circle. motionFlags, HP, position and speed are not
// touched here, so whatever else must start afresh belongs in onReset.
void CharaObject::reset()
{
    bounceState = 0;
    jumpHoldCounter = -1;
    stunCounter = -1;
    invincibleCounter = -1;
    attackTimer = -1;
    knockbackTimer = -1;
    hitCounter = 0;
    if (magicCircle != nullptr) {
        magicCircle->stop();
    }
    onReset();
}

bool CharaObject::draw(kolt::dxt::DirectGraphics* dxg)
{
    const bool drawn = ActionObject::draw(dxg);
    if (magicCircle != nullptr && magicCircle->isActive()) {
        magicCircle->draw(dxg);
    }
    return drawn;
}

// --- pictures -----------------------------------------------------------------

IPicture* CharaObject::loadTexture(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                   int32_t frameCount, bool seeThrough)
{
    if (owner == nullptr) {
        return nullptr;
    }
    std::unique_ptr<IPicture> picture;
    try {
        picture = seeThrough ? owner->readPicture(path, cellWidth, cellHeight, frameCount)
                             : owner->readPlainPicture(path, cellWidth, cellHeight, frameCount);
    } catch (const kolt::excp::FileNotFoundException&) {
        // A path too long for the message keeps the message empty.
        if (path.size() >= 1024) {
            throw kolt::excp::FileNotFoundException(kolt::KString());
        }
        throw;
    }
    // The world takes ownership; the pointer returned is only borrowed.
    return owner->registerTexture(path, std::move(picture));
}

void CharaObject::loadPose(Pose which, const char16_t* path)
{
    if (path == nullptr || owner == nullptr) {
        return;
    }
    slot(which) = std::make_unique<Animation>(owner->findTexture(kolt::KString(path)));
}

// Replacing a slot destroys its old Animation, so the character must not still be showing that
// one.
void CharaObject::setPose(Pose which, IPicture* picture)
{
    slot(which) = std::make_unique<Animation>(picture);
}

void CharaObject::loadAuraAnimation()
{
    loadPose(POSE_AURA, getAuraImage());
}

void CharaObject::loadCircleImage()
{
    if (magicCircle != nullptr) {
        magicCircle->loadImage();
    }
}

void CharaObject::loadAuraSheet()
{
    if (const char16_t* path = getAuraImage()) {
        loadTexture(kolt::KString(path), AURA_CELL_WIDTH, AURA_CELL_HEIGHT, AURA_FRAMES, sheetsSeeThrough());
    }
}

void CharaObject::loadAnimations()
{
    loadStandAnimation();
    loadWalkAnimation();
    loadJumpUpAnimation();
    loadJumpDownAnimation();
    loadDamageAnimation();
    loadDeadAnimation();
    loadExtraAnimation1();
    loadExtraAnimation2();
    loadMagicAnimation();
    loadAuraAnimation();
    loadCircleImage();
    stand();
}

// The sheets go first because loadPose finds its pictures by path through the world, and the
// circle is made before loadAnimations because loadCircleImage skips a null circle.
void CharaObject::loadAll()
{
    loadStandTexture();
    loadWalkTexture();
    loadJumpUpTexture();
    loadJumpDownTexture();
    loadDamageTexture();
    loadDeadTexture();
    loadMagicTexture();
    loadExtraTexture1();
    loadExtraTexture2();
    loadAuraSheet();
    magicCircle = createMagicalCircle();
    loadAnimations();
}

void CharaObject::showPose(Pose which)
{
    Animation* state = pose(which);
    if (state != nullptr && state != animation) {
        setAnimation(state);
    }
}

// --- rectangles and tables --------------------------------------------------

HitRect CharaObject::getBodyRect(bool relative) const
{
    HitRect r = facedRect(bodyRect);
    if (!relative) {
        r.offsetX += x;
        r.offsetY += y;
    }
    return r;
}

HitRect CharaObject::getFootRect(bool relative) const
{
    HitRect r = facedRect(footRect);
    if (!relative) {
        r.offsetX += x;
        r.offsetY += y;
    }
    return r;
}

stage::BodyRect CharaObject::bodyAt(int32_t atX, int32_t atY) const
{
    const HitRect r = facedRect(bodyRect);
    return stage::BodyRect{atX + r.offsetX, atY + r.offsetY, r.left, r.right, r.top, r.bottom};
}

bool CharaObject::canExtendJump() const
{
    return jumpHoldCounter < jumpHoldFrames && !has(MS_SOAK);
}

void CharaObject::initMoveTables()
{
    static constexpr std::pair<int32_t, int32_t> LIMITS[] = {
        {0, 3}, {1, 1}, {2, 1}, {4, 3}, {AIR_MOVE | 0, 2}, {AIR_MOVE | 1, 1}, {AIR_MOVE | 2, 1}, {AIR_MOVE | 4, 1},
    };
    // Ground and air uses are counted apart, under the plain id and the id with AIR_MOVE: move 0
    // has the limit 3 on the ground and 2 in the air. emplace leaves an id that is already in a
    // table as it was.
    for (const auto& [id, limit] : LIMITS) {
        moveUse.emplace(id, 0);
        moveLimit.emplace(id, limit);
    }
}

void CharaObject::clearMoveUse()
{
    for (auto& entry : moveUse) {
        entry.second = 0;
    }
}

int32_t CharaObject::findUsedMove() const
{
    for (const auto& [id, uses] : moveUse) {
        if (uses != 0) {
            // In the air the XOR strips AIR_MOVE, so AIR_MOVE | 2 comes back as 2. It would add
            // the bit to a ground id, so this relies on jump clearing the counts at take-off.
            return has(MS_JUMP) ? id ^ AIR_MOVE : id;
        }
    }
    return -1;
}

// --- motion -------------------------------------------------------------------

void CharaObject::keepFlags(int32_t oldFlags)
{
    setFlags(oldFlags & (MS_INVINCIBLE | MS_LIBERATION | MS_PINCH | MS_HEAL));
}

void CharaObject::stopWalking()
{
    if (!has(MS_DAMAGE | MS_ATTACK)) {
        vx = 0.0F;
    }
    clearFlags(MS_MOVE | MS_DASH);
}

void CharaObject::stand()
{
    stopWalking();
    angle = 0;
    if (has(MS_STAND)) {
        return;
    }
    const int32_t old = motionFlags;
    // MS_INVINCIBLE and MS_LIBERATION both return through keepFlags, but MS_MAGIC survives only
    // when neither was set. MS_DAMAGE and MS_DEAD are dropped, so land sets them again after
    // calling stand.
    int32_t flags = MS_STAND;
    if ((old & MS_INVINCIBLE) != 0) {
        flags |= MS_INVINCIBLE;
    } else if ((old & MS_LIBERATION) != 0) {
        flags |= MS_LIBERATION;
    } else if ((old & MS_MAGIC) != 0) {
        flags |= MS_MAGIC;
    }
    motionFlags = flags;
    keepFlags(old);
    clearFlags(MS_JUMP);
    period = 4;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

int32_t CharaObject::stepBeforeWall(int32_t dx) const
{
    const stage::StageMap* room = map();
    if (room == nullptr || dx == 0 || !room->isWall(x + dx, y)) {
        return dx;
    }
    const int32_t sign = dx > 0 ? 1 : -1;
    // With dx 5 and a wall from x + 3 to x + 5, offsets 0 to 2 are free and the result is 2. A
    // character whose own x is already in the wall gets one step the other way.
    for (int32_t offset = 0; offset != dx; offset += sign) {
        if (room->isWall(x + offset, y)) {
            return offset - sign;
        }
    }
    return dx;
}

void CharaObject::walk(int32_t dx)
{
    if (dx > 0) {
        facingRight = true;
    } else if (dx < 0) {
        facingRight = false;
    }
    vx = static_cast<float>(stepBeforeWall(dx));
    // Set in the air as well: land reads it and goes straight on walking.
    setFlags(MS_MOVE);
    if (has(MS_STAND)) {
        showPose(POSE_WALK);
    }
}

void CharaObject::applyKnockback()
{
    knockbackX = stepBeforeWall(knockbackX);
    vx = static_cast<float>(knockbackX);
    vy = static_cast<float>(knockbackY);
    // A hard knock downward arms the bounce that land carries out: with gravity 4, a vy of 105
    // gives 101 and passes.
    if (vy - static_cast<float>(gravity) > 100.0F) {
        bounceState = 2;
    }
}

// The call on the ground takes off; further calls in the air add jumpPower again until the hold
// runs out. With jumpHoldFrames 8 the take-off is followed by seven boosts, and the eighth held
// call returns true. MS_SOAK ends the hold at once.
bool CharaObject::jump()
{
    if (has(MS_STAND)) {
        const int32_t old = motionFlags;
        motionFlags = MS_JUMP;
        keepFlags(old);
        vx = 0.0F;
        vy -= static_cast<float>(jumpPower);
        clearMoveUse();
        period = 5;
        animating = true;
        advanceFrames = true;
        tickCounter = 0;
        jumpHoldCounter = 0;
        return false;
    }
    jumpHoldCounter += 1;
    if (jumpHoldCounter >= jumpHoldFrames || has(MS_SOAK)) {
        jumpHoldCounter = jumpHoldFrames;
        return true;
    }
    vy -= static_cast<float>(jumpPower);
    return false;
}

void CharaObject::hitCeiling()
{
    vy = 0.0F;
    jumpHoldCounter = jumpHoldFrames;
}

void CharaObject::fall(bool drop)
{
    if (!has(MS_STAND | MS_JUMP)) {
        return;
    }
    if (!has(MS_DAMAGE)) {
        vx = 0.0F;
    }
    jumpHoldCounter = jumpHoldFrames;
    if (drop && has(MS_STAND)) {
        clearFlags(MS_STAND);
        setFlags(MS_JUMP);
    }
}

// Settles a landing by what the character was doing. endHover goes first because it puts back vy
// and gravity, and fills the hold counter that is emptied further down. Each of the early returns
// still calls onLanded.
void CharaObject::land()
{
    endHover();
    if (bounceState == 2) {
        bounceState = 1;
        motionFlags = MS_DOWN;
        // Negative is upward: with gravity 4 the character is thrown back up at -42. The next
        // landing takes bounceState from 1 to 0, and the one after that can start the stun count.
        vy = static_cast<float>(2 * gravity - 50);
        onLanded();
        return;
    }
    if (bounceState == 1) {
        bounceState = 0;
        motionFlags = MS_DAMAGE;
        onLanded();
        return;
    }
    if (kind == KIND_PLAYER && hp <= 0) {
        die();
        onLanded();
        return;
    }
    jumpHoldCounter = 0;
    if (vy > 0.0F) {
        vy = 0.0F;
    }
    if (has(MS_JUMP) && has(MS_ATTACK)) {
        clearFlags(MS_JUMP | MS_ATTACK);
        clearMoveUse();
    }
    const int32_t kept = motionFlags & (MS_INVINCIBLE | MS_LIBERATION);
    if (has(MS_MOVE)) {
        motionFlags = MS_MOVE | MS_STAND | kept;
        showPose(POSE_WALK);
    } else if (!has(MS_DASH_ATTACK)) {
        if (has(MS_DASH)) {
            motionFlags = MS_DASH | MS_STAND | kept;
            period = 5;
            showPose(POSE_WALK);
        } else if (has(MS_DAMAGE)) {
            stand();
            setFlags(MS_DAMAGE);
            if (stunCounter < 0) {
                stunCounter = 0;  // the stun counts from the landing
            }
        } else if (has(MS_DEAD)) {
            stand();
            setFlags(MS_DEAD);
        } else if (!has(MS_ATTACK)) {
            stand();
        }
    }
    // Downward speed is already gone, so this removes upward speed. A stunned enemy keeps it,
    // which lets an upward knockback lift it off the ground.
    if ((has(MS_STAND) && !has(MS_DAMAGE)) || kind == KIND_PLAYER) {
        vy = 0.0F;
    }
    onLanded();
}

void CharaObject::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    if (has(MS_INVINCIBLE | MS_DEAD)) {
        return;
    }
    hitCounter += 1;
    // Casting halves the defence, rounding down: 9 becomes 4. Boss::applyDamage repeats this sum,
    // so the two must change together.
    const int32_t guard = has(MS_MAGIC) ? defence >> 1 : defence;
    hp -= power - guard;
    if (hp <= 0) {
        hp = 0;
        clearFlags(MS_SUPER_ARMOR);
        if (has(MS_MAGIC)) {
            stopMagic();
        }
    }
    angle = 0;
    // Under super armor a hit still costs HP but skips the stagger, so a cast begun by startMagic
    // goes on.
    if (hp > 0 && has(MS_SUPER_ARMOR)) {
        return;
    }
    const bool liberated = has(MS_LIBERATION);
    if (has(MS_STAND)) {
        motionFlags = MS_STAND;
    } else if (has(MS_JUMP)) {
        motionFlags = MS_JUMP;
    }
    if (liberated) {
        setFlags(MS_LIBERATION);
    }
    // Pushes away from the attacker: with knockX 5, an attacker on the right gives -5. At equal x
    // the push goes right.
    knockbackX = attackerX > x ? -knockX : knockX;
    knockbackY = knockY;
    knockbackTimer = stun < 0 ? stunFrames : stun;
    setFlags(MS_DAMAGE);
    if (knockY < 0) {
        clearFlags(MS_STAND);
        setFlags(MS_JUMP);
    }
    if (damageAnimation != nullptr) {
        setAnimation(damageAnimation.get());
    }
    // A hit during a stun starts its count over; -1 is left for land to turn into 0.
    if (stunCounter >= 0) {
        stunCounter = 0;
    }
    if (owner != nullptr) {
        owner->interruptSoak();
    }
    // Must come before the bounce test, since it replaces vy with the speed kept from before the
    // hover.
    endHover();
    if (vy - static_cast<float>(gravity) > 100.0F) {
        bounceState = 2;
    }
    endAttack();
}

// Also runs when no attack is under way, as from damage: the move counts and picture timing are
// reset either way, and only the first of the three flags found is cleared.
void CharaObject::endAttack()
{
    clearMoveUse();
    attackTimer = -1;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
    if (has(MS_ATTACK)) {
        clearFlags(MS_ATTACK);
    } else if (has(MS_DASH_ATTACK)) {
        clearFlags(MS_DASH_ATTACK);
    } else if (has(MS_SKILL)) {
        clearFlags(MS_SKILL);
        if (has(MS_STAND)) {
            stand();
        } else if (has(MS_JUMP)) {
            land();
        }
    }
}

// --- hover ------------------------------------------------------------------------

void CharaObject::startHover(bool stop)
{
    keptVy = 0;
    if (stop) {
        driftDirX = driftDirY = driftIntervalX = driftIntervalY = HOVER_HELD;
    } else {
        if (has(MS_MOVE | MS_DASH)) {
            driftIntervalX = 30;
            driftDirX = facingRight ? 1 : -1;
        }
        driftIntervalY = 60;
        // Only a falling speed is kept for endHover to give back; a rising character loses its
        // speed and drifts upward.
        if (vy <= 0.0F) {
            driftDirY = -1;
        } else {
            driftDirY = 1;
            keptVy = whole(vy);
        }
    }
    vx = vy = driftX = vyAccum = 0.0F;
    gravitySuspended = true;
}

void CharaObject::updateDrift()
{
    if (driftDirX == 0 && driftDirY == 0) {
        return;
    }
    const auto paced = [this](int32_t dir, int32_t interval) {
        // Gives one unit when frameCounter is a multiple of interval + 1, so an interval of 60
        // pulses at 0, 61, 122 and so on. A held axis gets none.
        return dir != HOVER_HELD && frameCounter % (interval + 1) == 0 ? static_cast<float>(dir) : 0.0F;
    };
    driftX = paced(driftDirX, driftIntervalX);
    vyAccum = paced(driftDirY, driftIntervalY);
}

void CharaObject::endHover()
{
    // No direction means no hover, so land and damage can call this without asking first.
    if (driftDirX == 0 && driftDirY == 0) {
        return;
    }
    gravitySuspended = false;
    vy = static_cast<float>(keptVy);
    driftDirX = driftDirY = driftIntervalX = driftIntervalY = 0;
    keptVy = 0;
    driftX = vyAccum = 0.0F;
    jumpHoldCounter = jumpHoldFrames;
}

// --- magic --------------------------------------------------------------------

void CharaObject::startMagic(int32_t dx, int32_t dy, int32_t rotationSpeed, int32_t chant)
{
    // Without a circle MS_MAGIC is not set and magicPhase does not run; only the aura can appear.
    if (magicCircle != nullptr) {
        magicCounter = 0;
        chantFrames = chant;
        if (auraAnimation != nullptr) {
            auraAnimation->clampFrame();
        }
        magicCircle->start(showX + dx, showY + dy, rotationSpeed);
        setFlags(MS_MAGIC | MS_SUPER_ARMOR);
    }
    if (auraAnimation != nullptr && owner != nullptr) {
        auto aura = std::make_unique<AuraEffect>(chant);
        aura->owner = owner;
        aura->facingRight = facingRight;
        // stopMagic finds the aura again by this picture, as no pointer to it is kept.
        aura->setTexture(auraAnimation->getPicture());
        aura->period = 4;
        aura->x = x;
        aura->y = y + auraOffsetY;
        owner->addAttackEffect(std::move(aura));
    }
}

void CharaObject::stopMagic()
{
    if (magicCircle != nullptr) {
        magicCircle->end(lingerTime);
        magicCounter = 0;
        lingerTime = -1;
        clearFlags(MS_MAGIC | MS_SUPER_ARMOR);
        if (auraAnimation != nullptr && owner != nullptr) {
            owner->removeAttackEffectsByTexture(auraAnimation->getPicture());
        }
    }
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

// --- spawning -------------------------------------------------------------------

ObjectHandle<Slash> CharaObject::createAttack(const AttackSpawn& spawn)
{
    auto slash = std::make_unique<Slash>(spawn.kind, spawn.delay);
    slash->attribute = spawn.attribute;
    slash->power = spawn.power;
    slash->knockbackX = spawn.knockbackX;
    slash->knockbackY = spawn.knockbackY;
    slash->stunFrames = spawn.stunFrames;
    slash->sound = spawn.sound;
    slash->sparkDrawMode = spawn.sparkDrawMode;
    slash->x = x;
    slash->y = y;
    // Taken before the slash is moved away. Without a world sendAttack drops the slash, but the
    // pose below still changes.
    ObjectHandle<Slash> handle(slash.get());
    // The slash keeps facing left, so its one rectangle is placed for this
    // character's facing here.
    spawnAttack(owner, std::move(slash), spawn.sparkAnimation,
                {facingRight ? -spawn.offsetX : spawn.offsetX, spawn.offsetY, -spawn.halfWidth, spawn.halfWidth,
                 -spawn.halfHeight, spawn.halfHeight});
    if (spawn.attackAnimation != nullptr) {
        spawn.attackAnimation->setFrame(0);
        setAnimation(spawn.attackAnimation);
        period = spawn.period;
        animating = true;
        advanceFrames = true;
        tickCounter = 0;
    }
    return handle;
}

void CharaObject::createAlphaChaseEffect(IPicture* picture, int32_t startAlpha, int32_t offsetX, int32_t delay,
                                         int32_t drawMode, kolt::sound::ISound* sound)
{
    // Without a world nothing would own the effect, so none is made.
    if (owner == nullptr) {
        return;
    }
    auto effect = std::make_unique<AlphaChaseEffect>(this, 20, startAlpha, offsetX, 0, delay, drawMode);
    effect->facingRight = facingRight;
    effect->x = x;
    effect->y = y;
    effect->owner = owner;
    effect->setTexture(picture);
    effect->sound = sound;
    owner->addAttackEffect(std::move(effect));
}

// --- animation choice ---------------------------------------------------------

void CharaObject::chooseAnimation()
{
    // The checks run by priority: the class's own choice, then damage, death and magic, and last
    // the ground and air poses.
    int32_t flags = motionFlags;
    if (selectAnimation(flags)) {
        return;
    }
    if ((flags & (MS_DAMAGE | MS_DOWN)) != 0) {
        if (damageAnimation != nullptr) {
            setAnimation(damageAnimation.get());
        }
        return;
    }
    if ((flags & MS_DEAD) != 0) {
        showPose(POSE_DEAD);
        return;
    }
    if ((flags & MS_MAGIC) != 0) {
        // Resetting the timing on every call would hold the animation at its beginning, so it
        // happens only on the change.
        if (magicAnimation != nullptr && animation != magicAnimation.get()) {
            setAnimation(magicAnimation.get());
            period = 7;
            animating = true;
            advanceFrames = true;
            tickCounter = 0;
        }
        return;
    }
    if ((flags & MS_STAND) != 0) {
        if ((flags & MS_MOVE) != 0) {
            showPose(POSE_WALK);
        } else if ((flags & MS_ATTACK) != 0) {
            selectGroundAttackAnimation();
        } else if ((flags & MS_SKILL) != 0) {
            selectGroundSkillAnimation();
        } else {
            showPose(POSE_STAND);
        }
    } else if ((flags & MS_JUMP) != 0) {
        if ((flags & MS_ATTACK) != 0) {
            selectAirAttackAnimation();
        } else if ((flags & MS_SKILL) != 0) {
            selectAirSkillAnimation();
        } else {
            // At the top of the jump, with vy at 0, the falling pose is already used.
            showPose(vy < 0.0F ? POSE_JUMP_UP : POSE_JUMP_DOWN);
        }
    }
}

}  // namespace morva::action::obj
