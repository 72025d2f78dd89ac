/*
 * Draws a line of UTF-16 text into a picture in one of two ways. The pixel way looks up each code
 * unit in a built-in dot table and paints its set dots as squares, keeping no state between calls.
 * The font way keeps a FreeType service and a cache of fonts by height, both used under one mutex
 * when drawing. Its private constructor makes open() the only way in, so the face has been checked
 * before a line is drawn.
 */
#include "tools/datagen/Lettering.h"

#include "platform/font/FreeTypeFontService.h"
#include "platform/gfx/TextLine.h"

#include <algorithm>
#include <array>

namespace morva::datagen {

namespace {

// Seven rows of five bits per glyph, the top row first, the left column the
// highest bit.
struct Glyph {
    char ch;
    std::array<uint8_t, 7> rows;
};

constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}},
    {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {28, 18, 17, 17, 17, 18, 28}},
    {'E', {31, 16, 16, 30, 16, 16, 31}},
    {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}},
    {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}},
    {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}},
    {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}},
    {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}},
    {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},
    {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},
    {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}},
    {'9', {14, 17, 17, 15, 1, 2, 12}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},
    {',', {0, 0, 0, 0, 12, 4, 8}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},
    {'(', {2, 4, 8, 8, 8, 4, 2}},
    {')', {8, 4, 2, 2, 2, 4, 8}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},
    {':', {0, 12, 12, 0, 12, 12, 0}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'=', {0, 0, 31, 0, 31, 0, 0}},
    {'\'', {4, 4, 8, 0, 0, 0, 0}},
    {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'&', {12, 18, 20, 8, 21, 18, 13}},
    {'<', {2, 4, 8, 16, 8, 4, 2}},
    {'>', {8, 4, 2, 1, 2, 4, 8}},
    {'#', {31, 17, 17, 17, 17, 17, 31}},
};

// Letters show in capitals; a character without a glyph shows as a box (the
// last glyph).
const Glyph& glyphOf(char16_t ch)
{
    // Only plain a to z are folded; an accented small letter matches no entry below and ends as
    // the box.
    if (ch >= u'a' && ch <= u'z') {
        ch = static_cast<char16_t>(ch - u'a' + u'A');
    }
    for (const Glyph& glyph : kGlyphs) {
        if (static_cast<char16_t>(glyph.ch) == ch) {
            return glyph;
        }
    }
    // The fallback is found by position, so a new glyph has to go in before the '#' entry. '#'
    // itself draws as the same box.
    return kGlyphs[std::size(kGlyphs) - 1];
}

// A glyph is 5 x 7 dots in a cell of 6 x 9: one dot of space after it, one
// row above and one below.
constexpr int32_t CELL_WIDTH = 6;
constexpr int32_t CELL_HEIGHT = 9;

}  // namespace

// Division rounds down, so the picture is at most the height asked for: 20 gives scale 2 and 18
// pixels. Below 9 the scale stays 1 and the picture is 9 pixels tall.
int32_t PixelLettering::scaleFor(int32_t height) { return std::max(1, height / CELL_HEIGHT); }

platform::gfx::Image PixelLettering::line(std::u16string_view text, int32_t height, uint32_t colour)
{
    const int32_t scale = scaleFor(height);
    // The blank dot after the last glyph is cut off: three characters at scale 2 take 3 * 6 * 2 -
    // 2 = 34 pixels. Empty text would come out negative, so the width is held at 1.
    platform::gfx::Image picture(std::max<int32_t>(1, static_cast<int32_t>(text.size()) * CELL_WIDTH * scale - scale),
                                 CELL_HEIGHT * scale, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphOf(text[i]);
        for (int32_t row = 0; row < 7; ++row) {
            for (int32_t column = 0; column < 5; ++column) {
                // Column 0 reads bit 4 and column 4 reads bit 0. A row of 14 (01110) is clear at
                // column 0 and set at column 1.
                if ((glyph.rows[static_cast<size_t>(row)] >> (4 - column) & 1) == 0) {
                    continue;
                }
                for (int32_t dy = 0; dy < scale; ++dy) {
                    for (int32_t dx = 0; dx < scale; ++dx) {
                        // At scale 2 the second character's last dot ends at x = 12 + 8 + 1 = 21,
                        // the last column of a picture 22 wide.
                        picture.at(static_cast<int32_t>(i) * CELL_WIDTH * scale + column * scale + dx,
                                   (row + 1) * scale + dy) = colour;
                    }
                }
            }
        }
    }
    return picture;
}

FontLettering::FontLettering() : fonts_(std::make_unique<platform::font::FreeTypeFontService>()) {}

// Defined here because the header only forward-declares the service, and unique_ptr needs the full
// type to delete it.
FontLettering::~FontLettering() = default;

std::unique_ptr<FontLettering> FontLettering::open()
{
    // make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<FontLettering> lettering(new FontLettering());
    try {
        lettering->fonts_->ensureAvailable();
    } catch (const platform::gfx::FontUnavailable&) {
        // Only a missing face becomes null; any other exception goes on to the caller.
        return nullptr;
    }
    return lettering;
}

platform::gfx::Image FontLettering::line(std::u16string_view text, int32_t height, uint32_t colour)
{
    // Held until the picture is drawn, since the map and the fonts in it are shared by all
    // callers.
    const std::lock_guard lock(mutex_);
    const int32_t size = std::max(8, height);
    // The first use of a size inserts an empty pointer. If opening then throws, that entry stays
    // empty and the next call tries again.
    std::unique_ptr<platform::gfx::Font>& font = opened_[size];
    if (!font) {
        platform::gfx::FontRequest request;
        request.height = size;
        font = fonts_->open(request);
    }
    return platform::gfx::renderTextLine(*font, text, colour);
}

}  // namespace morva::datagen
