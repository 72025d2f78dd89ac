/*
 * Runs a boss through a repeating cycle: wait, rise while firing, vanish, appear at a series of
 * points to cast one kind of spell, then return and wait again. mode chooses between waiting and
 * approach(), and bossState chooses the step within approach(). beginSweep() settles side, spell
 * and points for the whole sweep, and the later steps only read them. Fades on the current picture
 * time the vanishing, the casting and the return, so alpha is part of the control flow and not
 * just of the looks.
 */
#include "enemies/bosses/Arfild.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/util/Random.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/HellFire.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/attacks/NahertBlitz.h"
#include "enemies/bosses/ArfildBody.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj {

namespace {

constexpr int32_t SHEET_CELL = 128;
constexpr int32_t SHEET_FRAMES = 6;
constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t SIDE_DRAW_LIMIT = 50;
constexpr int32_t FLAMES_DRAW_LIMIT = 30;
constexpr int32_t BLITZ_DRAW_LIMIT = 30;
constexpr int32_t FAN_DRAW_LIMIT = 50;

constexpr PictureFile sheet(const char16_t* path)
{
    return {path, SHEET_CELL, SHEET_CELL, SHEET_FRAMES};
}

// One stand sheet for every pose he moves in.
constexpr CharaPictures ARFILD_POSES =
    threePicturePoses(sheet(arfild_pictures::STAND), {arfild_pictures::DAMAGE}, sheet(arfild_pictures::MAGIC));

}  // namespace

Arfild::Arfild(int32_t level) : PicturedEnemy(level, ARFILD_POSES, false)
{
    footRect = {0, 49, -11, 11, 0, 0};
    bodyRect = {0, 17, -11, 11, -32, 32};
    hitRects.push_back(bodyRect);
    gravity = 11;
    waitFrames = 60;
    attackRangeX = -1;
    attackRangeY = -1;
}

Arfild::~Arfild() = default;

// --- pictures ----------------------------------------------------------------------

void Arfild::loadAttackTexture() { loadFile(sheet(arfild_pictures::MAGIC)); }

