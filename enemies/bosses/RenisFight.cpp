/*
 * Drives a sword fighter's fight over either of two bases. approach runs each frame through
 * choosing, leaping and attacking: decide picks where to leap, and attack then picks slashes, a
 * sword wave or a spell by the distance. attackReady blocks a new attack until endAttack, magic or
 * damage sets it again. cycloneNext, set before a leap, turns the next spell from tornadoes into
 * cyclones and holds back the slashes until it is cast.
 */
#include "enemies/bosses/RenisFight.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/util/Random.h"
#include "enemies/attacks/Cyclone.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/Tornado.h"
#include "enemies/common/BossSteps.h"

#include <cstdlib>

namespace morva::action::obj {

// The order is fixed: setEffectRecords ties index 0 to the slash spark, 3 to the wave and 6 to the
// cyclone, so a change here needs the same change there.
template <typename Base>
const std::array<PictureFile, 7> RenisFight<Base>::EFFECT_PICTURES{{
    {u"image\\action\\common\\effect_slash.kte"},
    {u"image\\action\\common\\effect_slash_wind.kte"},
    {u"image\\action\\common\\effect_shock_wind.kte"},
    {u"image\\action\\renis\\sword_wave.ksf"},
    {u"image\\action\\renis\\tornado.kte", 128, 128, 4},
    {u"image\\action\\renis\\cyclone_charge.kte", 128, 128, 3},
    {u"image\\action\\renis\\cyclone.kte", 256, 256, 4},
}};

template <typename Base>
RenisFight<Base>::RenisFight(int32_t level, const enemy::EnemyDefinition& definition,
                             const enemy::LevelTable<RenisParameters>& table)
    : enemy::DefinedEnemy<BossFight<Base>>(level, definition), table_(table)
{
    this->attackRangeX = -1;
    this->attackRangeY = -1;
    this->attackLength = 10;
    this->invulnerableAfterStun = true;
}

template <typename Base>
RenisFight<Base>::~RenisFight() = default;

template <typename Base>
void RenisFight<Base>::applyLevel(int32_t level)
{
    // A level without a row leaves the parameters and hp as they were.
    if (const RenisParameters* values = table_.find(level)) {
        parameters = *values;
        this->hp = this->maxHp = values->hp;
        this->defence = 0;
    }
}

template <typename Base>
void RenisFight<Base>::setEffectRecords(const std::array<IPicture*, 7>& pictures)
{
    std::unique_ptr<Animation>* records[] = {&slashSpark,       &windSpark,          &shockSpark,      &waveAnimation,
                                             &tornadoAnimation, &cycloneChargeAnimation, &cycloneAnimation};
    // A null picture gives an empty record; the casting methods test for that before they use the
    // wave, tornado and cyclone animations.
    for (size_t i = 0; i < pictures.size(); ++i) {
        *records[i] = pictures[i] != nullptr ? std::make_unique<Animation>(pictures[i]) : nullptr;
    }
}

// --- the fight ----------------------------------------------------------------

template <typename Base>
void RenisFight<Base>::startFight()
{
    actionState = CHOOSING;
    decideCounter = 0;
    leapRight = false;
    leapFrames = 0;
    attackReady = true;
    attackKind = ATTACK_NONE;
    comboStep = 0;
    this->mode = enemy::MODE_APPROACH;
}

template <typename Base>
bool RenisFight<Base>::fightFrame()
{
    // The count starts when attack puts it to 0 for a spell. With 2400 cooldown frames the 2400th
    // call marks the spell ready, and decide and attack both compare with MAGIC_READY.
    if (magicCooldown >= 0) {
        magicCooldown += 1;
        if (magicCooldown >= parameters.magicCooldownFrames) {
            magicCooldown = MAGIC_READY;
        }
    }
    return true;
}

template <typename Base>
void RenisFight<Base>::approach(int32_t targetX, int32_t targetY)
{
    switch (actionState) {
    case NOT_STARTED:
        decideCounter = 0;
        actionState = CHOOSING;
        break;
    case CHOOSING:
        decide(targetX);
        break;
    case LEAPING:
        // Both counts drop before they are tested: jump is called LEAP_JUMP_FRAMES times and walk
        // LEAP_FRAMES times, and the frame after the last walk only switches to ATTACKING.
        leapJumpFrames -= 1;
        if (leapJumpFrames >= 0) {
            this->jump();
        }
        leapFrames -= 1;
        if (leapFrames < 0) {
            actionState = ATTACKING;
        } else {
            this->walk(leapRight ? this->walkSpeed : -this->walkSpeed);
        }
        break;
    case ATTACKING:
        attack(targetX, targetY);
        break;
    default:
        break;
    }
}

template <typename Base>
void RenisFight<Base>::decide(int32_t targetX)
{
    const bool left = this->x < targetX;
    // The pinch needs less than a third of her hp, in whole numbers: with 500 the limit is 166, so
    // 165 counts. It also needs MS_INVINCIBLE. The leap ends on the side of the target she is
    // already on, and the cooldown is skipped so that the cyclones need not wait for it.
    if (this->getHp() < this->maxHp / 3 && this->has(MS_INVINCIBLE)) {
        startLeap(left ? targetX - PINCH_LEAP_DISTANCE : targetX + PINCH_LEAP_DISTANCE);
        cycloneNext = true;
        this->setFlags(MS_SUPER_ARMOR);
        magicCooldown = MAGIC_READY;
        return;
    }
    // The second reason to leap for cyclones: the target is beyond magicRange and the spell is
    // ready. Here the cooldown is respected, not skipped.
    if (std::abs(this->x - targetX) > parameters.magicRange && magicCooldown == MAGIC_READY) {
        startLeap(left ? targetX - FAR_LEAP_DISTANCE : targetX + FAR_LEAP_DISTANCE);
        cycloneNext = true;
        this->setFlags(MS_SUPER_ARMOR);
        return;
    }
    // Otherwise she waits, then leaps straight at the target. endAttack leaves this count alone,
    // so after slashes or a wave the next plain leap can come at once, while backToChoosing makes
    // her wait from 0.
    decideCounter += 1;
    if (decideCounter > DECIDE_FRAMES) {
        startLeap(targetX);
    }
}

// A leap of 400 pixels gives 25, and 200 gives 12.5, cut to 12. The ratio passes through float
// before the cut, which can tip a whole result: 48 gives 2 and not 3, because 0.12 as a float lies
// just under 0.12.
template <typename Base>
int32_t RenisFight<Base>::leapJumpPower(int32_t distance)
{
    const float ratio = static_cast<float>(static_cast<double>(distance) / 400.0);
    return static_cast<int32_t>(static_cast<double>(ratio) * 250.0 / 10.0);
}

template <typename Base>
void RenisFight<Base>::startLeap(int32_t destinationX)
{
    leapRight = this->x < destinationX;
    const int32_t distance = std::abs(destinationX - this->x);
    // The division drops the remainder, so LEAP_FRAMES walks add up to the distance or slightly
    // less, never more. The values from her body definition are overwritten.
    this->walkSpeed = distance / LEAP_FRAMES;
    this->jumpPower = leapJumpPower(distance);
    leapFrames = LEAP_FRAMES;
    leapJumpFrames = LEAP_JUMP_FRAMES;
    actionState = LEAPING;
    this->period = LEAP_PERIOD;
}

template <typename Base>
bool RenisFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    // Nothing starts before she stands, so a leap that is still in the air when its frames run out
    // is finished first.
    if (!this->has(MS_STAND)) {
        return false;
    }
    const int32_t distance = std::abs(this->x - targetX);
    this->facingRight = this->x < targetX;

