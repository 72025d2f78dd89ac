/*
 * Runs a boss who stands, attacks from the ground, leaps, fires from a hover and falls back to her
 * stand. approach counts calls in cycle.counter and runs the step for cycle.state; within a leap,
 * hovering and falling pick the phase, and onLanded closes the loop. The same state decides super
 * armour and whether an animation may be chosen. Attacks are built here and handed to the owner's
 * list, while their pictures and level values stay in this object, so loading and applyLevel must
 * come before the fight.
 */
#include "enemies/bosses/Grachia.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectManager.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/RollScythe.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"

#include <algorithm>
#include <cstdlib>

namespace morva::action::obj {

namespace {

constexpr int32_t SHEET_CELL = 128;
constexpr int32_t SHEET_FRAMES = 2;
constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t EFFECT_FRAMES = 16;
constexpr int32_t BAT_CELL = 32;
constexpr int32_t BAT_FRAMES = 6;

constexpr int32_t SCYTHE_FLIGHT = 60;
constexpr int32_t SCYTHE_SPIN = -35;
constexpr int32_t SCYTHE_HOVER = 30;
constexpr int32_t SCYTHE_HIT_PERIOD = 2;
constexpr int32_t SCYTHE_RANGE = 100;
constexpr int32_t SLASH_BEHIND = 50;
constexpr int32_t SLASH_HALF = 45;
constexpr int32_t SLASH_POWER = 10;
constexpr int32_t SLASH_DELAY = 50;
constexpr int32_t BAT_PERIOD = 3;
constexpr int32_t BAT_HIT_INTERVAL = 2;

constexpr PictureFile sheet(const char16_t* path)
{
    return {path, SHEET_CELL, SHEET_CELL, SHEET_FRAMES};
}

// The stand sheet also shows her walking and coming down (the texture map
// keeps the first copy); she rises in a jump sheet of her own.
constexpr CharaPictures grachiaPoses()
{
    using namespace grachia_pictures;
    CharaPictures poses = threePicturePoses(sheet(STAND), {DAMAGE}, sheet(MAGIC));
    poses.jumpUp = sheet(JUMP);
    return poses;
}

constexpr CharaPictures GRACHIA_POSES = grachiaPoses();

}  // namespace

Grachia::Grachia(int32_t level) : PicturedEnemy(level, GRACHIA_POSES, false)
{
    attackRangeX = -1;
    attackRangeY = -1;
    // The foot line is the body's lower edge: offset 12 plus reach 37 gives 49. Change one and the
    // other has to follow.
    footRect = {0, 49, -9, 9, 0, 0};
    bodyRect = {0, 12, -9, 9, -37, 37};
    hitRects.push_back(bodyRect);
    gravity = 11;
    walkSpeed = 4;
    jumpPower = 5;
    jumpHoldFrames = 20;
    invincibleFrames = 30;
    attackLength = 10;
    invulnerableAfterStun = true;
}

Grachia::~Grachia() = default;

// --- pictures ----------------------------------------------------------------------

void Grachia::loadAttackTexture() { loadFile(sheet(grachia_pictures::ATTACK)); }

void Grachia::loadEffectTextures()
{
    using namespace grachia_pictures;
    loadTexture(kolt::KString(PLASMA_DARK_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    for (const char16_t* single : {SLASH_DARK_SPARK, JEWEL_DEATH, SCYTHE, ALBTRAUM}) {
        loadTexture(kolt::KString(single));
    }
    loadTexture(kolt::KString(BAT), BAT_CELL, BAT_CELL, BAT_FRAMES);
}

void Grachia::loadExtraAnimation1()
{
    using namespace grachia_pictures;
    slashDarkSpark = enemy::registeredRecord(owner, SLASH_DARK_SPARK);
    plasmaDarkSpark = enemy::registeredRecord(owner, PLASMA_DARK_SPARK);
    albtraumAnimation = enemy::registeredRecord(owner, ALBTRAUM);
    jewelDeathTexture = enemy::registeredPicture(owner, JEWEL_DEATH);
    scytheTexture = enemy::registeredPicture(owner, SCYTHE);
    batTexture = enemy::registeredPicture(owner, BAT);
}

void Grachia::applyLevel(int32_t level)
{
    const GrachiaLevel* row = GRACHIA_LEVELS.find(level);
    // An unknown level leaves HP and the attack values as they were.
    if (row == nullptr) {
        return;
    }
    // The whole row is kept, since the bats and orbs read their speed and power from it at the
    // moment they are fired.
    values = *row;
    hp = maxHp = row->hp;
    defence = 0;
}

// --- damage and death ----------------------------------------------------------------------

// The killing blow of the boss rules, then her death at once: nothing she
// started outlives her.
void Grachia::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    applyDamage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, cycle.state, STATE_DEAD);
}

bool Grachia::selectAnimation(int32_t& flags)
{
    (void)flags;
    return cycle.state != STATE_DEAD;
}

// Hits break only her stand.
bool Grachia::fightFrame()
{
    // Worked out afresh from the state on each call, so the steps that change state need not touch
    // the flag. The hover and the fall belong to the leap states and are armoured too.
    if (cycle.state == STATE_GROUND_ATTACK || cycle.state == STATE_DASHING_LEAP ||
        cycle.state == STATE_STRAIGHT_LEAP) {
        setFlags(MS_SUPER_ARMOR);
    } else {
        clearFlags(MS_SUPER_ARMOR);
    }
    return true;
}

bool Grachia::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

// --- the cycle ----------------------------------------------------------------------

void Grachia::restart(Animation* shown, int32_t animationPeriod)
{
    // Rewinding makes a pose start from its first picture even if it was the one already showing.
    // With a null animation the old one stays, but the period still changes.
    if (shown != nullptr) {
        shown->setFrame(0);
        setAnimation(shown);
    }
    period = animationPeriod;
}

// A restart may come in the middle of a leap: she starts again on her feet,
// with gravity.
void Grachia::startFight()
{
    cycle.enter(STATE_STAND);
    facingRight = true;
    mode = enemy::MODE_APPROACH;
    hovering = false;
    falling = false;
    gravitySuspended = false;
    dashSpeed = 0;
    restart(standAnimation.get(), STAND_PERIOD);
}

void Grachia::approach(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    // Counted before the step runs, so the first call after a reset sees 1, not 0.
    cycle.counter += 1;
    switch (cycle.state) {
    case STATE_STAND: standStep(); break;
    case STATE_GROUND_ATTACK: groundAttackStep(targetX); break;
    case STATE_DASHING_LEAP: leapStep(true); break;
    case STATE_STRAIGHT_LEAP: leapStep(false); break;
    default: break;
    }
}

void Grachia::standStep()
{
    if (cycle.counter >= STAND_FRAMES) {
        // groundAttackStep picks its attack only when it sees a count of 1, so the counter has to
        // start over with this change of state.
        cycle.enter(STATE_GROUND_ATTACK);
    }
}

void Grachia::groundAttackStep(int32_t targetX)
{
    // Facing and attack are settled once, on the first call; the remaining calls only wait, so a
    // target that moves on does not turn her. A target at her own x counts as left, and one
    // exactly BAT_DISTANCE away gets the bats. scytheAndSlash restarts its own animation, which is
    // why only the bat branch does so here.
    if (cycle.counter == 1) {
        facingRight = targetX > x;
        if (std::abs(targetX - x) >= BAT_DISTANCE) {
            batSwarm();
            restart(magicAnimation.get(), GROUND_ATTACK_PERIOD);
        } else {
            scytheAndSlash();
        }
    }
    if (cycle.counter >= GROUND_ATTACK_FRAMES) {
        startLeap();
    }
}

void Grachia::startLeap()
{
    // A draw equal to the limit still gives the straight leap. That branch leaves dashSpeed alone,
    // because leapStep(false) never reads it.
    if (drawOneToHundred() <= STRAIGHT_LEAP_DRAW_LIMIT) {
        cycle.state = STATE_STRAIGHT_LEAP;
    } else {
        cycle.state = STATE_DASHING_LEAP;
        dashSpeed = facingRight ? DASH_SPEED : -DASH_SPEED;
    }
    restart(jumpUpAnimation.get(), JUMP_PERIOD);
    cycle.counter = 0;
    // falling needs no reset: onLanded and startFight, the ways back to the stand, have both
    // cleared it, so the leap begins in its rising phase.
    hovering = false;
    gravitySuspended = false;
}

void Grachia::leapStep(bool dashing)
{
    // The phases run rise, hover, fall, and the two flags are never set together. During the fall
    // this code moves her only sideways, and only in a dashing leap; onLanded ends it.
    if (hovering) {
        hover(dashing);
    } else if (falling) {
        if (dashing) {
            dash();
        }
    } else {
        rise(dashing);
    }
}

void Grachia::dash()
{
    x = std::clamp(x + dashSpeed, LEFT_EDGE, RIGHT_EDGE);
}

void Grachia::rise(bool dashing)
{
    if (dashing) {
        x += dashSpeed;
    }
    // jump() runs between the sideways step and the clamp, so it works with x before the room's
    // edges hold it.
    jump();
    if (dashing) {
        x = std::clamp(x, LEFT_EDGE, RIGHT_EDGE);
    }
    // y grows downward, so a smaller y is higher. At exactly HOVER_ABOVE_Y she is still rising.
    if (y < HOVER_ABOVE_Y) {
        startHover();
    }
}

void Grachia::startHover()
{
    // The hover is timed from here: the next approach call makes the count 1, and the volley,
    // barrage and hover lengths are measured from it.
    cycle.counter = 0;
    hovering = true;
    gravitySuspended = true;
    hitCeiling();
}

void Grachia::hover(bool dashing)
{
    // Testing for equality fires once per hover. Both attack steps must not exceed HOVER_FRAMES,
    // or the hover would end before the orbs leave. Low HP changes only the dashing leap's attack;
    // the straight leap has its barrage either way.
    if (dashing && cycle.counter == VOLLEY_STEP) {
        if (lowHp()) {
            pinchVolley();
        } else {
            volley();
        }
    } else if (!dashing && cycle.counter == BARRAGE_STEP) {
        barrage();
    }
    if (cycle.counter >= HOVER_FRAMES) {
        endHover();
    }
}

void Grachia::endHover()
{
    cycle.counter = 0;
    gravitySuspended = false;
    jumpHoldCounter = jumpHoldFrames;
    hovering = false;
    // With falling set, leapStep no longer reaches rise, so jump() is not called again in this
    // leap.
    falling = true;
}

// Only the end of a leap stands her again; she faces the far side of the room.
void Grachia::onLanded()
{
    // Landings outside a leap, or before the hover is over, are ignored; without the falling test,
    // touching ground during the rise would cut the leap short and skip its orbs.
    if ((cycle.state != STATE_DASHING_LEAP && cycle.state != STATE_STRAIGHT_LEAP) || !falling) {
        return;
    }
    cycle.enter(STATE_STAND);
    hovering = false;
    falling = false;
    restart(standAnimation.get(), STAND_PERIOD);
    facingRight = x < ROOM_MIDDLE;
}

// --- the ground attacks ----------------------------------------------------------------------

void Grachia::scytheAndSlash()
{
    auto scythe = std::make_unique<attack::melmil::RollScythe>(KIND_ENEMY_ATTACK, facingRight, SCYTHE_FLIGHT,
                                                               SCYTHE_SPIN, SCYTHE_HOVER, SCYTHE_HIT_PERIOD,
                                                               SCYTHE_RANGE);
    scythe->setTexture(scytheTexture);
    scythe->x = x;
    scythe->y = y;
    scythe->power = 1;
    scythe->knockbackX = 1;
    scythe->knockbackY = 1;
    scythe->stunFrames = 1;
    scythe->sparkDrawMode = DRAW_SUBTRACT;
    scythe->motionFlags = MS_MOVE;
    scythe->attackState->setAlpha(255);
    // The list takes the scythe over here, so its fields have to be filled in before this call.
    spawnAttack(owner, std::move(scythe), slashDarkSpark.get(), {0, 0, -45, 45, -45, 45});

    restart(attackAnimation.get(), GROUND_ATTACK_PERIOD);

    // The slash lies in wait behind her for the scythe's way back.
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    // With a half width of 45, an offset of 50 makes the box span 5 to 95 from her x, leaving her
    // own centre outside it.
    spawn.offsetX = SLASH_BEHIND;
    spawn.offsetY = 0;
    spawn.halfWidth = SLASH_HALF;
    spawn.halfHeight = SLASH_HALF;
    spawn.power = SLASH_POWER;
    spawn.knockbackX = 10;
    spawn.knockbackY = -1;
    spawn.stunFrames = 10;
    spawn.period = 0;
    spawn.delay = SLASH_DELAY;
    spawn.attackAnimation = nullptr;
    spawn.sparkAnimation = slashDarkSpark.get();
    spawn.sound = nullptr;
    spawn.sparkDrawMode = DRAW_SUBTRACT;
    createAttack(spawn);
}

void Grachia::batSwarm()
{
    if (owner == nullptr) {
        return;
    }
    const int32_t ahead = facingRight ? BAT_AHEAD : -BAT_AHEAD;
    // The speed carries its own sign, negative to the left, and goes straight into velocityX; the
    // start offset is mirrored in the same way.
    const float speed = static_cast<float>(facingRight ? values.batSpeed : -values.batSpeed);
    for (const GrachiaBat& row : GRACHIA_BATS) {
        // The table row gives only the delay and the height. Speed and power come from the level,
        // so a harder level can change the swarm without changing its shape.
        auto bat = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, BAT_PERIOD, row.appearDelay,
                                                             BAT_HIT_INTERVAL);
        bat->facingRight = facingRight;
        bat->setTexture(batTexture);
        bat->sparkDrawMode = DRAW_SUBTRACT;
        bat->x = bat->baseX = x + ahead;
        bat->y = bat->baseY = y + row.dy;
        bat->knockbackX = 0;
        bat->knockbackY = 0;
        bat->stunFrames = 0;
        bat->power = values.batPower;
        bat->velocityX = speed;
        bat->velocityY = 0.0F;
        bat->persistent = true;
        bat->attribute = ATTRIBUTE_1;
        bat->looping = true;
        spawnAttack(owner, std::move(bat), slashDarkSpark.get(), {0, 0, -3, 3, -3, 3});
    }
}

