/*
 * Drives the white ghost through its cycle. approach counts calls in stateCounter and runs the
 * step of the current state; a step moves x or y itself and, when done, sets the next state and
 * zeroes the counter. For a tackle, startChase puts a box in the attack list and keeps a handle to
 * it, and endChase finishes that box at the edge, on a restart and on destruction.
 */
#include "enemies/bosses/GhostWhite.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/OmoideNoKakera1.h"

namespace morva::action::obj {

GhostWhite::GhostWhite(int32_t level) : GhostBoss(level, GHOST_WHITE_PROFILE) {}

// The box belongs to the attack list: ending it is all the ghost may do.
GhostWhite::~GhostWhite()
{
    endChase();
}

void GhostWhite::loadExtraAnimation1()
{
    GhostBoss::loadExtraAnimation1();
    chaseSpark = recordOf(ghost_pictures::CHASE_SPARK);
}

// The killing blow clears the lists, the running box with them.
void GhostWhite::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    GhostBoss::damage(power, attackerX, knockX, knockY, stun);
    if (getHp() <= 0) {
        chaseObject.reset();
    }
}

void GhostWhite::dropItem()
{
    dropFragment(std::make_unique<OmoideNoKakera1>());
}

// --- the cycle ----------------------------------------------------------------------

bool GhostWhite::atFarEdge() const
{
    // Compared with >= and <= because steps overshoot: gliding left from 384 by 5, x goes from 134
    // to 129 on the 51st step and never equals 132.
    return movingRight ? x >= RIGHT_EDGE : x <= LEFT_EDGE;
}

// A restart can leave a tackle's box behind; it is ended through the
// list's own step like any other, never deleted here.
void GhostWhite::startFight()
{
    endChase();
    movingRight = false;
    facingRight = false;
    passCount = 0;
    ghostState = STATE_REST;
    mode = enemy::MODE_APPROACH;
    show(standAnimation.get());
}

void GhostWhite::approach(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    const int32_t c = ++stateCounter;
    switch (ghostState) {
    case STATE_REST: restStep(c); break;
    case STATE_RISE: riseStep(); break;
    case STATE_GLIDE: glideStep(c); break;
    case STATE_DESCEND: descendStep(); break;
    case STATE_TACKLE: tackleStep(c); break;
    default: break;
    }
}

void GhostWhite::restStep(int32_t c)
{
    if (c >= REST_FRAMES) {
        ghostState = STATE_RISE;
        stateCounter = 0;
    }
}

void GhostWhite::riseStep()
{
    y -= MOVE_STEP;
    if (y <= TOP_Y) {
        // From 512, 72 steps reach 152 and the next gives 147, so y is set back to 150 exactly.
        y = TOP_Y;
        ghostState = STATE_GLIDE;
        stateCounter = 0;
    }
}

void GhostWhite::glideStep(int32_t c)
{
    x += movingRight ? MOVE_STEP : -MOVE_STEP;
    if (c % FLARE_PERIOD == 0) {
        fireGhostFlare();
        show(magicAnimation.get());
    } else {
        show(attackAnimation.get());
    }
    if (atFarEdge()) {
        show(standAnimation.get());
        ghostState = STATE_DESCEND;
        stateCounter = 0;
    }
}

void GhostWhite::descendStep()
{
    y += MOVE_STEP;
    if (y >= FLOOR_Y) {
        stateCounter = 0;
        passCount = 0;
        y = FLOOR_Y;
        ghostState = STATE_TACKLE;
        // The ghost tackles toward the half it is not in: at 129 it goes right, while exactly 384
        // counts as the right half.
        movingRight = x < ROOM_MIDDLE;
        facingRight = movingRight;
    }
}

void GhostWhite::tackleStep(int32_t c)
{
    if (c < TACKLE_DELAY) {
        return;
    }
    // The equality starts one box per tackle, on the 45th call, and the first move follows in that
    // same call. From 129, 60 steps of 10 carry the ghost to 729.
    if (c == TACKLE_DELAY) {
        startChase();
        show(attackAnimation.get());
    }
    x += movingRight ? TACKLE_STEP : -TACKLE_STEP;
    if (!atFarEdge()) {
        return;
    }
    if (++passCount >= TACKLES) {
        ghostState = STATE_REST;
        passCount = 0;
    }
    // Runs after the last tackle too, so the ghost rests already facing back across the room, and
    // movingRight then steers the next glide.
    stateCounter = 0;
    movingRight = !movingRight;
    facingRight = movingRight;
    endChase();
    show(standAnimation.get());
}

// A box the hit pass has already deleted (a cancelled one) reads null here.
void GhostWhite::endChase()
{
    if (attack::ChaseObject* chase = chaseObject.get(); chase != nullptr) {
        chase->finish();
    }
    chaseObject.reset();
}

// --- attacks ----------------------------------------------------------------------

void GhostWhite::startChase()
{
    endChase();
    auto chase = std::make_unique<attack::ChaseObject>(this, chaseHitPeriod);
    chase->x = x;
    chase->y = y;
    chase->power = chasePower;
    chase->knockbackX = 5;
    chase->knockbackY = -1;
    chase->stunFrames = 3;
    chase->persistent = true;
    chase->attribute = ATTRIBUTE_2;
    // The handle is taken before std::move gives the box to the attack list.
    chaseObject = chase.get();
    spawnAttack(owner, std::move(chase), chaseSpark.get(), {0, 0, -25, 25, -25, 25});
}

}  // namespace morva::action::obj
