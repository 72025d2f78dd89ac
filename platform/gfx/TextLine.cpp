/*
 * Lays out a line of text as side-by-side cells, each as wide as its glyph's advance. Drawing
 * collects the glyphs first, because the image's width is the sum of their advances, then turns
 * each one's grey levels into alpha over a constant red, green and blue.
 */
#include "platform/gfx/TextLine.h"

#include <vector>

namespace platform::gfx {

namespace {

bool isBlank(char16_t ch) { return ch == u' ' || ch == u'\u3000'; }

void copyGlyph(Image& line, int32_t cellLeft, int32_t cellWidth, int32_t ascent, const GlyphBitmap& glyph,
               uint32_t colour)
{
    const uint32_t rgb = colour & 0x00FFFFFFu;
    const uint32_t alpha = colour >> 24;
    for (int32_t r = 0; r < glyph.boxHeight; ++r) {
        // originY counts up from the baseline: with ascent 12 and originY 9, box row 0 lands on y
        // = 3.
        int32_t y = ascent - glyph.originY + r;
        if (y < 0 || y >= line.height) {
            continue;
        }
        for (int32_t c = 0; c < glyph.boxWidth; ++c) {
            int32_t x = glyph.originX + c;
            uint8_t level = glyph.level(c, r);
            // Testing x against the cell, not the image, keeps an overhanging glyph out of its
            // neighbours' cells.
            if (level == 0 || x < 0 || x >= cellWidth) {
                continue;
            }
            line.at(cellLeft + x, y) = (glyphAlpha(level, alpha) << 24) | rgb;
        }
    }
}

}  // namespace

// Level 8 under alpha 128 gives 2040 >> 4 = 127, then 16256 / 255 = 63.
uint32_t glyphAlpha(uint32_t level, uint32_t colourAlpha)
{
    if (level >= 16) {
        return colourAlpha;
    }
    // (A / 255) * ((level * 255) >> 4) truncated, in whole numbers so no
    // rounding of the quotient can lose one.
    return colourAlpha * ((level * 255) >> 4) / 255;
}

TextExtent measureText(Font& font, std::u16string_view text)
{
    TextExtent extent{0, font.metrics().height};
    for (char16_t ch : text) {
        extent.width += font.advance(ch);
    }
    return extent;
}

Image renderTextLine(Font& font, std::u16string_view text, uint32_t colour)
{
    const FontMetrics metrics = font.metrics();
    std::vector<GlyphBitmap> glyphs;
    glyphs.reserve(text.size());
    int32_t width = 0;
    for (char16_t ch : text) {
        glyphs.push_back(font.glyph(ch));
        width += glyphs.back().advance;
    }
    Image line(width, metrics.height);
    int32_t left = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!isBlank(text[i])) {
            copyGlyph(line, left, glyphs[i].advance, metrics.ascent, glyphs[i], colour);
        }
        // Blanks advance too, keeping later cells in step with the measured width.
        left += glyphs[i].advance;
    }
    return line;
}

}  // namespace platform::gfx
