/*
 * Drives a boss that dashes from side to side, chains two slashes and a bite when the heroine is
 * near, and casts fire spells between dashes. approach() picks the step for the current state, and
 * wait() or standStep() starts a dash. actionCount counts dashes since its last reset, idleCounter
 * times both waiting and standing, and armed holds back the next strike until the animation ends.
 * A spell runs from beginSpell() through magic() to stopMagic(), which returns to standing.
 * Pictures must be loaded before the animations that view them are made.
 */
#include "enemies/bosses/BloodFight.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/BossDamage.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/Random.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/BloodyVampire.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FlareBurst.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/bosses/BossDraws.h"

#include <cstdlib>

namespace morva::action::obj {

namespace {

constexpr int32_t SHEET_CELL = 128;
constexpr int32_t EFFECT_CELL = 64;
constexpr const char16_t* MAGIC_TEXT = u"通らないはずのルートを通っています。";

// The stand sheet doubles as both jump pictures: the texture map keeps the
// copy the stand pose registered first.
CharaPictures posesOf(const BloodSheets& sheets)
{
    CharaPictures poses;
    poses.stand = {sheets.stand, SHEET_CELL, SHEET_CELL, 6};
    poses.walk = {sheets.dash, SHEET_CELL, SHEET_CELL, 4};
    poses.jumpUp = {sheets.stand, SHEET_CELL, SHEET_CELL, 2};
    poses.jumpDown = poses.jumpUp;
    poses.damage = {sheets.damage};
    poses.dead = {sheets.dead, SHEET_CELL, SHEET_CELL, 16};
    poses.magic = {sheets.magic, SHEET_CELL, SHEET_CELL, 4};
    poses.aura = blood_pictures::AURA;
    return poses;
}

}  // namespace

template <typename Base>
BloodFight<Base>::BloodFight(int32_t level, const BloodProfile& profile)
    : Fight(level, posesOf(profile.sheets), {blood_pictures::CIRCLE_IN, blood_pictures::CIRCLE_OUT}, profile.levels),
      profile_(profile)
{
    // Striking distance is judged by strikeTest() with STRIKE_REACH, and attack() here just
    // answers false.
    this->attackRangeX = -1;
    this->attackRangeY = -1;
    this->footRect = {0, 48, -12, 12, 0, 0};
    // The box ends on the foot line: 11 + 37 = 48, the same offset footRect uses. Change the two
    // together.
    this->bodyRect = {0, 11, -12, 12, -37, 37};
    this->hitRects.push_back(this->bodyRect);
    this->gravity = 8;
    this->walkSpeed = 4;
    this->jumpPower = 5;
    this->jumpHoldFrames = 20;
    this->attackLength = 10;
    this->invincibleFrames = 30;
    this->invulnerableAfterStun = true;
}

// Effects in the world's list (sparks, puffs, the splash) may still show a
// picture Blood keeps; they go with it.
template <typename Base>
BloodFight<Base>::~BloodFight()
{
    // This has to happen in the destructor body, while the pictures still exist: members are
    // destroyed after it. For a profile that shares its pictures the map is empty.
    for (const auto& [path, picture] : ownPictures_) {
        forgetEffectsOf(picture.get());
    }
}

template <typename Base>
void BloodFight<Base>::forgetEffectsOf(const IPicture* picture)
{
    // A null picture is normal here: keepPicture() passes an empty slot the first time a path is
    // loaded.
    if (this->owner != nullptr && picture != nullptr) {
        this->owner->removeAttackEffectsByTexture(picture);
    }
}

// --- pictures ---------------------------------------------------------------------

template <typename Base>
void BloodFight<Base>::loadAttackTexture()
{
    // The first slash sheet goes to the texture map under both profiles; the other two strike
    // sheets follow ownsPictures.
    this->loadTexture(kolt::KString(profile_.sheets.attack1), SHEET_CELL, SHEET_CELL, 4, false);
    keepPicture(profile_.sheets.attack2, SHEET_CELL, SHEET_CELL, 3, false);
    keepPicture(profile_.sheets.bite, SHEET_CELL, SHEET_CELL, 4, false);
}

template <typename Base>
void BloodFight<Base>::loadEffectTextures()
{
    using namespace blood_pictures;
    keepPicture(FIRE_SLASH_SPARK, EFFECT_CELL, EFFECT_CELL, 16, true);
    keepPicture(DARK_SLASH_SPARK, EFFECT_CELL, EFFECT_CELL, 16, true);
    keepPicture(FIRE_SPARK, EFFECT_CELL, EFFECT_CELL, 16, true);
    keepPicture(BLOOD, EFFECT_CELL, EFFECT_CELL, 30, true);
    keepPicture(BURST_CORE, 0, 0, -1, true);
    keepPicture(BURST_BURN, EFFECT_CELL, EFFECT_CELL, 13, true);
    keepPicture(TOWER, SHEET_CELL, SHEET_CELL, 15, true);
    keepPicture(FLAME, EFFECT_CELL, EFFECT_CELL, 8, true);
}

// Registers a sheet in the shared texture map or, if the profile owns its pictures, reads a
// private copy into ownPictures_. Without a world no private copy is made, and viewOf() then
// returns null for that path.
template <typename Base>
void BloodFight<Base>::keepPicture(const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames,
                                   bool seeThrough)
{
    if (!profile_.ownsPictures) {
        this->loadTexture(kolt::KString(path), cellWidth, cellHeight, frames, seeThrough);
        return;
    }
    if (this->owner == nullptr) {
        return;
    }
    const kolt::KString key(path);
    auto picture = seeThrough ? this->owner->readPicture(key, cellWidth, cellHeight, frames)
                              : this->owner->readPlainPicture(key, cellWidth, cellHeight, frames);
    // A new path gets an empty slot. On a reload, effects still showing the old picture must go
    // before the move below frees it.
    auto& kept = ownPictures_[key];
    forgetEffectsOf(kept.get());
    kept = std::move(picture);
}

// Private pictures win over the texture map. The animation gets a bare pointer, so ownPictures_
// keeps ownership, and a view made before its sheet is reloaded has to be made again.
template <typename Base>
std::unique_ptr<Animation> BloodFight<Base>::viewOf(const char16_t* path)
{
    const kolt::KString key(path);
    if (const auto own = ownPictures_.find(key); own != ownPictures_.end()) {
        return std::make_unique<Animation>(own->second.get());
    }
    if (this->owner == nullptr) {
        return nullptr;
    }
    return std::make_unique<Animation>(this->owner->findTexture(key));
}

template <typename Base>
void BloodFight<Base>::loadAttackAnimation()
{
    // The first slash's view is left to Base; the other two are looked up by path, so
    // loadAttackTexture() must have run.
    Base::loadAttackAnimation();
    secondSlashAnimation = viewOf(profile_.sheets.attack2);
    vampireAnimation = viewOf(profile_.sheets.bite);
}

template <typename Base>
void BloodFight<Base>::loadExtraAnimation1()
{
    using namespace blood_pictures;
    fireSlashSparkAnimation = viewOf(FIRE_SLASH_SPARK);
    darkSlashSparkAnimation = viewOf(DARK_SLASH_SPARK);
    fireSparkAnimation = viewOf(FIRE_SPARK);
    bloodAnimation = viewOf(BLOOD);
    burstCoreAnimation = viewOf(BURST_CORE);
    burstBurnAnimation = viewOf(BURST_BURN);
    towerAnimation = viewOf(TOWER);
    flameAnimation = viewOf(FLAME);
}

// --- the fight --------------------------------------------------------------------

template <typename Base>
void BloodFight<Base>::startFight()
{
    state = STATE_WAITING;
    strikeKind = STRIKE_FIRST_SLASH;
    // beginSpell() chooses the real kind before a cast; with none chosen, magic() would end in its
    // default branch.
    magicKind = SPELL_NONE;
    armed = true;
    idleCounter = 0;
    actionCount = 0;
    this->mode = enemy::MODE_WAIT;
    if (this->magicAnimation != nullptr) {
        this->magicAnimation->setAlpha(255);
    }
    restart(this->standAnimation.get(), 5);
}

template <typename Base>
bool BloodFight<Base>::wait(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // The count is tested before it grows: with waitCalls at 10, ten calls return false and the
    // eleventh starts the dash. The counter is not cleared here; the end of the dash or a strike
    // does that.
    const int32_t taken = idleCounter++;
    if (taken < profile_.waitCalls) {
        return false;
    }
    startDash();
    return true;
}

template <typename Base>
void BloodFight<Base>::approach(int32_t targetX, int32_t targetY)
{
    switch (state) {
    case STATE_WAITING: wait(targetX, targetY); break;
    case STATE_DASH: dashStep(targetX, targetY); break;
    case STATE_STAND: standStep(targetX, targetY); break;
    case STATE_STRIKE: strikeStep(targetX); break;
    // STATE_CASTING ends up here, so a chant or a hit stops the steering until another method
    // changes the state.
    default: break;
    }
}

template <typename Base>
void BloodFight<Base>::startDash()
{
    this->mode = enemy::MODE_APPROACH;
    state = STATE_DASH;
    this->setFlags(MS_SUPER_ARMOR);
    if (this->standAnimation != nullptr) {
        this->standAnimation->setFrame(-1);
    }
    if (this->walkAnimation != nullptr) {
        this->setAnimation(this->walkAnimation.get());
    }
    // Counted at the start, so a dash cut short by a hit still counts towards the next decision.
    actionCount += 1;
    this->period = 3;
    // The side of the arena decides the direction, not the heroine: at or left of TURN_LINE it
    // runs right, otherwise left. With dashSpeed 5 that gives a velocity of 5 or -5.
    this->facingRight = this->x <= TURN_LINE;
    dashVelocity = this->facingRight ? values.dashSpeed : -values.dashSpeed;
}

template <typename Base>
void BloodFight<Base>::dashStep(int32_t targetX, int32_t targetY)
{
    this->vx += static_cast<float>(dashVelocity);
    // Just the edge ahead ends the dash. One that starts at the left edge and runs right would
    // otherwise stop on its first step.
    const bool atEdge = (dashVelocity < 0 && this->x <= LEFT_EDGE) || (dashVelocity > 0 && this->x >= RIGHT_EDGE);
    if (atEdge) {
        backToStanding();
        comboDone = false;
        // A count equal to the limit is kept, because standStep() needs it to choose between
        // striking and casting; past the limit the cycle starts over.
        if (actionCount > DASHES_BEFORE_DECISION) {
            actionCount = 0;
        }
        dashVelocity = 0;
    } else if (strikeTest(targetX, targetY)) {
        idleCounter = 0;
        actionCount = 0;
    }
}

// Needs at least one counted dash, no finished combo, and the heroine within STRIKE_REACH on both
// axes, the exact distance included. This is more than a test: success also switches to
// STATE_STRIKE.
template <typename Base>
bool BloodFight<Base>::strikeTest(int32_t targetX, int32_t targetY)
{
    if (comboDone || actionCount <= 0 || std::abs(targetX - this->x) > STRIKE_REACH ||
        std::abs(targetY - this->y) > STRIKE_REACH) {
        return false;
    }
    this->mode = enemy::MODE_APPROACH;
    state = STATE_STRIKE;
    return true;
}

template <typename Base>
void BloodFight<Base>::standStep(int32_t targetX, int32_t targetY)
{
    const int32_t taken = idleCounter++;
    if (taken < profile_.standUpdates) {
        return;
    }
    // Too few dashes means another dash. Once there are enough, a near heroine is struck at once
    // and a distant one gets a spell.
    if (actionCount < DASHES_BEFORE_DECISION) {
        startDash();
    } else if (strikeTest(targetX, targetY)) {
        strikeStep(targetX);
    } else {
        beginSpell(targetX);
    }
    // Clears the count for all three outcomes, since startDash() and beginSpell() leave it alone.
    idleCounter = 0;
}

template <typename Base>
void BloodFight<Base>::strikeStep(int32_t targetX)
{
    // onAnimationEnd() sets armed again, so repeated calls during a strike do nothing and the
    // combo advances one animation at a time. Distance is not tested again between strikes, but
    // the facing is.
    if (!armed || !this->has(MS_STAND)) {
        return;
    }
    this->facingRight = this->x < targetX;
    switch (strikeKind) {
    case STRIKE_FIRST_SLASH: firstSlash(); break;
    case STRIKE_SECOND_SLASH: secondSlash(); break;
    case STRIKE_BITE: bite(); break;
    default: state = STATE_STAND; return;
    }
    state = STATE_STRIKE;
    armed = false;
    // Assigning, rather than adding, drops the other motion flags, such as the super armor set for
    // the dash.
    this->motionFlags = MS_STAND;
    this->mode = enemy::MODE_APPROACH;
}

template <typename Base>
void BloodFight<Base>::firstSlash()
{
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    spawn.offsetX = -30;
    spawn.offsetY = 13;
    spawn.halfWidth = 33;
    spawn.halfHeight = 43;
    spawn.power = 6;
    spawn.knockbackX = 5;
    spawn.knockbackY = -3;
    spawn.stunFrames = 5;
    spawn.period = 4;
    spawn.delay = 4;
    spawn.attackAnimation = this->attackAnimation.get();
    spawn.sparkAnimation = fireSlashSparkAnimation.get();
    spawn.sound = slashSounds[0];
    spawn.sparkDrawMode = DRAW_ADD;
    this->createAttack(spawn);
    restart(this->attackAnimation.get(), 4);
    // Names the next link of the combo; it is not started until this animation ends and
    // strikeStep() runs again.
    strikeKind = STRIKE_SECOND_SLASH;
}

template <typename Base>
void BloodFight<Base>::secondSlash()
{
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    spawn.offsetX = -23;
    spawn.offsetY = 13;
    spawn.halfWidth = 41;
    spawn.halfHeight = 35;
    spawn.power = 6;
    spawn.knockbackX = 5;
    // Negative is upward, so this slash throws the heroine higher than the first one's -3. Its box
    // is also wider and lower, 82 by 70 against 66 by 86.
    spawn.knockbackY = -7;
    spawn.stunFrames = 5;
    spawn.period = 4;
    spawn.delay = 4;
    spawn.attackAnimation = secondSlashAnimation.get();
    spawn.sparkAnimation = fireSlashSparkAnimation.get();
    spawn.sound = slashSounds[1];
    spawn.sparkDrawMode = DRAW_ADD;
    this->createAttack(spawn);
    restart(secondSlashAnimation.get(), 4);
    // A single push forward that carries the slash towards the heroine; the bite pushes twice as
    // hard.
    this->vx += this->facingRight ? 10.0F : -10.0F;
    strikeKind = STRIKE_BITE;
}

template <typename Base>
void BloodFight<Base>::bite()
{
    // The second argument is a tenth of Blood's own maximum HP, for example 50 when maxHp is 500.
    auto bite = std::make_unique<attack::blood::BloodyVampire>(this, this->maxHp / 10);
    bite->facingRight = this->facingRight;
    bite->x = this->x + (this->facingRight ? 20 : -20);
    bite->y = this->y;
    bite->sparkDrawMode = DRAW_SUBTRACT;
    bite->power = 10;
    bite->knockbackX = 0;
    bite->knockbackY = -5;
    bite->stunFrames = 2;
    bite->setSparkAnimation(darkSlashSparkAnimation.get());
    bite->setup(bloodAnimation.get());
    bite->sound = slashSounds[4];
    sendAttack(this->owner, std::move(bite));
    restart(vampireAnimation.get(), 4);
    this->vx += this->facingRight ? 20.0F : -20.0F;
    strikeKind = STRIKE_OVER;
    // Blocks strikeTest() until a dash reaches the edge or onRecover() runs, so one combo cannot
    // lead straight into another.
    comboDone = true;
    // Stands for two dashes already made: standStep() then dashes again if the limit is higher,
    // and otherwise casts, as comboDone rules out a strike.
    actionCount = 2;
}

// Strikes are started from approach(), so this hook has nothing to do.
template <typename Base>
bool BloodFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

template <typename Base>
bool BloodFight<Base>::hpAtMost(float ratio)
{
    return obj::hpRatioAtMost(this->getHp(), this->maxHp, ratio);
}

template <typename Base>
void BloodFight<Base>::beginSpell(int32_t targetX)
{
    int32_t chant = BURST_CHANT;
    // The order of the tests matters: low HP always means a pattern, the middle range draws
    // between pillar and burst, and above it the burst is certain. The initial chant value serves
    // both burst branches.
    if (this->lowHp()) {
        magicKind = SPELL_PATTERN;
        chant = PATTERN_CHANT;
    } else if (hpAtMost(PILLAR_OR_BURST_RATIO)) {
        if (drawOneToHundred() <= PILLAR_DRAW_LIMIT) {
            magicKind = SPELL_PILLAR;
            chant = PILLAR_CHANT;
        } else {
            magicKind = SPELL_BURST;
        }
    } else {
        magicKind = SPELL_BURST;
    }
    // Must be settled before the cast, because the pillar and two of the flame patterns are placed
    // or timed by the facing.
    this->facingRight = targetX > this->x;
    state = STATE_CASTING;
    this->startMagic(0, 0, 1, chant);
}

template <typename Base>
int32_t BloodFight<Base>::magic()
{
    switch (magicKind) {
    case SPELL_BURST: fireBurst(); return BURST_LINGER;
    case SPELL_PILLAR: firePillar(); return PILLAR_LINGER;
    case SPELL_PATTERN:
        castPattern();
        // At still lower HP the burst is added on top of the pattern in the same cast.
        if (hpAtMost(BURST_AFTER_PATTERN_RATIO)) {
            fireBurst();
        }
        return PATTERN_LINGER;
    default:
        magicKind = SPELL_BURST;
        kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(profile_.magicCaption),
                                                               kolt::KString(MAGIC_TEXT));
        return 0;
    }
}