    // The two slashes take two passes: the sweep sets comboStep to 1, endAttack frees attackReady
    // without leaving this state, and the next call thrusts. The pose and attackKind are set on
    // every call in between, since endAttack clears attackKind after the sweep.
    if (distance < CLOSE_RANGE && !cycloneNext) {
        if (attackReady && comboStep == 0) {
            sweep();
            comboStep = 1;
            attackReady = false;
        } else if (attackReady && comboStep == 1) {
            thrust();
            comboStep = 2;
            attackReady = false;
        }
        this->stand();
        this->setFlags(MS_ATTACK);
        attackKind = ATTACK_COMBO;
        return false;
    }

    // A spell comes after more than WAVES_BEFORE_SPELL waves or when the target is beyond
    // magicRange. While she is invincible the branch still returns, so she waits for that to pass
    // and sends no wave meanwhile.
    if (magicCooldown == MAGIC_READY && (waveCount > WAVES_BEFORE_SPELL || distance > parameters.magicRange)) {
        if (attackReady && !this->has(MS_INVINCIBLE)) {
            this->startMagic(0, 0, 1, cycloneNext ? CYCLONE_CHANT : TORNADO_CHANT);
            attackReady = false;
            // Zero starts the cooldown that fightFrame counts. attackReady stays false through the
            // chant, until magic sets it.
            magicCooldown = 0;
            waveCount = 0;
        }
        return false;
    }
    // Half the range, rounded down: a magicRange of 175 gives 87, so waves start at a distance of
    // 88.
    if (distance > (parameters.magicRange >> 1)) {
        sendSwordWave();
        return false;
    }
    // The target is too near for a wave and no slash applies, so she chooses again, unless a spell
    // is still under way.
    if (!this->has(MS_MAGIC)) {
        backToChoosing();
    }
    return false;
}

