/*
 * Runs a floating boss through a repeating cycle of rest, rise, hover, descent and landing. Each
 * call to approach advances one shared counter and passes it to the step of the current state; a
 * step that changes state zeroes the counter, so the next state starts counting at 1. The descent
 * and the landing spawn separate attack objects, which take their pictures from the records loaded
 * beforehand and their power from the level row.
 */
#include "enemies/bosses/GhostBlack.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/OmoideNoKakera2.h"
#include "enemies/attacks/AnimationAttack.h"

namespace morva::action::obj {

namespace {

constexpr int32_t SLASH_CELL = 128;
constexpr int32_t SLASH_FRAMES = 8;

}  // namespace

GhostBlack::GhostBlack(int32_t level) : GhostBoss(level, GHOST_BLACK_PROFILE) {}

GhostBlack::~GhostBlack() = default;

// --- pictures ----------------------------------------------------------------------

void GhostBlack::loadEffectTextures()
{
    GhostBoss::loadEffectTextures();
    loadTexture(kolt::KString(ghost_pictures::FAN), SLASH_CELL, SLASH_CELL, SLASH_FRAMES);
    loadTexture(kolt::KString(ghost_pictures::SLASH), SLASH_CELL, SLASH_CELL, SLASH_FRAMES);
}

void GhostBlack::loadExtraAnimation1()
{
    GhostBoss::loadExtraAnimation1();
    ghostSlashSpark = recordOf(ghost_pictures::SLASH_SPARK);
    fanRecord = recordOf(ghost_pictures::FAN);
    slashRecord = recordOf(ghost_pictures::SLASH);
}

void GhostBlack::dropItem()
{
    dropFragment(std::make_unique<OmoideNoKakera2>());
}

// --- the cycle ----------------------------------------------------------------------

void GhostBlack::turnAround()
{
    // Facing follows travel, so a ghost that rose leftward hovers and comes down facing right.
    movingRight = !movingRight;
    facingRight = movingRight;
}

void GhostBlack::startFight()
{
    movingRight = false;
    facingRight = false;
    ghostState = STATE_REST;
    mode = enemy::MODE_APPROACH;
    show(standAnimation.get());
}

void GhostBlack::approach(int32_t targetX, int32_t targetY)
{
    const int32_t c = ++stateCounter;
    switch (ghostState) {
    case STATE_REST: restStep(c); break;
    case STATE_RISE: riseStepOnce(c); break;
    case STATE_TOP: topStep(c); break;
    case STATE_DESCEND: descendStep(c, targetX, targetY); break;
    case STATE_FLOOR: floorStep(c); break;
    default: break;
    }
}

void GhostBlack::restStep(int32_t c)
{
    if (c >= REST_FRAMES) {
        ghostState = STATE_RISE;
        stateCounter = 0;
        // The climb must start from 1, because the rise only ever doubles this value and a 0 would
        // never leave the floor.
        riseStep = 1;
    }
}

void GhostBlack::riseStepOnce(int32_t c)
{
    x += movingRight ? RISE_DRIFT : -RISE_DRIFT;
    // Doubling precedes the move: calls 1 to 19 climb 1 pixel each, 20 to 39 climb 2, 40 to 59
    // climb 4.
    if (c % RISE_DOUBLING == 0) {
        riseStep *= 2;
    }
    y -= riseStep;
    if (c % RISE_FLARE_PERIOD == 0) {
        fireGhostFlare();
    }
    // The growing step can overshoot, so y is pinned: at 253 a step of 8 gives 245, which becomes
    // 250.
    if (y <= TOP_Y) {
        y = TOP_Y;
        stateCounter = 0;
        riseStep = 0;
        turnAround();
        show(magicAnimation.get());
        ghostState = STATE_TOP;
    }
}

void GhostBlack::topStep(int32_t c)
{
    if (c == 1) {
        fireGhostFlare();
    }
    if (stateCounter >= TOP_FRAMES) {
        show(magicAnimation.get());
        ghostState = STATE_DESCEND;
        stateCounter = 0;
    }
}

void GhostBlack::descendStep(int32_t c, int32_t targetX, int32_t targetY)
{
    // Descent and pause take turns on the same counter: 30 calls sink 150 pixels, then the ghost
    // hangs still until call 40 of the pause.
    if (strikePause) {
        if (c >= STRIKE_PAUSE) {
            strikePause = false;
            stateCounter = 0;
            // The aim is the target's position on the call that ends the pause, not where it stood
            // when the pause began.
            slashAtTarget(targetX, targetY);
        }
        return;
    }
    // A rise near a wall can leave the room sideways: the way down puts the
    // ghost back a pixel outside the edge it crossed, one further out than
    // where the white ghost turns. Coming down on the edge itself would move
    // every later step of the fight, so that pixel stays.
    if (movingRight && x < LEFT_EDGE) {
        x = LEFT_EDGE - 1;
    } else if (!movingRight && x > RIGHT_EDGE) {
        x = RIGHT_EDGE + 1;
    }
    y += DESCENT_STEP;
    if (y >= FLOOR_Y) {
        y = FLOOR_Y;
        ghostState = STATE_FLOOR;
        strikePause = false;
        stateCounter = 0;
        // Landing picks the direction anew from the half of the room, so the fan and the next rise
        // both head for the farther side.
        movingRight = x < ROOM_MIDDLE;
        facingRight = movingRight;
    }
    // This reads the member, not c, because landing has just zeroed it. If the ghost lands on call
    // 30, c would still be 30 and would leave a strike pause set for the next descent.
    if (stateCounter >= DESCENT_MOVE) {
        strikePause = true;
        stateCounter = 0;
    }
}

void GhostBlack::floorStep(int32_t c)
{
    if (c == 1) {
        spreadFan();
        show(magicAnimation.get());
    }
    if (stateCounter >= FLOOR_FRAMES) {
        show(standAnimation.get());
        ghostState = STATE_REST;
        stateCounter = 0;
    }
}

// --- attacks ----------------------------------------------------------------------

void GhostBlack::slashAtTarget(int32_t targetX, int32_t targetY)
{
    auto slash = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, 2, 10, 1);
    slash->facingRight = facingRight;
    // Without a record the slash is still spawned, only with no animation set here. The ghost
    // keeps ownership of the record.
    if (slashRecord != nullptr) {
        slash->setAnimation(slashRecord.get());
    }
    slash->x = slash->baseX = targetX;
    slash->y = slash->baseY = targetY;
    slash->knockbackX = 10;
    slash->knockbackY = -3;
    slash->stunFrames = 10;
    slash->power = slashPower;
    slash->drawMode = DRAW_SUBTRACT;
    slash->sparkDrawMode = DRAW_SUBTRACT;
    slash->persistent = false;
    slash->attribute = ATTRIBUTE_1;
    spawnAttack(owner, std::move(slash), ghostSlashSpark.get(), {0, 0, -50, 50, -5, 5});
}

