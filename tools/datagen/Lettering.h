#pragma once
#include "platform/gfx/Image.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform::font {
class FreeTypeFontService;
}
namespace platform::gfx {
class Font;
}

namespace morva::datagen {

// Writes a line of text as a picture: the glyphs in `colour` (0xAARRGGBB) on
// a transparent ground, about `height` pixels tall. Safe to share between
// threads.
class Lettering {
public:
    virtual ~Lettering() = default;
    virtual platform::gfx::Image line(std::u16string_view text, int32_t height, uint32_t colour) = 0;
};

// A 3 x 5 pixel font of the characters file names use (letters, digits and
// "_-./()!?:"), scaled by whole pixels; others show as a box. Needs no font
// file, so its pictures are the same on every machine.
class PixelLettering : public Lettering {
public:
    platform::gfx::Image line(std::u16string_view text, int32_t height, uint32_t colour) override;
};

// The game's own face through FreeType; Japanese text too.
class FontLettering : public Lettering {
public:
    // Null when the face is not installed.
    static std::unique_ptr<FontLettering> open();
    ~FontLettering() override;

    platform::gfx::Image line(std::u16string_view text, int32_t height, uint32_t colour) override;

private:
    FontLettering();
    std::unique_ptr<platform::font::FreeTypeFontService> fonts_;
    std::map<int32_t, std::unique_ptr<platform::gfx::Font>> opened_;  // by height
    std::mutex mutex_;  // FreeType faces are not shared between threads
};

}  // namespace morva::datagen
