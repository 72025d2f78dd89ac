/*
 * Works out two figures from HP: the spirits a hit releases, and whether the HP left is low.
 */
#include "action/obj/BossDamage.h"

namespace morva::action::obj {

int32_t spiritsForHit(int32_t hpBefore, int32_t hpAfter, int32_t interval)
{
    if (interval <= 0) {
        return 0;
    }
    int32_t spirits = 0;
    // From 250 to 100 at interval 100, the values 200 and 100 count: 2 spirits.
    for (int32_t value = hpBefore; value >= hpAfter; --value) {
        if (value % interval == 0) {
            spirits += 1;
        }
    }
    return spirits;
}

bool hpRatioAtMost(int32_t hp, int32_t maxHp, float ratio)
{
    const auto quotient = static_cast<float>(static_cast<double>(hp) / static_cast<double>(maxHp));
    return quotient <= ratio;
}

}  // namespace morva::action::obj
