/*
 * Holds the state, position and picture shared by banners that fade in and out. The start methods
 * only set the state and restart the counter; a subclass's update has to carry the fade on from
 * there.
 */
#include "player/hud/IParts.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

namespace morva::action::cmp {

IParts::IParts() = default;

IParts::~IParts() = default;

void IParts::reset()
{
    fadeCounter_ = 0;
    partState_ = PART_HIDDEN;
    if (picture_) {
        picture_->setAlpha(0);
    }
}

void IParts::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (partState_ == PART_HIDDEN || !picture_) {
        return;
    }
    // Centre mode makes (x_, y_) the middle of the picture, with half a cell as the pivot.
    const CentreMode on(graphics, true);
    graphics->drawTextureToSprite(0, picture_.get(), x_, y_, 1.0f, 1.0f, picture_->getCellWidth() / 2,
                                  picture_->getCellHeight() / 2, 0xFFFFFFFFu);
}

void IParts::startFadeIn()
{
    fadeCounter_ = 0;
    partState_ = PART_FADING_IN;
}

void IParts::startFadeOut()
{
    fadeCounter_ = 0;
    partState_ = PART_FADING_OUT;
}

}  // namespace morva::action::cmp
