/*
 * Runs a boss fight as a state machine kept in mode, phase, nextAction and phaseCounter. wait()
 * counts down to a vanish, approach() fades her out, moves her and fades her in, and
 * chooseAction() then picks a flare fan or a chanted spell. magic() releases the lightning or the
 * thunder row, while a barrage is put off: stopMagic() starts an attack pose and attack() fires
 * from it. onAnimationEnd() leads the attack poses back to waiting. The attacks borrow the
 * animation records kept here, so the destructor takes effects still using them out of the world.
 */
#include "enemies/bosses/IreneFight.h"

#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/stage/StageMap.h"
#include "classlib/util/Random.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/Flare.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/Thunder.h"
#include "enemies/common/BossSteps.h"

#include <algorithm>

namespace morva::action::obj {

// The sequence is a contract with setEffectRecords, which binds entry 0 to earthSpark and so on to
// entry 7, thunderRecord. A new picture needs a place in both lists and in the array sizes.
template <typename Base>
const std::array<PictureFile, 8> IreneFight<Base>::EFFECT_PICTURES{{
    {u"image\\action\\common\\effect_plasma_earth.kte", 64, 64, 16},
    {u"image\\action\\common\\effect_plasma_fire.kte", 64, 64, 16},
    {u"image\\action\\irene\\flareSpark.ksf", 32, 32, 180},
    {u"image\\action\\irene\\flareSpark_blue.ksf", 32, 32, 180},
    {u"image\\action\\irene\\flareSparkCore.ksf", 64, 64, 11},
    {u"image\\action\\irene\\flareSparkBlueCore.ksf", 64, 64, 11},
    {u"image\\action\\irene\\lightning.ksf"},
    {u"image\\action\\irene\\thunder3.ksf", 128, 128, 8},
}};

// The table and tiles are kept as references and the caption as a bare pointer, so all three must
// outlive the fight. They are set only after the base constructor has run, so nothing in that
// constructor can count on them.
template <typename Base>
IreneFight<Base>::IreneFight(int32_t level, const enemy::EnemyDefinition& definition,
                             const enemy::LevelTable<IreneParameters>& table, const TeleportTiles& tiles,
                             const char16_t* magicCaption)
    : enemy::DefinedEnemy<BossFight<Base>>(level, definition), table_(table), tiles_(tiles),
      magicCaption_(magicCaption)
{
    this->attackRangeX = -1;
    this->attackRangeY = -1;
    this->attackLength = 10;
    this->invulnerableAfterStun = true;
}

// Effects in the world's list (a flare's core, sparks) may still show an
// animation she keeps, after her killing blow; they go with her.
template <typename Base>
IreneFight<Base>::~IreneFight()
{
    if (this->owner == nullptr) {
        return;
    }
    // This runs in the destructor's body, while the records still exist; the unique_ptr members
    // are destroyed after it. Effects are matched by picture, so a record without one has nothing
    // to look for.
    for (const auto* record : {&earthSpark, &fireSpark, &flareAnimation, &blueFlareAnimation, &flareCore,
                               &blueFlareCore, &lightningRecord, &thunderRecord}) {
        if (*record != nullptr && (*record)->getPicture() != nullptr) {
            this->owner->removeAttackEffectsByTexture((*record)->getPicture());
        }
    }
}

// A level without a row in the table leaves the parameters, HP and defence as they were. With a
// row, HP and its maximum are set together, so she starts full and the low-HP ratio starts at 1.
template <typename Base>
void IreneFight<Base>::applyLevel(int32_t level)
{
    if (const IreneParameters* values = table_.find(level)) {
        parameters = *values;
        this->hp = this->maxHp = values->hp;
        this->defence = 0;
    }
}

// Wraps each picture in a record of its own. A null picture clears its record, and the code that
// uses the records has to cope with that; loading again replaces the old records, so no live
// effect may still show them.
template <typename Base>
void IreneFight<Base>::setEffectRecords(const std::array<IPicture*, 8>& pictures)
{
    std::unique_ptr<Animation>* records[] = {&earthSpark, &fireSpark,     &flareAnimation,  &blueFlareAnimation,
                                             &flareCore,  &blueFlareCore, &lightningRecord, &thunderRecord};
    for (size_t i = 0; i < pictures.size(); ++i) {
        *records[i] = pictures[i] != nullptr ? std::make_unique<Animation>(pictures[i]) : nullptr;
    }
    if (this->owner != nullptr) {
        this->owner->keepScreenEffectsReady(*this, THUNDER_SCREENS);
    }
}

// --- the fight ------------------------------------------------------------------

template <typename Base>
void IreneFight<Base>::startFight()
{
    // She starts as if she had just stood, but in wait mode, so the first thing to happen is a
    // full wait and then a vanish.
    phase = STANDING;
    nextAction = NONE;
    this->mode = enemy::MODE_WAIT;
    phaseCounter = 0;
    standFrames = 0;
    teleportCount = 0;
    if (this->magicAnimation != nullptr) {
        // A fight begun again in mid-fade would otherwise leave the spell pose partly transparent.
        this->magicAnimation->setAlpha(255);
    }
    standPose();
    // The map is read at the first start only; a later start keeps the same points, even if the
    // room has another tile width by then.
    if (!tablesBuilt) {
        barrageOffsets = BARRAGE_OFFSETS;
        buildTeleportPoints();
        tablesBuilt = true;
    }
}

// Turns tiles into positions: x is the middle of the column, y is 14 pixels below the top of the
// row. With 32-pixel tiles, {2, 4} gives x = 2 * 32 + 16 = 80 and y = 4 * 32 + 14 = 142.
template <typename Base>
void IreneFight<Base>::buildTeleportPoints()
{
    const stage::StageMap* room = this->map();
    const int32_t tile = room != nullptr ? room->getTileWidth() : -1;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        teleportPoints[i] = {tile * tiles_[i].first + tile / 2, tile * tiles_[i].second + 14};
    }
}

