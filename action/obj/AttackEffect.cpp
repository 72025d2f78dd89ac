/*
 * Counts updates in effectCounter, going back to 0 after 100000, before the subclass's
 * updateEffect runs, and builds the draw request that effects start from.
 */
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

bool AttackEffect::update()
{
    effectCounter = effectCounter >= 100000 ? 0 : effectCounter + 1;
    return updateEffect();
}

DrawRequest AttackEffect::effectRequest(int32_t mode, float scaleX, float scaleY) const
{
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = scaleX;
    request.scaleY = scaleY;
    request.mode = mode;
    request.atOnce = drawsAtOnce(mode);
    return request;
}

}  // namespace morva::action::obj