// The paths here must match those looked up in loadExtraAnimation1(), which expects these sheets
// to be registered already.
void Arfild::loadEffectTextures()
{
    using namespace arfild_pictures;
    loadTexture(kolt::KString(SLASH_WIND_SPARK));
    loadTexture(kolt::KString(PLASMA_FIRE_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(PLASMA_EARTH_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(PLASMA_DARK_SPARK), EFFECT_CELL, EFFECT_CELL, 16);
    loadTexture(kolt::KString(FLY_FIRE), 32, 32, 2);
    loadTexture(kolt::KString(WIND), SHEET_CELL, SHEET_CELL, 8);
    loadTexture(kolt::KString(LIGHT), 32, 32, 10);
    loadTexture(kolt::KString(BLITZ), SHEET_CELL, EFFECT_CELL, 14);
    loadTexture(kolt::KString(FLAME), EFFECT_CELL, EFFECT_CELL, 8);
}

std::unique_ptr<Animation> Arfild::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

void Arfild::loadExtraAnimation1()
{
    using namespace arfild_pictures;
    slashWindSpark = recordOf(SLASH_WIND_SPARK);
    plasmaFireSpark = recordOf(PLASMA_FIRE_SPARK);
    plasmaEarthSpark = recordOf(PLASMA_EARTH_SPARK);
    plasmaDarkSpark = recordOf(PLASMA_DARK_SPARK);
    flyFireAnimation = recordOf(FLY_FIRE);
    windAnimation = recordOf(WIND);
    flameAnimation = recordOf(FLAME);
    if (owner != nullptr) {
        // These two are fetched as textures instead of animation records, because the lightning
        // bar takes them through setTextures().
        lightTexture = owner->findTexture(kolt::KString(LIGHT));
        blitzTexture = owner->findTexture(kolt::KString(BLITZ));
    }
}

void Arfild::applyLevel(int32_t level)
{
    const ArfildLevel* row = ARFILD_LEVELS.find(level);
    // An unknown level leaves health, speeds, powers and positionCount as they were.
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    hellFireSpeed = row->hellFireSpeed;
    blitzSpeed = row->blitzSpeed;
    blitzFrames = row->blitzFrames;
    windHitInterval = row->windHitInterval;
    blitzHitInterval = row->blitzHitInterval;
    hellFirePower = row->hellFirePower;
    windPower = row->windPower;
    blitzPower = row->blitzPower;
    flamePower = row->flamePower;
    positionCount = row->positionCount;
}

// --- drawing and damage ----------------------------------------------------------------------

bool Arfild::draw(kolt::dxt::DirectGraphics* dxg)
{
    return drawArfildBody(dxg, currentPicture(), spriteRequest());
}

void Arfild::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    if (damageArfildBody(*this, power, attackerX, knockX, knockY, stun)) {
        // In the idle state approach() does nothing, so this breaks off a running rise, sweep or
        // return.
        bossState = STATE_IDLE;
    }
}

bool Arfild::selectAnimation(int32_t& flags)
{
    (void)flags;
    // True for as long as a step of the cycle is running, since those steps put up their own
    // pictures through restart().
    return bossState != STATE_IDLE;
}

void Arfild::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

bool Arfild::fightFrame()
{
    return keepSuperArmour(*this);
}

// --- the cycle ----------------------------------------------------------------------

void Arfild::restart(Animation* shown)
{
    if (shown != nullptr) {
        // Rewound even when the same picture is already showing, as when the rise passes into the
        // vanishing. A null picture leaves the current one in place.
        shown->setFrame(-1);
        setAnimation(shown);
    }
    period = ANIMATION_PERIOD;
}

void Arfild::fadeCurrent(int32_t by)
{
    if (animation != nullptr) {
        // The sum is not clamped here and may step over an end, so callers compare with <= 0 and
        // >= 255, not for equality.
        animation->setAlpha(animation->getAlpha() + by);
    }
}

// Without a picture there is nothing to fade: he counts as fully faded
// either way, so the cycle still runs.
int32_t Arfild::currentAlpha() const
{
    return animation != nullptr ? animation->getAlpha() : -1;
}

void Arfild::startFight()
{
    bossState = STATE_IDLE;
    attackPattern = PATTERN_NONE;
    mode = enemy::MODE_WAIT;
    restart(standAnimation.get());
}

bool Arfild::wait(int32_t targetX, int32_t targetY)
{
    return Enemy::wait(targetX, targetY);
}

void Arfild::onWaitEnd(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // Starts a cycle. Gravity goes off along with it because riseStep() and the sweep set the
    // height by hand; nextPointOrReturn() turns it on again.
    motionFlags = MS_SUPER_ARMOR | MS_STAND;
    mode = enemy::MODE_APPROACH;
    bossState = STATE_RISING;
    restart(magicAnimation.get());
    gravitySuspended = true;
}

void Arfild::approach(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    switch (bossState) {
    case STATE_RISING: riseStep(); break;
    case STATE_VANISHING: vanishStep(); break;
    case STATE_TELEPORT: teleportStep(); break;
    case STATE_RETURNING: returnStep(); break;
    default: break;
    }
}

void Arfild::riseStep()
{
    y -= 1;
    // y changes by one pixel an update, so no multiple of SHOT_STEP is skipped or met twice, and
    // each gives one pair of shots in opposite directions.
    if (y % SHOT_STEP == 0) {
        fireBall(0);
        fireBall(180);
    }
    if (y <= RISE_TOP) {
        bossState = STATE_VANISHING;
        restart(magicAnimation.get());
    }
}

void Arfild::vanishStep()
{
    x += facingRight ? VANISH_DRIFT : -VANISH_DRIFT;
    fadeCurrent(-FADE_OUT_STEP);
    // The sweep is set up only once he is invisible, so the jump to its first point is not seen.
    if (currentAlpha() <= 0) {
        beginSweep();
    }
}

void Arfild::beginSweep()
{
    positionIndex = 0;
    fadingOut = false;
    sweepRight = drawOneToHundred() <= SIDE_DRAW_LIMIT;
    // The second draw is made only if the first fails. With even draws from 1 to 100, flames come
    // 30 times in 100, the lightning bar 30 percent of the other 70, so 21, and wind the remaining
    // 49.
    if (drawOneToHundred() <= FLAMES_DRAW_LIMIT) {
        attackPattern = PATTERN_FLAMES;
        pickPositions(HIGH_ROW, positionCount, WIDE_CHANCE);
    } else if (drawOneToHundred() <= BLITZ_DRAW_LIMIT) {
        attackPattern = PATTERN_BLITZ;
        pickPositions(LOW_ROW, BLITZ_POINTS, BLITZ_CHANCE);
        // Lifts the second point alone to the high row; lightningBar() relies on this index when
        // it picks the bar's direction.
        positions[1].y = HIGH_ROW;
    } else {
        attackPattern = PATTERN_WIND;
        pickPositions(LOW_ROW, positionCount, WIDE_CHANCE);
    }
    // Must follow pickPositions(), which refills the points it reads.
    putOnPoint();
    bossState = STATE_TELEPORT;
}

void Arfild::pickPositions(int32_t atY, int32_t count, int32_t chance)
{
    positions.fill(Point{});
    int32_t taken = 0;
    for (int32_t column = 0; column < MAX_POSITIONS && taken < count; ++column) {
        const int32_t columnsLeft = MAX_POSITIONS - column;
        // Takes a column by chance, or by force once the columns left are just enough. With 6
        // columns and 3 points wanted, having none after column 2 forces columns 3, 4 and 5. So
        // the full count is reached as long as it does not exceed MAX_POSITIONS.
        if (count - taken >= columnsLeft || kolt::util::randomChance(chance)) {
            positions[static_cast<size_t>(taken++)] = Point{FIRST_COLUMN + COLUMN_STEP * column, atY};
        }
    }
}

void Arfild::putOnPoint()
{
    const Point& point = positions[static_cast<size_t>(positionIndex)];
    facingRight = sweepRight;
    // Points are stored for a sweep to the right, in column order; for the other side each is
    // mirrored, so a stored 100 becomes MIRROR_LINE - 100 and the order runs the other way.
    x = sweepRight ? point.x : MIRROR_LINE - point.x;
    y = point.y;
}

int32_t Arfild::pointsOfSweep() const
{
    // Must agree with the counts beginSweep() gives to pickPositions(), or the sweep would visit
    // cleared points or leave some out.
    return attackPattern == PATTERN_BLITZ ? BLITZ_POINTS : positionCount;
}

void Arfild::teleportStep()
{
    if (!fadingOut) {
        fadeCurrent(FADE_IN_STEP);
        // Either fully visible or without a picture, where currentAlpha() gives -1. fadingOut is
        // set along with the cast, so each point gets one spell.
        if (currentAlpha() >= 255 || currentAlpha() < 0) {
            castSpell();
            fadingOut = true;
        }
        return;
    }
    fadeCurrent(-FADE_OUT_STEP);
    if (currentAlpha() <= 0) {
        nextPointOrReturn();
    }
}

void Arfild::nextPointOrReturn()
{
    // With three points the indices run 0, 1, 2, and the fade-out at index 2 leads to the return.
    if (positionIndex < pointsOfSweep() - 1) {
        positionIndex += 1;
        fadingOut = false;
        putOnPoint();
        return;
    }
    mode = enemy::MODE_APPROACH;
    bossState = STATE_RETURNING;
    restart(standAnimation.get());
    if (magicAnimation != nullptr) {
        // The sweep left this picture faded out, and the next rise shows it again, so its alpha
        // has to be restored here.
        magicAnimation->setAlpha(255);
    }
    gravitySuspended = false;
    y = RETURN_Y;
    // After a sweep to the right he comes back at the right-hand spot facing left, and the reverse
    // after one to the left.
    x = sweepRight ? RETURN_RIGHT_X : RETURN_LEFT_X;
    facingRight = !sweepRight;
}

void Arfild::returnStep()
{
    fadeCurrent(FADE_OUT_STEP);
    if (currentAlpha() >= 255 || currentAlpha() < 0) {
        attackPattern = PATTERN_NONE;
        // Cleared so that the next wait runs its full length before onWaitEnd() starts another
        // cycle.
        waitCounter = 0;
        bossState = STATE_IDLE;
        mode = enemy::MODE_WAIT;
        restart(standAnimation.get());
    }
}

// --- spells ----------------------------------------------------------------------

void Arfild::castSpell()
{
    switch (attackPattern) {
    case PATTERN_WIND: windBlast(); break;
    case PATTERN_BLITZ: lightningBar(); break;
    case PATTERN_FLAMES: flames(); break;
    default: break;
    }
}

void Arfild::fireBall(int32_t angleDegrees)
{
    auto fire = std::make_unique<HellFire>(0, angleDegrees, hellFireSpeed);
    fire->facingRight = facingRight;
    // The start point is set together with the position, 10 pixels ahead of him, so both begin
    // equal.
    fire->x = fire->startX = x + (facingRight ? 10 : -10);
    fire->y = fire->startY = y;
    fire->power = hellFirePower;
    fire->knockbackX = 5;
    fire->knockbackY = -10;
    fire->stunFrames = 5;
    if (flyFireAnimation != nullptr) {
        fire->setAnimation(flyFireAnimation.get());
    }
    // Ownership of the shot passes on here, so everything set through fire has to come before this
    // call. The picture and spark records stay owned by the boss.
    spawnAttack(owner, std::move(fire), plasmaFireSpark.get(), {-5, 0, -6, 6, -6, 6});
}

void Arfild::windBlast()
{
    auto wind = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, 3, 5, windHitInterval);
    wind->facingRight = facingRight;
    // The base point is set to the same place as the position, and the blast sits 20 pixels below
    // his own y.
    wind->x = wind->baseX = x;
    wind->y = wind->baseY = y + 20;
    wind->power = windPower;
    wind->knockbackX = 0;
    wind->knockbackY = -10;
    wind->stunFrames = 20;
    if (windAnimation != nullptr) {
        wind->setAnimation(windAnimation.get());
    }
    wind->sparkDrawMode = DRAW_ADD;
    spawnAttack(owner, std::move(wind), slashWindSpark.get(), {0, 0, -40, 40, -54, 54});
}

