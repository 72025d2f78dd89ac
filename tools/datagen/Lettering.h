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
    // Whether Japanese text comes out as its characters; words given in
    // Japanese are written in their stand-in spelling otherwise.
    virtual bool drawsJapanese() const = 0;
};

// A 5 x 7 pixel font of capitals, digits and the common signs (small
// letters show as capitals), scaled by whole pixels; others show as a box.
// Needs no font file, so its pictures are the same on every machine.
class PixelLettering : public Lettering {
public:
    platform::gfx::Image line(std::u16string_view text, int32_t height, uint32_t colour) override;
    bool drawsJapanese() const override { return false; }
    // The whole-pixel scale a line about `height` pixels tall is drawn at.
    static int32_t scaleFor(int32_t height);
};

// The game's own face through FreeType; Japanese text too.
class FontLettering : public Lettering {
public:
    // Null when the face is not installed.
    static std::unique_ptr<FontLettering> open();
    ~FontLettering() override;

    platform::gfx::Image line(std::u16string_view text, int32_t height, uint32_t colour) override;
    bool drawsJapanese() const override { return true; }

private:
    FontLettering();
    std::unique_ptr<platform::font::FreeTypeFontService> fonts_;
    std::map<int32_t, std::unique_ptr<platform::gfx::Font>> opened_;  // by height
    std::mutex mutex_;  // FreeType faces are not shared between threads
};

}  // namespace morva::datagen
