/*
 * Drives one playable character: it turns button moves into strikes, velocity changes, effects and
 * drawn overlays. A move method checks its use count or pays skill points, creates its first hit,
 * and then sets a counter that runSkillScript reads to time the later hits, pushes and effects.
 * The base class supplies the state that all of this shares, such as flags, velocities, the
 * current animation and skillCounter. Hits go through strike, which looks up records filled by the
 * texture and sound loaders; a record that was not loaded is null, and the code that needs its
 * picture tests for that.
 */
#include "player/characters/Ruzi.h"

#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AnimationChaseEffect.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/AttackSpawn.h"
#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/Slash.h"
#include "classlib/dxt/effect2D/MultiRandomParticle.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/AttackCanceller.h"
#include "enemies/attacks/Renshougeki.h"
#include "player/characters/RuziParameters.h"

#include <algorithm>
#include <initializer_list>

namespace morva::action::obj {

namespace ev = kolt::dxt::event;

namespace {

using P = RuziPictures;
using M = RuziMoves;

// The move ids of the use and limit tables.
constexpr int32_t MOVE_NEUTRAL = 0;
constexpr int32_t MOVE_UP = 1;
constexpr int32_t MOVE_DOWN = 2;
constexpr int32_t MOVE_FORWARD = 4;
// This bit is or-ed onto a direction id, so an air move has its own use count and limit, apart
// from the ground move of the same direction.
constexpr int32_t AIR = CharaObject::AIR_MOVE;
// How long a particle of skill JD lives, in frames.
constexpr int SKILL_JD_PARTICLE_FRAMES = 7;

constexpr bool isOneOf(int32_t angle, std::initializer_list<int32_t> angles)
{
    for (int32_t a : angles) {
        if (a == angle) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The virtual call at the end resolves to this class's own applyParameters, since a subclass part
// does not exist yet during construction.
Ruzi::Ruzi()
{
    hitRects = {RuziBody::HIT_RECT};
    bodyRect = RuziBody::BODY_RECT;
    footRect = RuziBody::FOOT_RECT;
    receiverOffsetX = RuziBody::RECEIVER_OFFSET_X;
    receiverOffsetY = RuziBody::RECEIVER_OFFSET_Y;
    gravity = RuziBody::GRAVITY;
    period = RuziBody::ANIMATION_PERIOD;
    liberatePoseFrames = RuziBody::LIBERATE_POSE_FRAMES;
    liberatePosePeriod = RuziBody::LIBERATE_POSE_PERIOD;
    applyParameters();
}

Ruzi::~Ruzi() = default;

// --- parameters ------------------------------------------------------------------

void Ruzi::applyParameters()
{
    // Everything is derived anew from progress, and hp and skillPoints are overwritten together
    // with their maxima. A call in the middle of play therefore also replaces the current health
    // and points.
    const RuziParameters v = RuziParameters::from(progress);
    walkSpeed = v.walkSpeed;
    hp = v.hp;
    maxHp = v.maxHp;
    defence = v.defence;
    jumpPower = v.jumpPower;
    jumpHoldFrames = v.jumpHoldFrames;
    invincibleFrames = v.invincibleFrames;
    skillPoints = v.skillPoints;
    maxSkillPoints = v.maxSkillPoints;
    spRefillDelaySteps = v.spRefillDelaySteps;
    spRefillAmount = v.spRefillAmount;
    attackPower = v.attackPower;
    if (has(MS_LIBERATION | MS_LIBERATION_START)) {
        // An amulet picked up while liberated keeps the liberated tempo;
        // the end of liberation brings back the plain one.
        savedAttackFrames = v.attackFrames;
        savedAttackPeriod = v.attackPeriod;
        // The liberated tempo is half the frames, rounded down, and one period less, but never
        // under 0. With 15 frames and period 2 this gives 7 and 1; a period of 0 stays 0.
        attackLength = v.attackFrames >> 1;
        attackPeriod = std::max(v.attackPeriod - 1, 0);
    } else {
        attackLength = v.attackFrames;
        attackPeriod = v.attackPeriod;
    }
    // The receiver may not exist yet, in which case the fast soak setting is not passed on by this
    // call.
    if (receiver != nullptr) {
        receiver->fast = v.fastSoak;
    }
    initMoveTables();
    clearMoveUse();
}

// Liberation is read at the moment of the call, so a hit keeps the power that held when it was
// created.
int32_t Ruzi::currentPower() const
{
    return ruziPower(attackPower, has(MS_LIBERATION));
}

// --- loading ---------------------------------------------------------------------

void Ruzi::load(const PictureFile& file)
{
    registerPicture(file.path, file.cellWidth, file.cellHeight, file.frameCount);
}

// The holder owns the picture and the returned record only gets a raw pointer to it. The holder is
// emptied first, so the caller must already have dropped the record that used the old picture.
// Without an owner both the record and the holder end up empty.
std::unique_ptr<Animation> Ruzi::readOwned(const PictureFile& file, std::unique_ptr<IPicture>& holder)
{
    holder.reset();
    if (owner == nullptr) {
        return nullptr;
    }
    holder = owner->readPicture(kolt::KString(file.path), file.cellWidth, file.cellHeight, file.frameCount);
    return std::make_unique<Animation>(holder.get());
}

void Ruzi::loadExtraTexture2()
{
    // The picture is registered first because the record is then made from the same path.
    load(RuziPictures::SKILL_N_EFFECT);
    skillNEffectAnimation = remakeAnimation(RuziPictures::SKILL_N_EFFECT.path);
}

namespace {

using Record = std::unique_ptr<Animation> Ruzi::*;

// The records in the order of RuziPictures::Attack.
constexpr std::array<Record, RuziPictures::ATTACK_COUNT> ATTACK_RECORDS{
    &Ruzi::atkN1Animation,    &Ruzi::atkN2Animation,    &Ruzi::atkN3Animation,    &Ruzi::atkFAnimation,
    &Ruzi::atkUAnimation,     &Ruzi::atkDAnimation,     &Ruzi::dashAtkAnimation,  &Ruzi::jumpAtk1Animation,
    &Ruzi::jumpAtk2Animation, &Ruzi::atkJumpFAnimation, &Ruzi::atkJumpUAnimation, &Ruzi::atkJumpDAnimation,
    &Ruzi::skill1Animation,   &Ruzi::skillFAnimation,   &Ruzi::skillDAnimation,   &Ruzi::skillUAnimation,
    &Ruzi::skillJNAnimation,  &Ruzi::skillJFAnimation,  &Ruzi::skillJDAnimation,  &Ruzi::skillJUAnimation,
};

// The records in the order of RuziPictures::Effect; the six skill-D
// after-images are the array's.
constexpr std::array<Record, RuziPictures::EFFECT_COUNT> EFFECT_RECORDS{
    &Ruzi::sparkAnimation,
    &Ruzi::spark2Animation,
    &Ruzi::fireSparkAnimation,
    &Ruzi::crossFireSparkAnimation,
    &Ruzi::darkSparkAnimation,
    &Ruzi::attackDownEffectAnimation,
    &Ruzi::forwardEffect1Animation,
    &Ruzi::forwardEffect2Animation,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &Ruzi::skillUEffectAnimation,
    &Ruzi::skillJFEffectAnimation,
    &Ruzi::plasmaEffectAnimation,
    &Ruzi::skillJDEffect1Animation,
    &Ruzi::skillJDEffect2Animation,
};

// The test and the index taken from it rely on the skill-D after-images being consecutive
// enumerators.
constexpr bool isSkillDEffect(RuziPictures::Effect which)
{
    return which >= RuziPictures::SKILL_D_EFFECT2 && which <= RuziPictures::SKILL_D_EFFECT7;
}

}  // namespace

std::unique_ptr<Animation>& Ruzi::attackRecord(Attack which)
{
    return this->*ATTACK_RECORDS[static_cast<size_t>(which)];
}

std::unique_ptr<Animation>& Ruzi::effectRecord(Effect which)
{
    // The after-images have null entries in EFFECT_RECORDS, and using a null member pointer would
    // be undefined. They must branch off to the array here; SKILL_D_EFFECT2 maps to index 0 and
    // SKILL_D_EFFECT7 to index 5.
    if (isSkillDEffect(which)) {
        return skillDEffectAnimations[static_cast<size_t>(which - P::SKILL_D_EFFECT2)];
    }
    return this->*EFFECT_RECORDS[static_cast<size_t>(which)];
}

Animation* Ruzi::attackAnimation(Attack which) const
{
    return (this->*ATTACK_RECORDS[static_cast<size_t>(which)]).get();
}

// Gives a borrowed pointer, null while the record is not loaded. Loading the textures again
// destroys the record, so the pointer must not be kept across that.
Animation* Ruzi::effectAnimation(Effect which) const
{
    if (isSkillDEffect(which)) {
        return skillDEffectAnimations[static_cast<size_t>(which - P::SKILL_D_EFFECT2)].get();
    }
    return (this->*EFFECT_RECORDS[static_cast<size_t>(which)]).get();
}

void Ruzi::loadAttackTextures()
{
    // One index selects the record, the file description and the picture holder, so the three
    // tables must keep the same order as the enumeration.
    for (size_t i = 0; i < ATTACK_RECORDS.size(); ++i) {
        auto& record = attackRecord(static_cast<Attack>(i));
        // The old record goes before the picture it shows.
        record.reset();
        record = readOwned(RuziPictures::ATTACKS[i], attackPictures_[i]);
    }
}

void Ruzi::loadEffectTextures()
{
    for (size_t i = 0; i < EFFECT_RECORDS.size(); ++i) {
        auto& record = effectRecord(static_cast<Effect>(i));
        // The order matters here as it does for the attack textures: the record must be gone
        // before readOwned releases its picture.
        record.reset();
        record = readOwned(RuziPictures::EFFECTS[i], effectPictures_[i]);
    }
}

void Ruzi::loadAttackSounds()
{
    kolt::sound::SoundManager* sounds = soundManager();
    // Without a sound manager the entries stay as they were, null at first, and strikes then carry
    // a null sound.
    if (sounds == nullptr) {
        return;
    }
    for (size_t i = 0; i < zanSounds.size(); ++i) {
        zanSounds[i] = sounds->getSE(RuziPictures::ZAN_SOUNDS[i]);
    }
}

// --- poses -----------------------------------------------------------------------

bool Ruzi::selectAnimation(int32_t& flags)
{
    // The base class chooses first, and its true ends the selection. Below that, walking and
    // standing only set the tempo and return false, while the dash attack returns true because it
    // looks after its own pose.
    if (Player::selectAnimation(flags)) {
        return true;
    }
    if ((flags & MS_MOVE) != 0) {
        period = RuziBody::WALK_PERIOD;
        return false;
    }
    if ((flags & MS_DASH_ATTACK) != 0) {
        keepDashAttackAnimation();
        return true;
    }
    // This compares the whole flag word, so standing together with any other flag leaves the
    // period alone.
    if (flags == MS_STAND) {
        period = RuziBody::ANIMATION_PERIOD;
    }
    return false;
}

void Ruzi::keepDashAttackAnimation()
{
    // Only a dash pose that is already showing is set again; this method never switches to it from
    // another record.
    if (dashAttackAnimation != nullptr && animation == dashAttackAnimation.get()) {
        setAnimation(dashAttackAnimation.get());
    }
}

void Ruzi::selectGroundAttackAnimation()
{
    // ATTACK_COUNT is no valid attack and serves here as the mark for no match. The order of the
    // tests ranks neutral over forward, up and down when several counts are set.
    Attack shown = RuziPictures::ATTACK_COUNT;
    const int32_t neutral = moveCount(MOVE_NEUTRAL);
    if (neutral >= 1 && neutral <= 3) {
        // The use count picks the pose of the latest combo hit: a count of 2 gives ATK_N1 + 1,
        // which is ATK_N2. The three neutral poses must stay consecutive.
        shown = static_cast<Attack>(P::ATK_N1 + neutral - 1);
    } else if (const int32_t forward = moveCount(MOVE_FORWARD); forward >= 1 && forward <= 3) {
        shown = P::ATK_F;
    } else if (moveCount(MOVE_UP) == 1) {
        shown = P::ATK_U;
    } else if (moveCount(MOVE_DOWN) == 1) {
        shown = P::ATK_D;
    }
    if (shown == RuziPictures::ATTACK_COUNT) {
        return;
    }
    Animation* record = attackAnimation(shown);
    // A record that is already showing is not set again, so repeated calls during one attack leave
    // it alone.
    if (record != nullptr && record != animation) {
        setAnimation(record);
    }
}

void Ruzi::selectAirAttackAnimation()
{
    for (Attack kept : {P::JUMP_ATK1, P::JUMP_ATK2, P::ATK_JUMP_F, P::ATK_JUMP_U, P::ATK_JUMP_D}) {
        // The null test is needed because a record that was not loaded is null too and would
        // otherwise equal a missing animation. No new pose is chosen here; the loop only confirms
        // one of the air poses already on show.
        if (animation != nullptr && animation == attackAnimation(kept)) {
            setAnimation(animation);
            return;
        }
    }
}

void Ruzi::selectAirSkillAnimation()
{
    if (animation != nullptr && animation == skillJNAnimation.get()) {
        setAnimation(animation);
    }
}

// --- the pieces of every move ----------------------------------------------------

ObjectHandle<Slash> Ruzi::strike(const RuziHit& hit)
{
    // The hit description is resolved against the current power, tempo and facing, so the same
    // table entry serves both sides and every upgrade level.
    const ResolvedHit r = resolve(hit, currentPower(), attackPeriod, facingRight);
    AttackSpawn spawn;
    spawn.kind = KIND_PLAYER_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    spawn.offsetX = r.offsetX;
    spawn.offsetY = r.offsetY;
    spawn.halfWidth = r.halfWidth;
    spawn.halfHeight = r.halfHeight;
    spawn.power = r.power;
    spawn.knockbackX = r.knockbackX;
    spawn.knockbackY = r.knockbackY;
    spawn.stunFrames = r.stun;
    spawn.period = r.period;
    spawn.delay = r.delay;
    // A hit without a pose passes null. Follow-up hits can use this to strike without naming a
    // pose of their own.
    spawn.attackAnimation = hit.pose != RuziHit::NO_POSE ? attackAnimation(static_cast<Attack>(hit.pose)) : nullptr;
    spawn.sparkAnimation = effectAnimation(static_cast<Effect>(hit.spark));
    // Sound numbers count from 1: number 1 is zanSounds[0] and number 5 is the last entry. SILENT
    // has to be sorted out before the subtraction.
    spawn.sound = hit.sound != RuziHit::SILENT ? zanSounds[static_cast<size_t>(hit.sound - 1)] : nullptr;
    spawn.sparkDrawMode = hit.sparkDrawMode;
    return createAttack(spawn);
}

bool Ruzi::pay(int32_t skill)
{
    // Liberation makes every skill free, and it leaves the refill step untouched as well.
    if (has(MS_LIBERATION)) {
        return true;
    }
    const int32_t cost = M::SKILL_COSTS[static_cast<size_t>(skill)];
    // Having exactly the cost is enough: 10 points pay a cost of 10 and leave 0. The skills call
    // this before anything else, so a refusal changes nothing.
    if (skillPoints < cost) {
        return false;
    }
    skillPoints -= cost;
    spRefillStep = 0;
    return true;
}

void Ruzi::restartAnimation()
{
    // The ground combos wait for animating to become false, so setting it here also holds back
    // their next hit.
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

void Ruzi::showFromFrame(Attack which, int32_t frame, int32_t animationPeriod)
{
    Animation* record = attackAnimation(which);
    // With no record the old picture stays, but the period and the animation state are still set,
    // so the move keeps its timing.
    if (record != nullptr) {
        setAnimation(record);
        record->setFrame(frame);
    }
    period = animationPeriod;
    restartAnimation();
}

// --- ground attacks ----------------------------------------------------------------

bool Ruzi::attackGroundNeutral()
{
    // This is a reference into the use table, so the assignments below are what advances the
    // combo.
    int32_t& count = moveCount(MOVE_NEUTRAL);
    const int32_t limit = moveLimitOf(MOVE_NEUTRAL);
    if (count == 0) {
        strike(M::N1);
        count = 1;
        return true;
    }
    // A follow-up needs a limit that allows it and a finished pose, while the first hit needs
    // neither. With a limit of 2, N1 and N2 come out and a third press returns false.
    if (limit > 1 && !animating && count == 1) {
        strike(M::N2);
        vx += ahead(M::N2_PUSH);
        count = 2;
        return true;
    }
    if (limit > 2 && !animating && count == 2) {
        strike(M::N3);
        vx += ahead(M::N3_PUSH);
        count = 3;
        return true;
    }
    return false;
}

bool Ruzi::attackGroundForward()
{
    int32_t& count = moveCount(MOVE_FORWARD);
    const int32_t limit = moveLimitOf(MOVE_FORWARD);
    // The first hit is accepted even while animating; later ones need a finished pose and a count
    // below both 3 and the limit. With a limit of 2, presses at counts 0 and 1 strike and a press
    // at count 2 is refused.
    const bool next = count == 0 || (!animating && count < 3 && limit > count);
    if (!next) {
        return false;
    }
    // The count is used as the index before it goes up, so the three hits read entries 0, 1 and 2.
    strike(M::FORWARD[static_cast<size_t>(count)]);
    vx += ahead(M::FORWARD_PUSH);
    count += 1;
    return true;
}

bool Ruzi::attackGroundUp()
{
    int32_t& count = moveCount(MOVE_UP);
    if (count != 0) {
        return false;
    }
    strike(M::UP);
    count = 1;
    return true;
}

bool Ruzi::attackGroundDown()
{
    int32_t& count = moveCount(MOVE_DOWN);
    if (count != 0) {
        return false;
    }
    using C = M::Canceller;
    // One value sets both the pose period and the wait given to the canceller, so the two stretch
    // together when the attack tempo changes.
    const int32_t d = C::POSE_PERIOD.at(attackPeriod);
    if (owner != nullptr) {
        auto canceller = std::make_unique<AttackCanceller>(C::WAIT_TIMES * d);
        // The canceller is placed from the body rectangle, not from the character's own x and y.
        const HitRect body = getBodyRect(false);
        canceller->x = body.offsetX;
        canceller->y = body.offsetY;
        canceller->facingRight = facingRight;
        canceller->persistent = true;
        canceller->attribute = ATTRIBUTE_4;
        canceller->power = C::POWER;
        canceller->knockbackX = C::KNOCKBACK_X;
        canceller->knockbackY = C::KNOCKBACK_Y;
        canceller->stunFrames = C::STUN;
        canceller->setFlags(MS_INVINCIBLE);
        if (Animation* effect = attackDownEffectAnimation.get()) {
            // Its own view: the canceller fades it in and out.
            canceller->setTexture(effect->getPicture());
        }
        canceller->sound = zanSounds[C::SOUND - 1];
        // Ownership passes on here, so every field of the canceller has to be set before this
        // call.
        spawnAttack(owner, std::move(canceller), sparkAnimation.get(), C::RECT);
    }
    count = 1;
    // No strike is made in this move to carry a pose, so the pose is shown directly. This and the
    // count also happen when there is no owner to spawn the canceller.
    showFromFrame(P::ATK_D, 0, d);
    return true;
}

bool Ruzi::attackDash()
{
    strike(M::DASH);
    period = attackPeriod;
    // A value of 0 starts dashAttackStep, which does nothing while the counter is negative.
    dashAttackCounter = 0;
    vx += ahead(M::DASH_PUSH);
    return true;
}

// --- air attacks -------------------------------------------------------------------

bool Ruzi::attackAirNeutral()
{
    int32_t& count = moveCount(AIR | MOVE_NEUTRAL);
    // Unlike the ground combo, the second hit does not wait for the pose to finish. The method
    // returns true even when the hits are used up and nothing is struck.
    if (count == 0) {
        strike(M::J1);
        vy -= M::J1_LIFT;
        count = 1;
    } else if (moveLimitOf(AIR | MOVE_NEUTRAL) > 1 && count == 1) {
        strike(M::J2);
        vx += ahead(M::J2_PUSH);
        vy -= M::J2_LIFT;
        count = 2;
    }
    return true;
}

bool Ruzi::attackAirForward()
{
    int32_t& count = moveCount(AIR | MOVE_FORWARD);
    if (count == 0) {
        strike(M::AIR_FORWARD);
        // The vertical speed is replaced, not added to, and the accumulated part is cleared so
        // that nothing of the earlier rise or fall is left in it.
        vy = M::AIR_FORWARD_VY;
        vyAccum = 0.0F;
        count = 1;
    }
    return true;
}

bool Ruzi::attackAirUp()
{
    int32_t& count = moveCount(AIR | MOVE_UP);
    // The spin of skill JU also ends in this method. If the air up attack was already counted,
    // that ending adds neither a strike nor the spring.
    if (count == 0) {
        strike(M::AIR_UP);
        // She springs up and back.
        vx = ahead(-M::AIR_UP_BACK);
        vy = M::AIR_UP_VY;
        count = 1;
    }
    return true;
}

bool Ruzi::attackAirDown()
{
    int32_t& count = moveCount(AIR | MOVE_DOWN);
    if (count == 0) {
        showFromFrame(P::ATK_JUMP_D, 0, M::DIVE_PERIOD);
        strike(M::DIVE);
        vyAccum = 0.0F;
        // The push is added to the present speed, so a dive begun while falling is faster than one
        // begun while rising. The count set next also makes diveStep repeat the hit.
        vy += M::DIVE_FALL;
        count = 1;
    }
    return true;
}

// --- skills ------------------------------------------------------------------------

bool Ruzi::skillN()
{
    if (!pay(SKILL_N)) {
        return false;
    }
    strike(M::SKILL_N);
    // The rush needs an owner to go to, but the points are already paid and the first strike is
    // made either way.
    if (owner != nullptr) {
        using R = M::Rush;
        auto rush = std::make_unique<Renshougeki>();
        rush->setup(facingRight);
        if (skillNEffectAnimation != nullptr) {
            rush->setTexture(skillNEffectAnimation->getPicture());
        }
        rush->x = x;
        rush->y = y;
        rush->power = R::POWER_TIMES * currentPower();
        rush->knockbackX = R::KNOCKBACK_X;
        rush->knockbackY = R::KNOCKBACK_Y;
        rush->stunFrames = R::STUN;
        rush->setSparkAnimation(crossFireSparkAnimation.get());
        rush->sound = zanSounds[R::SOUND - 1];
        // The rush is handed over here, so it must be complete by this point; its picture, power
        // and sound are all set above.
        sendAttack(owner, std::move(rush));
    }
    restartAnimation();
    return true;
}

bool Ruzi::skillF()
{
    if (!pay(SKILL_F)) {
        return false;
    }
    strike(M::SKILL_F);
    // This comes after the strike, so that SKILL_F_PERIOD is the value left standing.
    period = M::SKILL_F_PERIOD;
    restartAnimation();
    skillCounter = 0;
    return true;
}

bool Ruzi::skillU()
{
    if (!pay(SKILL_U)) {
        return false;
    }
    // No hit is made at the start; the hits come from skillUStep as the counter reaches their
    // updates.
    showFromFrame(P::SKILL_U, -1, M::SKILL_U_PERIOD);
    skillCounter = 0;
    return true;
}

bool Ruzi::skillD()
{
    if (!pay(SKILL_D)) {
        return false;
    }
    showFromFrame(P::SKILL_D, -1, M::SKILL_D_PERIOD);
    skillCounter = 0;
    return true;
}

bool Ruzi::skillJN()
{
    if (!pay(SKILL_JN)) {
        return false;
    }
    showFromFrame(P::SKILL_JN, 0, M::SKILL_JN_PERIOD);
    strike(M::SKILL_JN);
    // She stops in the air until the skill ends.
    vx = vy = driftX = vyAccum = 0.0F;
    driftDirX = driftDirY = driftIntervalX = driftIntervalY = HOVER_HELD;
    keptVy = 0;
    gravitySuspended = true;
    skillCounter = 0;
    return true;
}

bool Ruzi::skillJF()
{
    if (!pay(SKILL_JF)) {
        return false;
    }
    if (owner != nullptr) {
        // The plasma effect is optional: without an owner or its record the hits and the hover
        // still start.
        if (Animation* plasma = plasmaEffectAnimation.get()) {
            auto effect = std::make_unique<AnimationChaseEffect>(this, M::SKILL_JF_EFFECT_SCALE);
            effect->setTexture(plasma->getPicture());
            effect->facingRight = facingRight;
            effect->x = x;
            effect->y = y;
            // The effect gets its owner before the move below, after which the local pointer is
            // empty.
            effect->owner = owner;
            owner->addAttackEffect(std::move(effect));
        }
    }
    showFromFrame(P::SKILL_JF, 0, M::SKILL_JF_PERIOD);
    for (const RuziHit& hit : M::SKILL_JF) {
        strike(hit);
    }
    skillCounter = 0;
    startHover(false);
    return true;
}

bool Ruzi::skillJU()
{
    if (!pay(SKILL_JU)) {
        return false;
    }
    // The current period is passed back in, so this skill keeps the tempo she already had.
    showFromFrame(P::SKILL_JU, 0, period);
    skillCounter = 0;
    startHover(false);
    return true;
}

bool Ruzi::skillJD()
{
    if (!pay(SKILL_JD)) {
        return false;
    }
    // Assigning a new emitter destroys the one from an earlier use, so its leftover particles
    // vanish at this point.
    skillJDParticles = std::make_unique<kolt::dxt::effect2D::MultiRandomParticle>();
    Animation* spark = skillJDEffect2Animation.get();
    skillJDParticles->setEmitter(spark != nullptr && spark->getPicture() != nullptr ? spark->getPicture()->getTexture()
                                                                                   : nullptr,
                                 SKILL_JD_PARTICLE_FRAMES, 2);
    skillJDParticles->setInterval(1);
    // The offset and the 0.5 change sign with her facing. At showX 100 she gets 103 and -0.5 when
    // facing right, 97 and 0.5 when facing left.
    skillJDParticles->setParameters(facingRight ? showX + 3 : showX - 3, showY - 10, 0, 4, 0, 3,
                                    facingRight ? -0.5 : 0.5, 0.0, 0.5F, 1.0F);
    // A rest frame of the whole lifetime: the particles fade from their first frame.
    skillJDParticles->setSubParameters(30, SKILL_JD_PARTICLE_FRAMES, 0.01F);
    showFromFrame(P::SKILL_JD, 0, M::SKILL_JD_PERIOD);
    skillCounter = 0;
    startHover(false);
    return true;
}

// --- what the moves keep doing ---------------------------------------------------------

bool Ruzi::runSkillScript()
{
    // The dive and the dash attack are not skills, so they run outside the MS_SKILL test and check
    // their own conditions.
    diveStep();
    dashAttackStep();
    if (has(MS_SKILL)) {
        // The steps work on this copy of the counter. Skill N has no case because all of it is
        // launched at the start.
        const int32_t c = skillCounter;
        switch (currentSkill) {
        case SKILL_F: skillFStep(c); break;
        case SKILL_U: skillUStep(c); break;
        case SKILL_D: skillDStep(c); break;
        case SKILL_JN: skillJNStep(c); break;
        case SKILL_JF: skillJFStep(c); break;
        case SKILL_JU: skillJUStep(c); break;
        case SKILL_JD: skillJDStep(c); break;
        default: break;
        }
    }
    return true;
}

void Ruzi::diveStep()
{
    // While she is in the air with a dive counted, every update makes a new strike.
    if (has(MS_JUMP) && moveCount(AIR | MOVE_DOWN) > 0) {
        strike(M::DIVE);
    }
}

void Ruzi::dashAttackStep()
{
    if (!has(MS_DASH_ATTACK) || dashAttackCounter < 0) {
        return;
    }
    const int32_t c = dashAttackCounter;
    // The glide is taken from the counter before it goes up, while the tests below use the new
    // value. With c at 0 the counter becomes 1 and vx is left alone; with c at 1 it becomes 2 and
    // vx is set from dashGlide(1).
    const int32_t w = M::dashGlide(c);
    dashAttackCounter = c + 1;
    if (dashAttackCounter % 2 == 0) {
        vx = ahead(static_cast<float>(w));
    }
    if (dashAttackCounter % M::DASH_FOLLOW_EVERY == 0) {
        strike(M::dashFollow(w));
    }
    period = attackPeriod;
    // Equality makes this happen once per dash attack, as the counter only rises until another
    // dash sets it to 0.
    if (dashAttackCounter == M::DASH_RECOVERY_AT) {
        attackTimer = 0;
    }
}

void Ruzi::skillFStep(int32_t c)
{
    if (c < M::SKILL_F_RUSH_FROM) {
        return;
    }
    // The speed is set again on each update of the rush, so other changes to vx do not build up.
    // Only the updates divisible by SKILL_F_BURST_EVERY go on to the burst and its flash.
    vx = ahead(M::SKILL_F_RUSH_SPEED);
    if (c % M::SKILL_F_BURST_EVERY != 0) {
        return;
    }
    strike(M::SKILL_F_BURST);
    Animation* flash = forwardEffect2Animation.get();
    if (owner != nullptr && flash != nullptr) {
        auto effect = std::make_unique<ExpandEffect>(DRAW_ADD, M::SKILL_F_EFFECT_FRAMES, M::SKILL_F_EFFECT_END_SCALE,
                                                     M::SKILL_F_EFFECT_START_SCALE);
        effect->setTexture(flash->getPicture());
        effect->facingRight = facingRight;
        // The distance gets its sign first and then loses its fraction, so both sides are rounded
        // toward her.
        effect->x = x + static_cast<int32_t>(ahead(M::SKILL_F_EFFECT_DISTANCE));
        effect->y = y;
        effect->owner = owner;
        owner->addAttackEffect(std::move(effect));
    }
}

void Ruzi::skillUStep(int32_t c)
{
    if (const RuziHit* hit = skillUHitAt(c)) {
        strike(*hit);
    }
    // The glow appears on the first update of each of the two pushes below.
    if (c == 12 || c == 33) {
        Animation* glow = skillUEffectAnimation.get();
        if (owner != nullptr && glow != nullptr) {
            auto effect =
                std::make_unique<AlphaChaseEffect>(this, M::SKILL_U_EFFECT_FRAMES, 255, 0, 0, 0, DRAW_ADD);
            effect->setTexture(glow->getPicture());
            effect->facingRight = facingRight;
            effect->x = x;
            effect->y = y;
            effect->owner = owner;
            owner->addAttackEffect(std::move(effect));
        }
    }
    // The first push adds 2 on 7 updates, 14 in all, and the second adds 5 on 16 updates, 80 in
    // all. The lift comes on the odd updates 33 to 47, eight times 3, so 24 upward.
    if (c >= 12 && c <= 18) {
        driftX += ahead(2.0F);
    } else if (c >= 33 && c <= 48) {
        driftX += ahead(5.0F);
        if (c % 2 != 0) {
            vyAccum -= 3.0F;
        }
    }
}

void Ruzi::skillDStep(int32_t c)
{
    const M::SkillDBurst* burst = skillDBurstAt(c);
    if (burst == nullptr) {
        return;
    }
    // Only the first hitCount entries of the burst are read; the rest of its hits are ignored.
    for (int32_t i = 0; i < burst->hitCount; ++i) {
        strike(burst->hits[static_cast<size_t>(i)]);
    }
    // The table's after-image number counts from SKILL_D_EFFECT2, so 0 is the first picture. A
    // missing record skips the image, but the hits and the glide still happen.
    if (Animation* image = effectAnimation(static_cast<Effect>(P::SKILL_D_EFFECT2 + burst->afterImage))) {
        createAlphaChaseEffect(image->getPicture(), M::SKILL_D_AFTER_IMAGE_ALPHA, burst->afterImageOffsetX, 0,
                               DRAW_ALPHA_POINT);
    }
    driftX += ahead(static_cast<float>(burst->glide));
}

void Ruzi::skillJNStep(int32_t c)
{
    if (const RuziHit* hit = skillJNHitAt(c)) {
        strike(*hit);
    }
    if (c == M::SKILL_JN_END) {
        endSkill();
        // The counter is written after endSkill so that -1 is what remains, and the end value is
        // not matched a second time.
        skillCounter = -1;
    }
}

void Ruzi::skillJFStep(int32_t c)
{
    // Follow-up hits land on odd updates only, which is every second one.
    if (c > M::SKILL_JF_FOLLOW_AFTER && c % 2 != 0) {
        strike(M::SKILL_JF_FOLLOW);
    }
}

void Ruzi::skillJUStep(int32_t c)
{
    if (c < M::SKILL_JU_END) {
        // The angles are compared exactly, so a spin step that skips these values makes no hit.
        // The first group lies within 30 degrees of 0, the second within 30 degrees of 180.
        if (isOneOf(angle, {0, 30, 330})) {
            strike(M::SKILL_JU_AHEAD);
        } else if (isOneOf(angle, {150, 180, 210})) {
            strike(M::SKILL_JU_BEHIND);
        }
        rotate(facingRight ? -M::SKILL_JU_SPIN : M::SKILL_JU_SPIN);
    } else if (c == M::SKILL_JU_END) {
        angle = 0;
        // The hover ends before the closing attack, so the velocity that attackAirUp sets is the
        // one that stays. The angle is put back to 0 first, as the spin may stop at any other
        // value.
        endHover();
        attackAirUp();
    }
}

void Ruzi::skillJDStep(int32_t c)
{
    if (skillJDParticles != nullptr) {
        // Every fifth update is skipped, so the particles advance on four out of five.
        if (c % 5 != 0) {
            skillJDParticles->update();
        }
        if (c <= M::SKILL_JD_FALL_AT) {
            skillJDParticles->setEmitterPosition(facingRight ? showX + 3 : showX - 3, showY - 10);
        } else {
            // Once the fall has begun the emitter moves to 25 ahead of her and 25 below.
            skillJDParticles->setEmitterPosition(facingRight ? showX + 25 : showX - 25, showY + 25);
        }
    }
    if (c == M::SKILL_JD_FALL_AT) {
        // Hovering has to end before the falling speed is set, so that the new speed is the last
        // word. The hits start on a later update, since the test below excludes this one.
        endHover();
        vy = M::SKILL_JD_FALL_VY;
    }
    if (c > M::SKILL_JD_FALL_AT && c % 5 != 0) {
        strike(M::SKILL_JD);
    }
}

void Ruzi::onInputButtons(int32_t buttons)
{
    // The skill number outlives a spin that ends on landing: only a running
    // skill steers.
    if (!has(MS_SKILL) || currentSkill != SKILL_JU || skillCounter % M::SKILL_JU_STEER_EVERY != 0) {
        return;
    }
    // Up wins when both up and down are held. Sideways she can only speed up in the direction she
    // faces; the opposite button does nothing.
    if ((buttons & ev::BUTTON_UP) != 0) {
        vy -= 1.0F;
    } else if ((buttons & ev::BUTTON_DOWN) != 0) {
        vy += 1.0F;
    }
    if (facingRight && (buttons & ev::BUTTON_RIGHT) != 0) {
        vx += 1.0F;
    } else if (!facingRight && (buttons & ev::BUTTON_LEFT) != 0) {
        vx -= 1.0F;
    }
}

// --- drawing -------------------------------------------------------------------------

bool Ruzi::draw(kolt::dxt::DirectGraphics* dxg)
{
    const bool drawn = Player::draw(dxg);
    // Overlays follow the base drawing: when that reports nothing drawn, they are left out too.
    if (drawn && has(MS_SKILL)) {
        drawSkillOverlay(dxg);
    }
    return drawn;
}

void Ruzi::drawSkillOverlay(kolt::dxt::DirectGraphics* dxg)
{
    const int32_t c = skillCounter;
    switch (currentSkill) {
    case SKILL_F:
        if (c >= M::SKILL_F_OVERLAY_FROM) {
            drawOverlay(dxg, P::FORWARD_EFFECT1, showX, showY, M::OVERLAY_ALPHA, DRAW_ADD);
        }
        break;
    case SKILL_JF:
        // The same threshold starts the follow-up hits in skillJFStep, so the overlay and those
        // hits run together.
        if (c > M::SKILL_JF_FOLLOW_AFTER) {
            drawOverlay(dxg, P::SKILL_JF_EFFECT, showX, showY + M::SKILL_JF_OVERLAY_DY, M::OVERLAY_ALPHA,
                        DRAW_SUBTRACT);
        }
        break;
    case SKILL_JD:
        if (c > M::SKILL_JD_FALL_AT) {
            drawOverlay(dxg, P::SKILL_JD_EFFECT1,
                        facingRight ? showX + M::SKILL_JD_OVERLAY_DX : showX - M::SKILL_JD_OVERLAY_DX, showY, 255,
                        DRAW_ADD);
        }
        // The particles are drawn from the start of the skill, before the fall overlay begins, and
        // on top of it afterwards.
        if (skillJDParticles != nullptr) {
            skillJDParticles->draw(dxg);
        }
        break;
    default: break;
    }
}

void Ruzi::drawOverlay(kolt::dxt::DirectGraphics* dxg, Effect which, int32_t atX, int32_t atY, int32_t alpha,
                       int32_t mode)
{
    Animation* record = effectAnimation(which);
    // A record that was not loaded just means no overlay; the skill itself is not affected.
    if (record == nullptr) {
        return;
    }
    record->setFlipX(facingRight);
    DrawRequest request;
    request.animation = record;
    request.alpha = alpha;
    request.flipX = facingRight;
    request.x = atX;
    request.y = atY;
    request.mode = mode;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
}

}  // namespace morva::action::obj
