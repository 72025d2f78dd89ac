#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::gfx {

// What the game asks for: the font description it keeps. Every face name maps
// to the one Japanese Gothic face, so the name only travels along.
struct FontRequest {
    int32_t height = 23;      // cell height in pixels (ascent + descent)
    int32_t styleFlags = 0;   // 2 light, 4 bold, 8 italic, 16 underline, 32 strike-out
    int32_t escapement = 0;   // tenths of a degree
    std::u16string face;
};

// The metric model every layout depends on: the line is exactly the requested
// height, full-width characters advance by the height and half-width ones by
// floor((height + 1) / 2).
struct FontMetrics {
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
};

// One glyph as 17 grey levels. Row r of the box lies `originY - r` rows above
// the baseline, column c lies `originX + c` pixels right of the pen.
struct GlyphBitmap {
    int32_t advance = 0;   // pen movement to the next character
    int32_t boxWidth = 0;  // black box
    int32_t boxHeight = 0;
    int32_t originX = 0;   // left edge of the box relative to the pen
    int32_t originY = 0;   // top edge of the box above the baseline
    std::vector<uint8_t> levels;  // boxHeight rows of boxWidth levels 0..16

    uint8_t level(int32_t column, int32_t row) const
    {
        return levels[static_cast<size_t>(row) * static_cast<size_t>(boxWidth) + static_cast<size_t>(column)];
    }
};

// A font made for one request.
class Font {
public:
    virtual ~Font() = default;
    virtual FontMetrics metrics() const = 0;
    virtual int32_t advance(char16_t ch) = 0;
    virtual GlyphBitmap glyph(char16_t ch) = 0;
};

// The glyph service of a back end (the role the desktop's font engine plays).
class FontService {
public:
    virtual ~FontService() = default;
    // Raises FontUnavailable when the back end has no usable face.
    virtual std::unique_ptr<Font> open(const FontRequest& request) = 0;
};

// The face cannot be found or fails its checks; the text says what to install.
class FontUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Half-width advance of the metric model.
constexpr int32_t halfWidthAdvance(int32_t height) { return (height + 1) / 2; }

// Full width in the metric model: everything but ASCII and the half-width
// forms (U+FF61..U+FF9F, U+FFE8..U+FFEE).
constexpr bool isFullWidth(char16_t ch)
{
    return ch >= 0x80 && !(ch >= 0xFF61 && ch <= 0xFF9F) && !(ch >= 0xFFE8 && ch <= 0xFFEE);
}

// How far a character moves the pen on a line `height` pixels tall.
constexpr int32_t advanceOf(char16_t ch, int32_t height)
{
    return isFullWidth(ch) ? height : halfWidthAdvance(height);
}

}  // namespace platform::gfx