template <typename Base>
void IreneFight<Base>::standPose()
{
    if (this->standAnimation == nullptr) {
        return;
    }
    this->standAnimation->setFrame(0);
    this->setAnimation(this->standAnimation.get());
    this->animating = true;
    this->tickCounter = 0;
    this->period = 9;
    this->standAnimation->setAlpha(255);
}

template <typename Base>
bool IreneFight<Base>::wait(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // The old count is tested, so the vanish starts on the 31st call: the first call sees 0 and
    // the 31st sees 30. A count left at -1 by an attack makes the wait one call longer.
    const int32_t before = phaseCounter;
    phaseCounter += 1;
    if (before < WAIT_FRAMES) {
        return false;
    }
    startVanish();
    phaseCounter = 0;
    return true;
}

// Moves to approach mode, because the fades are stepped in approach(). noHit set here is cleared
// in appear(), so a new way out of the phases between them must clear it too.
template <typename Base>
void IreneFight<Base>::startVanish()
{
    this->mode = enemy::MODE_APPROACH;
    phase = VANISHING;
    if (this->magicAnimation != nullptr) {
        this->magicAnimation->setFrame(0);
        this->setAnimation(this->magicAnimation.get());
        this->magicAnimation->setAlpha(255);
    }
    this->animating = true;
    this->tickCounter = 0;
    this->period = 4;
    this->noHit = true;
}

template <typename Base>
void IreneFight<Base>::fadeBy(int32_t step)
{
    if (this->animation != nullptr) {
        // The clamp lets the fades end exactly on 0 and 255, which approach() tests for with ==.
        // From 255 in steps of 26, nine calls reach 21 and the tenth is held at 0.
        this->animation->setAlpha(std::clamp(this->animation->getAlpha() + step, 0, 255));
    }
}

template <typename Base>
int32_t IreneFight<Base>::pointIndex(int32_t drawn)
{
    return std::clamp(drawn, 0, static_cast<int32_t>(std::tuple_size_v<TeleportTiles>) - 1);
}

template <typename Base>
void IreneFight<Base>::approach(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    switch (phase) {
    case VANISHING:
        fadeBy(-FADE_STEP);
        // Without an animation there is no alpha to wait for, so the phase moves on at once and
        // she cannot stick in it. The same holds for APPEARING.
        if (this->animation == nullptr || this->animation->getAlpha() == 0) {
            phaseCounter = 0;
            phase = HIDDEN;
        }
        break;
    case HIDDEN: {
        const int32_t before = phaseCounter;
        phaseCounter += 1;
        if (before >= HIDDEN_FRAMES) {
            // The move is made while the spell pose is at alpha 0, so the jump is not seen. The
            // same pose is then faded in at the new point, and appear() changes it for the stand
            // pose.
            const auto& point = teleportPoints[static_cast<size_t>(pointIndex(kolt::util::randomInt(0, 11)))];
            this->x = point.first;
            this->y = point.second;
            phaseCounter = 0;
            // She turns toward the far side of the room: a point at x = 80 faces her right, one at
            // x = 416 or more faces her left.
            this->facingRight = point.first < FACE_LEFT_FROM_X;
            phase = APPEARING;
        }
        break;
    }
    case APPEARING:
        fadeBy(FADE_STEP);
        if (this->animation == nullptr || this->animation->getAlpha() == 255) {
            appear();
        }
        break;
    case STANDING: {
        const int32_t before = phaseCounter;
        phaseCounter += 1;
        if (before >= standFrames) {
            chooseAction();
            // Cleared after the choice on both paths, so the attack starts with a count that lets
            // it fire and the wait after a spell is counted from 0.
            phaseCounter = 0;
        }
        break;
    }
    default:
        break;
    }
}

