/*
 * Runs a ground spike as a chain of phases, one handler for each: wait, form, rise, hold, sink.
 * The phases share one counter, so each handler zeroes it before passing on. Only the rise opens
 * the spike to hits, and only the sink can report the end.
 */
#include "enemies/attacks/IceSpike.h"

#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::melmil {

IceSpike::IceSpike(int32_t delay) : AttackObject(KIND_ENEMY_ATTACK), delay(delay)
{
    period = 5;
    knockbackX = 5;
    knockbackY = 10;
    persistent = true;
    attribute = ATTRIBUTE_32;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
}

bool IceSpike::updateAttack()
{
    // The whole word is compared, so a phase must stand alone in it; an extra flag would lead to
    // the default branch.
    switch (motionFlags) {
    case MS_INVINCIBLE: waitToForm(); return false;
    case FORMING: form(); return false;
    case MS_MOVE: rise(); return false;
    case MS_STAND: hold(); return false;
    case MS_DISAPPEAR: return sink();
    default: AttackPhases::guardPhase(u"IceSpike::updateAttack()"); return false;
    }
}

void IceSpike::waitToForm()
{
    if (AttackPhases::countPastDelay(counter, delay)) {
        motionFlags = FORMING;
        AttackPhases::rewind(animation);
        counter = 0;
    }
}

void IceSpike::form()
{
    counter += 1;
    if (counter < framePeriod) {
        return;
    }
    AttackPhases::advanceFrame(animation);
    counter = 0;
    if (AttackPhases::showsLastFrame(animation)) {
        motionFlags = MS_MOVE;
    }
}

void IceSpike::rise()
{
    counter += 1;
    // Whole division gives 50 / 4 = 12: counts 1 to 11 lift the spike 4 pixels each, 44 in all,
    // and the twelfth ends the rise.
    if (counter < RISE_HEIGHT / riseStep) {
        y -= riseStep;
        AttackPhases::hitOnBeat(*this, counter, hitPeriod);
        return;
    }
    // Neither the hold nor the sink touches noHit, so it is shut here for both.
    noHit = true;
    motionFlags = MS_STAND;
    AttackPhases::showLastFrame(animation);
    counter = 0;
}

void IceSpike::hold()
{
    AttackPhases::showLastFrame(animation);
    if (AttackPhases::countPastDelay(counter, holdFrames)) {
        motionFlags = MS_DISAPPEAR;
        counter = 0;
    }
}

bool IceSpike::sink()
{
    counter += 1;
    // Half of 5 is 2 in whole numbers, so it sinks a frame every second update.
    if (counter < framePeriod / 2) {
        return false;
    }
    counter = 0;
    if (!AttackPhases::stepBack(animation)) {
        return false;
    }
    motionFlags = 0;
    return true;
}

}  // namespace morva::action::obj::attack::melmil