template <typename Base>
void BloodFight<Base>::stopMagic()
{
    // Runs first so that the flags, mode and animation set by backToStanding() are the ones that
    // remain.
    CharaObject::stopMagic();
    backToStanding();
    // The next decision needs a full run of dashes again.
    actionCount = 0;
}

template <typename Base>
void BloodFight<Base>::onAnimationEnd()
{
    // Standing and dashing animations end too, and those ends must not touch the combo.
    if (state != STATE_STRIKE) {
        return;
    }
    if (strikeKind == STRIKE_OVER) {
        backToStanding();
    } else {
        armed = true;
    }
}

// A hit in a dash or a chant does not make it flinch: it waits to dash
// again, while a chant goes on to its cast.
template <typename Base>
void BloodFight<Base>::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    this->applyDamage(power, attackerX, knockX, knockY, stun);
    this->mode = enemy::MODE_WAIT;
    // Besides casting, this state means that the fight is not steering: approach() does nothing
    // and selectAnimation() answers false.
    state = STATE_CASTING;
}

template <typename Base>
void BloodFight<Base>::onRecover()
{
    backToStanding();
    state = STATE_STAND;
    // Same bookkeeping as a dash that reached the edge: the combo is allowed again and a count
    // past the limit starts over.
    comboDone = false;
    if (actionCount > DASHES_BEFORE_DECISION) {
        actionCount = 0;
    }
    dashVelocity = 0;
    backToStanding();
}

