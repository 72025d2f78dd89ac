/*
 * Draws a volume meter as a bar picture with a slider picture laid over it, and works out where
 * the slider goes. The constructor fills three tables with one entry per value, giving the
 * slider's offset, turn and scale, so drawing only looks them up. The pictures come later through
 * create, and until then both draw calls do nothing. The two draw calls share one routine and
 * differ only in the graphics call they hand to it.
 */
#include "shell/config/cmp/VolumeBar.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/util/KString.h"

#include <algorithm>

namespace morva::config::cmp {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

VolumeBar::VolumeBar() : MeterComponent(MAXIMUM, INITIAL)
{
    fillTables();
}

VolumeBar::~VolumeBar() = default;

// Needs getMaximum() to be no more than MAXIMUM, because the loop writes entry v up to and
// including it and the tables hold MAXIMUM + 1 entries.
void VolumeBar::fillTables()
{
    const int maximum = getMaximum();
    const float turn = 360.0f / (static_cast<float>(maximum) * 0.5f);
    const float grow = 0.25f / (static_cast<float>(maximum) * 0.5f);
    const int half = maximum / 2;
    for (int v = 0; v <= maximum; ++v) {
        // Whole-number steps of 400 / 100 = 4 pixels from the left end: value 0 gives -200, 50
        // gives 0 and 100 gives 200. A width that is no multiple of the maximum would lose the
        // remainder and stop short of the right end.
        offsets_[v] = -(width_ / 2) + v * (width_ / maximum);
        const int degrees = static_cast<int>(static_cast<float>(v) * turn);
        // The second turn is brought back below 360: value 75 gives 540 - 360 = 180. The last
        // value is set to 0 outright, so the slider ends upright.
        angles_[v] = v < half ? degrees : v < maximum ? degrees - 360 : 0;
        // Each step away from the middle changes the scale by 0.25 / 50 = 0.005, so 0 gives 0.75,
        // 75 gives 1.125 and 100 gives 1.25.
        scales_[v] = v < half    ? 1.0f - static_cast<float>(half - v) * grow
                     : v == half ? 1.0f
                                 : 1.0f + static_cast<float>(v - half) * grow;
    }
}

void VolumeBar::create(platform::gfx::Device* device)
{
    // Both pictures are read into locals first, so when a read throws the members keep the pair
    // they had.
    auto bar = std::make_unique<Texture>();
    bar->read(kolt::KString(u"image\\config_volume_bar.kte"), device);
    auto slider = std::make_unique<Texture>();
    slider->read(kolt::KString(u"image\\config_volume_bar_icon.kte"), device);
    bar_ = std::move(bar);
    slider_ = std::move(slider);
}

void VolumeBar::setLocation(int x, int y)
{
    x_ = x;
    y_ = y;
}

void VolumeBar::setAlpha(int alpha)
{
    for (Texture* picture : {bar_.get(), slider_.get()}) {
        if (picture != nullptr) {
            picture->setAlpha(std::clamp(alpha, 0, 255));
        }
    }
}

// Keeps table lookups inside the arrays: -5 reads entry 0 and 130 reads entry 100.
int VolumeBar::index(int value)
{
    return std::clamp(value, 0, MAXIMUM);
}

int VolumeBar::offsetOf(int value) const
{
    return offsets_[index(value)];
}

int VolumeBar::angleOf(int value) const
{
    return angles_[index(value)];
}

float VolumeBar::scaleOf(int value) const
{
    return scales_[index(value)];
}

template <typename Draw>
void VolumeBar::drawWith(DirectGraphics* graphics, Draw draw)
{
    if (!visible_ || bar_ == nullptr || slider_ == nullptr) {
        return;
    }
    // The graphics object is shared with other drawing, so its centre mode is put back after the
    // two pictures. The slider is drawn second to lie over the bar.
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(true);
    const int v = getValue();
    draw(bar_.get(), x_, y_, 1.0f, 0);
    draw(slider_.get(), x_ + offsetOf(v), y_, scaleOf(v), angleOf(v));
    graphics->setCenterMode(centred);
}

void VolumeBar::draw(DirectGraphics* graphics)
{
    drawWith(graphics, [graphics](Texture* picture, int x, int y, float scale, int angle) {
        graphics->drawTexture(picture, x, y, scale, scale, angle, picture->getCellWidth() >> 1,
                              picture->getCellHeight() >> 1, 0xFFFFFFFFu);
    });
}

void VolumeBar::drawSprite(DirectGraphics* graphics)
{
    drawWith(graphics, [graphics](Texture* picture, int x, int y, float scale, int angle) {
        // The angle comes first in this call, unlike in drawTexture.
        graphics->drawTextureToSprite(angle, picture, x, y, scale, scale, picture->getCellWidth() >> 1,
                                      picture->getCellHeight() >> 1, 0xFFFFFFFFu);
    });
}

}  // namespace morva::config::cmp
