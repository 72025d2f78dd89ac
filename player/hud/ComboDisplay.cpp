/*
 * Turns the combo count of each frame into up to four digits that zoom in, linger and fade out.
 * setCombo() picks the digits and the state, update() moves that state on by one frame, and draw()
 * shows the result. A single counter times both the zoom and the linger, so it is set back to 0
 * whenever one of them begins. The digits are views of the number sheet owned here, so create()
 * builds them anew with each new sheet.
 */
#include "player/hud/ComboDisplay.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

#include <algorithm>

namespace morva::action::cmp {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

namespace {

const char16_t* const NUMBER_PICTURE = u"image\\action\\cmp\\combo_number.kte";
const char16_t* const HIT_PICTURE = u"image\\action\\cmp\\combo_hit.kte";
const char16_t* const HAZE_PICTURE = u"image\\action\\cmp\\combo_kasumi.kte";

void drawCentred(DirectGraphics* graphics, Texture* picture, int x, int y)
{
    graphics->drawTextureToSprite(0, picture, x, y, 1.0f, 1.0f, picture->getCellWidth() / 2,
                                  picture->getCellHeight() / 2, 0xFFFFFFFFu);
}

}  // namespace

// The digits exist before create(), so setCombo(), update() and reset() can use them without a
// null check. Until they have a sheet they draw nothing.
ComboDisplay::ComboDisplay()
{
    for (auto& digit : digits_) {
        digit = std::make_unique<ComboNumber>();
    }
}

ComboDisplay::~ComboDisplay() = default;

void ComboDisplay::create(platform::gfx::Device* device, int screenHeight)
{
    numberSheet_.reset();
    hitPicture_.reset();
    hazePicture_.reset();
    // All three pictures are read into locals first. If one fails, the members stay null and
    // draw() shows nothing.
    auto sheet = std::make_unique<Texture>();
    sheet->readAnimation(kolt::KString(NUMBER_PICTURE), device, CELL_SIZE, CELL_SIZE, 10);
    auto hit = std::make_unique<Texture>();
    hit->read(kolt::KString(HIT_PICTURE), device);
    auto haze = std::make_unique<Texture>();
    haze->read(kolt::KString(HAZE_PICTURE), device);
    labelX_ = haze->getWidth() / 2;
    labelY_ = screenHeight / 8 + 80;
    numberSheet_ = std::move(sheet);
    hitPicture_ = std::move(hit);
    hazePicture_ = std::move(haze);
    for (int i = 0; i < DIGIT_COUNT; ++i) {
        auto digit = std::make_unique<ComboNumber>();
        digit->zoomScale = 1.0f;
        digit->zoomStart = 3.0f;
        // The zoom runs from 3.0 to 1.0 over zoomFrames, so ten frames give a step of 0.2.
        digit->zoomStep = 2.0f / static_cast<float>(digit->zoomFrames);
        digit->setSheet(numberSheet_.get());
        // Places stand about a third of a cell apart, units rightmost: with 32-pixel cells the
        // offsets from labelX_ are 55, 44, 33 and 23.
        digit->x = labelX_ - numberSheet_->getCellWidth() * (i + 1) / 3 + 65;
        digit->y = labelY_;
        digits_[static_cast<size_t>(i)] = std::move(digit);
    }
}

void ComboDisplay::setCombo(int combo)
{
    // On the call where the count drops to 0, the change is still recorded below and the state
    // goes back to counting. The next call with 0 enters here again and then returns early, so the
    // linger holds from that second call on. This relies on setCombo() being called every frame.
    if (comboState_ == COMBO_COUNTING && combo == 0) {
        comboState_ = COMBO_LINGERING;
        comboCounter_ = 0;
        for (auto& digit : digits_) {
            if (digit->digitState != ComboNumber::DIGIT_HIDDEN) {
                digit->digitState = ComboNumber::DIGIT_SHOWN;
            }
        }
    }
    // A new combo makes the label opaque and sets the digits to NO_DIGIT, so that each place shown
    // counts as changed and zooms in.
    if (shownCombo_ == 0 && combo > 0) {
        setLabelAlpha(255);
        clearDigits(ComboNumber::NO_DIGIT, 255);
    }
    if (comboState_ == COMBO_FADING && combo > 0) {
        clearDigits(ComboNumber::NO_DIGIT, 255);
    }
    if (combo == shownCombo_) {
        return;
    }
    shownCombo_ = combo;
    // A count of 1234 gives 1, 2, 3 and 4. Places above the count are not touched, so a new combo
    // shows no leading zeros, and from 10000 on only the last four digits appear.
    if (combo / 1000 > 0) {
        showDigit(3, combo % 10000 / 1000);
    }
    if (combo / 100 > 0) {
        showDigit(2, combo % 1000 / 100);
    }
    if (combo / 10 > 0) {
        showDigit(1, combo % 100 / 10);
    }
    if (combo > 0) {
        showDigit(0, combo % 10);
    }
    comboState_ = COMBO_COUNTING;
    // The counter is shared, so a digit still zooming from the previous hit starts its zoom again
    // together with the new ones.
    comboCounter_ = 0;
}

void ComboDisplay::showDigit(int index, int value)
{
    ComboNumber& digit = *digits_[static_cast<size_t>(index)];
    // Going from 20 to 21 zooms only the units, while 19 to 20 zooms both places.
    if (digit.digit != value) {
        digit.digit = value;
        digit.digitState = ComboNumber::DIGIT_ZOOMING;
    }
}

void ComboDisplay::clearDigits(int digit, int alpha)
{
    for (auto& number : digits_) {
        number->clear(digit, alpha);
    }
}

void ComboDisplay::update()
{
    switch (comboState_) {
    case COMBO_COUNTING: updateCounting(); break;
    case COMBO_LINGERING: updateLingering(); break;
    case COMBO_FADING: updateFading(); break;
    default: break;
    }
}

void ComboDisplay::updateCounting()
{
    // The counter runs from 1 to 10, taking the scale from 2.8 down to 1.0. The next update sets
    // it to -1, which settles the zooming digits as shown.
    if (++comboCounter_ > ZOOM_END) {
        comboCounter_ = -1;
    }
    for (auto& digit : digits_) {
        if (digit->digitState == ComboNumber::DIGIT_ZOOMING) {
            if (comboCounter_ > 0) {
                digit->zoomScale = digit->zoomStart - digit->zoomStep * static_cast<float>(comboCounter_);
            } else {
                digit->zoomScale = 1.0f;
                digit->digitState = ComboNumber::DIGIT_SHOWN;
            }
        } else if (digit->digitState == ComboNumber::DIGIT_FADING && digit->digitAnimation) {
            digit->digitAnimation->setAlpha(digit->digitAnimation->getAlpha() - digit->fadeStep);
        }
    }
}

void ComboDisplay::updateLingering()
{
    // The counter is looked at before it moves, so the fade starts on the
    // update after the one that counts past the linger.
    if (comboCounter_ <= LINGER_FRAMES) {
        ++comboCounter_;
        return;
    }
    // Counting from 0, the linger takes 61 updates, and the 62nd switches to the fade.
    comboState_ = COMBO_FADING;
    comboCounter_ = 0;
    for (auto& digit : digits_) {
        if (digit->digitState != ComboNumber::DIGIT_HIDDEN) {
            digit->digitState = ComboNumber::DIGIT_FADING;
        }
    }
}

void ComboDisplay::updateFading()
{
    // The hit label's alpha is the measure for the whole display, so label, haze and digits vanish
    // together. From 255 at 25 a frame the clamp reaches 0 on the 11th update.
    const int alpha = std::clamp((hitPicture_ ? hitPicture_->getAlpha() : 0) - FADE_STEP, 0, 255);
    setLabelAlpha(alpha);
    for (auto& digit : digits_) {
        if (digit->digitAnimation) {
            digit->digitAnimation->setAlpha(alpha);
        }
    }
    if (alpha == 0) {
        comboState_ = COMBO_HIDDEN;
        comboCounter_ = 0;
        for (auto& digit : digits_) {
            digit->digitState = ComboNumber::DIGIT_HIDDEN;
        }
    }
}

void ComboDisplay::reset()
{
    comboState_ = COMBO_HIDDEN;
    shownCombo_ = 0;
    setLabelAlpha(0);
    // The digit 0 left here does not hold back a later zoom, because setCombo() clears to NO_DIGIT
    // when it starts from a shown count of 0.
    clearDigits(0, 0);
}

// Missing pictures are skipped, so setCombo() and reset() also work before create().
void ComboDisplay::setLabelAlpha(int alpha)
{
    if (hitPicture_) {
        hitPicture_->setAlpha(alpha);
    }
    if (hazePicture_) {
        hazePicture_->setAlpha(alpha);
    }
}

void ComboDisplay::draw(DirectGraphics* graphics)
{
    if (comboState_ == COMBO_HIDDEN || !hazePicture_ || !hitPicture_) {
        return;
    }
    graphics->setCenterMode(true);
    drawCentred(graphics, hazePicture_.get(), labelX_, labelY_);
    drawCentred(graphics, hitPicture_.get(), labelX_ + LABEL_OFFSET, labelY_);
    // Neighbouring cells overlap, so the digits go from thousands to units and the lower place is
    // drawn over the higher one.
    for (int i = DIGIT_COUNT - 1; i >= 0; --i) {
        digits_[static_cast<size_t>(i)]->draw(graphics);
    }
}

}  // namespace morva::action::cmp
