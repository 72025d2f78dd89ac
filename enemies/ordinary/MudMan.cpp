/*
 * Runs a mud man as a small state machine on burrowState, one step for each call of approach. From
 * deciding or walking it either starts a punch, which attack then carries out, or burrows:
 * sinking, travelling and rising follow in that order and end in a cool-down. Both blows leave
 * through strike, and the kinds differ by the Rules given to the constructor and by overriding
 * punch and uppercut.
 */
#include "enemies/ordinary/MudMan.h"

#include "classlib/util/Random.h"
#include "enemies/ordinary/MudManDefinitions.h"

#include <cstdlib>

namespace morva::action::obj::enemy {

MudMan::MudMan(int32_t level) : MudMan(level, MUD_MAN_DEFINITION, {250, 632, true, true}) {}

MudMan::MudMan(int32_t level, const EnemyDefinition& definition, Rules rules)
    : DefinedEnemy(level, definition), rules_(rules)
{
    // These follow the first hit rectangle, which comes with the definition.
    hitRects.push_back({22, 12, -21, 21, -49, 49});
    hitRects.push_back({7, 50, -53, 53, -11, 11});
    bodyRect = {6, 2, -45, 45, -61, 61};
    attackRangeX = 576;
    attackRangeY = 300;
}

void MudMan::loadExtraAnimation1() { punchAnimation = sharedAnimation(PUNCH_IMAGE); }

bool MudMan::checkHit(const ActionObject& other)
{
    // Under the ground nothing reaches it.
    if (burrowState == BURROW_SINKING || burrowState == BURROW_TRAVELLING || burrowState == BURROW_RISING) {
        return false;
    }
    return Enemy::checkHit(other);
}

void MudMan::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // Tested before the hit is passed on, so it sees the hit points from before this call. Below a
    // third, each hit sends the mud man back to deciding, where it may burrow even with the target
    // near.
    if (getHp() < maxHp / 3) {
        burrowState = BURROW_DECIDING;
    }
    CharaObject::damage(power, attackerX, knockX, rules_.liftedByHits ? -1 : knockY, stun);
}

void MudMan::approach(int32_t targetX, int32_t targetY)
{
    switch (burrowState) {
    case BURROW_DECIDING:
        decide(targetX, targetY);
        break;
    case BURROW_WALKING:
        walkUp(targetX, targetY);
        break;
    case BURROW_SINKING:
        sink();
        break;
    case BURROW_TRAVELLING:
        travel(targetX);
        break;
    case BURROW_RISING:
        rise();
        break;
    default:
        break;
    }
}

void MudMan::startPunch()
{
    mode = MODE_ATTACK;
    // Makes the next attack call open a new punch, even if an earlier one was broken off midway.
    punchCounter = -1;
}

void MudMan::decide(int32_t targetX, int32_t targetY)
{
    if (inSearchRange(targetX, targetY)) {
        startPunch();
        return;
    }
    if (!inAttackRange(targetX, targetY)) {
        return;
    }
    // The draw is made only when the target is near. Farther off, or when the draw fails, it
    // burrows.
    if (std::abs(x - targetX) < WALK_UP_DISTANCE && kolt::util::randomPercent() < WALK_UP_PERCENT) {
        burrowState = BURROW_WALKING;
        return;
    }
    beginBurrow();
}

void MudMan::walkUp(int32_t targetX, int32_t targetY)
{
    walk(x < targetX ? walkSpeed : -walkSpeed);
    if (std::abs(x - targetX) > rules_.walkLimit) {
        beginBurrow();
    }
    if (inSearchRange(targetX, targetY)) {
        startPunch();
    }
}

// Under the ground the mud man is out of the world's step: only its
// thinking moves it.
void MudMan::beginBurrow()
{
    // Kept before sinking changes y, because rise needs it to know where the ground was.
    savedY = y;
    burrowState = BURROW_SINKING;
    gravitySuspended = true;
    frozen = true;
    motionFlags = MS_STAND;
    if (animation != nullptr) {
        animation->setAlpha(255);
    }
}

