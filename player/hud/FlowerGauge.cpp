/*
 * Shows a meter as a flower whose petals fill one after another, with a pulsing overlay on top.
 * Value changes go through increase() and decrease(), which keep shownValue_ in step with the
 * meter. update() moves only the pulse, alternating between rise() and fall(), and drawing
 * combines the value with the pulse's current alpha.
 */
#include "player/hud/FlowerGauge.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

#include <algorithm>

namespace morva::action::cmp::gauge {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

namespace {
const char16_t* const FLOWER_PICTURE = u"image\\action\\cmp\\flower_gauge.kte";
const char16_t* const BLINK_PICTURE = u"image\\action\\cmp\\flower_gauge_blink.kte";
}  // namespace

FlowerGauge::FlowerGauge() : MeterComponent(MAXIMUM, 0) {}

FlowerGauge::~FlowerGauge() = default;

// Only the difference to the shown value is applied, through the overridden methods, so their
// bookkeeping runs as well. An equal value changes nothing.
void FlowerGauge::setValue(int v)
{
    if (v < shownValue_) {
        decrease(shownValue_ - v);
    } else if (v > shownValue_) {
        increase(v - shownValue_);
    }
}

void FlowerGauge::decrease(int n)
{
    MeterComponent::decrease(n);
    shownValue_ = getValue();
}

void FlowerGauge::increase(int n)
{
    MeterComponent::increase(n);
    shownValue_ = getValue();
    // An increase that stops short of the maximum sets this flag, and while it is set update()
    // pulses below the maximum too.
    if (getValue() != getMaximum()) {
        belowFull_ = 1;
    }
}

void FlowerGauge::createTextures(platform::gfx::Device* device)
{
    flowerTexture_.reset();
    blinkTexture_.reset();
    auto flower = std::make_unique<Texture>();
    flower->readCells(kolt::KString(FLOWER_PICTURE), device, CELL_SIZE, CELL_SIZE);
    auto blink = std::make_unique<Texture>();
    blink->readCells(kolt::KString(BLINK_PICTURE), device, CELL_SIZE, CELL_SIZE);
    flowerTexture_ = std::move(flower);
    blinkTexture_ = std::move(blink);
}

void FlowerGauge::update()
{
    // Returning here freezes the pulse rather than hiding it: an overlay caught above alpha 0 is
    // still drawn.
    if (suppressed_ != 0 || (belowFull_ == 0 && getValue() != getMaximum())) {
        return;
    }
    if (blinkRising_ != 0) {
        rise();
    } else {
        fall();
    }
}

void FlowerGauge::rise()
{
    // The overlay stays dark for a few frames before each pulse.
    if (blinkHold_ >= 0) {
        // The hold counts up from 0 and -1 marks it as over, so BLINK_HOLD + 1 calls pass in the
        // dark before the alpha starts to rise.
        if (blinkHold_++ >= BLINK_HOLD) {
            blinkHold_ = -1;
        }
        return;
    }
    blinkAlpha_ += BLINK_STEP;
    if (blinkAlpha_ >= BLINK_TOP) {
        blinkAlpha_ = BLINK_TOP;
        blinkRising_ = 0;
    }
}

void FlowerGauge::fall()
{
    blinkAlpha_ -= BLINK_STEP;
    if (blinkAlpha_ <= 0) {
        blinkRising_ = 1;
        blinkAlpha_ = 0;
        // Setting the hold back to 0 gives the next pulse its dark pause again.
        blinkHold_ = 0;
    }
}

void FlowerGauge::resetBlink()
{
    blinkHold_ = 0;
    blinkRising_ = 1;
    blinkAlpha_ = 0;
}

void FlowerGauge::draw(DirectGraphics* graphics)
{
    drawFlower(graphics, true);
}

void FlowerGauge::drawSprite(DirectGraphics* graphics)
{
    drawFlower(graphics, false);
}

void FlowerGauge::drawFlower(DirectGraphics* graphics, bool queued) const
{
    if (visible_ == 0 || !flowerTexture_) {
        return;
    }
    const CentreMode off(graphics, false);
    const int value = getValue();
    // Cell 0 is the base and is drawn even at a value of 0; the petals start at cell 1.
    drawCell(graphics, flowerTexture_.get(), 0, 255, queued);
    const int petals = value / PETAL_UNITS;
    for (int petal = 1; petal <= petals; ++petal) {
        drawCell(graphics, flowerTexture_.get(), petal, 255, queued);
    }
    // If a petal took 100 units, a value of 250 would draw cells 1 and 2 opaque and cell 3 with an
    // alpha taken from the remaining 50. With no remainder no further cell is asked for, so a full
    // gauge does not reach past its last petal.
    if (const int part = value % PETAL_UNITS; part > 0) {
        const int alpha = static_cast<int>(partialAlphaFactor_ * static_cast<float>(part));
        drawCell(graphics, flowerTexture_.get(), petals + 1, std::clamp(alpha, 0, 255), queued);
    }
    if (blinkAlpha_ > 0 && blinkTexture_) {
        // The overlay has two cells, 1 for a full gauge and 0 for one below the maximum.
        drawCell(graphics, blinkTexture_.get(), value == getMaximum() ? 1 : 0, std::min(blinkAlpha_, 255), queued);
    }
}

void FlowerGauge::drawCell(DirectGraphics* graphics, Texture* texture, int cell, int alpha, bool queued) const
{
    // Cell and alpha are kept on the texture, which is used several times in one drawing, so both
    // are set anew for each cell.
    texture->advanceFrame(-1);
    texture->advanceFrame(cell);
    texture->setAlpha(alpha);
    const int cx = texture->getCellWidth() / 2;
    const int cy = texture->getCellHeight() / 2;
    if (queued) {
        graphics->drawTexture(texture, x_, y_, 1.0f, 1.0f, 0, cx, cy, 0xFFFFFFFFu);
    } else {
        graphics->drawTextureToSprite(0, texture, x_, y_, 1.0f, 1.0f, cx, cy, 0xFFFFFFFFu);
    }
}

}  // namespace morva::action::cmp::gauge