template <typename Base>
bool BloodFight<Base>::selectAnimation(int32_t& flags)
{
    (void)flags;
    // True while this class sets its own poses through restart() and setAnimation().
    return state != STATE_CASTING;
}

// Common return point after a dash, combo, spell or hit. It re-arms and rewinds the combo but
// leaves actionCount, comboDone and dashVelocity alone, so callers reset those as their case
// needs.
template <typename Base>
void BloodFight<Base>::backToStanding()
{
    armed = true;
    strikeKind = STRIKE_FIRST_SLASH;
    this->motionFlags = MS_STAND;
    idleCounter = 0;
    this->mode = enemy::MODE_APPROACH;
    state = STATE_STAND;
    restart(this->standAnimation.get(), 5);
}

// --- spells ---------------------------------------------------------------------------

template <typename Base>
void BloodFight<Base>::fireBurst()
{
    auto burst = std::make_unique<attack::blood::FlareBurst>(heroine(), values.burstSpeed, values.burstStepInterval,
                                                            values.burstLife);
    burst->x = this->x;
    burst->y = this->y;
    burst->power = values.burstPower;
    burst->knockbackX = -2;
    burst->knockbackY = -5;
    burst->stunFrames = values.burstPower;
    burst->setPictures(burstCoreAnimation.get(), burstBurnAnimation.get());
    burst->motionFlags = MS_INVINCIBLE;
    // Set everything on the burst before this line; the move hands it over and leaves the pointer
    // empty.
    spawnAttack(this->owner, std::move(burst), fireSparkAnimation.get(), {0, 0, -15, 15, -15, 15});
}

