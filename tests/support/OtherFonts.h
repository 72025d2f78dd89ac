#pragma once
#include "platform/core/Platform.h"
#include "platform/gfx/FontService.h"
#include "platform/headless/HeadlessPlatform.h"

namespace morva::test {

// The headless platform with another glyph service (the real face, or one
// that fails); install it over the headless one for a test.
class OtherFonts : public platform::Platform {
public:
    OtherFonts(platform::headless::HeadlessPlatform& base, platform::gfx::FontService& fonts)
        : base_(base), fonts_(fonts)
    {
    }

    platform::Clock& clock() override { return base_.clock(); }
    platform::ThreadService& threads() override { return base_.threads(); }
    platform::SecureRandom& secureRandom() override { return base_.secureRandom(); }
    platform::BoxService& boxes() override { return base_.boxes(); }
    platform::gfx::FontService& fonts() override { return fonts_; }
    platform::InputService& input() override { return base_.input(); }
    platform::audio::AudioService& audio() override { return base_.audio(); }
    platform::gfx::GraphicsService& graphics() override { return base_.graphics(); }
    platform::WindowSystem& windows() override { return base_.windows(); }

private:
    platform::headless::HeadlessPlatform& base_;
    platform::gfx::FontService& fonts_;
};

}  // namespace morva::test
