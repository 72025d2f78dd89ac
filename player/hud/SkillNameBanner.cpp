/*
 * Times a skill's name picture through showing, holding and sliding out, one step per update. show
 * restarts the sequence from any state, and draw reads the state and offset that update leaves.
 * The picture is borrowed, so its owner must keep it alive until the banner hides or show replaces
 * it.
 */
#include "player/hud/SkillNameBanner.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

#include <algorithm>

namespace morva::action::cmp {

void SkillNameBanner::show(kolt::dxt::material::Texture* picture)
{
    namePicture = picture;
    slideX = 0;
    holdCounter = 0;
    bannerAlpha = 255;
    bannerState = picture != nullptr ? BANNER_SHOWN : BANNER_HIDDEN;
    if (picture != nullptr) {
        // An earlier run leaves the picture faded, so it is made opaque again.
        picture->setAlpha(255);
    }
}

void SkillNameBanner::update()
{
    switch (bannerState) {
    case BANNER_SHOWN: bannerState = BANNER_HOLDING; break;
    case BANNER_HOLDING:
        // Looked at before it moves: the slide starts on the update after
        // the one that counted the hold full.
        if (holdCounter >= HOLD_FRAMES) {
            bannerState = BANNER_SLIDING;
        } else {
            ++holdCounter;
        }
        break;
    case BANNER_SLIDING:
        // From 255 the alpha falls to 15 in eight updates, with the slide at 16 pixels; the ninth
        // goes below zero and hides the banner.
        bannerAlpha -= FADE_STEP;
        slideX += SLIDE_STEP;
        if (bannerAlpha > 0) {
            if (namePicture != nullptr) {
                namePicture->setAlpha(std::min(bannerAlpha, 255));
            }
        } else {
            bannerAlpha = 0;
            bannerState = BANNER_HIDDEN;
            // Dropping the pointer means the owner may release the picture once the banner has
            // gone.
            namePicture = nullptr;
        }
        break;
    default: break;
    }
}

void SkillNameBanner::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (bannerState == BANNER_HIDDEN || namePicture == nullptr) {
        return;
    }
    const CentreMode off(graphics, false);
    const int left = bannerState == BANNER_SLIDING ? x + slideX : x;
    graphics->drawTextureToSprite(0, namePicture, left, y, 1.0f, 1.0f, namePicture->getCellWidth() / 2,
                                  namePicture->getCellHeight() / 2, 0xFFFFFFFFu);
}

}  // namespace morva::action::cmp