template <typename Base>
void BloodFight<Base>::firePillar()
{
    auto tower = std::make_unique<attack::blood::FlameTower>(KIND_ENEMY_ATTACK, values.towerHitInterval, 1);
    tower->facingRight = this->facingRight;
    tower->x = this->x + (this->facingRight ? 30 : -30);
    // Raised by 70 with a half height of 120, the hit box spans from 190 above Blood's position to
    // 50 below it.
    tower->y = this->y - 70;
    tower->power = values.towerPower;
    tower->knockbackX = 2;
    tower->knockbackY = -10;
    tower->stunFrames = 10;
    if (towerAnimation != nullptr) {
        tower->setAnimation(towerAnimation.get());
    }
    spawnAttack(this->owner, std::move(tower), fireSparkAnimation.get(), {0, 0, -15, 15, -120, 120});
}

// Places one flame at an arena point. The patterns create all their flames in one cast, and the
// delay alone spreads them over time.
template <typename Base>
void BloodFight<Base>::flame(int32_t delay, int32_t atX, int32_t atY)
{
    auto flame = std::make_unique<attack::blood::HellFlame>(delay);
    flame->facingRight = this->facingRight;
    flame->x = atX;
    flame->y = atY;
    flame->power = values.flamePower;
    flame->knockbackX = 2;
    flame->knockbackY = -10;
    flame->stunFrames = 10;
    if (flameAnimation != nullptr) {
        flame->setAnimation(flameAnimation.get());
    }
    spawnAttack(this->owner, std::move(flame), fireSparkAnimation.get(), {0, 0, -25, 25, -25, 25});
}

