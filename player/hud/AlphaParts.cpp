/*
 * Runs a banner picture through fade-in, hold, wait and fade-out, one step per update.
 * fadeCounter_ serves the stages in turn, as alpha gained, frames held, then alpha taken away, so
 * it is zeroed when the fade-in and the hold end. Nothing here leaves PART_HOLD_OVER: update keeps
 * returning true until partState_ is set to PART_FADING_OUT.
 */
#include "player/hud/AlphaParts.h"

#include "classlib/dxt/material/Texture.h"

#include <algorithm>

namespace morva::action::cmp {

using kolt::dxt::material::Texture;

AlphaParts::AlphaParts(int y, int fadeInStep, int fadeOutStep, int holdFrames)
    : fadeInStep_(fadeInStep), fadeOutStep_(fadeOutStep), holdFrames_(holdFrames)
{
    y_ = y;
}

void AlphaParts::create(platform::gfx::Device* device, const char16_t* path)
{
    if (path == nullptr) {
        return;
    }
    // Read into a local first, so that a throw leaves picture_ as it was.
    auto picture = std::make_unique<Texture>();
    picture->read(kolt::KString(path), device);
    picture->setAlpha(0);
    picture_ = std::move(picture);
}

bool AlphaParts::update()
{
    switch (partState_) {
    case PART_FADING_IN: fadeIn(); break;
    case PART_HOLDING: hold(); break;
    case PART_HOLD_OVER: return true;
    case PART_FADING_OUT: fadeOut(); break;
    default: break;
    }
    return false;
}

void AlphaParts::fadeIn()
{
    fadeCounter_ += fadeInStep_;
    // At a step of 100 the alpha goes 100, 200, then 255.
    if (fadeCounter_ < 255) {
        setPictureAlpha(std::max(fadeCounter_, 0));
        return;
    }
    fadeCounter_ = 0;
    partState_ = PART_HOLDING;
    setPictureAlpha(255);
}

void AlphaParts::hold()
{
    if (++fadeCounter_ >= holdFrames_) {
        fadeCounter_ = 0;
        partState_ = PART_HOLD_OVER;
    }
}

void AlphaParts::fadeOut()
{
    fadeCounter_ += fadeOutStep_;
    if (fadeCounter_ >= 255) {
        fadeCounter_ = 255;
        partState_ = PART_HIDDEN;
    }
    setPictureAlpha(std::clamp(255 - fadeCounter_, 0, 255));
}

void AlphaParts::setPictureAlpha(int alpha)
{
    if (picture_) {
        picture_->setAlpha(alpha);
    }
}

}  // namespace morva::action::cmp
