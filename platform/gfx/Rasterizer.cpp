#include "platform/gfx/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Sub-texel precision of the samplers: coordinates are rounded to 1/256 of a
// texel, so the small error of a "no rotation" of 2 pi - e never moves a
// sample off its texel centre.
constexpr int kSubBits = 8;
constexpr int64_t kSubOne = int64_t{1} << kSubBits;
// Positions step along a row in 32.32 fixed point.
constexpr double kFixOne = 4294967296.0;
constexpr int kFixToSub = 32 - kSubBits;

int64_t toSub(int64_t fixed) { return (fixed + (int64_t{1} << (kFixToSub - 1))) >> kFixToSub; }

// Two channels at once: lanes 0x00FF00FF, weights out of 256.
uint32_t lerpTexel(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t g = 256u - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Reads a cell with clamped addressing; u and v are cell-local with
// kSubBits fraction bits.
class Sampler {
public:
    Sampler(const PixelBuffer& source, Rect cell, bool linear) : source_(source), cell_(cell), linear_(linear) {}

    uint32_t at(int64_t u, int64_t v) const
    {
        if (!linear_) {
            return point(u, v);
        }
        const int64_t uu = u - kSubOne / 2;
        const int64_t vv = v - kSubOne / 2;
        const uint32_t fu = static_cast<uint32_t>(uu & (kSubOne - 1));
        const uint32_t fv = static_cast<uint32_t>(vv & (kSubOne - 1));
        const int x0 = cell_.left + clampTo(uu >> kSubBits, 0, cell_.width());
        const int x1 = cell_.left + clampTo((uu >> kSubBits) + 1, 0, cell_.width());
        const int y0 = cell_.top + clampTo(vv >> kSubBits, 0, cell_.height());
        const int y1 = cell_.top + clampTo((vv >> kSubBits) + 1, 0, cell_.height());
        const uint32_t* r0 = source_.row(y0);
        const uint32_t* r1 = source_.row(y1);
        if (fu == 0 && fv == 0) {
            return r0[x0];
        }
        return lerpTexel(lerpTexel(r0[x0], r0[x1], fu), lerpTexel(r1[x0], r1[x1], fu), fv);
    }

private:
    static int clampTo(int64_t i, int low, int size)
    {
        return static_cast<int>(i < low ? low : (i >= size ? size - 1 : i));
    }
    uint32_t point(int64_t u, int64_t v) const
    {
        return source_.row(cell_.top + clampTo(v >> kSubBits, 0, cell_.height()))
            [cell_.left + clampTo(u >> kSubBits, 0, cell_.width())];
    }

    const PixelBuffer& source_;
    Rect cell_;
    bool linear_;
};

Rect clampedCell(const PixelBuffer& source, Rect cell)
{
    return {std::max(cell.left, 0), std::max(cell.top, 0), std::min(cell.right, source.width()),
            std::min(cell.bottom, source.height())};
}

// The sprite pipeline with the colour folded in once per draw.
class SpriteShader {
public:
    explicit SpriteShader(uint32_t colour)
        : colour_(colour), plain_(colour == 0xFFFFFFFFu)
    {
    }
    void shade(uint32_t& d, uint32_t t) const
    {
        if (plain_) {
            const uint32_t a = t >> 24;
            if (a == 255u) {
                d = t;
            } else if (a != 0u) {
                d = alphaBlend(d, channel(t, 16), channel(t, 8), channel(t, 0), a);
            }
            return;
        }
        d = Rasterizer::blendPixel(Pipeline::Sprite, d, t, colour_);
    }

private:
    uint32_t colour_;
    bool plain_;
};

// Keeps [lo, hi] to the X where 0 <= k X + b < size, widened a little: the
// per-pixel test decides the edges.
bool narrowSpan(double k, double b, double size, double& lo, double& hi)
{
    if (std::fabs(k) < 1e-12) {
        return b > -1.0 && b < size + 1.0;
    }
    const double a = -b / k;
    const double c = (size - b) / k;
    lo = std::max(lo, std::min(a, c));
    hi = std::min(hi, std::max(a, c));
    return lo <= hi + 2.0;
}

// A constant source over a run: round((s a + d (255 - a)) / 255) per
// channel, two channels per multiply so the loop vectorises.
void blendRun(uint32_t* row, int count, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    const uint32_t ia = 255u - sa;
    const uint32_t addRb = ((sr * sa + 128u) << 16) | (sb * sa + 128u);
    const uint32_t addG = sg * sa + 128u;
    for (int x = 0; x < count; ++x) {
        const uint32_t d = row[x];
        uint32_t rb = (d & 0x00FF00FFu) * ia + addRb;
        uint32_t g = ((d >> 8) & 0xFFu) * ia + addG;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        g = ((g + (g >> 8)) >> 8) & 0xFFu;
        row[x] = 0xFF000000u | rb | (g << 8);
    }
}

void fillSprite(PixelBuffer& target, int x0, int x1, int y0, int y1, uint32_t texel, uint32_t colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target.width());
    y1 = std::min(y1, target.height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const uint32_t sa = Rasterizer::mul255(channel(texel, 24), channel(colour, 24));
    if (sa == 0) {
        return;
    }
    const uint32_t sr = Rasterizer::mul255(channel(texel, 16), channel(colour, 16));
    const uint32_t sg = Rasterizer::mul255(channel(texel, 8), channel(colour, 8));
    const uint32_t sb = Rasterizer::mul255(channel(texel, 0), channel(colour, 0));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.row(y) + x0;
        if (sa == 255u) {
            std::fill_n(row, x1 - x0, pack(0xFFu, sr, sg, sb));
        } else {
            blendRun(row, x1 - x0, sr, sg, sb, sa);
        }
    }
}