template <typename Base>
void RenisFight<Base>::backToChoosing()
{
    decideCounter = 0;
    actionState = CHOOSING;
    attackReady = true;
    comboStep = 0;
}

template <typename Base>
void RenisFight<Base>::slash(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
                             int32_t knockX, int32_t knockY, int32_t stun, Animation* pose, int32_t zan)
{
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    spawn.offsetX = offsetX;
    spawn.offsetY = offsetY;
    spawn.halfWidth = halfWidth;
    spawn.halfHeight = halfHeight;
    spawn.power = power;
    spawn.knockbackX = knockX;
    spawn.knockbackY = knockY;
    spawn.stunFrames = stun;
    // Callers give the box, force and pose; timing, spark and drawing are the same for both
    // slashes.
    spawn.period = 4;
    spawn.delay = 4;
    spawn.attackAnimation = pose;
    spawn.sparkAnimation = slashSpark.get();
    spawn.sound = slashSounds.zan(zan);
    spawn.sparkDrawMode = DRAW_ADD;
    this->createAttack(spawn);
}

template <typename Base>
void RenisFight<Base>::sweep()
{
    slash(-18, 13, 50, 35, 5, 10, -5, 5, sweepAnimation.get(), 2);
}

template <typename Base>
void RenisFight<Base>::thrust()
{
    // The thrust deals 8 against the sweep's 5 and stuns for 10 frames against 5, but its box is
    // smaller, 80 by 40 against 100 by 70.
    slash(-27, 4, 40, 20, 8, 1, 0, 10, thrustAnimation.get(), 3);
}

template <typename Base>
void RenisFight<Base>::sendSwordWave()
{
    // attack calls this on every frame at wave distance, so without this test a new wave would
    // leave each time.
    if (!attackReady) {
        return;
    }
    // The wave comes with a real sweep, so a target close enough can meet the blade as well.
    sweep();
    auto wave = std::make_unique<SwordWave>(this->facingRight, static_cast<float>(parameters.waveSpeed));
    if (waveAnimation != nullptr) {
        wave->setAnimation(waveAnimation.get());
    }
    wave->x = this->x;
    wave->y = this->y;
    wave->knockbackX = 0;
    wave->knockbackY = -1;
    wave->stunFrames = 0;
    wave->setSparkAnimation(slashSpark.get());
    wave->sound = slashSounds.zan(2);
    sendAttack(this->owner, std::move(wave));
    this->stand();
    this->setFlags(MS_ATTACK);
    waveCount += 1;
    attackKind = ATTACK_WAVE;
    attackReady = false;
}

template <typename Base>
void RenisFight<Base>::endAttack()
{
    // The character's own end first: the picture runs again.
    enemy::DefinedEnemy<BossFight<Base>>::endAttack();
    attackReady = true;
    // After the sweep she keeps MS_ATTACK and stays in ATTACKING, which lets the thrust follow.
    // The other ends clear the flag and go back to choosing; with ATTACK_NONE only attackReady
    // changes.
    if (attackKind == ATTACK_COMBO && comboStep == 1) {
        attackKind = ATTACK_NONE;
        return;
    }
    if (attackKind == ATTACK_COMBO) {
        comboStep = 0;
        this->clearFlags(MS_ATTACK);
        actionState = CHOOSING;
    } else if (attackKind == ATTACK_WAVE) {
        this->clearFlags(MS_ATTACK);
        actionState = CHOOSING;
    }
    attackKind = ATTACK_NONE;
}

