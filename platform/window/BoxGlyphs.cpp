/*
 * Draws text without a font by giving each visible character a hollow box in a cell of fixed
 * width.
 */
#include "platform/window/BoxGlyphs.h"

#include "platform/gfx/Rasterizer.h"

namespace platform {

namespace {

bool halfWidth(char16_t ch) { return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xFF61 && ch <= 0xFF9F); }

}  // namespace

int PlainBoxGlyphs::advance(char16_t ch) const
{
    // Half widths round up: heights 15 and 16 both give 8. Control characters count as full width.
    return halfWidth(ch) ? (height_ + 1) / 2 : height_;
}

void PlainBoxGlyphs::draw(gfx::PixelBuffer& target, int x, int y, char16_t ch, uint32_t argb) const
{
    if (ch == u' ' || ch == u'\u3000') {
        return;
    }
    const int w = advance(ch);
    // The inset keeps neighbours apart: at height 16 a half-width cell at (0, 0) is outlined from
    // (1, 2) to (7, 14), right and bottom exclusive.
    const gfx::Rect cell{x + 1, y + 2, x + w - 1, y + height_ - 2};
    using gfx::Pipeline;
    using gfx::Rasterizer;
    Rasterizer::fillRect(target, {cell.left, cell.top, cell.right, cell.top + 1}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(target, {cell.left, cell.bottom - 1, cell.right, cell.bottom}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(target, {cell.left, cell.top, cell.left + 1, cell.bottom}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(target, {cell.right - 1, cell.top, cell.right, cell.bottom}, argb, Pipeline::Copy, 0);
}

}  // namespace platform
