/*
 * Lends its one white picture to the current effect and steps that effect on each update() until
 * it reports that it has finished.
 */
#include "adventure/ShiftLayer.h"

namespace kado::adv {

void ShiftLayer::createTexture(PictureFactory& factory)
{
    texture_.reset();
    texture_ = factory.createColor(COLOR_WHITE, 1, 1);
}

void ShiftLayer::setEffect(std::unique_ptr<effect::ShiftEffect> effect)
{
    effect_ = std::move(effect);
    if (!effect_) {
        return;
    }
    effect_->setTexture(texture_.get());
    effect_->setSize(width_, height_);
    // An isIn() effect starts opaque and is deleted when done; any other starts at alpha 0 and
    // stays, still drawn, until replaced.
    removeWhenFinished_ = effect_->isIn();
    if (texture_) {
        texture_->setAlpha(effect_->isIn() ? 255 : 0);
    }
    fresh_ = true;
}

bool ShiftLayer::update(bool skip)
{
    if (!effect_) {
        return true;
    }
    // The first update only lowers this flag, leaving one draw before the effect moves.
    if (fresh_) {
        fresh_ = false;
        return false;
    }
    if (ignoreKeys_) {
        skip = false;
    }
    if (texture_) {
        texture_->setAlpha(255);
    }
    if (!effect_->update(skip)) {
        return false;
    }
    if (removeWhenFinished_) {
        effect_.reset();
    }
    return true;
}

void ShiftLayer::draw(Canvas& canvas) const
{
    if (effect_) {
        effect_->draw(canvas);
    }
}

}  // namespace kado::adv
