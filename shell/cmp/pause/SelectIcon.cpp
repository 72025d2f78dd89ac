/*
 * Loads the pause cursor's picture, advances its angle and draws it turned about the middle of its
 * cell.
 */
#include "shell/cmp/pause/SelectIcon.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp::pause {

SelectIcon::SelectIcon() = default;

SelectIcon::~SelectIcon() = default;

void SelectIcon::read(platform::gfx::Device* device, const kolt::KString& path)
{
    // Filled as a local first, so a read that throws leaves the previous picture in place.
    auto texture = std::make_unique<kolt::dxt::material::Texture>();
    texture->read(path, device);
    texture_ = std::move(texture);
}

void SelectIcon::spin()
{
    angle_ += SPIN_STEP;
    // 358 steps to 360 and wraps to 0.
    if (angle_ >= 360) {
        angle_ = 0;
    }
}

void SelectIcon::drawSprite(kolt::dxt::DirectGraphics* graphics)
{
    if (!visible_ || !texture_) {
        return;
    }
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(angle_, texture_.get(), x_, y_, 1.0f, 1.0f, texture_->getCellWidth() / 2,
                                  texture_->getCellHeight() / 2, 0xFFFFFFFFu);
}

}  // namespace morva::action::cmp::pause
