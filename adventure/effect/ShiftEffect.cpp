/*
 * Steps and draws the transitions: a subclass's update can move the counter through advanceTo, and
 * draw stretches the one picture over each rectangle that quads() returns.
 */
#include "adventure/effect/ShiftEffect.h"

#include "classlib/util/Saturated.h"
namespace kado::adv::effect {

void ShiftEffect::createColorTexture(PictureFactory& factory, const kolt::KColor& color)
{
    setOwnTexture(factory.createColor(color.getARGB(), 1, 1));
}

kolt::KColor ShiftEffect::setColor(const kolt::KColor& color)
{
    color_ = color;
    return color_;
}

bool ShiftEffect::advanceTo(int end, int step, bool skip)
{
    // With end 255 and step 25, the eleventh call reaches 275 and is cut back to 255, which
    // finishes it.
    if (counter_ < end) {
        counter_ = kolt::util::addSaturated(counter_, step);
    }
    if (skip || counter_ > end) {
        counter_ = end;
    }
    finished_ = counter_ >= end;
    return finished_;
}

void ShiftEffect::draw(Canvas& canvas) const
{
    Picture* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    // The colour's alpha is masked off because each quad brings its own for the top byte.
    const uint32_t rgb = color_.getARGB() & 0x00FFFFFFu;
    for (const Quad& quad : quads()) {
        const uint32_t argb = rgb | (static_cast<uint32_t>(quad.alpha & 0xFF) << 24);
        canvas.drawScaled(texture, quad.x, quad.y, static_cast<float>(quad.width), static_cast<float>(quad.height),
                          argb);
    }
}

}  // namespace kado::adv::effect
