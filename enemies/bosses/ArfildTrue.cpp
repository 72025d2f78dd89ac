/*
 * Runs Arfild's second form as a cycle of states: he waits, rises while casting one spell, hovers,
 * leaps, and on landing picks a melee attack or a spell before waiting again. The mode decides
 * whether approach() or attack() does the work, and cycle.state which step of it, so the two are
 * set together. Landing and the end of an animation bring no target with them, so they use
 * lastTargetX, stored by the step before. Spells send coloured jewels along curved paths, some of
 * them carrying the attack itself. The level row in values sets the strength of spells and waves,
 * and low HP adds to several spells.
 */
#include "enemies/bosses/ArfildTrue.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "action/obj/ObjectManager.h"
#include "classlib/util/Random.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/NahertBlitz.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/WindCutter.h"
#include "enemies/attacks/ZanWave.h"
#include "enemies/bosses/ArfildBody.h"
#include "enemies/bosses/ArfildData.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace morva::action::obj {

namespace {

constexpr int32_t NARROW_CELL = 128;
constexpr int32_t WIDE_CELL = 256;
constexpr int32_t SHEET_HEIGHT = 256;
constexpr int32_t EFFECT_CELL = 64;
// Applied to zanWaveSpeed and then truncated to a whole number, so a speed of 2.5 would give a
// sword wave of 7, not 7.5.
constexpr float SWORD_WAVE_SPEED_FACTOR = 3.0F;
constexpr int32_t SWORD_WAVE_AHEAD = 100;

constexpr PictureFile sheet(const char16_t* path, int32_t width, int32_t frames)
{
    return {path, width, SHEET_HEIGHT, frames};
}

// The walk, jump-up and jump-down records hold the second combo hit, the
// slash and the thrust; only the cycle makes them current.
constexpr CharaPictures arfildTruePoses()
{
    using namespace arfild_true_pictures;
    CharaPictures poses;
    poses.stand = sheet(STAND, NARROW_CELL, 12);
    poses.walk = sheet(COMBO2, WIDE_CELL, 4);
    poses.jumpUp = sheet(SLASH, NARROW_CELL, 8);
    poses.jumpDown = sheet(THRUST, WIDE_CELL, 8);
    poses.damage = {DAMAGE};
    poses.dead = {DAMAGE};
    poses.magic = sheet(MAGIC, NARROW_CELL, 6);
    return poses;
}

constexpr CharaPictures ARFILD_TRUE_POSES = arfildTruePoses();

}  // namespace

ArfildTrue::ArfildTrue(int32_t level) : PicturedEnemy(level, ARFILD_TRUE_POSES, false)
{
    footRect = {0, 66, -13, 13, 0, 0};
    bodyRect = {0, -6, -13, 13, -60, 60};
    hitRects.push_back(bodyRect);
    gravity = 11;
    gravityFactor = 0.5F;
    waitFrames = WAIT_FRAMES;
    attackRangeX = -1;
    attackRangeY = -1;
}

ArfildTrue::~ArfildTrue() = default;

// --- pictures ----------------------------------------------------------------------

void ArfildTrue::loadAttackTexture() { loadFile(sheet(arfild_true_pictures::COMBO1, NARROW_CELL, 4)); }

