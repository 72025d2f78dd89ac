/*
 * Steps through the offset tables one entry per update and draws the picture at its owner's
 * position plus that entry times the amplitude.
 */
#include "adventure/effect/ShakeDirectEffect.h"

#include "classlib/util/Saturated.h"
namespace kado::adv::effect {

ShakeDirectEffect::ShakeDirectEffect(int amplitude, int repeats)
    : DirectEffect(true), amplitude_(amplitude), repeats_(repeats)
{
    // A negative count returns true from every update, so keep_ marks it as not to be deleted.
    keep_ = repeats < 0;
}

bool ShakeDirectEffect::update(bool)
{
    counter_ += 1;
    if (counter_ < static_cast<int>(X_OFFSETS.size())) {
        return repeats_ <= 0;
    }
    // Wrapping keeps the table index within 0 to 7; with repeats 2, the 16th update returns true.
    counter_ = 0;
    if (repeats_ > 0) {
        repeats_ -= 1;
    }
    return repeats_ <= 0;
}

void ShakeDirectEffect::draw(Canvas& canvas, int x, int y) const
{
    if (Picture* texture = getTexture()) {
        canvas.drawPicture(texture, kolt::util::addSaturated(x, offsetX()), kolt::util::addSaturated(y, offsetY()),
                           COLOR_WHITE);
    }
}

}  // namespace kado::adv::effect
