#include "tools/datagen/Lettering.h"

#include "platform/font/FreeTypeFontService.h"
#include "platform/gfx/TextLine.h"

#include <algorithm>
#include <array>

namespace morva::datagen {

namespace {

// Five rows of three bits per glyph, the top row first, the left column the
// highest bit.
struct Glyph {
    char ch;
    std::array<uint8_t, 5> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'a', {2, 5, 7, 5, 5}}, {'b', {6, 5, 6, 5, 6}},
    {'c', {3, 4, 4, 4, 3}}, {'d', {6, 5, 5, 5, 6}}, {'e', {7, 4, 6, 4, 7}}, {'f', {7, 4, 6, 4, 4}},
    {'g', {3, 4, 5, 5, 3}}, {'h', {5, 5, 7, 5, 5}}, {'i', {7, 2, 2, 2, 7}}, {'j', {1, 1, 1, 5, 2}},
    {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}}, {'m', {5, 7, 7, 5, 5}}, {'n', {6, 5, 5, 5, 5}},
    {'o', {2, 5, 5, 5, 2}}, {'p', {6, 5, 6, 4, 4}}, {'q', {2, 5, 5, 6, 3}}, {'r', {6, 5, 6, 5, 5}},
    {'s', {3, 4, 2, 1, 6}}, {'t', {7, 2, 2, 2, 2}}, {'u', {5, 5, 5, 5, 7}}, {'v', {5, 5, 5, 5, 2}},
    {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}}, {'y', {5, 5, 2, 2, 2}}, {'z', {7, 1, 2, 4, 7}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'!', {2, 2, 2, 0, 2}}, {'?', {7, 1, 2, 0, 2}},
    {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}}, {'#', {7, 5, 5, 5, 7}},
};

const Glyph& glyphOf(char16_t ch)
{
    if (ch >= u'A' && ch <= u'Z') {
        ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.ch == ch) {
            return glyph;
        }
    }
    return kGlyphs[std::size(kGlyphs) - 1];
}

}  // namespace

platform::gfx::Image PixelLettering::line(std::u16string_view text, int32_t height, uint32_t colour)
{
    // A glyph is 3 x 5 dots with one dot of space after it and one row of
    // space above and below.
    const int32_t scale = std::max(1, height / 7);
    platform::gfx::Image picture(std::max<int32_t>(1, static_cast<int32_t>(text.size()) * 4 * scale), 7 * scale, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphOf(text[i]);
        for (int32_t row = 0; row < 5; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                if ((glyph.rows[static_cast<size_t>(row)] >> (2 - column) & 1) == 0) {
                    continue;
                }
                for (int32_t dy = 0; dy < scale; ++dy) {
                    for (int32_t dx = 0; dx < scale; ++dx) {
                        picture.at(static_cast<int32_t>(i) * 4 * scale + column * scale + dx,
                                   (row + 1) * scale + dy) = colour;
                    }
                }
            }
        }
    }
    return picture;
}

FontLettering::FontLettering() : fonts_(std::make_unique<platform::font::FreeTypeFontService>()) {}

FontLettering::~FontLettering() = default;

std::unique_ptr<FontLettering> FontLettering::open()
{
    std::unique_ptr<FontLettering> lettering(new FontLettering());
    try {
        lettering->fonts_->ensureAvailable();
    } catch (const platform::gfx::FontUnavailable&) {
        return nullptr;
    }
    return lettering;
}

platform::gfx::Image FontLettering::line(std::u16string_view text, int32_t height, uint32_t colour)
{
    const std::lock_guard lock(mutex_);
    const int32_t size = std::max(8, height);
    std::unique_ptr<platform::gfx::Font>& font = opened_[size];
    if (!font) {
        platform::gfx::FontRequest request;
        request.height = size;
        font = fonts_->open(request);
    }
    return platform::gfx::renderTextLine(*font, text, colour);
}

}  // namespace morva::datagen
