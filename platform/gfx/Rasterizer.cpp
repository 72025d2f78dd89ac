#include "platform/gfx/Rasterizer.h"

#include <algorithm>

namespace platform::gfx {

namespace {

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

uint32_t over(uint32_t source, uint32_t dest, uint32_t alpha)
{
    return (source * alpha + dest * (255u - alpha) + 127u) / 255u;
}

uint32_t alphaBlend(uint32_t dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    if (sa == 0) {
        return dst;
    }
    return pack(0xFFu, over(sr, channel(dst, 16), sa), over(sg, channel(dst, 8), sa), over(sb, channel(dst, 0), sa));
}

uint32_t subtractChannel(uint32_t d, uint32_t t, uint32_t a)
{
    int64_t v = static_cast<int64_t>(d) * (255 - t) - static_cast<int64_t>(t) * a;
    return v <= 0 ? 0u : static_cast<uint32_t>((v + 127) / 255);
}

// The part of `rect` (in source space) whose image at `at` lies inside the
// target; `at` moves with the cut.
bool clip(Rect& rect, const Rect& sourceBounds, Point& at, const Rect& targetBounds)
{
    Rect r{std::max(rect.left, sourceBounds.left), std::max(rect.top, sourceBounds.top),
           std::min(rect.right, sourceBounds.right), std::min(rect.bottom, sourceBounds.bottom)};
    at.x += r.left - rect.left;
    at.y += r.top - rect.top;
    if (at.x < targetBounds.left) {
        r.left += targetBounds.left - at.x;
        at.x = targetBounds.left;
    }
    if (at.y < targetBounds.top) {
        r.top += targetBounds.top - at.y;
        at.y = targetBounds.top;
    }
    r.right = std::min(r.right, r.left + (targetBounds.right - at.x));
    r.bottom = std::min(r.bottom, r.top + (targetBounds.bottom - at.y));
    rect = r;
    return !r.empty();
}

}  // namespace

uint32_t Rasterizer::blendPixel(Pipeline pipeline, uint32_t dst, uint32_t t, uint32_t c)
{
    const uint32_t ta = channel(t, 24), tr = channel(t, 16), tg = channel(t, 8), tb = channel(t, 0);
    const uint32_t ca = channel(c, 24);
    switch (pipeline) {
    case Pipeline::Sprite:
        return alphaBlend(dst, mul255(tr, channel(c, 16)), mul255(tg, channel(c, 8)), mul255(tb, channel(c, 0)),
                          mul255(ta, ca));
    case Pipeline::AlphaLinear:
    case Pipeline::AlphaPoint:
        return alphaBlend(dst, tr, tg, tb, mul255(ta, ca));
    case Pipeline::Add:
        return pack(0xFFu, std::min(255u, channel(dst, 16) + mul255(tr, ca)),
                    std::min(255u, channel(dst, 8) + mul255(tg, ca)), std::min(255u, channel(dst, 0) + mul255(tb, ca)));
    case Pipeline::Subtract:
        return pack(0xFFu, subtractChannel(channel(dst, 16), tr, ca), subtractChannel(channel(dst, 8), tg, ca),
                    subtractChannel(channel(dst, 0), tb, ca));
    case Pipeline::Opaque:
        return pack(0xFFu, mul255(tr, channel(c, 16)), mul255(tg, channel(c, 8)), mul255(tb, channel(c, 0)));
    case Pipeline::Copy:
        return t | 0xFF000000u;
    }
    return dst;
}

void Rasterizer::clear(PixelBuffer& target, uint32_t argb)
{
    const uint32_t value = target.format() == PixelFormat::Xrgb8888 ? (argb | 0xFF000000u) : argb;
    for (int y = 0; y < target.height(); ++y) {
        std::fill_n(target.row(y), target.width(), value);
    }
}

void Rasterizer::fillRect(PixelBuffer& target, Rect rect, uint32_t texel, Pipeline pipeline, uint32_t colour)
{
    Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, target.width()),
           std::min(rect.bottom, target.height())};
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = target.row(y);
        for (int x = r.left; x < r.right; ++x) {
            row[x] = blendPixel(pipeline, row[x], texel, colour);
        }
    }
}

bool Rasterizer::copyRect(const PixelBuffer& source, Rect rect, PixelBuffer& target, Point at)
{
    if (!clip(rect, source.bounds(), at, target.bounds())) {
        return false;
    }
    const uint32_t force = target.format() == PixelFormat::Xrgb8888 ? 0xFF000000u : 0u;
    for (int y = 0; y < rect.height(); ++y) {
        const uint32_t* from = source.row(rect.top + y) + rect.left;
        uint32_t* to = target.row(at.y + y) + at.x;
        for (int x = 0; x < rect.width(); ++x) {
            to[x] = from[x] | force;
        }
    }
    return true;
}

void Rasterizer::blit(const PixelBuffer& source, Rect rect, PixelBuffer& target, Point at, Pipeline pipeline,
                      uint32_t colour, bool mirrorX, bool mirrorY)
{
    // A mirrored run reads the cell from its far edge, so it is clipped per
    // pixel against the cell and the destination.
    const Rect cell = rect;
    const Rect sourceBounds = source.bounds();
    const Rect cellBounds{std::max(cell.left, sourceBounds.left), std::max(cell.top, sourceBounds.top),
                          std::min(cell.right, sourceBounds.right), std::min(cell.bottom, sourceBounds.bottom)};
    if (mirrorX || mirrorY) {
        // Work in destination offsets 0..w-1 / 0..h-1 and map each back.
        const int w = cell.width(), h = cell.height();
        for (int oy = 0; oy < h; ++oy) {
            const int ty = at.y + oy;
            const int sy = mirrorY ? cell.bottom - 1 - oy : cell.top + oy;
            if (ty < 0 || ty >= target.height() || sy < cellBounds.top || sy >= cellBounds.bottom) {
                continue;
            }
            const uint32_t* from = source.row(sy);
            uint32_t* row = target.row(ty);
            for (int ox = 0; ox < w; ++ox) {
                const int tx = at.x + ox;
                const int sx = mirrorX ? cell.right - 1 - ox : cell.left + ox;
                if (tx < 0 || tx >= target.width() || sx < cellBounds.left || sx >= cellBounds.right) {
                    continue;
                }
                row[tx] = blendPixel(pipeline, row[tx], from[sx], colour);
            }
        }
        return;
    }
    Rect kept = rect;
    Point to = at;
    if (!clip(kept, sourceBounds, to, target.bounds())) {
        return;
    }
    // The common draw (a sprite in plain white) skips the colour product and
    // copies opaque texels straight; everything else goes through the
    // pipeline per pixel.
    const bool plainSprite = pipeline == Pipeline::Sprite && colour == 0xFFFFFFFFu;
    for (int y = 0; y < kept.height(); ++y) {
        const uint32_t* from = source.row(kept.top + y) + kept.left;
        uint32_t* row = target.row(to.y + y) + to.x;
        if (plainSprite) {
            for (int x = 0; x < kept.width(); ++x) {
                const uint32_t t = from[x];
                const uint32_t a = t >> 24;
                if (a == 255u) {
                    row[x] = t;
                } else if (a != 0u) {
                    row[x] = alphaBlend(row[x], channel(t, 16), channel(t, 8), channel(t, 0), a);
                }
            }
            continue;
        }
        for (int x = 0; x < kept.width(); ++x) {
            row[x] = blendPixel(pipeline, row[x], from[x], colour);
        }
    }
}

}  // namespace platform::gfx
