/*
 * Makes a new, additively drawn effect on each call and hands over ownership.
 */
#include "enemies/attacks/Plazma.h"

#include "action/obj/AnimationEffect.h"

namespace morva::action::obj {

std::unique_ptr<AttackEffect> Plazma::createHitSpark()
{
    return std::make_unique<AnimationEffect>(1, DRAW_ADD, 0);
}

}  // namespace morva::action::obj