void MudMan::sink()
{
    y += 1;
    // The depth is a world y, not a distance: with 632 and a start at 500, sinking takes 133 calls
    // and ends at 633.
    if (y > rules_.sinkDepth) {
        burrowState = BURROW_TRAVELLING;
        burrowCounter = 0;
    }
}

void MudMan::travel(int32_t targetX)
{
    if (targetX < x) {
        facingRight = false;
        // The bound is tested before the step, so the last step may pass it by up to 3: from 200
        // it still goes to 197. Turning back is always possible.
        if (!rules_.bounded || x >= LEFT_BOUND) {
            x -= BURROW_SPEED;
        }
    } else if (targetX > x) {
        facingRight = true;
        if (!rules_.bounded || x <= RIGHT_BOUND) {
            x += BURROW_SPEED;
        }
    }
    burrowCounter += 1;
    // The counter has to exceed the limit, so 180 frames mean 181 calls, whether or not the mud
    // man moved in them.
    if (burrowCounter > burrowFrames) {
        burrowState = BURROW_RISING;
    }
}

void MudMan::rise()
{
    y -= BURROW_SPEED;
    // Struck at every step of the rise, the last included, so one rise lands a series of weak
    // blows.
    uppercut();
    if (y > savedY) {
        return;
    }
    // Steps of 3 can overshoot: from 633 back to 500, the 45th step reaches 498 and is corrected
    // here.
    y = savedY;
    gravitySuspended = false;
    frozen = false;
    savedY = 0;
    mode = MODE_COOL_DOWN;
    // Walking, not deciding: it now burrows again only when the target is beyond walkLimit, until
    // damage resets the choice.
    burrowState = BURROW_WALKING;
}

bool MudMan::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    // The blow falls in the first call, which leaves the counter at 0. The next five calls count 1
    // to 5 and return false; the seventh reaches 6, resets the counter and reports the punch
    // finished.
    if (punchCounter >= 0) {
        punchCounter += 1;
        if (punchCounter <= PUNCH_FOLLOW_THROUGH) {
            return false;
        }
        punchCounter = -1;
        return true;
    }
    facingRight = targetX >= x;
    clearFlags(MS_MOVE);
    setFlags(MS_ATTACK);
    period = 3;
    punch();
    punchCounter = 0;
    return false;
}

void MudMan::strike(const AttackSpawn& spawn)
{
    // Works on a copy and overwrites kind, delay, animation, sound and spark, so values a caller
    // puts there are lost. The spark is a plain pointer; punchAnimation keeps ownership.
    AttackSpawn unseen = spawn;
    unseen.kind = KIND_ENEMY_ATTACK;
    unseen.delay = 0;
    unseen.attackAnimation = nullptr;
    unseen.sound = nullptr;
    unseen.sparkAnimation = punchAnimation.get();
    unseen.sparkDrawMode = DRAW_ADD;
    createAttack(unseen);
}

void MudMan::punch()
{
    AttackSpawn spawn;
    spawn.attribute = 2;
    spawn.offsetX = -87;
    spawn.offsetY = 3;
    spawn.halfWidth = 41;
    spawn.halfHeight = 23;
    spawn.power = 10;
    spawn.knockbackX = 10;
    spawn.knockbackY = -2;
    spawn.stunFrames = 10;
    strike(spawn);
}

void MudMan::uppercut()
{
    AttackSpawn spawn;
    spawn.attribute = 2;
    spawn.offsetX = 3;
    spawn.offsetY = -1;
    spawn.halfWidth = 58;
    spawn.halfHeight = 64;
    spawn.power = 1;
    spawn.knockbackX = 10;
    spawn.knockbackY = -10;
    spawn.stunFrames = 2;
    strike(spawn);
}

}  // namespace morva::action::obj::enemy
