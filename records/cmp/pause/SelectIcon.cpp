/*
 * Keeps a turning angle that spin advances and drawSprite uses to draw the texture about the
 * middle of its cell.
 */
#include "records/cmp/pause/SelectIcon.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp::pause {

void SelectIcon::spin()
{
    angle_ += SPIN_STEP;
    // From 358 the step gives 360, so a full turn takes 180 calls.
    if (angle_ >= 360) {
        angle_ = 0;
    }
}

void SelectIcon::drawSprite(kolt::dxt::DirectGraphics* graphics)
{
    kolt::dxt::material::Texture* texture = getTexture();
    if (!isVisibleComponent() || texture == nullptr) {
        return;
    }
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(angle_, texture, getX(), getY(), 1.0f, 1.0f, texture->getCellWidth() / 2,
                                  texture->getCellHeight() / 2, 0xFFFFFFFFu);
}

}  // namespace morva::action::cmp::pause
