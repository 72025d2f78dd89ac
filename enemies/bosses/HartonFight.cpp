/*
 * Drives a twin sister through a repeating round: she waits, walks or jumps across the room, turns
 * to the target, attacks, and waits again. The approach method runs one phase handler per update,
 * and the handlers hand over by writing phase, attackStep and phaseCounter. The ready flag keeps
 * the two sisters in turn: it drops when one begins an attack, and the other's wait stands still
 * until it is raised again. A thrown weapon ends the attack through an update count, a spell
 * through stopMagic. Textures must be loaded before the animation records, which look them up in
 * the owner's map.
 */
#include "enemies/bosses/HartonFight.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/BossDamage.h"
#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/attacks/IceSpike.h"
#include "enemies/attacks/RollScythe.h"

#include <cstdlib>

namespace morva::action::obj {

// Both data and round are kept as references, so the caller's objects must outlive the sister.
template <typename Base>
HartonFight<Base>::HartonFight(int32_t level, const HartonData& data, const HartonGeometry& round)
    : BossFight<Base>(level), data_(data), round_(round)
{
    this->attackRangeX = -1;
    this->attackRangeY = -1;
    this->setHitRect(0, 13, -17, 17, -36, 36);
    this->footRect = {0, 49, -17, 17, 0, 0};
    this->bodyRect = {0, 13, -17, 17, -36, 36};
    this->gravity = 11;
    // A jump with speedFromDistance overwrites this. With the shadows' geometry it stays, and the
    // jump's push is twice it: 4 per update.
    this->walkSpeed = 2;
    this->jumpPower = 4;
    this->jumpHoldFrames = 20;
    this->invincibleFrames = 30;
    this->attackLength = 10;
    this->invulnerableAfterStun = true;
}

template <typename Base>
HartonFight<Base>::~HartonFight() = default;

// --- pictures -------------------------------------------------------------

template <typename Base>
IPicture* HartonFight<Base>::loadFile(const PictureFile& file)
{
    // A pose without a path is skipped, so a sister may leave pictures out of her data.
    if (file.path == nullptr) {
        return nullptr;
    }
    // A sheet shows every pixel; a single picture's top-left one is see-through.
    const bool sheet = file.cellWidth > 0 && file.cellHeight > 0;
    return this->loadTexture(kolt::KString(file.path), file.cellWidth, file.cellHeight, file.frameCount,
                             !sheet || this->sheetsSeeThrough());
}

// Only looks the picture up and loads nothing, so a path that was not loaded before gives null.
// Users of the records must expect that.
template <typename Base>
std::unique_ptr<Animation> HartonFight<Base>::recordOf(const char16_t* path)
{
    if (path == nullptr || this->owner == nullptr) {
        return nullptr;
    }
    IPicture* picture = this->owner->findTexture(kolt::KString(path));
    if (picture == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<Animation>(picture);
    record->setAlpha(255);
    record->setFrame(0);
    return record;
}

template <typename Base>
void HartonFight<Base>::loadEffectTextures()
{
    for (const char16_t* spark : {SLASH_SPARK, CROSS_WATER_SPARK, WATER_SPARK, SMALL_CROSS_WATER_SPARK}) {
        this->loadTexture(kolt::KString(spark));
    }
    // The getter is virtual and may return null for a sister without a weapon picture.
    if (const char16_t* scythe = getScytheImage()) {
        this->loadTexture(kolt::KString(scythe));
    }
    loadMagicTextures();
}

template <typename Base>
void HartonFight<Base>::loadExtraAnimation1()
{
    slashSpark = recordOf(SLASH_SPARK);
    crossWaterSpark = recordOf(CROSS_WATER_SPARK);
    waterSpark = recordOf(WATER_SPARK);
    smallCrossWaterSpark = recordOf(SMALL_CROSS_WATER_SPARK);
    scytheAnimation = recordOf(getScytheImage());
    loadMagicAnimations();
}

template <typename Base>
std::unique_ptr<magic::IMagicalCircle> HartonFight<Base>::createMagicalCircle()
{
    return magic::ArmnadaCircle::load(this->owner, CIRCLE_IN, CIRCLE_OUT);
}

template <typename Base>
bool HartonFight<Base>::selectAnimation(int32_t& flags)
{
    (void)flags;
    // True for the whole attack phase except casting, so it also covers the updates before an
    // attack is chosen, not just the weapon's flight.
    return phase == PHASE_ATTACK && attackStep != STEP_CASTING;
}

template <typename Base>
void HartonFight<Base>::applyLevel(int32_t level)
{
    const HartonLevel* values = data_.levels.find(level);
    // An unknown level leaves HP and weapon values as they were.
    if (values == nullptr) {
        return;
    }
    this->hp = this->maxHp = values->hp;
    this->defence = 0;
    scytheSpin = values->scytheSpin;
    scytheHitPeriod = values->scytheHitPeriod;
    scytheHover = data_.scytheHover;
    scytheFlightTime = data_.scytheFlightTime;
    scytheRange = data_.scytheRange;
    // Runs last, so a sister can override what was set above as well as read her own spells'
    // powers.
    applyLevelValues(*values);
}

// --- the round of the room --------------------------------------------------

template <typename Base>
void HartonFight<Base>::startFight()
{
    phaseCounter = 0;
    closeToSister = false;
    ready = true;
    attackStep = STEP_CHOOSE;
    jumpHoldCount = 0;
    jumpMoveFrames = 0;
    this->mode = enemy::MODE_APPROACH;
    // Called after the resets, so whatever a sister sets here stands. The phase itself is not
    // touched above, and approach does nothing while it is still 0.
    onHartonStart();
}

template <typename Base>
void HartonFight<Base>::approach(int32_t targetX, int32_t targetY)
{
    switch (phase) {
    case PHASE_WAIT: waitForSister(); break;
    case PHASE_WALK: walkToEdge(); break;
    case PHASE_JUMP: jumpAcross(); break;
    case PHASE_FACE: faceTarget(targetX); break;
    case PHASE_ATTACK: attackInTurn(targetX, targetY); break;
    default: break;
    }
}

template <typename Base>
void HartonFight<Base>::waitForSister()
{
    // The count below pauses while the other sister is busy and goes on from where it was; it does
    // not start over.
    if (HartonFight* sister = fightingSister(); sister != nullptr && !sister->ready) {
        return;  // she is still attacking
    }
    if (!ready) {
        return;
    }
    phaseCounter += 1;
    if (phaseCounter > WAIT_UPDATES) {
        // The edge value belongs to different sides: at x 330 the story pair still walks and at
        // 331 jumps, while the shadows jump at 410 and walk at 411.
        const bool onJumpSide = round_.walkDirection > 0 ? this->x > round_.jumpFrom : this->x <= round_.jumpFrom;
        // Standing too near the other sister, she skips the crossing and attacks from where she
        // is. The flag is used up by this one round.
        if (closeToSister) {
            this->facingRight = round_.walkDirection < 0;
            phase = PHASE_FACE;
            this->stand();
            closeToSister = false;
        } else if (onJumpSide) {
            startJump();
        } else {
            phase = PHASE_WALK;
        }
        phaseCounter = 0;
    }
    this->period = 7;
}

template <typename Base>
void HartonFight<Base>::startJump()
{
    // The sign flip makes the distance positive in either direction. Story pair from x 650: (30 -
    // 650) * -1 = 620, giving walkSpeed 10 and jumpPower 62. Shadows from x 150: 680 - 150 = 530,
    // giving jumpPower 53.
    const int32_t distance = (round_.jumpTo - this->x) * -round_.walkDirection;
    // The story pair works the speeds out in single precision and the
    // shadows in double; for whole distances across a room both truncate
    // to the same values.
    if (round_.speedFromDistance) {
        const auto d = static_cast<float>(distance);
        this->walkSpeed = static_cast<int32_t>(d / 60.0F);
        this->jumpPower = static_cast<int32_t>(d / 10.0F);
    } else {
        this->jumpPower = static_cast<int32_t>(static_cast<double>(distance) / 10.0);
    }
    jumpHoldCount = JUMP_HOLD_UPDATES;
    jumpMoveFrames = JUMP_MOVE_UPDATES;
    phase = PHASE_JUMP;
    this->motionFlags = MS_JUMP;
    this->period = 6;
}

template <typename Base>
void HartonFight<Base>::walkToEdge()
{
    this->walk(round_.walkDirection * this->walkSpeed);
    // Tested after the step, so she may end slightly past the edge; hence a comparison by side and
    // not for equality.
    const bool atEdge = round_.walkDirection > 0 ? this->x >= round_.walkEdge : this->x <= round_.walkEdge;
    if (atEdge) {
        turnAtEdge();
    }
}

template <typename Base>
void HartonFight<Base>::turnAtEdge()
{
    this->facingRight = round_.walkDirection < 0;
    phase = PHASE_FACE;
    phaseCounter = 0;
    this->stand();
    this->period = 6;
}

template <typename Base>
void HartonFight<Base>::jumpAcross()
{
    // Counting down from 15 before the test gives exactly 15 updates of jump().
    jumpHoldCount -= 1;
    if (jumpHoldCount >= 0) {
        this->jump();
    }
    // Opposite to the walking direction at double speed: with walkDirection +1 and walkSpeed 10
    // this is -20. Without a push edge it is applied for 10 updates, otherwise for as long as x
    // has not passed the edge.
    const int32_t push = -round_.walkDirection * 2 * this->walkSpeed;
    if (round_.pushEdge == HartonGeometry::NO_EDGE) {
        jumpMoveFrames -= 1;
        if (jumpMoveFrames >= 0) {
            this->walk(push);
        }
    } else if (this->x <= round_.pushEdge) {
        this->walk(push);
    }
}

template <typename Base>
void HartonFight<Base>::onLanded()
{
    // Landings reported while the jump is still held are ignored; otherwise the phase could end
    // before she has left the ground.
    if (phase == PHASE_JUMP && jumpHoldCount <= 0) {
        phaseCounter = 0;
        jumpHoldCount = 0;
        phase = PHASE_FACE;
        this->clearFlags(MS_MOVE);
    }
}

template <typename Base>
void HartonFight<Base>::faceTarget(int32_t targetX)
{
    // Turns on each update, so she follows a target that crosses her during the pause.
    this->facingRight = targetX > this->x;
    phaseCounter += 1;
    if (phaseCounter > FACE_UPDATES) {
        phaseCounter = 0;
        // From here the other sister's wait is blocked until this attack ends.
        ready = false;
        phase = PHASE_ATTACK;
    }
}

template <typename Base>
void HartonFight<Base>::attackInTurn(int32_t targetX, int32_t targetY)
{
    // A flinch freezes the attack, including the count of the weapon's flight.
    if (this->has(MS_DAMAGE)) {
        return;
    }
    // True comes only from the weapon's return. A cast leaves this phase through stopMagic
    // instead.
    if (this->attack(targetX, targetY)) {
        phase = PHASE_WAIT;
        attackStep = STEP_CHOOSE;
        phaseCounter = 0;
        ready = true;
    }
}

template <typename Base>
bool HartonFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    if (!this->has(MS_STAND)) {
        return false;
    }
    if (attackStep == STEP_SCYTHE_OUT) {
        return waitForWeapon();
    }
    // The chosen attack must move attackStep on, as throwInTurn and castSpells do, or she would
    // choose again on the next update.
    if (attackStep == STEP_CHOOSE) {
        choose(targetX);
    }
    return false;
}

template <typename Base>
bool HartonFight<Base>::waitForWeapon()
{
    throwWait += 1;
    // With a flight time of 60 the weapon counts as back on the 61st update.
    if (throwWait <= scytheFlightTime) {
        return false;
    }
    phase = PHASE_WAIT;
    attackStep = STEP_CHOOSE;
    throwWait = 0;
    this->clearFlags(MS_SUPER_ARMOR);
    return true;
}

template <typename Base>
void HartonFight<Base>::choose(int32_t targetX)
{
    this->facingRight = this->x < targetX;
    chooseAttack(targetX);
    // Set after either kind of choice; for a throw, waitForWeapon takes it off again.
    this->setFlags(MS_SUPER_ARMOR);
}

template <typename Base>
void HartonFight<Base>::throwInTurn()
{
    throwScythe();
    // Needed when the throw starts outside the round, for example as an answer from the waiting
    // phase: only the attack phase counts the weapon back.
    phase = PHASE_ATTACK;
    attackStep = STEP_SCYTHE_OUT;
}

template <typename Base>
void HartonFight<Base>::castSpells(int32_t chosen, int32_t chant)
{
    // Step and spells are recorded before the chant starts, and the step lets selectAnimation give
    // way to the common choice.
    attackStep = STEP_CASTING;
    spells = chosen;
    this->startMagic(0, 0, 1, chant);
}

template <typename Base>
void HartonFight<Base>::stopMagic()
{
    // The qualified call goes straight to CharaObject's version, without virtual dispatch. Only
    // then is she put back into the waiting phase.
    CharaObject::stopMagic();
    ready = true;
    phase = PHASE_WAIT;
    attackStep = STEP_CHOOSE;
}

// --- attacks ------------------------------------------------------------------

template <typename Base>
void HartonFight<Base>::throwScythe()
{
    auto scythe = std::make_unique<attack::melmil::RollScythe>(KIND_ENEMY_ATTACK, this->facingRight,
                                                               scytheFlightTime, scytheSpin, scytheHover,
                                                               scytheHitPeriod, scytheRange);
    scythe->setAnimation(scytheAnimation.get());
    scythe->x = this->x;
    scythe->y = this->y;
    scythe->power = 1;
    scythe->knockbackX = 1;
    scythe->knockbackY = 1;
    scythe->stunFrames = 1;
    scythe->motionFlags = MS_MOVE;
    if (scythe->attackState != nullptr) {
        scythe->attackState->setAlpha(255);
    }
    // Ownership passes on here, so everything must be set on the scythe before this call.
    spawnAttack(this->owner, std::move(scythe), slashSpark.get(), {0, 0, -45, 45, -45, 45});
    if (throwAnimation != nullptr) {
        this->setAnimation(throwAnimation.get());
    }
    // Restarts the animation timing, so the throwing pose does not inherit the tick count of the
    // previous one.
    this->period = 7;
    this->animating = true;
    this->advanceFrames = true;
    this->tickCounter = 0;
}

template <typename Base>
void HartonFight<Base>::castIceSpikes(int32_t power, Animation* picture)
{
    const int32_t ahead = this->facingRight ? 1 : -1;
    for (int32_t i = 0; i < ICE_SPIKES; ++i) {
        auto spike = std::make_unique<attack::melmil::IceSpike>(ICE_SPIKE_DELAY * i);
        spike->setAnimation(picture);
        // Starts one step away from her, not on her. Facing right at x 100, the first spike stands
        // at 130 with no delay and the last at 700 after 133 updates.
        spike->x = this->x + ahead * ICE_SPIKE_STEP * (i + 1);
        spike->y = this->y + ICE_SPIKE_DROP;
        spike->power = power;
        spike->knockbackX = 5;
        spike->knockbackY = -10;
        spike->stunFrames = 5;
        // Hidden and harmless on its last frame until its delay is out.
        spike->motionFlags = MS_INVINCIBLE;
        spike->counter = 0;
        spike->noHit = true;
        spike->holdLastFrame();
        spawnAttack(this->owner, std::move(spike), waterSpark.get(), {0, 0, -8, 8, -20, 20});
    }
}

// --- the sister rules ---------------------------------------------------------

template <typename Base>
bool HartonFight<Base>::inPinch()
{
    if (this->lowHp()) {
        return true;
    }
    // Null when she fights alone, and then only her own HP decides.
    HartonFight* sister = fightingSister();
    return sister != nullptr && sister->lowHp();
}

template <typename Base>
void HartonFight<Base>::letSisterAnswer()
{
    HartonFight* sister = fightingSister();
    if (sister != nullptr && sister->phase == PHASE_WAIT && !sister->has(MS_MAGIC)) {
        // Must precede the counter: it stops her own wait from starting a walk and makes the
        // sister who was hit wait for the answer to finish.
        sister->ready = false;
        sister->counterAttack();
    }
}

template <typename Base>
bool HartonFight<Base>::closeToLinkedSister()
{
    HartonFight* sister = linkedSister();
    // A gap of 29 counts as close, 30 does not.
    return sister != nullptr && std::abs(this->x - sister->x) < CLOSE_TO_SISTER;
}

template <typename Base>
int32_t HartonFight<Base>::effectiveDamage(int32_t power) const
{
    // The shift rounds down: with defence 9, a hit of 20 does 11 normally and 16 while casting.
    // The result is not clamped, so defence above the power gives a negative number.
    return power - (this->has(MS_MAGIC) ? this->defence >> 1 : this->defence);
}

template <typename Base>
void HartonFight<Base>::woundingHit(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // Must be read before the damage call, since the spirits depend on HP before and after the
    // hit.
    const int32_t old = this->hp;
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    for (int32_t n = spiritsForHit(old, this->hp, SPIRIT_EVERY); n > 0; --n) {
        releaseWoundSpirit();
    }
}

// The header declares these two as extern, so the member code is generated here. Another base
// would need a line in both places.
template class HartonFight<Boss>;
template class HartonFight<ShadowEnemy>;

}  // namespace morva::action::obj