// Ends the fade: she can be hit again and the appearance is counted toward the next spell. The
// standing time is fixed here from her HP at this moment, so dropping below the low mark while she
// stands shortens only the next stand.
template <typename Base>
void IreneFight<Base>::appear()
{
    if (this->standAnimation != nullptr) {
        this->setAnimation(this->standAnimation.get());
        this->standAnimation->setAlpha(255);
    }
    this->period = 9;
    teleportCount += 1;
    phase = STANDING;
    this->noHit = false;
    phaseCounter = 0;
    standFrames = this->lowHp() ? LOW_STAND_FRAMES : STAND_FRAMES;
}

// The phase is set to AFTER_HIT though nothing hit her: it makes selectAnimation() return false,
// which hands the choice of pictures to the base during the chant. nextAction keeps the chosen
// spell until magic() reads it.
template <typename Base>
void IreneFight<Base>::startSpell(int32_t chant, int32_t action)
{
    this->startMagic(0, 0, 1, chant);
    teleportCount = 0;
    phase = AFTER_HIT;
    nextAction = action;
}

// The count goes up in appear(), so the first three appearances give 1, 2 and 3 and lead to a
// flare fan. The fourth gives 4, which is above 3, and leads to a spell that sets the count back
// to 0.
template <typename Base>
void IreneFight<Base>::chooseAction()
{
    if (this->lowHp()) {
        if (teleportCount > APPEARANCES_BEFORE_SPELL) {
            const auto ratio = static_cast<float>(static_cast<double>(this->getHp()) / this->maxHp);
            const int32_t v = kolt::util::randomPercent() + 1;
            // At a fifth of her HP or less the row's share drops from 70 to 30 and the barrage
            // takes the rest. A draw of v = 50 is a row at a ratio of 0.3 but a barrage at 0.15.
            const int32_t rowUpTo = ratio <= LOW_RATIO_FOR_BARRAGE ? 30 : 70;
            if (v <= rowUpTo) {
                startSpell(parameters.rowChant, THUNDER_ROW);
            } else {
                startSpell(parameters.barrageChant, BARRAGE);
            }
            return;
        }
    } else if (teleportCount > APPEARANCES_BEFORE_SPELL) {
        startSpell(parameters.lightningChant, LIGHTNING);
        return;
    }
    if (this->attackAnimation != nullptr) {
        this->attackAnimation->setFrame(0);
        this->setAnimation(this->attackAnimation.get());
    }
    this->animating = true;
    this->tickCounter = 0;
    this->period = 5;
    nextAction = FLARE_FAN;
    this->mode = enemy::MODE_ATTACK;
    phaseCounter = 0;
}

// Fires once per pose, on frame 3. That frame can stay up for several updates, so phaseCounter is
// set to -1 after the shot and blocks the others. The result is false even when it fires; the way
// out of attack mode is in onAnimationEnd().
template <typename Base>
bool IreneFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    const bool onFireFrame = this->attackAnimation != nullptr && this->attackAnimation->getFrame() == FIRE_FRAME;
    if (phaseCounter < 0 || !onFireFrame) {
        return false;
    }
    if (nextAction == FLARE_FAN) {
        fireFlares();
        phaseCounter = -1;
    } else if (nextAction == BARRAGE) {
        // The level's count is held to the number of offsets. A count of 4 casts at 64, -128, 192
        // and -64 from her, with delays of 0, 10, 20 and 30.
        const int32_t count = std::min<int32_t>(parameters.barrageCount, static_cast<int32_t>(barrageOffsets.size()));
        for (int32_t i = 0; i < count; ++i) {
            castThunder(barrageOffsets[static_cast<size_t>(i)], 10 * i, parameters.barragePower,
                        parameters.barrageHitInterval, 1);
        }
        phaseCounter = -1;
    }
    return false;
}

template <typename Base>
void IreneFight<Base>::onAnimationEnd()
{
    if (nextAction == FLARE_FAN) {
        this->mode = enemy::MODE_WAIT;
        if (this->standAnimation != nullptr) {
            this->standAnimation->setFrame(0);
            this->setAnimation(this->standAnimation.get());
            this->standAnimation->setAlpha(255);
        }
        this->period = 9;
        // Clearing the action keeps the end of a later animation from being taken for the end of
        // this fan.
        nextAction = NONE;
    } else if (phase == BARRAGE_POSE && nextAction == BARRAGE) {
        this->mode = enemy::MODE_WAIT;
        standPose();
        nextAction = NONE;
    }
    onBossAnimationEnd(*this);
}

