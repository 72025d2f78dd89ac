/*
 * Holds the screen places, visibility and text pointer of one balloon, whose positions are fixed
 * at construction. Visibility and text are set separately: a text may be set while the balloon is
 * still hidden, and show() then makes it drawable. hide() drops both, so a text must be set again
 * before draw() shows anything.
 */
#pragma once
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}
namespace kolt::dxt::material {
class Texture;
}

namespace morva::action::cmp {

// The speech balloon of one side of a talk, with the current message's text.
class SpeechBalloon {
public:
    enum State : int32_t { STATE_HIDDEN = 0, STATE_SHOWN = 2 };

    SpeechBalloon(bool playerSide, int32_t pictureX, int32_t pictureY, int32_t textX, int32_t textY);
    // Defined in the .cpp, where Texture is a complete type, as the unique_ptr needs for deleting
    // it.
    ~SpeechBalloon();
    SpeechBalloon(const SpeechBalloon&) = delete;
    SpeechBalloon& operator=(const SpeechBalloon&) = delete;

    void loadPicture(platform::gfx::Device* device, const kolt::KString& path);
    void draw(kolt::dxt::DirectGraphics& graphics) const;

    void show() { state_ = STATE_SHOWN; }
    // Hidden with no text.
    void hide()
    {
        state_ = STATE_HIDDEN;
        text_ = nullptr;
    }
    bool isShown() const { return state_ == STATE_SHOWN; }
    int32_t getState() const { return state_; }
    void setText(kolt::dxt::material::Texture* text) { text_ = text; }
    kolt::dxt::material::Texture* getText() const { return text_; }
    bool isPlayerSide() const { return playerSide_; }
    int32_t getPictureX() const { return pictureX_; }
    int32_t getPictureY() const { return pictureY_; }
    int32_t getTextX() const { return textX_; }
    int32_t getTextY() const { return textY_; }

private:
    bool playerSide_;
    int32_t pictureX_;
    int32_t pictureY_;
    int32_t textX_;
    int32_t textY_;
    int32_t state_ = STATE_HIDDEN;
    // Not owned: the texture must stay alive until hide() or another setText() replaces it.
    kolt::dxt::material::Texture* text_ = nullptr;
    std::unique_ptr<kolt::dxt::material::Texture> picture_;
};

}  // namespace morva::action::cmp
