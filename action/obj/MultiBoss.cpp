/*
 * Answers questions about a group of bosses as a whole and puts its members back to a start state
 * in a row. Call resetAll before placeAll, since it sets each position to 0.
 */
#include "action/obj/MultiBoss.h"

namespace morva::action::obj {

MultiBoss::~MultiBoss() = default;

bool MultiBoss::contains(const Boss* boss) const
{
    for (const auto& member : bossList) {
        if (member.get() == boss) {
            return true;
        }
    }
    return false;
}

bool MultiBoss::isAllDead() const
{
    for (const auto& member : bossList) {
        if (member->getHp() != 0) {
            return false;
        }
    }
    return true;
}

int32_t MultiBoss::getTotalHp() const
{
    int32_t total = 0;
    for (const auto& member : bossList) {
        total += member->getHp();
    }
    return total;
}

void MultiBoss::placeAll(int32_t y, int32_t x0)
{
    int32_t i = 0;
    for (const auto& member : bossList) {
        // With x0 = 200 the members stand at 200, 250, 300 and so on, in list order.
        member->x = x0 + MEMBER_SPACING * i;
        member->y = y;
        ++i;
    }
}

void MultiBoss::resetAll()
{
    for (const auto& member : bossList) {
        member->vx = 0.0F;
        member->vy = 0.0F;
        member->driftX = 0.0F;
        member->vyAccum = 0.0F;
        member->motionFlags = 0;
        member->tickCounter = 0;
        member->scale = 1.0F;
        member->showX = 0;
        member->showY = 0;
        member->x = 0;
        member->y = 0;
        member->angle = 0;
        // Runs last, so it starts from cleared fields and what it sets is kept.
        member->reset();
    }
}

}  // namespace morva::action::obj
