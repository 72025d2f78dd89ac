/*
 * Draws a life bar by stretching two single-pixel textures, so any length comes from the scale
 * alone. Nothing about an enemy is kept between calls, which lets one object draw many bars in a
 * frame.
 */
#include "player/hud/EnemyLifeDisplay.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

namespace morva::action::cmp::gauge {

using kolt::dxt::material::Texture;

EnemyLifeDisplay::EnemyLifeDisplay() = default;

EnemyLifeDisplay::~EnemyLifeDisplay() = default;

void EnemyLifeDisplay::create(platform::gfx::Device* device)
{
    hpTexture_.reset();
    backTexture_.reset();
    auto hp = std::make_unique<Texture>();
    hp->create(device, 1, 1, HP_COLOUR);
    auto back = std::make_unique<Texture>();
    back->create(device, 1, 1, BACK_COLOUR);
    hpTexture_ = std::move(hp);
    backTexture_ = std::move(back);
}

void EnemyLifeDisplay::draw(int x, kolt::dxt::DirectGraphics* graphics, int y, int barWidth, int hp, int maxHp)
{
    if (!hpTexture_ || !backTexture_ || maxHp <= 0) {
        return;
    }
    const CentreMode off(graphics, false);
    // x is the middle of the bar: a width of 40 at x 100 starts at 80.
    const int left = x - barWidth / 2;
    backTexture_->setAlpha(255);
    graphics->drawTextureToSprite(0, backTexture_.get(), left, y, static_cast<float>(barWidth), 1.0f,
                                  0, 0, 0xFFFFFFFFu);
    // Drawn second, to lie over the back bar. With 30 of 120 HP a bar of 40 shows 10 pixels. The
    // share is not clamped, so hp has to lie between 0 and maxHp for the bar to keep its length.
    graphics->drawTextureToSprite(0, hpTexture_.get(), left, y,
                                  static_cast<float>(barWidth) * static_cast<float>(hp) / static_cast<float>(maxHp),
                                  1.0f, 0, 0, 0xFFFFFFFFu);
}

}  // namespace morva::action::cmp::gauge