// First pixel index whose centre lies at or beyond `edge`.
int firstCentreFrom(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }
// First pixel index whose centre lies beyond `edge`.
int firstCentreAfter(double edge) { return static_cast<int>(std::floor(edge - 0.5)) + 1; }

void affineSprite(const PixelBuffer& source, Rect cell, PixelBuffer& target, const SpriteTransform& t, double c,
                  double s, uint32_t colour)
{
    const int w = cell.width();
    const int h = cell.height();
    const double sx = t.scaleX, sy = t.scaleY;
    const double rcx = t.centreX, rcy = t.centreY;
    const double ox = rcx + t.translateX, oy = rcy + t.translateY;
    // Screen to cell: p = S^-1 (R^T (P - rc - t) + rc), P at pixel centres.
    const double ux = c / sx, uy = s / sx, u0 = (c * (0.5 - ox) + s * (0.5 - oy) + rcx) / sx;
    const double vx = -s / sy, vy = c / sy, v0 = (-s * (0.5 - ox) + c * (0.5 - oy) + rcy) / sy;
    const double rho = std::max(std::hypot(ux, vx), std::hypot(uy, vy));
    if (!(rho < 1048576.0)) {
        return;  // far below a pixel; also keeps the fixed point in range
    }
    const Sampler sampler(source, cell, rho <= 1.0 + 1e-6);
    const SpriteShader shader(colour);

    double top = std::numeric_limits<double>::max(), bottom = -top;
    const double corners[4][2] = {{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}};
    for (const auto& p : corners) {
        const double qx = sx * p[0] - rcx, qy = sy * p[1] - rcy;
        const double y = s * qx + c * qy + oy;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(bottom)) + 1);
    const int64_t uLimit = int64_t{w} << kSubBits, vLimit = int64_t{h} << kSubBits;
    const auto du = static_cast<int64_t>(std::llround(ux * kFixOne));
    const auto dv = static_cast<int64_t>(std::llround(vx * kFixOne));
    for (int y = y0; y < y1; ++y) {
        const double bu = uy * y + u0, bv = vy * y + v0;
        double lo = -1.0, hi = target.width() + 1.0;
        if (!narrowSpan(ux, bu, w, lo, hi) || !narrowSpan(vx, bv, h, lo, hi)) {
            continue;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int x1 = std::min(target.width(), static_cast<int>(std::ceil(hi)) + 2);
        if (x0 >= x1) {
            continue;
        }
        auto u = static_cast<int64_t>(std::llround((ux * x0 + bu) * kFixOne));
        auto v = static_cast<int64_t>(std::llround((vx * x0 + bv) * kFixOne));
        uint32_t* row = target.row(y);
        for (int x = x0; x < x1; ++x, u += du, v += dv) {
            const int64_t su = toSub(u), sv = toSub(v);
            if (su >= 0 && su < uLimit && sv >= 0 && sv < vLimit) {
                shader.shade(row[x], sampler.at(su, sv));
            }
        }
    }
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

bool Rasterizer::isUnrotated(float radians)
{
    const double r = radians;
    return std::fabs(std::sin(r)) < 1e-6 && std::cos(r) > 0.0;
}

SpritePath Rasterizer::spritePath(const PixelBuffer& source, Rect cell, const SpriteTransform& t)
{
    cell = clampedCell(source, cell);
    if (cell.empty() || t.scaleX == 0.0f || t.scaleY == 0.0f || !std::isfinite(t.scaleX) ||
        !std::isfinite(t.scaleY)) {
        return SpritePath::Nothing;
    }
    if (!isUnrotated(t.rotation)) {
        return SpritePath::Affine;
    }
    if (cell.width() == 1 && cell.height() == 1) {
        return SpritePath::SolidFill;
    }
    const bool unit = std::fabs(t.scaleX) == 1.0f && std::fabs(t.scaleY) == 1.0f;
    const bool whole = std::floor(t.translateX) == t.translateX && std::floor(t.translateY) == t.translateY &&
                       std::fabs(t.translateX) < 1e9f && std::fabs(t.translateY) < 1e9f;
    return unit && whole ? SpritePath::UnitBlit : SpritePath::Affine;
}

SpritePath Rasterizer::drawSprite(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                  const SpriteTransform& t, uint32_t colour)
{
    const SpritePath path = spritePath(source, cell, t);
    cell = clampedCell(source, cell);
    switch (path) {
    case SpritePath::Nothing:
        break;
    case SpritePath::UnitBlit: {
        // Without rotation the centre drops out: p lands on S p + t.
        const int x = static_cast<int>(t.translateX) - (t.scaleX < 0 ? cell.width() : 0);
        const int y = static_cast<int>(t.translateY) - (t.scaleY < 0 ? cell.height() : 0);
        blit(source, cell, target, {x, y}, Pipeline::Sprite, colour, t.scaleX < 0, t.scaleY < 0);
        break;
    }
    case SpritePath::SolidFill: {
        const double x0 = t.translateX, x1 = x0 + double(t.scaleX);
        const double y0 = t.translateY, y1 = y0 + double(t.scaleY);
        const int left = t.scaleX > 0 ? firstCentreFrom(x0) : firstCentreAfter(x1);
        const int right = t.scaleX > 0 ? firstCentreFrom(x1) : firstCentreAfter(x0);
        const int top = t.scaleY > 0 ? firstCentreFrom(y0) : firstCentreAfter(y1);
        const int bottom = t.scaleY > 0 ? firstCentreFrom(y1) : firstCentreAfter(y0);
        fillSprite(target, left, right, top, bottom, source.at(cell.left, cell.top), colour);
        break;
    }
    case SpritePath::Affine:
        affineSprite(source, cell, target, t, std::cos(double(t.rotation)), std::sin(double(t.rotation)), colour);
        break;
    }
    return path;
}

void Rasterizer::drawSpriteAffine(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                  const SpriteTransform& t, uint32_t colour)
{
    cell = clampedCell(source, cell);
    if (cell.empty() || t.scaleX == 0.0f || t.scaleY == 0.0f) {
        return;
    }
    affineSprite(source, cell, target, t, std::cos(double(t.rotation)), std::sin(double(t.rotation)), colour);
}

namespace {

struct QuadShading {
    const Sampler& sampler;
    Rect cell;
    Pipeline pipeline;
    bool uniformColour;
};

// Twice the signed area of a, b, p in 1/256 pixel units; positive on the
// inside of a triangle that runs clockwise on screen.
int64_t edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule: a centre exactly on an edge belongs to the triangle when
// the edge is a top edge (flat, running right) or a left edge (running up).
bool owns(int64_t e, int64_t dx, int64_t dy) { return e > 0 || (e == 0 && ((dy == 0 && dx > 0) || dy < 0)); }

uint32_t mixColour(const Vertex& a, const Vertex& b, const Vertex& c, double la, double lb, double lc)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = la * channel(a.diffuse, shift) + lb * channel(b.diffuse, shift) + lc * channel(c.diffuse, shift);
        out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return out;
}

void quadTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2], PixelBuffer& target,
                  const QuadShading& shading)
{
    const auto snap = [](float f) { return static_cast<int64_t>(std::llround(double(f) * kSubOne)); };
    const int64_t ax = snap(a.x), ay = snap(a.y), bx = snap(b.x), by = snap(b.y), cx = snap(c.x), cy = snap(c.y);
    const int64_t area = edge(ax, ay, bx, by, cx, cy);
    if (area <= 0) {
        return;
    }
    const auto lowPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) - 1); };
    const auto highPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) + 2); };
    const int x0 = std::max(0, lowPixel(std::min({ax, bx, cx})));
    const int x1 = std::min(target.width(), highPixel(std::max({ax, bx, cx})));
    const int y0 = std::max(0, lowPixel(std::min({ay, by, cy})));
    const int y1 = std::min(target.height(), highPixel(std::max({ay, by, cy})));
    const uint32_t colour = a.diffuse;
    for (int y = y0; y < y1; ++y) {
        const int64_t py = y * kSubOne + kSubOne / 2;
        uint32_t* row = target.row(y);
        for (int x = x0; x < x1; ++x) {
            const int64_t px = x * kSubOne + kSubOne / 2;
            const int64_t ea = edge(bx, by, cx, cy, px, py);
            const int64_t eb = edge(cx, cy, ax, ay, px, py);
            const int64_t ec = edge(ax, ay, bx, by, px, py);
            if (!owns(ea, cx - bx, cy - by) || !owns(eb, ax - cx, ay - cy) || !owns(ec, bx - ax, by - ay)) {
                continue;
            }
            const double la = double(ea) / double(area), lb = double(eb) / double(area), lc = double(ec) / double(area);
            const double u = la * uv[0][0] + lb * uv[1][0] + lc * uv[2][0];
            const double v = la * uv[0][1] + lb * uv[1][1] + lc * uv[2][1];
            const uint32_t texel = shading.sampler.at(static_cast<int64_t>(std::floor(u * kSubOne + 0.5)),
                                                      static_cast<int64_t>(std::floor(v * kSubOne + 0.5)));
            const uint32_t diffuse = shading.uniformColour ? colour : mixColour(a, b, c, la, lb, lc);
            row[x] = Rasterizer::blendPixel(shading.pipeline, row[x], texel, diffuse);
        }
    }
}

