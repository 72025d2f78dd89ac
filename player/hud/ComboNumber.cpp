/*
 * Draws one digit of the counter from a number sheet it does not own, while the state, the value
 * and the zoom scale are set from outside through its public fields.
 */
#include "player/hud/ComboNumber.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp {

ComboNumber::ComboNumber() = default;

ComboNumber::~ComboNumber() = default;

void ComboNumber::setSheet(kolt::dxt::material::Texture* sheet)
{
    // Each digit has a state of its own, so digits on one sheet can differ in cell and alpha. The
    // sheet must outlive this view.
    digitAnimation = std::make_unique<kolt::dxt::TextureState>();
    digitAnimation->init(false);
    digitAnimation->capture(sheet);
}

void ComboNumber::clear(int newDigit, int alpha)
{
    digit = newDigit;
    digitState = DIGIT_HIDDEN;
    if (digitAnimation) {
        digitAnimation->setAlpha(alpha);
    }
}

void ComboNumber::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (digitState == DIGIT_HIDDEN || !digitAnimation || digitAnimation->getTexture() == nullptr) {
        return;
    }
    digitAnimation->advance(-1);
    digitAnimation->advance(digit);
    kolt::dxt::material::Texture* sheet = digitAnimation->apply();
    // zoomScale counts only while zooming; in the other visible states the digit is drawn at its
    // natural size.
    const float scale = digitState == DIGIT_ZOOMING ? zoomScale : 1.0f;
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(0, sheet, x, y, scale, scale, sheet->getCellWidth() / 2, sheet->getCellHeight() / 2,
                                  0xFFFFFFFFu);
}

}  // namespace morva::action::cmp
