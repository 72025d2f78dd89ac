#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt::material {
class Texture;
}

namespace morva::action::stage::data {

// One spoken message of a talk: which side and face speak, the face picture
// shown with it and the text rendered into a texture.
class UnitTalkData {
public:
    static constexpr uint32_t TEXT_COLOUR = 0xFFFFFFFF;
    static constexpr int32_t FONT_HEIGHT = 25;

    UnitTalkData(const kolt::awt::FontRecord& font, bool playerSide, int32_t faceNumber);
    ~UnitTalkData();
    UnitTalkData(const UnitTalkData&) = delete;
    UnitTalkData& operator=(const UnitTalkData&) = delete;

    // Drops the textures held, then reads the picture (when named) and
    // renders the text.
    void createTextures(platform::gfx::Device* device, const std::optional<kolt::KString>& picturePath,
                        const kolt::KString& text);

    bool isPlayerSide() const { return playerSide_; }
    int32_t getFaceNumber() const { return faceNumber_; }
    uint32_t getColour() const { return colour_; }
    const kolt::awt::FontRecord& getFont() const { return font_; }
    kolt::dxt::material::Texture* getPicture() const { return picture_.get(); }
    kolt::dxt::material::Texture* getText() const { return text_.get(); }
    // The text as it was rendered.
    const kolt::KString& getTextString() const { return textString_; }

private:
    bool playerSide_;
    int32_t faceNumber_;
    uint32_t colour_ = TEXT_COLOUR;
    kolt::awt::FontRecord font_;
    std::unique_ptr<kolt::dxt::material::Texture> picture_;
    std::unique_ptr<kolt::dxt::material::Texture> text_;
    kolt::KString textString_;
};

}  // namespace morva::action::stage::data
