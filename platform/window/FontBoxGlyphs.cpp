/*
 * Draws box text with a font from the font service, blending each glyph's grey levels into the
 * picture pixel by pixel and clipping at its edges.
 */
#include "platform/window/FontBoxGlyphs.h"

#include "platform/gfx/Rasterizer.h"

namespace platform {

// metrics_ is read through font_, not the moved-from parameter, so font_ must stay declared first.
FontBoxGlyphs::FontBoxGlyphs(std::unique_ptr<gfx::Font> font) : font_(std::move(font)), metrics_(font_->metrics()) {}

std::unique_ptr<FontBoxGlyphs> FontBoxGlyphs::open(gfx::FontService& fonts, int height)
{
    gfx::FontRequest request;
    request.height = height;
    request.face = u"default";
    try {
        return std::make_unique<FontBoxGlyphs>(fonts.open(request));
    } catch (const gfx::FontUnavailable&) {
        // Only a missing font becomes null; other exceptions pass to the caller.
        return nullptr;
    }
}

void FontBoxGlyphs::draw(gfx::PixelBuffer& target, int x, int y, char16_t ch, uint32_t argb) const
{
    const gfx::GlyphBitmap glyph = font_->glyph(ch);
    // y is the top of the line, so the ascent leads down to the baseline and originY back up to
    // the glyph's first row.
    const int top = y + metrics_.ascent - glyph.originY;
    for (int r = 0; r < glyph.boxHeight; ++r) {
        const int ty = top + r;
        if (ty < 0 || ty >= target.height()) {
            continue;
        }
        uint32_t* row = target.row(ty);
        for (int c = 0; c < glyph.boxWidth; ++c) {
            const int tx = x + glyph.originX + c;
            const uint32_t level = glyph.level(c, r);
            if (tx < 0 || tx >= target.width() || level == 0) {
                continue;
            }
            // Levels 0 to 16 become alpha with rounding: 8 gives (2040 + 8) / 16 = 128. The alpha
            // in argb is ignored.
            const uint32_t alpha = level >= 16 ? 255u : (level * 255u + 8u) / 16u;
            row[tx] = gfx::Rasterizer::blendPixel(gfx::Pipeline::Sprite, row[tx], (alpha << 24) | (argb & 0xFFFFFFu),
                                                  0xFFFFFFFFu);
        }
    }
}

}  // namespace platform