// --- the orbs ----------------------------------------------------------------------

// The coefficients are single precision, multiplied in double and truncated
// toward zero, so 1.3 of 100 is 129 and 0.7 of -20 is -13.
Grachia::Point Grachia::controlPoint(float a, float b, Point end) const
{
    const auto scaled = [](float coefficient, int32_t span) {
        return static_cast<int32_t>(static_cast<double>(coefficient) * static_cast<double>(span));
    };
    // The coefficients are shares of the way from her to the end point, and a negative one pulls
    // to the opposite side. From (400, 300) to (300, 200), 0.5 and -0.5 give (350, 350).
    return {x + scaled(a, end.x - x), y + scaled(b, end.y - y)};
}

// The orb waits unseen at its end point until its jewel gets there.
void Grachia::orbOnJewel(Point end, Point control, int32_t frames)
{
    if (owner == nullptr) {
        return;
    }
    // Only an ObjectManager can name the player; with another kind of world the orb is built with
    // a null target.
    auto* world = dynamic_cast<ObjectManager*>(owner);
    auto orb = std::make_unique<attack::arfild::RennenAlbtraum>(values.albtraumSpeed,
                                                                world != nullptr ? world->getPlayerChara() : nullptr);
    orb->facingRight = facingRight;
    orb->x = orb->startX = end.x;
    orb->y = orb->startY = end.y;
    orb->power = values.albtraumPower;
    orb->knockbackX = 5;
    orb->knockbackY = -1;
    orb->stunFrames = 5;
    if (albtraumAnimation != nullptr) {
        orb->setAnimation(albtraumAnimation.get());
    }
    orb->heldByJewel = true;
    // The raw pointer is taken before the move, because the jewel needs to know its orb after the
    // list owns it.
    AttackObject* carried = orb.get();
    spawnAttack(owner, std::move(orb), plasmaDarkSpark.get(), {0, 0, -3, 3, -3, 3});

    attack::arfild::JewelPath path;
    path.startX = facingRight ? x + JEWEL_AHEAD : x - JEWEL_AHEAD;
    path.startY = y - JEWEL_ABOVE;
    path.controlX = control.x;
    path.controlY = control.y;
    path.endX = end.x;
    path.endY = end.y;
    attack::arfild::launchJewel(owner, jewelDeathTexture, carried, path, frames);
}

