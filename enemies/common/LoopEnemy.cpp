/*
 * Paces an enemy to and fro and watches for a target. Each wait call takes one walking or one
 * pausing step, and patrolCounter times both, so it returns to 0 at every change between them.
 */
#include "enemies/common/LoopEnemy.h"

namespace morva::action::obj::enemy {

void LoopEnemy::start()
{
    mode = MODE_WAIT;
    onLoopStart();
}

bool LoopEnemy::preThink(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

bool LoopEnemy::wait(int32_t targetX, int32_t targetY)
{
    if (pausing) {
        pause();
    } else {
        walkPatrol();
    }
    // Checked after the step and during pauses too, so the update that finds the target has still
    // patrolled.
    if (inSearchRange(targetX, targetY)) {
        mode = MODE_ATTACK;
    }
    return true;
}

void LoopEnemy::pause()
{
    const int32_t before = patrolCounter;
    patrolCounter += 1;
    // Compares the count before the increase: a pauseFrames of 3 pauses for four calls, with
    // before at 0, 1, 2 and 3.
    if (before >= pauseFrames) {
        pausing = false;
        patrolCounter = 0;
    }
}

// The offset is the patrol's own count: the step itself is vx, which walls
// stop, and the offset never looks at where the enemy really is.
void LoopEnemy::walkPatrol()
{
    const int32_t step = walkSpeed;
    if (patrolRight) {
        patrolOffset += step;
        facingRight = true;
        vx = static_cast<float>(step);
        if (patrolOffset > patrolRange) {
            patrolRight = false;
            patrolOffset = patrolRange;
        }
    } else {
        patrolOffset -= step;
        facingRight = false;
        vx = static_cast<float>(-step);
        if (patrolOffset < -patrolRange) {
            patrolRight = true;
            patrolOffset = -patrolRange;
        }
    }
    // Turning does not restart this count, so a pause can fall anywhere along the path.
    if (walkFrames >= 0) {
        const int32_t before = patrolCounter;
        patrolCounter += 1;
        if (before >= walkFrames) {
            pausing = true;
            patrolCounter = 0;
        }
    }
}

}  // namespace morva::action::obj::enemy
