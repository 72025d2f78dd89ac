#pragma once
#include "action/obj/IPicture.h"

#include <cstdint>

namespace morva::action::obj {

// One object's own view of a shared picture: which frame it shows, its alpha
// and flips. The picture is never owned.
class Animation {
public:
    Animation() = default;
    explicit Animation(IPicture* picture) : picture_(picture) {}

    IPicture* getPicture() const { return picture_; }
    void setPicture(IPicture* picture) { picture_ = picture; }
    int32_t getFrame() const { return frame_; }
    void setFrame(int32_t frame) { frame_ = frame; }
    int32_t getAlpha() const { return alpha_; }
    // Kept in 0..255 like the texture's own alpha.
    void setAlpha(int32_t alpha);
    bool getFlipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }

    int32_t getFrameCount() const { return picture_ != nullptr ? picture_->getFrameCount() : -1; }
    int32_t getCellWidth() const { return picture_ != nullptr ? picture_->getCellWidth() : 0; }
    int32_t getCellHeight() const { return picture_ != nullptr ? picture_->getCellHeight() : 0; }

    // A negative n goes back to frame 0; otherwise n frames on. True when the
    // frames ran out and it wrapped to 0 (a picture of one cell always wraps).
    bool advance(int32_t n);
    // Back to frame 0 when the frame lies outside the picture.
    void clampFrame();

private:
    IPicture* picture_ = nullptr;
    int32_t frame_ = 0;
    int32_t alpha_ = 255;
    bool flipX_ = false;
};

}  // namespace morva::action::obj