// The middle point is the high one: its bar sweeps down, the others' up.
void Arfild::lightningBar()
{
    const int32_t speed = positionIndex == 1 ? blitzSpeed : -blitzSpeed;
    auto bar = std::make_unique<attack::arfild::NahertBlitz>(speed, blitzFrames, blitzHitInterval, 1.0F, false);
    bar->x = x;
    bar->y = y + 30;
    bar->power = blitzPower;
    bar->knockbackX = 0;
    bar->knockbackY = -2;
    bar->stunFrames = 5;
    bar->setTextures(lightTexture, blitzTexture);
    // Called once place, blow and textures are set, and before the move below leaves bar empty.
    bar->start();
    spawnAttack(owner, std::move(bar), plasmaEarthSpark.get(), {0, 0, -50, 50, -5, 5});
}

void Arfild::flames()
{
    // Drawn once per cast, so all steps share one shape: a fan with two arms or a single column.
    const bool fan = drawOneToHundred() <= FAN_DRAW_LIMIT;
    for (int32_t k = 0; k < FLAME_STEPS; ++k) {
        if (fan) {
            // Each step comes 10 later and 30 pixels lower: at k = 2 the delay is 20 and the
            // flames stand 60 pixels to either side and 60 down. At k = 0 both arms share one
            // point.
            flame(10 * k, x - 30 * k, y + 30 * k);
            flame(10 * k, x + 30 * k, y + 30 * k);
        } else {
            flame(10 * k, x, y + 30 * k);
        }
    }
}

void Arfild::flame(int32_t delay, int32_t atX, int32_t atY)
{
    castArfildFlame(*this, delay, atX, atY, flamePower);
}

}  // namespace morva::action::obj