template <typename Base>
void BloodFight<Base>::castPattern()
{
    const int32_t r = kolt::util::randomInt(1, 100);
    // The limits are cumulative and must rise: stairs get STAIRS_DRAW_LIMIT minus CROSS_DRAW_LIMIT
    // chances in 100, and the grid gets the rest.
    if (r <= CROSS_DRAW_LIMIT) {
        crossPattern();
    } else if (r <= STAIRS_DRAW_LIMIT) {
        stairPattern();
    } else {
        gridPattern();
    }
}

// Two diagonals across the arena, sweeping the way Blood faces.
template <typename Base>
void BloodFight<Base>::crossPattern()
{
    for (int32_t k = 0; k < CROSS_STEPS; ++k) {
        const int32_t column = 100 + 40 * k;
        const int32_t upper = 164 + 23 * k;
        const int32_t lower = 576 - 23 * k;
        // Facing right, k = 5 puts flames at column 300 with delay 50; facing left the delay there
        // is 100. The left-facing delay reaches 0 at k = 15, so more than 16 steps would make it
        // negative.
        const int32_t delay = this->facingRight ? 10 * k : 150 - 10 * k;
        flame(delay, column, upper - 36);
        flame(delay, column, upper);
        flame(delay, column, lower - 64);
        flame(delay, column, lower);
    }
}