// Every path that loadExtraAnimation1 looks up has to be loaded here first, since the lookups
// search by the same path. Sheets give their cell size and frame count; the pictures in the loop
// are loaded by path alone.
void ArfildTrue::loadEffectTextures()
{
    using namespace arfild_pictures;
    using namespace arfild_true_pictures;
    loadTexture(kolt::KString(PLASMA_FIRE_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(PLASMA_EARTH_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(PLASMA_DARK_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(FLY_FIRE), 32, 32, 2);
    loadTexture(kolt::KString(LIGHT), 32, 32, 10);
    loadTexture(kolt::KString(BLITZ), NARROW_CELL, EFFECT_CELL, 14);
    loadTexture(kolt::KString(BLITZ_V), EFFECT_CELL, NARROW_CELL, 14);
    loadTexture(kolt::KString(FLAME), EFFECT_CELL, EFFECT_CELL, 8);
    for (const char16_t* single : {SLASH_WIND_SPARK, SLASH_WATER_SPARK, SLASH_DARK_SPARK, SLASH1, SLASH2, ATTACK1,
                                   ATTACK2, WIND_CUTTER, FREEZE, ALBTRAUM, JEWEL_FIRE, JEWEL_WIND, JEWEL_WATER,
                                   JEWEL_EARTH, JEWEL_DEATH}) {
        loadTexture(kolt::KString(single));
    }
}

std::unique_ptr<Animation> ArfildTrue::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

// The pointer is only borrowed from the world. It is null when there is no world.
IPicture* ArfildTrue::pictureOf(const char16_t* path)
{
    return owner != nullptr ? owner->findTexture(kolt::KString(path)) : nullptr;
}

void ArfildTrue::loadExtraAnimation1()
{
    using namespace arfild_pictures;
    using namespace arfild_true_pictures;
    slashWindSpark = recordOf(SLASH_WIND_SPARK);
    slashWaterSpark = recordOf(SLASH_WATER_SPARK);
    slashDarkSpark = recordOf(SLASH_DARK_SPARK);
    plasmaFireSpark = recordOf(PLASMA_FIRE_SPARK);
    plasmaEarthSpark = recordOf(PLASMA_EARTH_SPARK);
    plasmaDarkSpark = recordOf(PLASMA_DARK_SPARK);
    slash1Animation = recordOf(SLASH1);
    slash2Animation = recordOf(SLASH2);
    flyFireAnimation = recordOf(FLY_FIRE);
    windCutterAnimation = recordOf(WIND_CUTTER);
    flameAnimation = recordOf(FLAME);
    albtraumAnimation = recordOf(ALBTRAUM);
    attack1Texture = pictureOf(ATTACK1);
    attack2Texture = pictureOf(ATTACK2);
    freezeTexture = pictureOf(FREEZE);
    lightTexture = pictureOf(LIGHT);
    blitzHTexture = pictureOf(BLITZ);
    blitzVTexture = pictureOf(BLITZ_V);
    jewelFireTexture = pictureOf(JEWEL_FIRE);
    jewelWindTexture = pictureOf(JEWEL_WIND);
    jewelWaterTexture = pictureOf(JEWEL_WATER);
    jewelEarthTexture = pictureOf(JEWEL_EARTH);
    jewelDeathTexture = pictureOf(JEWEL_DEATH);
}

void ArfildTrue::applyLevel(int32_t level)
{
    // An unknown level changes nothing, so the values and HP set before stay in force.
    const ArfildTrueLevel* row = ARFILD_TRUE_LEVELS.find(level);
    if (row == nullptr) {
        return;
    }
    values = *row;
    // Both the current and the greatest HP are set, so applying a level in the middle of a fight
    // also heals him fully.
    hp = maxHp = row->hp;
    defence = 0;
}

// --- drawing and damage ----------------------------------------------------------------------

bool ArfildTrue::draw(kolt::dxt::DirectGraphics* dxg)
{
    return drawArfildBody(dxg, currentPicture(), spriteRequest());
}

void ArfildTrue::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    if (damageArfildBody(*this, power, attackerX, knockX, knockY, stun)) {
        // With the mode set to approach by the shared helper, idle makes approach() fall through
        // to its default, so a dead boss neither moves nor casts.
        cycle.state = STATE_IDLE;
    }
}

bool ArfildTrue::selectAnimation(int32_t& flags)
{
    (void)flags;
    // True in every state but idle, the states in which the cycle chooses the picture through
    // restart. After a killing hit the state is idle and the answer turns false.
    return cycle.state != STATE_IDLE;
}

bool ArfildTrue::fightFrame()
{
    return keepSuperArmour(*this);
}

// --- the cycle ----------------------------------------------------------------------

void ArfildTrue::restart(Animation* shown, int32_t animationPeriod)
{
    // A missing record leaves the picture already shown in place, but the new period still takes
    // effect. Frame -1 lies before the first frame, so a record that was shown earlier starts over
    // instead of going on from where it stopped.
    if (shown != nullptr) {
        shown->setFrame(-1);
        setAnimation(shown);
    }
    period = animationPeriod;
}

void ArfildTrue::startFight()
{
    attackPattern = PATTERN_NONE;
    spellKind = 0;
    waitCounter = 0;
    cycle.enter(STATE_IDLE);
    mode = enemy::MODE_WAIT;
    restart(standAnimation.get(), STAND_PERIOD);
}

// The enemy's counted wait, not the approaching enemies' instant one.
bool ArfildTrue::wait(int32_t targetX, int32_t targetY)
{
    return Enemy::wait(targetX, targetY);
}

void ArfildTrue::onWaitEnd(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // The flags are replaced, not added to, so whatever else was set during the wait is dropped
    // here.
    motionFlags = MS_SUPER_ARMOR | MS_STAND;
    mode = enemy::MODE_APPROACH;
    cycle.state = STATE_RISING;
    restart(magicAnimation.get(), MAGIC_PERIOD);
    // Cleared on each rise, or only the first rise of the fight would cast a spell.
    risingSpellCast = false;
    // riseStep moves him by changing y directly. Gravity stays off through the rise and the hover,
    // until startJump turns it on again.
    gravitySuspended = true;
}

void ArfildTrue::approach(int32_t targetX, int32_t targetY)
{
    switch (cycle.state) {
    case STATE_RISING: riseStep(targetX, targetY); break;
    case STATE_HOVERING: hoverStep(targetX); break;
    case STATE_LEAPING: leapStep(targetX); break;
    case STATE_CASTING: updateSpell(targetX, targetY); break;
    default: break;
    }
}

void ArfildTrue::riseStep(int32_t targetX, int32_t targetY)
{
    y -= RISE_STEP;
    // y grows downward, so this is true once he has risen above the line. The flag keeps the later
    // updates of the same rise from casting again. The test stands before the one for the hover,
    // so even a step that passes both heights casts first.
    if (y < RISING_SPELL_BELOW && !risingSpellCast) {
        castRisingSpell(targetX, targetY);
        risingSpellCast = true;
    }
    if (y <= HOVER_Y) {
        startHover();
    }
}

// He stays in the air: gravity is still off.
void ArfildTrue::startHover()
{
    motionFlags = MS_SUPER_ARMOR | MS_STAND;
    mode = enemy::MODE_APPROACH;
    cycle.enter(STATE_HOVERING);
    restart(standAnimation.get(), STAND_PERIOD);
}

void ArfildTrue::hoverStep(int32_t targetX)
{
    if (cycle.countTo(HOVER_FRAMES)) {
        startJump(targetX);
    }
}

// A rightward leap is capped, a leftward one is not, as the fight was tuned.
void ArfildTrue::startJump(int32_t targetX)
{
    mode = enemy::MODE_APPROACH;
    cycle.enter(STATE_LEAPING);
    restart(standAnimation.get(), STAND_PERIOD);
    // leapStep writes the real target on each update of the leap, before onLanded reads it.
    lastTargetX = 0;
    // A low draw leaps at the target, any other steps back from it. The reach is added to the
    // distance before the division, so even a target very near gives some speed. A target exactly
    // at his x counts as being on the left for the leap and on the right for the back step, so
    // either way he moves left.
    if (drawOneToHundred() <= LEAP_DRAW_LIMIT) {
        if (targetX > x) {
            jumpSpeedX = std::min((targetX - x + LEAP_REACH) / LEAP_DIVISOR, LEAP_SPEED_LIMIT);
        } else {
            jumpSpeedX = (targetX - x - LEAP_REACH) / LEAP_DIVISOR;
        }
    } else {
        jumpSpeedX = targetX >= x ? -BACK_STEP_SPEED : BACK_STEP_SPEED;
    }
    // Gravity has to return together with the upward speed: the leap ends only when he lands, and
    // onLanded is what moves the cycle on.
    gravitySuspended = false;
    vy = LEAP_VY;
}

void ArfildTrue::leapStep(int32_t targetX)
{
    // The leap's sideways speed is kept apart from vx and added by hand. The facing is worked out
    // after the move, so he turns round in the air when he passes over the target.
    x += jumpSpeedX;
    lastTargetX = targetX;
    facingRight = x < targetX;
}

void ArfildTrue::onLanded()
{
    // Only the landing that ends a leap chooses an attack; touching the ground in another state
    // must not break into the cycle.
    if (cycle.state != STATE_LEAPING) {
        return;
    }
    // Near the target he slashes or starts the combo. Farther away he casts a spell or thrusts,
    // and the thrust also sends a sword wave that covers the distance.
    if (std::abs(lastTargetX - x) < MELEE_RANGE) {
        startAttack(lastTargetX, false);
    } else if (drawOneToHundred() <= SPELL_DRAW_LIMIT) {
        startSpell(lastTargetX);
    } else {
        startAttack(lastTargetX, true);
    }
    // Both ways out of the landing count their updates from here: attackZan times its sword wave
    // by this counter and updateSpell its casts, and each expects its first update to be number 1.
    cycle.counter = 0;
    jumpSpeedX = 0;
}

// Sets one of the three patterns before attack() can run, since attack() throws on PATTERN_NONE. A
// thrust comes only when forced; otherwise the draw is between the slash and the combo.
void ArfildTrue::startAttack(int32_t targetX, bool forceThrust)
{
    mode = enemy::MODE_ATTACK;
    cycle.state = STATE_ATTACKING;
    facingRight = x <= targetX;
    if (forceThrust) {
        attackPattern = PATTERN_THRUST;
        restart(jumpDownAnimation.get(), STRIKE_PERIOD);
    } else if (drawOneToHundred() <= SLASH_DRAW_LIMIT) {
        attackPattern = PATTERN_SLASH;
        restart(jumpUpAnimation.get(), STRIKE_PERIOD);
    } else {
        // The current picture stays until the first hit.
        attackPattern = PATTERN_COMBO;
    }
    comboHit = 0;
    cycle.counter = 0;
    // Arms the first hit. The strike itself comes on a later update, when attackZan or
    // attackRengeki finds him standing.
    hitReady = true;
}

void ArfildTrue::backToWaiting()
{
    // The mode and the state go back together, and waitCounter restarts so that the next wait has
    // its full length. The attack pattern is left as it was; startAttack sets a new one before it
    // is read again.
    spellKind = 0;
    waitCounter = 0;
    cycle.state = STATE_IDLE;
    mode = enemy::MODE_WAIT;
    restart(standAnimation.get(), STAND_PERIOD);
}

void ArfildTrue::endAttack()
{
    backToWaiting();
}

void ArfildTrue::onAnimationEnd()
{
    if (cycle.state != STATE_ATTACKING) {
        return;
    }
    // The slash and the thrust have one hit and one animation, so its end is the end of the
    // attack.
    if (attackPattern != PATTERN_COMBO) {
        endAttack();
        return;
    }
    // The combo goes through here twice. After the first picture comboHit is 1, and arming the hit
    // is enough for attackRengeki to strike again. After the second it is 2, and the combo is
    // over.
    hitReady = true;
    if (comboHit == 1) {
        return;  // the second hit follows on the next update
    }
    comboHit = 0;
    // With low HP a finished combo may run on into a spell or a forced thrust instead of a rest.
    // The second draw is made only when the first fails, so the thrust's chance is a share of what
    // the spell leaves.
    if (lowHp()) {
        if (drawOneToHundred() <= LOW_HP_SPELL_LIMIT) {
            startSpell(lastTargetX);
            return;
        }
        if (drawOneToHundred() <= LOW_HP_THRUST_LIMIT) {
            startAttack(lastTargetX, true);
            return;
        }
    }
    endAttack();
}

// Always false: the attack mode lasts until its animation ends it.
bool ArfildTrue::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    switch (attackPattern) {
    case PATTERN_SLASH:
    case PATTERN_THRUST: attackZan(targetX); break;
    case PATTERN_COMBO: attackRengeki(targetX); break;
    // Reached only if the attack mode was entered without startAttack.
    default: throw kolt::excp::IllegalArgumentException(u"ArfildTrue::attack内で、不正なステータスを感知しました。");
    }
    return false;
}

// Builds the close hits of all three patterns. Power and knockback come from the caller as plain
// numbers and not from the level row, so these hits are equally strong at every difficulty.
void ArfildTrue::strike(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
                        int32_t knockX, int32_t knockY, int32_t delay, Animation* attackRecord)
{
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_512;
    spawn.offsetX = offsetX;
    spawn.offsetY = offsetY;
    spawn.halfWidth = halfWidth;
    spawn.halfHeight = halfHeight;
    spawn.power = power;
    spawn.knockbackX = knockX;
    spawn.knockbackY = knockY;
    spawn.stunFrames = 10;
    spawn.delay = delay;
    spawn.attackAnimation = attackRecord;
    spawn.sparkAnimation = slashDarkSpark.get();
    spawn.sound = nullptr;
    spawn.sparkDrawMode = DRAW_SUBTRACT;
    if (attackRecord != nullptr) {
        spawn.period = STRIKE_PERIOD;
    } else {
        spawn.period = period;  // the combo leaves the animation period alone
    }
    createAttack(spawn);
}

void ArfildTrue::attackZan(int32_t targetX)
{
    // Counted before the checks below, so the sword wave keeps its time although hitReady is false
    // after the strike. The exact comparison sends one wave for each thrust.
    cycle.counter += 1;
    if (attackPattern == PATTERN_THRUST && cycle.counter == SWORD_WAVE_STEP) {
        swordWave();
    }
    if (!hitReady || !has(MS_STAND)) {
        return;
    }
    facingRight = x < targetX;
    // The box is 106 wide and 100 high, for 20 power. restart comes after the strike, so the
    // pattern's own picture and STRIKE_PERIOD are what remain once the attack has been created.
    strike(-8, -1, 53, 50, 20, 10, -3, STRIKE_DELAY, attackAnimation.get());
    if (attackPattern == PATTERN_SLASH) {
        zanWave();
        restart(jumpUpAnimation.get(), STRIKE_PERIOD);
    } else if (attackPattern == PATTERN_THRUST) {
        restart(jumpDownAnimation.get(), STRIKE_PERIOD);
    } else {
        // Once a visit: the guard may be reached on every update.
        kolt::util::RepeatedBoxGuard::getInstance()->showError(
            kolt::KString(u"エラー"), kolt::KString(u"ArfildTrue::attackZan()内でありえないステータスを通っています。"));
    }
    // Only onAnimationEnd arms a hit again, and for these patterns it ends the attack, so each
    // slash or thrust strikes once.
    hitReady = false;
}

void ArfildTrue::attackRengeki(int32_t targetX)
{
    if (!hitReady || !has(MS_STAND)) {
        return;
    }
    facingRight = x < targetX;
    // The first hit has a large box, 150 by 158, that knocks upward. The second is long and flat,
    // 174 by 36, and he lunges with it. At 10 power each, both together equal one slash.
    if (comboHit == 0) {
        strike(-16, -26, 75, 79, 10, 5, -10, COMBO_DELAY, nullptr);
        createAlphaChaseEffect(attack1Texture, 255, 0, 0, DRAW_SUBTRACT);
        comboHit = 1;
        restart(attackAnimation.get(), COMBO_PERIOD);
    } else {
        strike(-39, -30, 87, 18, 10, 10, -5, COMBO_DELAY, nullptr);
        createAlphaChaseEffect(attack2Texture, 255, 0, 0, DRAW_SUBTRACT);
        comboHit = 2;
        // The lunge uses vx, not jumpSpeedX, which only leapStep applies.
        vx = x < targetX ? LUNGE_SPEED : -LUNGE_SPEED;
        restart(walkAnimation.get(), COMBO_PERIOD);
    }
    hitReady = false;
    // Kept for onAnimationEnd, which gets no target but may start a spell or a thrust after the
    // combo.
    lastTargetX = targetX;
}

void ArfildTrue::zanWave()
{
    // Takes the same delay as the strike it goes with, so the two start together. Speed, run,
    // slowing and hit interval come from the level row.
    auto wave = std::make_unique<attack::berferm::ZanWave>(KIND_ENEMY_ATTACK, STRIKE_DELAY, values.zanWaveHitInterval,
                                                           values.zanWaveSpeed, values.zanWaveRun,
                                                           values.zanWaveDecel);
    wave->facingRight = facingRight;
    wave->x = x;
    wave->y = y - 70;
    wave->power = values.zanWavePower;
    wave->knockbackX = 5;
    wave->knockbackY = -10;
    wave->stunFrames = 10;
    if (slash1Animation != nullptr) {
        wave->setAnimation(slash1Animation.get());
    }
    wave->drawMode = DRAW_SUBTRACT;
    wave->sparkDrawMode = DRAW_SUBTRACT;
    // The box is 38 wide and 174 high, much taller than the slash's own.
    spawnAttack(owner, std::move(wave), slashDarkSpark.get(), {-9, 24, -19, 19, -87, 87});
}

void ArfildTrue::swordWave()
{
    auto wave = std::make_unique<SwordWave>(facingRight,
                                            std::trunc(values.zanWaveSpeed * SWORD_WAVE_SPEED_FACTOR));
    wave->knockbackX = 0;
    wave->knockbackY = -1;
    wave->stunFrames = 0;
    if (slash2Animation != nullptr) {
        wave->setAnimation(slash2Animation.get());
    }
    // Starts in front of him on the side he faces, at his own height.
    wave->x = facingRight ? x + SWORD_WAVE_AHEAD : x - SWORD_WAVE_AHEAD;
    wave->y = y;
    wave->drawMode = DRAW_SUBTRACT;
    wave->setSparkAnimation(slashDarkSpark.get());
    wave->sparkDrawMode = DRAW_SUBTRACT;
    wave->sound = nullptr;
    sendAttack(owner, std::move(wave));
}

// --- spells ----------------------------------------------------------------------

namespace {

// When a spell casts and when it ends, in updates counted from 1. The spell's state lasts through
// update endsOn even if its only cast was on the first.
struct SpellTiming {
    int32_t endsOn;
    int32_t castEvery;  // 0: cast once, on the first update
    // The last update that may cast, read only when castEvery is not 0.
    int32_t lastCast;
};

// Indexed by spell kind 1 … 5.
constexpr std::array<SpellTiming, 6> SPELL_TIMINGS{{
    {0, 0, 0},
    {40, 0, 1},
    {60, 0, 1},
    {50, 0, 1},
    {60, 0, 1},
    {140, 20, 121},
}};

bool castsOn(const SpellTiming& timing, int32_t update)
{
    if (timing.castEvery == 0) {
        return update == 1;
    }
    // For spell 5 this is true on updates 1, 21, 41, 61, 81, 101 and 121, seven casts in all;
    // update 141 would fit the step but lies past lastCast.
    return update <= timing.lastCast && (update - 1) % timing.castEvery == 0;
}

}  // namespace

int32_t ArfildTrue::chooseSpell()
{
    // Each draw is a new one, made only if those before it failed, so the limits are not the final
    // chances. With even draws, spells 1 to 4 come out at 25, 26.25, 9.75 and 39 percent. Spell 5
    // is kept for low HP.
    if (!lowHp()) {
        if (drawOneToHundred() <= 25) {
            return 1;
        }
        if (drawOneToHundred() <= 35) {
            return 2;
        }
        return drawOneToHundred() <= 20 ? 3 : 4;
    }
    // At low HP the same chain gives 5, 4.75, 18.05 and 14.44 percent for spells 1 to 4, and the
    // remaining 57.76 percent go to spell 5.
    if (drawOneToHundred() <= 5) {
        return 1;
    }
    if (drawOneToHundred() <= 5) {
        return 2;
    }
    if (drawOneToHundred() <= 20) {
        return 3;
    }
    return drawOneToHundred() <= 20 ? 4 : 5;
}

int32_t ArfildTrue::chooseRisingSpell()
{
    // Gives about 25, 18.75, 14 and 42 percent for spells 1 to 4. Spell 5 is not among them: it
    // needs the repeated casts of updateSpell, while a rise casts only once.
    if (drawOneToHundred() <= 25) {
        return 1;
    }
    if (drawOneToHundred() <= 25) {
        return 2;
    }
    return drawOneToHundred() <= 25 ? 3 : 4;
}

void ArfildTrue::startSpell(int32_t targetX)
{
    // The side is fixed for the whole spell. Nothing in the casting steps turns him, and the hand,
    // the jewels and the mirrored offsets all follow it.
    facingRight = x <= targetX;
    motionFlags = MS_SUPER_ARMOR | MS_STAND;
    mode = enemy::MODE_APPROACH;
    cycle.enter(STATE_CASTING);
    spellKind = chooseSpell();
    restart(magicAnimation.get(), MAGIC_PERIOD);
}

// The rising cast changes no state of the cycle.
void ArfildTrue::castRisingSpell(int32_t targetX, int32_t targetY)
{
    // spellKind stays untouched, so the rise goes on to the hover as if nothing had been cast.
    cast(chooseRisingSpell(), targetX, targetY);
}

void ArfildTrue::updateSpell(int32_t targetX, int32_t targetY)
{
    // Counted before the timing is read, so the first update is number 1, the one on which spells
    // 1 to 4 cast.
    cycle.counter += 1;
    // Also keeps the index below within the table, whose row 0 is only a filler.
    if (spellKind < 1 || spellKind > 5) {
        backToWaiting();
        return;
    }
    const SpellTiming& timing = SPELL_TIMINGS[static_cast<size_t>(spellKind)];
    if (castsOn(timing, cycle.counter)) {
        cast(spellKind, targetX, targetY);
    }
    if (cycle.counter >= timing.endsOn) {
        backToWaiting();  // what was cast stays in the world
    }
}

void ArfildTrue::cast(int32_t kind, int32_t targetX, int32_t targetY)
{
    castCount += 1;
    switch (kind) {
    case 1: castWindCutters(targetX); break;
    case 2: castFlameFans(targetX); break;
    case 3: castFrostBlades(targetX, targetY); break;
    case 4: castLightningCross(targetX, targetY); break;
    case 5: castNightmareChase(targetX, targetY); break;
    default: break;
    }
}

ArfildTrue::Point ArfildTrue::handPoint() const
{
    return {facingRight ? x + HAND_AHEAD : x - HAND_AHEAD, y - HAND_ABOVE};
}

// The coefficients are single precision, multiplied in double and truncated
// toward zero, so 0.7 of 100 is 69.
ArfildTrue::Point ArfildTrue::controlPoint(float a, float b, int32_t endX, int32_t endY) const
{
    // The point is given as fractions of the way from hand to end, so it mirrors by itself when
    // the end lies on the other side. A fraction above 1 goes past the end: with the hand at (100,
    // 300), the end at (300, 200) and 0.4 and 1.5, the control point is (180, 150).
    const Point hand = handPoint();
    const auto scaled = [](float coefficient, int32_t span) {
        return static_cast<int32_t>(static_cast<double>(coefficient) * static_cast<double>(span));
    };
    return {hand.x + scaled(a, endX - hand.x), hand.y + scaled(b, endY - hand.y)};
}

void ArfildTrue::sendJewel(IPicture* picture, AttackObject* linked, Point control, int32_t endX, int32_t endY,
                           int32_t frames)
{
    attack::arfild::JewelPath path;
    // The jewel starts at its own offset from him, while the callers work out the control point
    // from handPoint.
    path.startX = facingRight ? x + JEWEL_AHEAD : x - JEWEL_AHEAD;
    path.startY = y - JEWEL_ABOVE;
    path.controlX = control.x;
    path.controlY = control.y;
    path.endX = endX;
    path.endY = endY;
    attack::arfild::launchJewel(owner, picture, linked, path, frames);
}

void ArfildTrue::castWindCutters(int32_t targetX)
{
    const int32_t row = kolt::util::randomInt(0, 2);
    // Row 0 puts the centre 100 to the right of the target, row 1 on it and row 2 100 to the left.
    // Row 2 is rare, as it needs randomInt's top value.
    const int32_t centreX = targetX + 100 - 100 * row;
    const int32_t centreY = WIND_CUTTER_Y;
    sendJewel(jewelWindTexture, nullptr, controlPoint(0.4F, 1.5F, centreX, centreY), centreX, centreY,
              WIND_JEWEL_FRAMES);
    // Four cutters share one centre, a quarter turn apart. Low HP fills the gaps at 45, 135, 225
    // and 315, which makes eight, evenly spaced.
    for (int32_t angle = 0; angle < 360; angle += 90) {
        windCutter(angle, centreX, centreY);
    }
    if (lowHp()) {
        for (int32_t angle = 45; angle < 360; angle += 90) {
            windCutter(angle, centreX, centreY);
        }
    }
}

// Not linked to the jewel: a cutter waits about as long as the jewel flies.
void ArfildTrue::windCutter(int32_t angle, int32_t centreX, int32_t centreY)
{
    if (owner == nullptr) {
        return;
    }
    auto cutter = std::make_unique<attack::arfild::WindCutter>(values.windCutterSpin, angle,
                                                               values.windCutterHitInterval);
    cutter->x = centreX;
    cutter->y = centreY;
    cutter->centreX = centreX;
    cutter->centreY = centreY;
    cutter->power = values.windCutterPower;
    cutter->knockbackX = 5;
    cutter->knockbackY = -5;
    cutter->stunFrames = 10;
    if (windCutterAnimation != nullptr) {
        cutter->setAnimation(windCutterAnimation.get());
    }
    spawnAttack(owner, std::move(cutter), slashWindSpark.get(), {0, 0, -13, 13, -13, 13});
}

CharaObject* ArfildTrue::heroine() const
{
    // The cast gives null both without a world and for a world that is not an ObjectManager, so
    // the orb that takes this pointer may get none.
    auto* world = dynamic_cast<ObjectManager*>(owner);
    return world != nullptr ? world->getPlayerChara() : nullptr;
}

void ArfildTrue::sendHeld(std::unique_ptr<AttackObject> held, IPicture* jewel, JewelPull pull, int32_t frames)
{
    if (owner == nullptr) {
        return;
    }
    // The pointer and the end position are read before the move, because held is empty afterwards.
    // The jewel's path ends where the attack was placed, so callers must set x and y first.
    AttackObject* carried = held.get();
    const int32_t endX = carried->x;
    const int32_t endY = carried->y;
    // The attack goes first: the jewel is drawn over it once it lets it go.
    sendAttack(owner, std::move(held));
    sendJewel(jewel, carried, controlPoint(pull.a, pull.b, endX, endY), endX, endY, frames);
}

// The jewels only show the way: each flame waits out its own delay.
void ArfildTrue::castFlameFans(int32_t targetX)
{
    const bool low = lowHp();
    for (const FlameFan& fan : FLAME_FANS) {
        if (fan.lowHpOnly && !low) {
            continue;
        }
        const int32_t apexX = targetX + ahead(fan.apexAhead);
        // 0 in the table stands for the apex height itself, so a fan cannot ask for a jewel that
        // ends at y 0.
        const int32_t jewelEndY = fan.jewelEndY != 0 ? fan.jewelEndY : fan.apexY;
        sendJewel(jewelFireTexture, nullptr, controlPoint(fan.pull.a, fan.pull.b, apexX, jewelEndY), apexX,
                  jewelEndY, FLAME_FAN_JEWEL_FRAMES);
        flameFan(apexX, fan.apexY);
    }
}

void ArfildTrue::flameFan(int32_t apexX, int32_t apexY)
{
    // Each step drops three flames at once, to the left, to the right and straight below the apex,
    // each step lower, wider and later than the last. At step 0 all three fall on the apex itself.
    for (int32_t k = 0; k < FLAME_FAN_STEPS; ++k) {
        const int32_t delay = FLAME_FAN_DELAY + FLAME_FAN_DELAY_STEP * k;
        const int32_t spread = FLAME_FAN_SPREAD * k;
        flame(delay, apexX - spread, apexY + spread);
        flame(delay, apexX + spread, apexY + spread);
        flame(delay, apexX, apexY + spread);
    }
}

void ArfildTrue::flame(int32_t delay, int32_t atX, int32_t atY)
{
    // The shared helper takes the picture from flameAnimation and the spark from plasmaFireSpark
    // by those member names, so renaming either here breaks it.
    castArfildFlame(*this, delay, atX, atY, values.flamePower);
}

// randomInt gives its top value for the largest draw only, so the lowest
// row rarely comes first.
void ArfildTrue::castFrostBlades(int32_t targetX, int32_t targetY)
{
    // order lists the rows in the order they are used: a random one first, then the other two,
    // upward or downward in number. If first is 1, the result is 1, 0, 2 or 1, 2, 0. Exactly two
    // rows differ from first, so next never writes past the array.
    const int32_t first = kolt::util::randomInt(0, 2);
    std::array<int32_t, 3> order{first, 0, 0};
    const bool increasing = drawOneToHundred() <= FROST_ORDER_DRAW_LIMIT;
    size_t next = 1;
    for (int32_t row = 0; row < 3; ++row) {
        const int32_t taken = increasing ? row : 2 - row;
        if (taken != first) {
            order[next++] = taken;
        }
    }
    const int32_t launchX = handPoint().x + ahead(FROST_LAUNCH_AHEAD);
    // Blades fly level, to the right at 0 and to the left at 180. The choice goes by the launch
    // point and not by his own x, so a target between the two is shot at backwards.
    const int32_t angle = launchX <= targetX ? 0 : 180;
    const bool low = lowHp();
    for (const FrostBlade& blade : FROST_BLADES) {
        if (blade.lowHpOnly && !low) {
            continue;
        }
        // Subtracting 1 turns rows 0, 1 and 2 into one gap above the target, level with it, and
        // one gap below.
        const int32_t rowY = targetY + FROST_ROW_GAP * (order[static_cast<size_t>(blade.orderIndex)] - 1);
        frostBlade(launchX, rowY, angle, blade);
    }
}

void ArfildTrue::frostBlade(int32_t launchX, int32_t rowY, int32_t angle, const FrostBlade& blade)
{
    auto cutter = std::make_unique<attack::arfild::FriesCutter>(KIND_ENEMY_ATTACK, 0, angle, values.friesSpeed,
                                                                values.friesHitInterval);
    // Position and start point are set alike, and sendHeld then takes this position as the end of
    // the jewel's path.
    cutter->x = cutter->startX = launchX;
    cutter->y = cutter->startY = rowY;
    cutter->power = values.friesPower;
    cutter->knockbackX = 1;
    cutter->knockbackY = -1;
    cutter->stunFrames = 5;
    cutter->setTexture(freezeTexture);
    cutter->setSparkAnimation(slashWaterSpark.get());
    setHitBox(*cutter, {0, 0, -9, 9, -9, 9});
    // The swing changes sign with his facing before it becomes the sideways fraction of the
    // jewel's control point.
    const float swing = static_cast<float>(ahead(blade.swing)) * FROST_SWING;
    sendHeld(std::move(cutter), jewelWaterTexture, {swing, FROST_PULL_B}, blade.jewelFrames);
}

void ArfildTrue::castLightningCross(int32_t targetX, int32_t targetY)
{
    const bool low = lowHp();
    for (const LightningBar& bar : LIGHTNING_BARS) {
        if (bar.lowHpOnly && !low) {
            continue;
        }
        // Only the sideways offset is mirrored with his facing; the height offset is the same on
        // both sides.
        lightningBar(bar, targetX + ahead(bar.ahead), targetY + bar.offsetY);
    }
}

void ArfildTrue::lightningBar(const LightningBar& bar, int32_t atX, int32_t atY)
{
    // The table has a direction for each facing instead of one that is mirrored, so a bar may move
    // the same way whichever side he faces.
    const int32_t direction = facingRight ? bar.speedFacingRight : bar.speedFacingLeft;
    auto made = std::make_unique<attack::arfild::NahertBlitz>(direction * values.blitzSpeed, values.blitzFrames,
                                                              values.blitzHitInterval, LIGHTNING_MAX_SCALE,
                                                              bar.vertical);
    made->x = atX;
    made->y = atY;
    made->power = values.blitzPower;
    made->knockbackX = 0;
    made->knockbackY = -2;
    made->stunFrames = 5;
    made->setTextures(lightTexture, bar.vertical ? blitzVTexture : blitzHTexture);
    made->setSparkAnimation(plasmaEarthSpark.get());
    // The same 100 by 10 box, turned upright for a vertical bar, to match the picture chosen
    // above.
    setHitBox(*made, bar.vertical ? HitRect{0, 0, -5, 5, -50, 50} : HitRect{0, 0, -50, 50, -5, 5});
    made->start();
    sendHeld(std::move(made), jewelEarthTexture, bar.pull, LIGHTNING_JEWEL_FRAMES);
}

// One orb on each cast update, the n-th cast taking the n-th row.
void ArfildTrue::castNightmareChase(int32_t targetX, int32_t targetY)
{
    const SpellTiming& timing = SPELL_TIMINGS[5];
    // Turns the update into a row: updates 1, 21 and 41 give 0, 1 and 2, and the last cast on 121
    // gives 6. A cast beyond the end of the table sends nothing.
    const auto index = static_cast<size_t>(std::max(cycle.counter - 1, 0) / timing.castEvery);
    if (index >= NIGHTMARE_ORBS.size()) {
        return;
    }
    const NightmareOrb& orb = NIGHTMARE_ORBS[index];
    // Uses the target's side at the moment of this cast, not his facing, so the offsets flip if
    // the target passes him during the spell.
    const bool left = targetX < x;
    auto made = std::make_unique<attack::arfild::RennenAlbtraum>(values.albtraumSpeed, heroine());
    made->x = made->startX = targetX + (left ? orb.offsetXWhenLeft : -orb.offsetXWhenLeft);
    made->y = made->startY = targetY + orb.offsetY;
    made->power = values.albtraumPower;
    made->knockbackX = 5;
    made->knockbackY = -1;
    made->stunFrames = 5;
    if (albtraumAnimation != nullptr) {
        made->setAnimation(albtraumAnimation.get());
    }
    made->setSparkAnimation(plasmaDarkSpark.get());
    setHitBox(*made, {0, 0, -3, 3, -3, 3});
    sendHeld(std::move(made), jewelDeathTexture, orb.pull, NIGHTMARE_JEWEL_FRAMES);
}

}  // namespace morva::action::obj