// How many texels one screen pixel spans across the triangle, at most.
double texelsPerPixel(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2])
{
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double den = bx * cy - cx * by;
    const double du1 = uv[1][0] - uv[0][0], du2 = uv[2][0] - uv[0][0];
    const double dv1 = uv[1][1] - uv[0][1], dv2 = uv[2][1] - uv[0][1];
    const double dudx = (du1 * cy - du2 * by) / den, dudy = (du2 * bx - du1 * cx) / den;
    const double dvdx = (dv1 * cy - dv2 * by) / den, dvdy = (dv2 * bx - dv1 * cx) / den;
    return std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
}

}  // namespace

void Rasterizer::drawQuad(const PixelBuffer& source, const std::array<Vertex, 4>& v, PixelBuffer& target,
                          Pipeline pipeline)
{
    const double turn = (double(v[1].x) - v[0].x) * (double(v[2].y) - v[0].y) -
                        (double(v[1].y) - v[0].y) * (double(v[2].x) - v[0].x);
    if (!(turn > 0.0) || source.width() == 0 || source.height() == 0) {
        return;  // turned over (culled) or flat
    }
    const int width = source.width(), height = source.height();
    double uMin = 1e30, uMax = -1e30, vMin = 1e30, vMax = -1e30;
    for (const Vertex& corner : v) {
        uMin = std::min(uMin, double(corner.u) * width);
        uMax = std::max(uMax, double(corner.u) * width);
        vMin = std::min(vMin, double(corner.v) * height);
        vMax = std::max(vMax, double(corner.v) * height);
    }
    // Addressing is clamped to the cell the coordinates span.
    const auto low = [](double t, int size) { return std::clamp(static_cast<int>(std::floor(t + 1e-3)), 0, size - 1); };
    const auto high = [](double t, int lowEdge, int size) {
        return std::clamp(static_cast<int>(std::ceil(t - 1e-3)), lowEdge + 1, size);
    };
    Rect cell;
    cell.left = low(uMin, width);
    cell.top = low(vMin, height);
    cell.right = high(uMax, cell.left, width);
    cell.bottom = high(vMax, cell.top, height);

    double uv[4][2];
    for (int i = 0; i < 4; ++i) {
        uv[i][0] = double(v[i].u) * width - cell.left;
        uv[i][1] = double(v[i].v) * height - cell.top;
    }
    const double first[3][2] = {{uv[0][0], uv[0][1]}, {uv[1][0], uv[1][1]}, {uv[2][0], uv[2][1]}};
    const double second[3][2] = {{uv[1][0], uv[1][1]}, {uv[3][0], uv[3][1]}, {uv[2][0], uv[2][1]}};
    const bool magnified = texelsPerPixel(v[0], v[1], v[2], first) <= 1.0 + 1e-6;
    const Sampler sampler(source, cell, magnified && pipeline != Pipeline::AlphaPoint);
    const bool uniform = v[0].diffuse == v[1].diffuse && v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
    const QuadShading shading{sampler, cell, pipeline, uniform};
    quadTriangle(v[0], v[1], v[2], first, target, shading);
    quadTriangle(v[1], v[3], v[2], second, target, shading);
}

}  // namespace platform::gfx
