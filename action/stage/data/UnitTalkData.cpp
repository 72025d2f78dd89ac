/*
 * Builds the textures of one message: the constructor stores just the speaker and font, and
 * getPicture and getText return null until createTextures has run.
 */
#include "action/stage/data/UnitTalkData.h"

#include "classlib/dxt/material/Texture.h"

namespace morva::action::stage::data {

UnitTalkData::UnitTalkData(const kolt::awt::FontRecord& font, bool playerSide, int32_t faceNumber)
    : playerSide_(playerSide), faceNumber_(faceNumber), font_(font)
{
}

UnitTalkData::~UnitTalkData() = default;

void UnitTalkData::createTextures(platform::gfx::Device* device, const std::optional<kolt::KString>& picturePath,
                                  const kolt::KString& text)
{
    picture_.reset();
    text_.reset();
    if (picturePath) {
        // Reading into a local first means a read that throws leaves picture_ null, not holding an
        // unfinished texture.
        auto picture = std::make_unique<kolt::dxt::material::Texture>();
        picture->read(*picturePath, device);
        picture_ = std::move(picture);
    }
    text_ = std::make_unique<kolt::dxt::material::Texture>();
    text_->createStringTexture(device, font_, text, colour_);
    textString_ = text;
}

}  // namespace morva::action::stage::data
