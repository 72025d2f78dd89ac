/*
 * Draws a line of text at the asked height, redraws it smaller until it fits its area, then blends
 * it into the picture over a dark shadow. Both overloads end in the one taking plain text, which
 * also records the placement.
 */
#include "tools/datagen/Words.h"

#include "tools/datagen/Lettering.h"

#include <algorithm>

namespace morva::datagen {

WordWriter::WordWriter(platform::gfx::Image& image, Lettering& lettering, std::vector<WordPlacement>* placements)
    : image_(image), lettering_(lettering), placements_(placements)
{
}

bool WordWriter::japanese() const { return lettering_.drawsJapanese(); }

Box WordWriter::write(const Words& words, const Box& area, int32_t height, uint32_t colour, Align align)
{
    return write(japanese() ? words.japanese : words.standIn, area, height, colour, align);
}

Box WordWriter::write(std::u16string_view text, const Box& area, int32_t height, uint32_t colour, Align align)
{
    // The shadow takes one pixel right and below.
    platform::gfx::Image letters = lettering_.line(text, height, colour);
    // A line still too big at SMALLEST_TEXT is written anyway and overruns its area.
    for (int32_t h = height - 1; h >= SMALLEST_TEXT && (letters.width + 1 > area.width || letters.height + 1 > area.height);
         --h) {
        letters = lettering_.line(text, h, colour);
    }
    platform::gfx::Image shadow = letters;
    for (uint32_t& pixel : shadow.pixels) {
        // Keeps the alpha, so the shadow's edges match the letters'.
        pixel = pixel & 0xFF000000u ? (pixel & 0xFF000000u) | 0x101010u : 0u;
    }
    // The 1 is the shadow's column: 59-wide letters in a 100-wide area at x 10 start at 30.
    const int32_t left = align == Align::Left ? area.x : area.x + (area.width - letters.width - 1) / 2;
    const int32_t top = area.y + (area.height - letters.height - 1) / 2;
    blend(image_, shadow, left + 1, top + 1, wholeOf(image_));
    blend(image_, letters, left, top, wholeOf(image_));
    const Box placed{left, top, letters.width + 1, letters.height + 1};
    if (placements_ != nullptr) {
        placements_->push_back({std::u16string(text), area, placed});
    }
    return placed;
}

}  // namespace morva::datagen
