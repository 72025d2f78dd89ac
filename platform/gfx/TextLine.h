#pragma once
#include "platform/gfx/FontService.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <string_view>

namespace platform::gfx {

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// Width of the whole text (the sum of the advances) and the line height.
TextExtent measureText(Font& font, std::u16string_view text);

// One line of text drawn in `colour` (0xAARRGGBB): each character gets a cell
// of its advance times the line height, transparent (0) where the glyph does
// not reach; " " and U+3000 stay empty. Level 16 takes the colour's alpha A,
// levels 1..15 take (A / 255) * ((level * 255) >> 4), truncated; the colour's
// red, green and blue are kept as they are. Glyph pixels outside the cell are
// dropped.
Image renderTextLine(Font& font, std::u16string_view text, uint32_t colour);

// The alpha a grey level gets under a colour alpha.
uint32_t glyphAlpha(uint32_t level, uint32_t colourAlpha);

}  // namespace platform::gfx