// Releases the chosen spell and returns the number of frames it is to take. For the row, the
// columns stand 100, 180, 260 and so on in front of her. Five columns at an interval of 15 get
// delays of 0 to 60, and the result is 75, one interval past the last start.
template <typename Base>
int32_t IreneFight<Base>::magic()
{
    switch (nextAction) {
    case LIGHTNING:
        castLightning();
        return parameters.lightningFrames;
    case THUNDER_ROW:
        for (int32_t i = 0; i < parameters.rowCount; ++i) {
            castThunder(ROW_START + ROW_STEP * i, i * parameters.thunderInterval, parameters.rowPower,
                        parameters.rowHitInterval, 2);
        }
        return parameters.thunderInterval * parameters.rowCount;
    case BARRAGE:
        // Nothing is cast yet: stopMagic() finds the same nextAction and starts the pose from
        // which attack() fires the bolts.
        return 0;
    default:
        // A spell phase without a spell is turned into a barrage, so stopMagic() still has a pose
        // to lead her into.
        nextAction = BARRAGE;
        kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(magicCaption_),
                                                               kolt::KString(u"通らないはずのルートを通っています。"));
        return 0;
    }
}

// Lightning and the row end in wait mode. The barrage overrides that with attack mode, and phase
// BARRAGE_POSE both keeps the base from choosing another picture and lets onAnimationEnd() know
// the pose. phaseCounter must not be negative here, or attack() would hold back the bolts.
template <typename Base>
void IreneFight<Base>::stopMagic()
{
    CharaObject::stopMagic();
    this->mode = enemy::MODE_WAIT;
    if (nextAction == BARRAGE) {
        if (this->attackAnimation != nullptr) {
            this->attackAnimation->setFrame(0);
            this->setAnimation(this->attackAnimation.get());
        }
        this->animating = true;
        this->tickCounter = 0;
        this->period = 5;
        this->mode = enemy::MODE_ATTACK;
        phase = BARRAGE_POSE;
        this->setFlags(MS_SUPER_ARMOR);
        phaseCounter = 0;
    }
    teleportCount = 0;
}

// A hit breaks off whatever she was doing and sends her back to waiting, with the base choosing
// her picture. The appearance count is not reset here, so hits do not put off her next spell.
template <typename Base>
void IreneFight<Base>::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    this->applyDamage(power, attackerX, knockX, knockY, stun);
    this->mode = enemy::MODE_WAIT;
    phase = AFTER_HIT;
}

// --- the attacks ----------------------------------------------------------------------

template <typename Base>
void IreneFight<Base>::fireFlares()
{
    const bool low = this->lowHp();
    Animation* picture = low ? blueFlareAnimation.get() : flareAnimation.get();
    // Below the low mark the flares are blue, made with the persists flag and at half power,
    // rounded down: 3 becomes 1 and 7 becomes 3.
    const int32_t power = low ? parameters.flarePower >> 1 : parameters.flarePower;
    // Mirrors the fan with her facing. Facing right, the sideways speeds are 0, 2, -2, 4 and -3;
    // facing left, they are 0, -2, 2, -4 and 3. The upward speeds stay the same.
    const int32_t s = this->facingRight ? 1 : -1;
    const std::array<std::pair<int32_t, int32_t>, 5> launches{{{0, -11}, {2 * s, -13}, {-2 * s, -10}, {4 * s, -10}, {-3 * s, -8}}};
    for (const auto& [vx, vy] : launches) {
        shootFlare(picture, low, vx, vy, power);
    }
    showFlareCore(low ? blueFlareCore.get() : flareCore.get());
}

template <typename Base>
void IreneFight<Base>::shootFlare(Animation* picture, bool persists, int32_t vx, int32_t vy, int32_t power)
{
    auto flare = std::make_unique<attack::irene::Flare>(persists);
    flare->x = inFront(22);
    flare->y = this->y - 22;
    flare->power = power;
    flare->knockbackX = -1;
    flare->knockbackY = -1;
    flare->stunFrames = 0;
    flare->sound = slashSounds.zan(2);
    flare->setup(picture, vx, vy);
    spawnAttack(this->owner, std::move(flare), fireSpark.get(), {0, 0, -15, 15, -15, 15});
}