// The fan spreads forward from behind the ghost; at each point a
// left-facing slash shows 10 updates before a right-facing one.
void GhostBlack::spreadFan()
{
    for (int32_t k = 0; k < FAN_STEPS; ++k) {
        // Offsets run from 50 pixels behind to 590 ahead: -50, 30, 110 and so on, mirrored when
        // the ghost faces left.
        const int32_t forward = -FAN_BEHIND + FAN_SPACING * k;
        const int32_t offset = facingRight ? forward : -forward;
        fanUnit(false, offset, 5 + 10 * k);
        // The right-facing slash at one point shares its delay with the left-facing one at the
        // next: 15 for k = 0 and 5 + 10 for k = 1. The last delay is 95, well past the 30 calls of
        // the floor state.
        fanUnit(true, offset, 15 + 10 * k);
    }
}

void GhostBlack::fanUnit(bool unitFacingRight, int32_t offset, int32_t delay)
{
    auto unit = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, 3, delay, 1);
    unit->facingRight = unitFacingRight;
    if (fanRecord != nullptr) {
        unit->setAnimation(fanRecord.get());
    }
    // The position is copied when the fan is laid, so the ghost's later moves do not shift the
    // starting point of units still waiting.
    unit->x = unit->baseX = x + offset;
    unit->y = unit->baseY = y;
    unit->knockbackX = 5;
    unit->knockbackY = -5;
    unit->stunFrames = 10;
    unit->power = slashPower;
    unit->drawMode = DRAW_SUBTRACT;
    unit->sparkDrawMode = DRAW_SUBTRACT;
    unit->persistent = false;
    unit->attribute = ATTRIBUTE_1;
    spawnAttack(owner, std::move(unit), ghostSlashSpark.get(), {0, 0, -35, 35, -35, 35});
}

}  // namespace morva::action::obj