void Grachia::barrage()
{
    for (const GrachiaBarrageOrb& row : GRACHIA_BARRAGE) {
        // A positive dx counts against her facing: at x 400, a dx of 100 lands at 300 when she
        // faces right and at 500 when she faces left.
        const Point end{facingRight ? x - row.dx : x + row.dx, y + row.dy};
        // The sign is drawn separately for each orb, so the jewels of one barrage can bend to
        // different sides.
        const float pullY = drawOneToHundred() <= GRACHIA_BARRAGE_DRAW_LIMIT ? GRACHIA_BARRAGE_PULL_Y
                                                                              : -GRACHIA_BARRAGE_PULL_Y;
        orbOnJewel(end, controlPoint(GRACHIA_BARRAGE_PULL_X, pullY, end), row.frames);
    }
}

void Grachia::volley()
{
    const int32_t s = facingRight ? 1 : -1;
    for (const GrachiaVolleyOrb& row : GRACHIA_VOLLEY) {
        // Here forward follows her facing: at x 400, 80 forward means 480 to the right or 320 to
        // the left. pullX needs no mirroring, as controlPoint multiplies it by a span that already
        // changes sign.
        const Point end{x + row.forward * s, y + row.dy};
        orbOnJewel(end, controlPoint(row.pullX, row.pullY, end), row.frames);
    }
}

void Grachia::pinchVolley()
{
    for (size_t i = 0; i < GRACHIA_PINCH_VOLLEY.size(); ++i) {
        const GrachiaPinchOrb& row = GRACHIA_PINCH_VOLLEY[i];
        // These are fixed places in the room, so neither her position nor her facing moves the end
        // points; only the jewels' starts and control points depend on where she is.
        const Point end{row.x, row.y};
        // Even rows pull away from the negative sign's opposite, so neighbours in the table bend
        // to differing signs; reordering the rows changes which orb gets which.
        const float pullX = i % 2 == 0 ? -GRACHIA_PINCH_PULL_X : GRACHIA_PINCH_PULL_X;
        orbOnJewel(end, controlPoint(pullX, GRACHIA_PINCH_PULL_Y, end), row.frames);
    }
}

}  // namespace morva::action::obj