template <typename Base>
void IreneFight<Base>::showFlareCore(Animation* record)
{
    if (record == nullptr || this->owner == nullptr) {
        return;
    }
    auto core = std::make_unique<AnimationEffect>(2, DRAW_ADD, 0);
    // The record is shared by the cores made from it, so this puts it back to its first frame
    // before the new core shows it.
    record->setFrame(0);
    core->setAnimation(record);
    core->facingRight = this->facingRight;
    core->x = inFront(25);
    core->y = this->y - 90;
    core->setScale(3.5F, 3.5F);
    core->owner = this->owner;
    this->owner->addAttackEffect(std::move(core));
}

template <typename Base>
void IreneFight<Base>::castLightning()
{
    auto lightning = std::make_unique<attack::irene::Lightning>(KIND_ENEMY_ATTACK, 0, parameters.lightningHitInterval,
                                                                 parameters.lightningFrames, 2.0F);
    lightning->facingRight = this->facingRight;
    if (lightningRecord != nullptr) {
        lightning->setAnimation(lightningRecord.get());
    }
    lightning->x = inFront(32);
    lightning->y = this->y + 8;
    lightning->power = parameters.lightningPower;
    lightning->knockbackX = 5;
    lightning->knockbackY = 5;
    lightning->stunFrames = 2;
    lightning->setSparkAnimation(earthSpark.get());
    lightning->sound = slashSounds.zan(2);
    // Added after the bolt's own box, not in its place.
    const HitRect wide{0, 0, -150, 150, -150, 150};
    lightning->hitRects.push_back(wide);
    // The wide box is given twice, once in the list and once as secondRect, so a change of reach
    // has to be made in the variable both use.
    lightning->secondRect = wide;
    sendAttack(this->owner, std::move(lightning));
}

// Sends two attacks for each column, a tall thunder bolt and a lightning ball over it, with the
// same x, delay, power and hit period. The place is taken from her position and facing now, so
// delayed columns do not follow her if she moves.
template <typename Base>
void IreneFight<Base>::castThunder(int32_t offset, int32_t delay, int32_t power, int32_t hitPeriod, int32_t framePeriod)
{
    const int32_t atX = inFront(offset);
    // Without a thunder record both sizes are 0, which also gives the lightning a lifetime of 0
    // frames.
    const int32_t frames = thunderRecord != nullptr ? thunderRecord->getFrameCount() : 0;
    const int32_t cellHeight = thunderRecord != nullptr ? thunderRecord->getCellHeight() : 0;

    auto thunder = std::make_unique<attack::melmil::Thunder>(KIND_ENEMY_ATTACK, delay, hitPeriod);
    thunder->drawMode = DRAW_ADD;
    thunder->persistent = true;
    thunder->attribute = ATTRIBUTE_128;
    thunder->facingRight = this->facingRight;
    thunder->x = atX;
    thunder->y = THUNDER_Y;
    thunder->power = power;
    thunder->knockbackX = -1;
    thunder->knockbackY = -10;
    thunder->stunFrames = 5;
    thunder->sound = slashSounds.zan(2);
    thunder->setup(thunderRecord.get(), 4.0F, framePeriod);

    // The lightning lasts as long as one run of the bolt's frames: eight frames at a period of 2
    // give 16, at a period of 1 they give 8.
    auto lightning = std::make_unique<attack::irene::Lightning>(KIND_ENEMY_ATTACK, delay, hitPeriod,
                                                                 frames * framePeriod, 0.5F);
    lightning->facingRight = this->facingRight;
    if (lightningRecord != nullptr) {
        lightning->setAnimation(lightningRecord.get());
    }
    lightning->x = atX;
    // Twice the cell height is half the height of a bolt drawn at a scale of 4. With 128-pixel
    // cells that is 380 - 256 = 124, level with the upper edge of the bolt's hit box.
    lightning->y = THUNDER_Y - 2 * cellHeight;
    lightning->power = power;
    lightning->knockbackX = 5;
    lightning->knockbackY = 5;
    lightning->stunFrames = 2;
    lightning->setSparkAnimation(earthSpark.get());
    lightning->sound = slashSounds.zan(2);
    lightning->hitRects.push_back(HitRect{0, 0, -100, 100, -100, 100});
    lightning->secondRect = HitRect{0, 0, -150, 150, -150, 150};

    spawnAttack(this->owner, std::move(thunder), earthSpark.get(), {0, 0, -50, 50, -256, 256});
    sendAttack(this->owner, std::move(lightning));
}

// The member bodies are in this source only and the header declares these two as extern, so a
// fight over another base needs a line in both places.
template class IreneFight<Boss>;
template class IreneFight<ShadowEnemy>;

}  // namespace morva::action::obj
