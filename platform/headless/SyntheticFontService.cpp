/*
 * Builds fonts whose metrics and glyphs are computed, with only the height taken from the request.
 * open turns a negative height into 0, metricsFor splits the height into ascent and descent, and
 * glyph sizes its box from those metrics and the character's advance.
 */
#include "platform/headless/SyntheticFontService.h"

#include <algorithm>

namespace platform::headless {

namespace {

class SyntheticFont : public gfx::Font {
public:
    explicit SyntheticFont(int32_t height) : metrics_(SyntheticFontService::metricsFor(height)) {}

    gfx::FontMetrics metrics() const override { return metrics_; }

    int32_t advance(char16_t ch) override
    {
        return gfx::advanceOf(ch, metrics_.height);
    }

    gfx::GlyphBitmap glyph(char16_t ch) override
    {
        gfx::GlyphBitmap g;
        g.advance = advance(ch);
        // Spaces and control characters keep their advance but get no box.
        if (ch == u' ' || ch == u'\u3000' || ch < 0x20) {
            return g;
        }
        // max keeps the size from going negative when the advance or height is under 2.
        g.boxWidth = std::max(0, g.advance - 2);
        g.boxHeight = std::max(0, metrics_.height - 2);
        g.originX = 1;
        g.originY = metrics_.ascent - 1;
        g.levels.resize(static_cast<size_t>(g.boxWidth) * static_cast<size_t>(g.boxHeight));
        for (int32_t r = 0; r < g.boxHeight; ++r) {
            for (int32_t c = 0; c < g.boxWidth; ++c) {
                bool border = r == 0 || c == 0 || r == g.boxHeight - 1 || c == g.boxWidth - 1;
                g.levels[static_cast<size_t>(r) * static_cast<size_t>(g.boxWidth) + static_cast<size_t>(c)] =
                    border ? SyntheticFontService::BORDER_LEVEL : SyntheticFontService::INTERIOR_LEVEL;
            }
        }
        return g;
    }

private:
    gfx::FontMetrics metrics_;
};

}  // namespace

std::unique_ptr<gfx::Font> SyntheticFontService::open(const gfx::FontRequest& request)
{
    return std::make_unique<SyntheticFont>(std::max(0, request.height));
}

gfx::FontMetrics SyntheticFontService::metricsFor(int32_t height)
{
    gfx::FontMetrics m;
    m.height = height;
    // Doubling both terms adds the half in whole numbers: height 20 gives (72080 + 2048) / 4096 =
    // 18, so descent is 2.
    m.ascent = (2 * height * ASCENDER + EM) / (2 * EM);  // rounded to nearest
    m.descent = height - m.ascent;
    return m;
}

}  // namespace platform::headless
