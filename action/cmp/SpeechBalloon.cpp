/*
 * Draws one balloon picture with a message texture over it, but only while the balloon is shown
 * and has a text. The picture is optional and owned here, while the text is only pointed to.
 */
#include "action/cmp/SpeechBalloon.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp {

SpeechBalloon::SpeechBalloon(bool playerSide, int32_t pictureX, int32_t pictureY, int32_t textX, int32_t textY)
    : playerSide_(playerSide), pictureX_(pictureX), pictureY_(pictureY), textX_(textX), textY_(textY)
{
}

SpeechBalloon::~SpeechBalloon() = default;

void SpeechBalloon::loadPicture(platform::gfx::Device* device, const kolt::KString& path)
{
    // The old picture goes first, so a read() that throws leaves no picture and draw() shows just
    // the text.
    picture_.reset();
    auto picture = std::make_unique<kolt::dxt::material::Texture>();
    picture->read(path, device);
    picture_ = std::move(picture);
}

void SpeechBalloon::draw(kolt::dxt::DirectGraphics& graphics) const
{
    if (!isShown() || text_ == nullptr) {
        return;
    }
    graphics.setCenterMode(false);
    if (picture_ != nullptr) {
        graphics.drawTextureToSprite(picture_.get(), pictureX_, pictureY_);
    }
    graphics.drawTextureToSprite(text_, textX_, textY_);
}

}  // namespace morva::action::cmp