template <typename Base>
void BloodFight<Base>::stairPattern()
{
    // An upright bar at 400 and 440 grows downward while a band between rows 330 and 410 grows to
    // the right. At k = 5 the bar is at row 265, the band at column 300, both with delay 50.
    // Facing plays no part in the timing.
    for (int32_t k = 0; k < STAIR_STEPS; ++k) {
        const int32_t column = 100 + 40 * k;
        const int32_t row = 150 + 23 * k;
        const int32_t delay = 10 * k;
        flame(delay, 400, row);
        flame(delay, 400, row);
        flame(delay, 440, row);
        flame(delay, column + 30, 330);
        flame(delay, column, 370);
        flame(delay, column, 410);
    }
}

// Rising row by row and running away from Blood column by column.
template <typename Base>
void BloodFight<Base>::gridPattern()
{
    for (int32_t i = 0; i < GRID_ROWS; ++i) {
        const int32_t rowY = 550 - 40 * i;
        for (int32_t j = 0; j < GRID_COLUMNS; ++j) {
            const int32_t reach = 75 + 60 * j;
            // Columns are measured from Blood, not the arena. Facing right at x = 200, i = 2 and j
            // = 1 give a flame at 335, 470 with delay 30.
            flame(5 * i + 20 * j, this->facingRight ? this->x + reach : this->x - reach, rowY);
        }
    }
}

// The member templates are defined in this source file, so a fight on another base needs its own
// line here to link.
template class BloodFight<Boss>;
template class BloodFight<ShadowEnemy>;

}  // namespace morva::action::obj
