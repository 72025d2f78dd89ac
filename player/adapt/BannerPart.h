/*
 * Lets the scene drive a banner through IBanner while one AlphaParts, held by value, keeps the
 * picture, the fade and the place.
 */
#pragma once
#include "action/cmp/hud/IBanner.h"
#include "player/hud/AlphaParts.h"

namespace morva::player::adapt {

// A chapter banner or the start logo as the action scene drives it.
class BannerPart : public action::cmp::hud::IBanner {
public:
    BannerPart(int32_t y, int32_t fadeInStep, int32_t fadeOutStep, int32_t holdFrames)
        : parts_(y, fadeInStep, fadeOutStep, holdFrames)
    {
    }
    void create(platform::gfx::Device* device, const char16_t* path) override { parts_.create(device, path); }
    bool hasPicture() const override { return parts_.hasPicture(); }
    // The part's own state number goes out untranslated, so its numbering has to agree with what
    // users of IBanner expect.
    int32_t getState() const override { return parts_.getPartState(); }
    void setX(int32_t x) override { parts_.setX(x); }
    void reset() override { parts_.reset(); }
    void startFadeIn() override { parts_.startFadeIn(); }
    void startFadeOut() override { parts_.startFadeOut(); }
    bool update() override { return parts_.update(); }
    void draw(kolt::dxt::DirectGraphics* graphics) override { parts_.draw(graphics); }

    // Gives access to the wrapped part itself; the reference is good only while this object lives.
    action::cmp::AlphaParts& parts() { return parts_; }

private:
    action::cmp::AlphaParts parts_;
};

}  // namespace morva::player::adapt
