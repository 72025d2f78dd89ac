#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

// A picture that fades in, holds and fades out: the chapter banners and the
// start logo.
class IBanner {
public:
    static constexpr int32_t BANNER_HIDDEN = 1;
    static constexpr int32_t BANNER_FADING_IN = 2;
    static constexpr int32_t BANNER_HOLD_OVER = 3;
    static constexpr int32_t BANNER_HOLDING = 4;
    static constexpr int32_t BANNER_FADING_OUT = 5;

    virtual ~IBanner() = default;
    // No path leaves it without a picture; FileNotFoundException when the
    // picture is missing.
    virtual void create(platform::gfx::Device* device, const char16_t* path) = 0;
    virtual bool hasPicture() const = 0;
    virtual int32_t getState() const = 0;
    virtual void setX(int32_t x) = 0;
    // Hidden, the picture transparent.
    virtual void reset() = 0;
    virtual void startFadeIn() = 0;
    virtual void startFadeOut() = 0;
    // One frame; true while its hold is over.
    virtual bool update() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;

    bool isIdle() const { return getState() == BANNER_HIDDEN; }
};

}  // namespace morva::action::cmp::hud