template <typename Base>
int32_t RenisFight<Base>::magic()
{
    waveCount = 0;
    if (cycloneNext) {
        // The two ranges do not overlap, so there are two different gaps, and the cyclone nearest
        // her is never left out. Each box is 100 wide and stands 100 from the next: gaps 3 and 6
        // leave 200 to 300 and 500 to 600 pixels open, while 4 and 5 join into one from 300 to
        // 500.
        const int32_t nearGap = kolt::util::randomInt(2, 4);
        const int32_t farGap = kolt::util::randomInt(5, 7);
        for (int32_t i = 1; i <= CYCLONE_COUNT; ++i) {
            if (i != nearGap && i != farGap) {
                castCyclone(this->facingRight, 50 + 100 * (i - 1));
            }
        }
        cycloneNext = false;
        attackReady = true;
        // The same frame count is given to each cyclone, so the number returned matches how long
        // they were told to last.
        return parameters.cycloneFrames;
    }
    castTornado(false);
    castTornado(true);
    attackReady = true;
    return parameters.tornadoMoveFrames;
}

template <typename Base>
void RenisFight<Base>::castTornado(bool right)
{
    auto tornado = std::make_unique<attack::renis::Tornado>(parameters.tornadoSpeed, right, parameters.windFadeStep,
                                                             parameters.tornadoMoveFrames);
    if (tornadoAnimation != nullptr) {
        tornado->setAnimation(tornadoAnimation.get());
    }
    // Each tornado starts 50 pixels out on its own side and knocks away from her, so the pair
    // covers both directions whichever way she faces.
    tornado->x = right ? this->x + 50 : this->x - 50;
    tornado->y = this->y;
    tornado->power = parameters.tornadoPower;
    tornado->knockbackX = right ? 10 : -10;
    tornado->knockbackY = -15;
    tornado->stunFrames = 10;
    tornado->sound = slashSounds.zan(3);
    tornado->period = 4;
    tornado->motionFlags = MS_INVINCIBLE;
    spawnAttack(this->owner, std::move(tornado), windSpark.get(), {0, 13, -27, 27, -44, 44});
}

template <typename Base>
void RenisFight<Base>::castCyclone(bool facing, int32_t distance)
{
    auto cyclone = std::make_unique<attack::renis::Cyclone>(parameters.windFadeStep, facing, parameters.cycloneFrames,
                                                             parameters.cycloneHitInterval);
    if (cycloneChargeAnimation != nullptr) {
        // Each cyclone gets copies of its own, because the alpha is set on them; changing the
        // shared record would change the others too. The charge starts nearly solid and the column
        // invisible.
        cyclone->chargeState = std::make_unique<Animation>(*cycloneChargeAnimation);
        cyclone->chargeState->setAlpha(200);
    }
    if (cycloneAnimation != nullptr) {
        cyclone->cycloneState = std::make_unique<Animation>(*cycloneAnimation);
        cyclone->cycloneState->setAlpha(0);
        // The charge stands at the column's foot, however tall its cells are.
        cyclone->chargeOffsetY = cycloneAnimation->getCellHeight() - 30;
    }
    cyclone->x = facing ? this->x + distance : this->x - distance;
    // With the box below, centred 61 under this point and 179 tall each way, the column reaches
    // from 318 pixels above her y to 40 below it.
    cyclone->y = this->y - 200;
    cyclone->power = parameters.cyclonePower;
    cyclone->knockbackX = facing ? 2 : -2;
    cyclone->knockbackY = -3;
    cyclone->stunFrames = 10;
    cyclone->sound = slashSounds.zan(3);
    cyclone->period = 4;
    cyclone->motionFlags = MS_INVINCIBLE;
    cyclone->noHit = false;
    spawnAttack(this->owner, std::move(cyclone), windSpark.get(), {0, 61, -50, 50, -179, 179});
}

template <typename Base>
void RenisFight<Base>::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // If a hit breaks an attack off before endAttack runs, attackReady would otherwise stay false
    // and attack could start nothing more.
    attackReady = true;
    this->applyDamage(power, attackerX, knockX, knockY, stun);
}

template <typename Base>
void RenisFight<Base>::stopMagic()
{
    CharaObject::stopMagic();
    // Set after the character's own stop, so that the wait is the mode that remains.
    this->mode = enemy::MODE_WAIT;
}

template <typename Base>
void RenisFight<Base>::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

// The method bodies are in this source file only, so each base the fight is used with needs its
// own line here or the program will not link.
template class RenisFight<Boss>;
template class RenisFight<ShadowEnemy>;

}  // namespace morva::action::obj
