#pragma once
#include "platform/gfx/FontService.h"
#include "platform/window/BoxGlyphs.h"

#include <memory>

namespace platform {

// Box text in a font of the font service, its grey levels blended over the
// box in the text's colour.
class FontBoxGlyphs : public BoxGlyphs {
public:
    explicit FontBoxGlyphs(std::unique_ptr<gfx::Font> font);

    // Glyphs of the service's face at the given height, or null when the
    // service has no face.
    static std::unique_ptr<FontBoxGlyphs> open(gfx::FontService& fonts, int height = 16);

    int lineHeight() const override { return metrics_.height; }
    int advance(char16_t ch) const override { return font_->advance(ch); }
    void draw(gfx::PixelBuffer& target, int x, int y, char16_t ch, uint32_t argb) const override;

private:
    std::unique_ptr<gfx::Font> font_;
    gfx::FontMetrics metrics_;
};

}  // namespace platform
