/*
 * Runs a boss that idles, rises while fading, hovers, drops at a new place and then strikes or
 * casts, with sheets and numbers taken from a profile. approach() dispatches on `state` at each
 * call, but landing, the end of an animation, the end of a spell, damage and recovery also move
 * the state on from outside that switch. These paths share stateCounter, idleCounter, `armed` and
 * `followUp`, so whichever one leaves a state must reset what the next one counts on. The texture
 * loaders have to run before the animation loaders, which look the pictures up by path.
 */
#include "enemies/bosses/BerfermFight.h"

#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/Slash.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/Random.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/HellFire.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/ZanWave.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"

#include <algorithm>
#include <cstdlib>

namespace morva::action::obj {

namespace {

constexpr int32_t SHEET_CELL = 128;
constexpr int32_t EFFECT_CELL = 64;
// Index into slashSounds, which must therefore hold at least three entries.
constexpr size_t PLAYED_SLASH_SOUND = 2;
// Says that an invalid attack status has arrived; attack() appends the offending number.
constexpr const char16_t* ATTACK_TEXT = u"不正な攻撃ステータスが来ました。：";
// Says that a route which should not be taken is being taken.
constexpr const char16_t* MAGIC_TEXT = u"通らないはずのルートを通っています。";

// The stand sheet is also the walk one.
CharaPictures posesOf(const BerfermSheets& sheets)
{
    CharaPictures poses;
    poses.stand = {sheets.stand, SHEET_CELL, SHEET_CELL, 6};
    poses.walk = poses.stand;
    poses.jumpUp = {sheets.rise, SHEET_CELL, SHEET_CELL, 2};
    poses.jumpDown = {sheets.drop, SHEET_CELL, SHEET_CELL, 2};
    // Only the path is given, so the cell size and frame count stay at the struct's defaults.
    poses.damage = {sheets.damage};
    poses.dead = {sheets.dead, SHEET_CELL, SHEET_CELL, 16};
    poses.magic = {sheets.magic, SHEET_CELL, SHEET_CELL, 6};
    poses.aura = berferm_pictures::AURA;
    return poses;
}

}  // namespace

// The base is constructed before profile_, so its arguments must read the parameter `profile` and
// not the member.
template <typename Base>
BerfermFight<Base>::BerfermFight(int32_t level, const BerfermProfile& profile)
    : Fight(level, posesOf(profile.sheets), {berferm_pictures::CIRCLE_IN, berferm_pictures::CIRCLE_OUT},
            profile.levels),
      profile_(profile)
{
    // No distance is as low as -1; the choice of a strike by distance is made in chooseStep()
    // instead.
    this->attackRangeX = -1;
    this->attackRangeY = -1;
    // Both boxes end at the same floor line: the feet sit 49 below the centre, and the body
    // reaches 15 + 34 = 49. Change one and the other has to follow.
    this->footRect = {0, 49, -12, 12, 0, 0};
    this->bodyRect = {0, 15, -12, 12, -34, 34};
    // Stores a copy, so bodyRect must be filled in first and later changes to it do not reach
    // hitRects.
    this->hitRects.push_back(this->bodyRect);
    this->gravity = 15;
    this->walkSpeed = 1;
    this->jumpPower = 4;
    this->jumpHoldFrames = 10;
    this->attackLength = 10;
    this->invincibleFrames = 30;
    this->invulnerableAfterStun = true;
}

template <typename Base>
BerfermFight<Base>::~BerfermFight() = default;

// --- pictures ---------------------------------------------------------------------

template <typename Base>
void BerfermFight<Base>::loadAttackTexture()
{
    this->loadTexture(kolt::KString(profile_.sheets.attack), SHEET_CELL, SHEET_CELL, 8, false);
    // A registered sheet is only loaded here; its record is made later by loadAttackAnimation().
    if (!profile_.ownsKillPicture) {
        this->loadTexture(kolt::KString(profile_.sheets.kill), SHEET_CELL, SHEET_CELL, 16, false);
        return;
    }
    if (this->owner != nullptr) {
        // The record points into killPicture_, so it is dropped before the picture is replaced.
        // The other order would leave it pointing at a freed picture on a second load.
        killAnimation.reset();
        killPicture_ = this->owner->readPlainPicture(kolt::KString(profile_.sheets.kill), SHEET_CELL, SHEET_CELL, 16);
        killAnimation = std::make_unique<Animation>(killPicture_.get());
    }
}

template <typename Base>
void BerfermFight<Base>::loadEffectTextures()
{
    using namespace berferm_pictures;
    this->loadTexture(kolt::KString(SLASH_SPARK));
    this->loadTexture(kolt::KString(PLASMA_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    this->loadTexture(kolt::KString(FIRE), EFFECT_CELL, 32, 2);
    this->loadTexture(kolt::KString(HOLE), EFFECT_CELL, EFFECT_CELL, 128);
    this->loadTexture(kolt::KString(KILL_EFFECT), SHEET_CELL, SHEET_CELL, 16);
    this->loadTexture(kolt::KString(ZAN_EFFECT));
    this->loadTexture(kolt::KString(WAVE));
    this->loadTexture(kolt::KString(KILL_FRONT));
    this->loadTexture(kolt::KString(KILL_UP));
    if (this->owner != nullptr) {
        this->owner->keepScreenEffectsReady(*this, HOLE_SCREENS);
    }
}

// Makes a new record over a registered picture, so the path must be one that the texture loaders
// have already read.
template <typename Base>
std::unique_ptr<Animation> BerfermFight<Base>::viewOf(const char16_t* path) const
{
    return enemy::registeredRecord(this->owner, path);
}

template <typename Base>
void BerfermFight<Base>::loadAttackAnimation()
{
    Base::loadAttackAnimation();
    // When the kill picture is owned, loadAttackTexture() has already built this record, and a
    // lookup here would overwrite it.
    if (!profile_.ownsKillPicture) {
        killAnimation = viewOf(profile_.sheets.kill);
    }
}

template <typename Base>
void BerfermFight<Base>::loadExtraAnimation1()
{
    using namespace berferm_pictures;
    slashSparkAnimation = viewOf(SLASH_SPARK);
    plasmaSparkAnimation = viewOf(PLASMA_SPARK);
    fireAnimation = viewOf(FIRE);
    holeAnimation = viewOf(HOLE);
    killEffectAnimation = viewOf(KILL_EFFECT);
    zanEffectAnimation = viewOf(ZAN_EFFECT);
    waveAnimation = viewOf(WAVE);
    killFrontAnimation = viewOf(KILL_FRONT);
    killUpAnimation = viewOf(KILL_UP);
}

// --- the fight --------------------------------------------------------------------

template <typename Base>
void BerfermFight<Base>::fade(Animation* pose, int32_t step)
{
    // The step is signed, and a missing pose is skipped, so the fight goes on without that
    // picture.
    if (pose != nullptr) {
        pose->setAlpha(pose->getAlpha() + step);
    }
}

// Opens in MODE_WAIT, where idleStep() is reached through wait(). Later idle spells run in
// MODE_APPROACH and reach it through approach().
template <typename Base>
void BerfermFight<Base>::startFight()
{
    state = STATE_IDLE;
    attackKind = STRIKE_NONE;
    magicKind = SPELL_NONE;
    armed = true;
    idleCounter = 0;
    stateCounter = 0;
    this->mode = enemy::MODE_WAIT;
    restart(this->standAnimation.get(), 5);
}

template <typename Base>
bool BerfermFight<Base>::fightFrame()
{
    return keepSuperArmour(*this);
}

template <typename Base>
bool BerfermFight<Base>::wait(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return idleStep();
}

template <typename Base>
bool BerfermFight<Base>::idleStep()
{
    // Tests the count before the increment: with idleUpdates at 30, the calls that take 0 to 29
    // return false and the 31st, taking 30, starts the rise.
    const int32_t taken = idleCounter++;
    if (taken < profile_.idleUpdates) {
        return false;
    }
    this->mode = enemy::MODE_APPROACH;
    state = STATE_RISE;
    if (this->standAnimation != nullptr) {
        this->standAnimation->setFrame(-1);
    }
    if (this->walkAnimation != nullptr) {
        this->setAnimation(this->walkAnimation.get());
    }
    this->period = 3;
    idleCounter = 0;
    return true;
}

template <typename Base>
void BerfermFight<Base>::approach(int32_t targetX, int32_t targetY)
{
    // STATE_CASTING has no case, so nothing happens here during a spell, and damage() uses the
    // same state to park a dead boss. STATE_DROP only fades; onLanded() ends it.
    switch (state) {
    case STATE_IDLE: idleStep(); break;
    case STATE_RISE: riseStep(); break;
    case STATE_HOVER: hoverStep(targetX); break;
    case STATE_DROP: fade(this->jumpDownAnimation.get(), fadeStep); break;
    case STATE_CHOOSE: chooseStep(targetX); break;
    case STATE_STRIKE: attack(targetX, targetY); break;
    default: break;
    }
}

template <typename Base>
void BerfermFight<Base>::riseStep()
{
    // Fades the rising pose out for the first FADE_UPDATES calls, then fades the dropping pose in.
    // stateCounter must be 0 when the rise begins, or the switch comes too early.
    stateCounter += 1;
    if (stateCounter <= FADE_UPDATES) {
        fade(this->jumpUpAnimation.get(), -fadeStep);
    } else {
        fade(this->jumpDownAnimation.get(), fadeStep);
    }
    // The length of the rise is decided by jump(), not by the fade; the state changes only once it
    // returns true.
    if (!this->jump()) {
        return;
    }
    stateCounter = 0;
    state = STATE_HOVER;
    if (this->jumpUpAnimation != nullptr) {
        this->jumpUpAnimation->setAlpha(255);
    }
    if (this->jumpDownAnimation != nullptr) {
        this->jumpDownAnimation->setAlpha(0);
    }
    // Zero speed with gravity suspended holds the boss in the air. hoverStep() has to undo both
    // this suspension and noHit, or it would never come down or be open to hits again.
    this->vy = 0.0F;
    this->gravitySuspended = true;
    this->noHit = true;
}

template <typename Base>
void BerfermFight<Base>::hoverStep(int32_t targetX)
{
    stateCounter += 1;
    // An equality test, so the counter has to start below HOVER_UPDATES; riseStep() zeroes it on
    // the way in.
    if (stateCounter != HOVER_UPDATES) {
        return;
    }
    stateCounter = 0;
    state = STATE_DROP;
    if (this->jumpUpAnimation != nullptr) {
        this->jumpUpAnimation->setAlpha(255);
    }
    if (this->jumpDownAnimation != nullptr) {
        this->jumpDownAnimation->setAlpha(0);
    }
    this->gravitySuspended = false;
    this->noHit = false;
    teleport(targetX);
}

// Half the time to the far side of the arena, else just behind the heroine.
template <typename Base>
void BerfermFight<Base>::teleport(int32_t targetX)
{
    int32_t landing = 0;
    if (drawOneToHundred() <= 50) {
        // A target exactly on the centre counts as the left half and sends the boss to the right
        // landing.
        landing = targetX > ARENA_CENTRE_X ? LEFT_LANDING : RIGHT_LANDING;
    } else {
        const CharaObject* her = heroine();
        // Behind her means to her right when she faces left. With no heroine she is taken to face
        // right, so the landing is to the left of the target, and the clamp keeps either result
        // between the two landing points.
        const bool facesLeft = her != nullptr && !her->facingRight;
        landing = std::clamp(facesLeft ? targetX + BEHIND_DISTANCE : targetX - BEHIND_DISTANCE, LEFT_LANDING,
                             RIGHT_LANDING);
    }
    // Faces the target from the new place. If the clamp puts the landing exactly on the target,
    // the test is false and it faces left.
    this->facingRight = landing < targetX;
    this->y -= LIFT_ON_TELEPORT;
    this->x = landing;
}

template <typename Base>
void BerfermFight<Base>::onLanded()
{
    // Only a landing from the drop leads to a choice; landings in other states leave the cycle
    // alone.
    if (state == STATE_DROP) {
        stateCounter = 0;
        if (this->jumpUpAnimation != nullptr) {
            this->jumpUpAnimation->setAlpha(255);
        }
        if (this->jumpDownAnimation != nullptr) {
            this->jumpDownAnimation->setAlpha(255);
        }
        restart(this->standAnimation.get(), 5);
        state = STATE_CHOOSE;
    }
    // Comes after the drop branch so that it overrides STATE_CHOOSE. Without it, a boss killed in
    // the air would land and pick its next attack.
    if (this->getHp() <= 0) {
        this->mode = enemy::MODE_APPROACH;
        state = STATE_CASTING;
    }
}

// Picks by distance: near, 70% wave slash and 30% sweep; middle, 70% sweep and 30% spell; far, 20%
// sweep and 80% spell. A wave slash drawn while followUp is set falls through to the spell branch,
// so right after a black hole only a sweep or a spell can follow.
template <typename Base>
void BerfermFight<Base>::chooseStep(int32_t targetX)
{
    const int32_t distance = std::abs(targetX - this->x);
    const int32_t r = drawOneToHundred();
    int32_t choice = 3;
    if (distance < NEAR_DISTANCE) {
        choice = r <= 70 ? 1 : 2;
    } else if (distance < FAR_DISTANCE) {
        choice = r <= 70 ? 2 : 3;
    } else {
        choice = r <= 20 ? 2 : 3;
    }
    if (choice == 1 && !followUp) {
        state = STATE_STRIKE;
        attackKind = STRIKE_WAVE_SLASH;
    } else if (choice == 2) {
        state = STATE_STRIKE;
        attackKind = STRIKE_SWEEP;
    } else {
        attackKind = STRIKE_NONE;
        beginSpell(targetX);
    }
    // Cleared only now because beginSpell() still reads it to rule out a second black hole.
    followUp = false;
}

// Fixes the kind of spell and its chant; magic() later reads magicKind to carry it out. Above the
// low HP limit it is a volley, below it a black hole in 70% of draws. During a follow-up it is a
// volley whatever the draw, which ends the chain of holes.
template <typename Base>
void BerfermFight<Base>::beginSpell(int32_t targetX)
{
    int32_t chant = VOLLEY_CHANT;
    if (this->lowHp()) {
        if (drawOneToHundred() <= 70 && !followUp) {
            magicKind = SPELL_BLACK_HOLE;
            chant = HOLE_CHANT;
        } else {
            magicKind = SPELL_VOLLEY;
            chant = LOW_VOLLEY_CHANT;
        }
    } else {
        magicKind = SPELL_VOLLEY;
    }
    // Set before the chant because ball() takes its angle and starting side from facingRight.
    this->facingRight = targetX > this->x;
    state = STATE_CASTING;
    attackKind = STRIKE_NONE;
    if (this->magicAnimation != nullptr) {
        this->magicAnimation->setFrame(-1);
        this->magicAnimation->setAlpha(255);
    }
    this->period = 5;
    this->startMagic(0, 0, 1, chant);
}

template <typename Base>
bool BerfermFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    if (attackKind != STRIKE_WAVE_SLASH && attackKind != STRIKE_SWEEP) {
        kolt::KString text(ATTACK_TEXT);
        text.append(static_cast<int>(attackKind));
        kolt::util::RepeatedBoxGuard::getInstance()->showWarning(kolt::KString(profile_.attackCaption), text);
        return false;
    }
    // approach() calls this on each update of STATE_STRIKE, so `armed` is what limits it to one
    // blow: startAttackPose() clears it and onAnimationEnd() sets it again.
    if (!armed || !this->has(MS_STAND)) {
        return false;
    }
    if (attackKind == STRIKE_WAVE_SLASH) {
        waveSlash(targetX);
    } else {
        sweep(targetX);
    }
    return false;
}

// Common tail of both strikes. MS_STAND replaces the whole flag word, so any other motion flag is
// dropped here.
template <typename Base>
void BerfermFight<Base>::startAttackPose(Animation* pose)
{
    restart(pose, 4);
    armed = false;
    this->motionFlags = MS_STAND;
    this->mode = enemy::MODE_APPROACH;
    state = STATE_STRIKE;
}

template <typename Base>
void BerfermFight<Base>::waveSlash(int32_t targetX)
{
    // Must come first, since zanWave() copies this facing to the wave.
    this->facingRight = this->x < targetX;
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_512;
    spawn.offsetX = -8;
    spawn.offsetY = -1;
    spawn.halfWidth = 53;
    spawn.halfHeight = 50;
    spawn.power = 20;
    spawn.knockbackX = 10;
    spawn.knockbackY = -3;
    spawn.stunFrames = 10;
    spawn.period = 4;
    // The blow, its chasing effect and the wave are all given STRIKE_DELAY, which keeps the three
    // together; change it for one and they drift apart.
    spawn.delay = STRIKE_DELAY;
    spawn.attackAnimation = this->attackAnimation.get();
    spawn.sparkAnimation = slashSparkAnimation.get();
    spawn.sound = slashSounds[PLAYED_SLASH_SOUND];
    spawn.sparkDrawMode = DRAW_SUBTRACT;
    this->createAttack(spawn);
    if (zanEffectAnimation != nullptr) {
        this->createAlphaChaseEffect(zanEffectAnimation->getPicture(), 255, 0, STRIKE_DELAY, DRAW_SUBTRACT);
    }
    zanWave();
    startAttackPose(this->attackAnimation.get());
}

template <typename Base>
void BerfermFight<Base>::zanWave()
{
    // The arguments run interval, speed, delay, deceleration, which is not the field order of
    // BerfermLevel. They are all plain numbers, so a swapped pair would still compile. The first
    // story row gives 5, 3.0, 20 and 1.0.
    auto wave = std::make_unique<attack::berferm::ZanWave>(KIND_ENEMY_ATTACK, STRIKE_DELAY, values.waveHitInterval,
                                                           values.waveSpeed, values.waveDecayDelay,
                                                           values.waveDeceleration);
    wave->facingRight = this->facingRight;
    wave->x = this->x;
    wave->y = this->y - 70;
    wave->power = values.wavePower;
    wave->knockbackX = 5;
    wave->knockbackY = -10;
    wave->stunFrames = 10;
    if (waveAnimation != nullptr) {
        wave->setAnimation(waveAnimation.get());
    }
    wave->drawMode = DRAW_ALPHA_POINT;
    wave->sparkDrawMode = DRAW_SUBTRACT;
    spawnAttack(this->owner, std::move(wave), slashSparkAnimation.get(), {-45, 2, -28, 28, -121, 121});
}

template <typename Base>
void BerfermFight<Base>::sweep(int32_t targetX)
{
    this->facingRight = this->x < targetX;
    // One draw settles box, knockback, effect and band together. The upper sweep throws up (3
    // across, -15 up), the level one throws away (15 across, -3 up), while both show the same
    // pose.
    const bool upper = drawOneToHundred() <= 50;
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_512;
    spawn.offsetX = upper ? -15 : -13;
    spawn.offsetY = upper ? -17 : -12;
    spawn.halfWidth = upper ? 76 : 77;
    spawn.halfHeight = upper ? 61 : 44;
    spawn.power = 20;
    spawn.knockbackX = upper ? 3 : 15;
    spawn.knockbackY = upper ? -15 : -3;
    spawn.stunFrames = 10;
    spawn.period = 4;
    spawn.delay = SWEEP_DELAY;
    spawn.attackAnimation = killAnimation.get();
    spawn.sparkAnimation = slashSparkAnimation.get();
    spawn.sound = slashSounds[PLAYED_SLASH_SOUND];
    spawn.sparkDrawMode = DRAW_SUBTRACT;
    this->createAttack(spawn);
    if (Animation* chase = upper ? killUpAnimation.get() : killFrontAnimation.get()) {
        this->createAlphaChaseEffect(chase->getPicture(), 255, 0, SWEEP_DELAY, DRAW_SUBTRACT);
    }
    // Adds a second, separate hit, so leaving the sweep's own box does not avoid the band.
    sweepBand(upper ? UPPER_BAND_Y : FLOOR_BAND_Y);
    startAttackPose(killAnimation.get());
}

// A band across the whole arena: shown from its 100th update, it can hit in
// its 109th only.
template <typename Base>
void BerfermFight<Base>::sweepBand(int32_t bandY)
{
    if (this->owner == nullptr) {
        return;
    }
    // The picture and the hit are two independent objects. They share only the centre and bandY,
    // so a change to the place must be made in both.
    auto band = std::make_unique<AnimationEffect>(1, DRAW_SUBTRACT, BAND_SHOW_DELAY);
    band->owner = this->owner;
    band->setTexture(killEffectAnimation != nullptr ? killEffectAnimation->getPicture() : nullptr);
    band->animation->setFrame(0);
    band->x = ARENA_CENTRE_X;
    band->y = bandY;
    band->facingRight = this->facingRight;
    band->setScale(BAND_SCALE_X, 1.0F);
    this->owner->addAttackEffect(std::move(band));

    auto hit = std::make_unique<Slash>(KIND_ENEMY_ATTACK, BAND_HIT_DELAY);
    hit->x = ARENA_CENTRE_X;
    hit->y = bandY;
    hit->attribute = ATTRIBUTE_512;
    hit->power = 30;
    hit->knockbackX = 20;
    hit->knockbackY = -3;
    hit->stunFrames = 10;
    hit->sparkDrawMode = DRAW_SUBTRACT;
    hit->sound = slashSounds[PLAYED_SLASH_SOUND];
    hit->persistent = true;
    // The box is centred 10 below bandY with 20 to either side, so it covers bandY - 10 to bandY +
    // 30.
    spawnAttack(this->owner, std::move(hit), slashSparkAnimation.get(),
                {0, 10, -BAND_HALF_WIDTH, BAND_HALF_WIDTH, -20, 20});
}

// Turns a draw of 1 to 100 into a pattern. Normally the shares are 30 rapid, 30 wall and 40
// spread; at low HP they are 15 each, and the remaining 55 go to the scatter. A draw of 40 is thus
// a wall normally and a spread at low HP.
template <typename Base>
typename BerfermFight<Base>::Volley BerfermFight<Base>::volleyFor(int32_t draw, bool low)
{
    if (low) {
        return draw <= 15 ? VOLLEY_RAPID : draw <= 30 ? VOLLEY_WALL : draw <= 45 ? VOLLEY_SPREAD : VOLLEY_SCATTER;
    }
    return draw <= 30 ? VOLLEY_RAPID : draw <= 60 ? VOLLEY_WALL : VOLLEY_SPREAD;
}

template <typename Base>
int32_t BerfermFight<Base>::magic()
{
    switch (magicKind) {
    // HP is tested again here, so a volley begun above the low HP limit can still turn into a
    // scatter if hits during the chant bring it down.
    case SPELL_VOLLEY: volley(volleyFor(kolt::util::randomInt(1, 100), this->lowHp())); return VOLLEY_LINGER;
    case SPELL_BLACK_HOLE: blackHole(); return HOLE_LINGER;
    default:
        // No hole is created on this path, but stopMagic() reads magicKind and will treat the
        // spell as a black hole.
        magicKind = SPELL_BLACK_HOLE;
        kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(profile_.magicCaption),
                                                               kolt::KString(MAGIC_TEXT));
        return HOLE_LINGER;
    }
}

// Takes one angle for each facing, with 0 pointing right and 180 left. Mirrored pairs add up to
// 180, as in -15 and 195 or 10 and 170.
template <typename Base>
void BerfermFight<Base>::ball(int32_t delay, int32_t angleRight, int32_t angleLeft, float speed, int32_t offsetY)
{
    auto fire = std::make_unique<HellFire>(delay, this->facingRight ? angleRight : angleLeft, speed);
    fire->facingRight = this->facingRight;
    fire->x = fire->startX = this->x + (this->facingRight ? 10 : -10);
    fire->y = fire->startY = this->y + offsetY;
    fire->power = values.firePower;
    fire->knockbackX = 5;
    fire->knockbackY = -10;
    fire->stunFrames = 10;
    if (fireAnimation != nullptr) {
        fire->setAnimation(fireAnimation.get());
    }
    fire->sparkDrawMode = DRAW_SUBTRACT;
    spawnAttack(this->owner, std::move(fire), plasmaSparkAnimation.get(), {-5, 0, -15, 15, -6, 6});
}

template <typename Base>
void BerfermFight<Base>::volley(Volley which)
{
    const float speed = values.fireSpeed;
    switch (which) {
    case VOLLEY_SPREAD:
        ball(0, -15, 195, speed, 0);
        ball(30, 10, 170, speed, 0);
        ball(60, -3, 183, speed, 0);
        break;
    case VOLLEY_WALL:
        // Four balls at once, 32 apart. Each box is 12 high, which leaves gaps of 20 between them.
        for (const int32_t offset : {-64, -32, 0, 32}) {
            ball(0, 0, 180, speed, offset);
        }
        break;
    case VOLLEY_RAPID:
        // Three balls down one line, half as fast again: a fireSpeed of 3.0 flies at 4.5.
        for (const int32_t delay : {0, 10, 20}) {
            ball(delay, 0, 180, 1.5F * speed, 0);
        }
        break;
    case VOLLEY_SCATTER:
        for (const int32_t delay : {0, 20, 40, 60, 80}) {
            // Gives -20 to 20 facing right and 160 to 200 facing left, the same fan on either
            // side, with a new draw for each of the five balls.
            const int32_t q = kolt::util::randomInt(70, 110);
            ball(delay, q - 90, q + 90, speed, 0);
        }
        break;
    }
}

template <typename Base>
void BerfermFight<Base>::blackHole()
{
    auto hole = std::make_unique<attack::berferm::MiniBlackHoll>(KIND_ENEMY_ATTACK, 0, values.holeHitInterval,
                                                                 heroine());
    // Opens at the middle of the arena, wherever the boss stands.
    hole->x = ARENA_CENTRE_X;
    hole->y = HOLE_Y;
    hole->power = values.holePower;
    hole->knockbackX = 1;
    hole->knockbackY = -1;
    hole->stunFrames = 10;
    // Its active phase follows from the picture at this period.
    hole->period = 2;
    hole->setAnimation(holeAnimation.get());
    hole->scale = 10.0F;
    hole->sparkDrawMode = DRAW_SUBTRACT;
    spawnAttack(this->owner, std::move(hole), plasmaSparkAnimation.get(), {0, 0, -70, 70, -70, 70});
}

template <typename Base>
void BerfermFight<Base>::stopMagic()
{
    CharaObject::stopMagic();
    // After a black hole, 70% of draws go straight back to choosing without idling or rising.
    // followUp then keeps the next spell from being another hole.
    if (magicKind == SPELL_BLACK_HOLE && drawOneToHundred() <= 70) {
        stateCounter = 0;
        state = STATE_CHOOSE;
        followUp = true;
        return;
    }
    backToIdle();
    stateCounter = 0;
}

template <typename Base>
void BerfermFight<Base>::onAnimationEnd()
{
    if (state != STATE_STRIKE) {
        return;
    }
    if (attackKind == STRIKE_WAVE_SLASH) {
        // A wave slash runs on into a sweep in 30% of cases, or 70% at low HP. The state stays
        // STATE_STRIKE, so arming is enough for the next approach() to start it; a sweep always
        // ends the chain.
        if (kolt::util::randomChance(this->lowHp() ? 70 : 30)) {
            attackKind = STRIKE_SWEEP;
            armed = true;
        } else {
            backToIdle();
        }
    } else if (attackKind == STRIKE_SWEEP) {
        backToIdle();
    } else {
        armed = true;
    }
}

template <typename Base>
void BerfermFight<Base>::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // Vertical knockback is dropped while the boss is in the air, so a hit does not throw it off
    // its rise or drop.
    this->applyDamage(power, attackerX, knockX, this->has(MS_JUMP) ? 0 : knockY, stun);
    if (this->getHp() <= 0) {
        this->die();
        this->mode = enemy::MODE_APPROACH;
        // Parks the dead boss in the state approach() ignores. A later landing sets the same state
        // again.
        state = STATE_CASTING;
    }
}

template <typename Base>
void BerfermFight<Base>::onRecover()
{
    backToIdle();
    // backToIdle() leaves this counter alone. A hit can end a state halfway, and the leftover
    // count would shorten the next rise's first fade.
    stateCounter = 0;
}

template <typename Base>
bool BerfermFight<Base>::selectAnimation(int32_t& flags)
{
    (void)flags;
    // False in the air and in STATE_CASTING, which also covers a boss that has died.
    return !this->has(MS_JUMP) && state != STATE_CASTING;
}

// Starts a full idle count again. The mode is MODE_APPROACH, so that count runs through the
// STATE_IDLE case of approach() and not through wait().
template <typename Base>
void BerfermFight<Base>::backToIdle()
{
    armed = true;
    attackKind = STRIKE_NONE;
    this->motionFlags = MS_STAND;
    state = STATE_IDLE;
    idleCounter = 0;
    this->mode = enemy::MODE_APPROACH;
    restart(this->standAnimation.get(), 5);
}

// The member bodies exist only in this source file, so each base in use needs its own
// instantiation here; a new one without it would fail to link.
template class BerfermFight<Boss>;
template class BerfermFight<ShadowEnemy>;

}  // namespace morva::action::obj
