/*
 * Keeps one object's flips, alpha and frame apart from the texture that several objects draw with.
 * capture copies the texture's present settings, advance steps only the private frame, and apply
 * writes everything back just before drawing. Until a texture is captured, apply returns null.
 */
#include "classlib/dxt/TextureState.h"

#include "classlib/dxt/material/Texture.h"

#include <algorithm>

namespace kolt::dxt {

void TextureState::init(bool ownsTexture)
{
    ownsTexture_ = ownsTexture ? 1 : 0;
    flipX_ = 0;
    flipY_ = 0;
    alpha_ = 255;
    frame_ = 0;
    texture_ = nullptr;
}

void TextureState::capture(material::Texture* texture)
{
    texture_ = texture;
    if (texture_ == nullptr) {
        return;
    }
    flipX_ = texture_->getFlipX() ? 1 : 0;
    flipY_ = texture_->getFlipY() ? 1 : 0;
    alpha_ = texture_->getAlpha();
    frame_ = texture_->getFrameIndex();
}

bool TextureState::advance(int n)
{
    // A step past the end restarts at 0 and drops the excess: with 4 frames, frame 3 plus 2 gives
    // 0, not 1. Without a texture the count is 0, so this reports a wrap.
    frame_ = n < 0 ? 0 : frame_ + n;
    const int count = texture_ != nullptr ? texture_->getFrameCount() : 0;
    if (frame_ >= count) {
        frame_ = 0;
        return true;
    }
    return false;
}

material::Texture* TextureState::apply()
{
    if (texture_ == nullptr) {
        return nullptr;
    }
    texture_->setFlip(flipX_ != 0, false);
    texture_->setFlip(flipY_ != 0, true);
    texture_->setAlpha(std::clamp(alpha_, 0, 255));
    // Rewinds first, so that frame_ counts from the start and not from where another object left
    // the shared texture.
    texture_->advanceFrame(-1);
    texture_->advanceFrame(frame_);
    return texture_;
}

void TextureState::release()
{
    if (ownsTexture_ != 0) {
        delete texture_;
    }
    texture_ = nullptr;
}

void TextureState::setAlpha(int alpha)
{
    alpha_ = std::clamp(alpha, 0, 255);
}

}  // namespace kolt::dxt
