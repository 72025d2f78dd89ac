/*
 * Draws sprites, textured quads, fills and copies into 32-bit pixel buffers on the processor, with
 * SSE2 and AVX2 variants beside scalar loops. A sprite is first sorted by spritePath into a plain
 * blit, a solid rectangle or the general turned and scaled path, which runs as row spans or pixel
 * by pixel through Sampler and SpriteShader. A quad needs a successful layoutQuad first; that
 * layout then feeds the span kernels or the reference loop, one triangle after the other. Nothing
 * carries over between draws except the cached answer to whether the processor has AVX2.
 */
#include "platform/gfx/Rasterizer.h"

#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/SpriteFrame.h"
#include "platform/gfx/SpriteSpans.h"
#include "platform/gfx/TexelMath.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace platform::gfx {

namespace {

// The shift is 24 for alpha, 16 for red, 8 for green and 0 for blue, the layout that pack puts
// back together.
uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// The channels are not masked, so each must already be at most 255; a larger one would spill into
// its neighbour.
uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Adding 127 before the division rounds to nearest; 255 is odd, so there is no exact half to
// settle. Source 200 over 100 at alpha 128 is (25600 + 12700 + 127) / 255 = 150. The sum peaks at
// 255 * 255 + 127 = 65152, which is why the vector versions can hold it in 16 bits.
uint32_t over(uint32_t source, uint32_t dest, uint32_t alpha)
{
    return (source * alpha + dest * (255u - alpha) + 127u) / 255u;
}

uint32_t alphaBlend(uint32_t dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    // More than a shortcut: the packed result below has its top byte set to 255, while a fully
    // transparent source has to leave the destination's top byte as it was.
    if (sa == 0) {
        return dst;
    }
    return pack(0xFFu, over(sr, channel(dst, 16), sa), over(sg, channel(dst, 8), sa), over(sb, channel(dst, 0), sa));
}

// Scales the destination by the inverse of the texel and then takes away texel times alpha, with
// one rounding for both. With d = 100, t = 51 and a = 255 that is 100 * 204 - 51 * 255 = 7395, and
// 7395 / 255 = 29.
uint32_t subtractChannel(uint32_t d, uint32_t t, uint32_t a)
{
    // Signed arithmetic, because the second product is often the larger one; unsigned values would
    // wrap to a huge number instead of reaching the zero case below.
    int64_t v = static_cast<int64_t>(d) * (255 - t) - static_cast<int64_t>(t) * a;
    return v <= 0 ? 0u : static_cast<uint32_t>((v + 127) / 255);
}

// The part of `rect` (in source space) whose image at `at` lies inside the
// target; `at` moves with the cut.
bool clip(Rect& rect, const Rect& sourceBounds, Point& at, const Rect& targetBounds)
{
    // First cut, against the source. A rectangle starting at -3 in a source starting at 0 loses
    // three columns, and `at` moves three pixels right so that the remaining texels keep their
    // places.
    Rect r{std::max(rect.left, sourceBounds.left), std::max(rect.top, sourceBounds.top),
           std::min(rect.right, sourceBounds.right), std::min(rect.bottom, sourceBounds.bottom)};
    at.x += r.left - rect.left;
    at.y += r.top - rect.top;
    // Second cut, against the target's near edges. It has to follow the source cut, since that one
    // has already moved `at`: with at.x = -5 and the target starting at 0, five more columns go
    // and drawing starts at 0.
    if (at.x < targetBounds.left) {
        r.left += targetBounds.left - at.x;
        at.x = targetBounds.left;
    }
    if (at.y < targetBounds.top) {
        r.top += targetBounds.top - at.y;
        at.y = targetBounds.top;
    }
    // The far edges come last because the room left in the target is counted from the final `at`
    // and the final left and top.
    r.right = std::min(r.right, r.left + (targetBounds.right - at.x));
    r.bottom = std::min(r.bottom, r.top + (targetBounds.bottom - at.y));
    // Written back even when nothing is left, so after a false return neither `rect` nor `at`
    // holds the caller's values.
    rect = r;
    return !r.empty();
}

// Sub-texel precision of the samplers: coordinates are rounded to 1/256 of a
// texel, so the small error of a "no rotation" of 2 pi - e never moves a
// sample off its texel centre.
constexpr int kSubBits = 8;
constexpr int64_t kSubOne = int64_t{1} << kSubBits;
int64_t toSub(int64_t fixed) { return SpriteFrame::toSub(fixed); }

// Reads a cell with clamped addressing; u and v are cell-local with
// kSubBits fraction bits.
class Sampler {
public:
    // Keeps a pointer into the source's pixels, so the source must outlive the sampler and keep
    // its storage. The cell must hold at least one texel: an empty one would make lastX_ or lastY_
    // -1 and the clamps would then give index -1. The pitch is in bytes and is divided by 4 to
    // count texels.
    Sampler(const PixelBuffer& source, Rect cell, bool linear)
        : base_(source.row(cell.top) + cell.left),
          stride_(source.pitch() / 4),
          lastX_(cell.width() - 1),
          lastY_(cell.height() - 1),
          linear_(linear)
    {
    }

    // Any coordinate is allowed here, since the texel indices are clamped to the cell. The right
    // shifts round towards minus infinity, so -1 falls in texel -1 and is then clamped to 0 rather
    // than counted as part of texel 0.
    uint32_t at(int64_t u, int64_t v) const
    {
        if (!linear_) {
            return texel(clampX(u >> kSubBits), clampY(v >> kSubBits));
        }
        // Half a texel is taken off so that a texel's centre has fraction 0. For u = 384 (1.5
        // texels) uu is 256: texel 1 alone. For u = 256, the border of texels 0 and 1, uu is 128:
        // half of each. For u = 0, uu is -128 and both taps clamp to texel 0.
        const int64_t uu = u - kSubOne / 2;
        const int64_t vv = v - kSubOne / 2;
        const uint32_t fu = static_cast<uint32_t>(uu & (kSubOne - 1));
        const uint32_t fv = static_cast<uint32_t>(vv & (kSubOne - 1));
        const int64_t iu = uu >> kSubBits, iv = vv >> kSubBits;
        const int x0 = clampX(iu), y0 = clampY(iv);
        // Exactly on a texel centre the other three taps would have weight 0, so they are not
        // read. An unturned, unscaled draw on whole pixels lands here for its inside pixels.
        if (fu == 0 && fv == 0) {
            return texel(x0, y0);
        }
        // The right and lower taps are clamped on their own, so at the cell's last column or row
        // both taps are the same texel and nothing from outside the cell bleeds in.
        const int x1 = clampX(iu + 1), y1 = clampY(iv + 1);
        const uint32_t* r0 = base_ + static_cast<ptrdiff_t>(y0) * stride_;
        const uint32_t* r1 = base_ + static_cast<ptrdiff_t>(y1) * stride_;
        return lerpTexel(lerpTexel(r0[x0], r0[x1], fu), lerpTexel(r1[x0], r1[x1], fu), fv);
    }

#if defined(__SSE2__)
    // The same sample as at(), as four 16-bit lanes (blue, green, red,
    // alpha) in the low half.
    __m128i at16(int64_t u, int64_t v) const
    {
        const __m128i zero = _mm_setzero_si128();
        if (!linear_) {
            // Point sampling has nothing to mix, so it takes the texel from at() and only widens
            // its bytes to 16-bit lanes.
            return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(at(u, v))), zero);
        }
        const int64_t uu = u - kSubOne / 2;
        const int64_t vv = v - kSubOne / 2;
        const auto fu = static_cast<short>(uu & (kSubOne - 1));
        const auto fv = static_cast<short>(vv & (kSubOne - 1));
        const int64_t iu = uu >> kSubBits, iv = vv >> kSubBits;
        const int x0 = clampX(iu), y0 = clampY(iv), x1 = clampX(iu + 1), y1 = clampY(iv + 1);
        const uint32_t* r0 = base_ + static_cast<ptrdiff_t>(y0) * stride_;
        const uint32_t* r1 = base_ + static_cast<ptrdiff_t>(y1) * stride_;
        // Loads the two taps of a row separately, because after clamping they may be the same
        // texel and not neighbours in memory; the Inside variants can load both at once.
        const auto pair = [](const uint32_t* row, int first, int second) {
            return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[first])),
                                      _mm_cvtsi32_si128(static_cast<int>(row[second])));
        };
        const __m128i top = _mm_unpacklo_epi8(pair(r0, x0, x1), zero);
        const __m128i bottom = _mm_unpacklo_epi8(pair(r1, x0, x1), zero);
        return mix(top, bottom, fu, fv);
    }

    // Two inside samples at once: lanes 0..3 the first, 4..7 the second,
    // with the same sums and truncations as at16.
    __m128i at16InsidePair(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const
    {
        // No clamping takes place, so the caller must know that the taps of both samples lie in
        // the cell: for linear sampling the texel at the floored position, its right neighbour and
        // the two below them.
        const __m128i zero = _mm_setzero_si128();
        if (!linear_) {
            const uint32_t a = texel(static_cast<int>(u0 >> kSubBits), static_cast<int>(v0 >> kSubBits));
            const uint32_t b = texel(static_cast<int>(u1 >> kSubBits), static_cast<int>(v1 >> kSubBits));
            return _mm_unpacklo_epi8(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))), zero);
        }
        const int64_t uu0 = u0 - kSubOne / 2, vv0 = v0 - kSubOne / 2;
        const int64_t uu1 = u1 - kSubOne / 2, vv1 = v1 - kSubOne / 2;
        const auto fu0 = static_cast<short>(uu0 & (kSubOne - 1)), fv0 = static_cast<short>(vv0 & (kSubOne - 1));
        const auto fu1 = static_cast<short>(uu1 & (kSubOne - 1)), fv1 = static_cast<short>(vv1 & (kSubOne - 1));
        const uint32_t* p = base_ + static_cast<ptrdiff_t>(vv0 >> kSubBits) * stride_ + (uu0 >> kSubBits);
        const uint32_t* q = base_ + static_cast<ptrdiff_t>(vv1 >> kSubBits) * stride_ + (uu1 >> kSubBits);
        // One 8-byte load fetches a left tap and its right neighbour together, which holds only
        // because the caller has ruled out clamping.
        const auto load = [](const uint32_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
        // [p left, q left, p right, q right] per row, then as 16-bit lanes.
        const __m128i top = _mm_unpacklo_epi32(load(p), load(q));
        const __m128i bottom = _mm_unpacklo_epi32(load(p + stride_), load(q + stride_));
        const __m128i full = _mm_set1_epi16(256);
        const __m128i fu = _mm_setr_epi16(fu0, fu0, fu0, fu0, fu1, fu1, fu1, fu1);
        const __m128i fv = _mm_setr_epi16(fv0, fv0, fv0, fv0, fv1, fv1, fv1, fv1);
        // The two weights of a direction add up to 256, so a weighted sum is at most 255 * 256 =
        // 65280 and stays within an unsigned 16-bit lane. The shifts that follow must therefore be
        // logical, not arithmetic.
        const __m128i gu = _mm_sub_epi16(full, fu), gv = _mm_sub_epi16(full, fv);
        const __m128i h0 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), gu),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), fu)),
                                          8);
        const __m128i h1 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), gu),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), fu)),
                                          8);
        // The rows are cut to whole bytes before this second mix. Keeping the extra bits between
        // the two steps would give values that differ from at16 by one now and then.
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(h0, gv), _mm_mullo_epi16(h1, fv)), 8);
    }

    // at16 for a sample whose taps all lie inside the cell.
    __m128i at16Inside(int64_t u, int64_t v) const
    {
        const __m128i zero = _mm_setzero_si128();
        if (!linear_) {
            return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel(static_cast<int>(u >> kSubBits),
                                                                              static_cast<int>(v >> kSubBits)))),
                                     zero);
        }
        const int64_t uu = u - kSubOne / 2;
        const int64_t vv = v - kSubOne / 2;
        const auto fu = static_cast<short>(uu & (kSubOne - 1));
        const auto fv = static_cast<short>(vv & (kSubOne - 1));
        // Reads two neighbouring texels in this row and two in the next without clamping, so the
        // caller must have ruled out the cell's last column and last row for the floored position.
        const uint32_t* r0 = base_ + static_cast<ptrdiff_t>(vv >> kSubBits) * stride_ + (uu >> kSubBits);
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + stride_)), zero);
        return mix(top, bottom, fu, fv);
    }
#endif

private:
#if defined(__SSE2__)
    // Expects the left tap in lanes 0..3 and the right tap in lanes 4..7 of each row. Multiplies
    // by the weights, then folds the upper half onto the lower, first across and then down; only
    // the low four lanes of the result are meaningful. Taps 10 and 20 with fu = 128 give (1280 +
    // 2560) >> 8 = 15.
    static __m128i mix(__m128i top, __m128i bottom, short fu, short fv)
    {
        // With a fraction of 0 the other weight is 256, and c * 256 >> 8 gives c back unchanged,
        // so this needs no special case for texel centres.
        const short gu = static_cast<short>(256 - fu), gv = static_cast<short>(256 - fv);
        const __m128i across = _mm_setr_epi16(gu, gu, gu, gu, fu, fu, fu, fu);
        const __m128i a = _mm_mullo_epi16(top, across);
        const __m128i b = _mm_mullo_epi16(bottom, across);
        const __m128i h0 = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_si128(a, 8)), 8);
        const __m128i h1 = _mm_srli_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), 8);
        const __m128i down = _mm_setr_epi16(gv, gv, gv, gv, fv, fv, fv, fv);
        // The two row results are put side by side so that one multiply weights both, the upper
        // row by gv and the lower by fv.
        const __m128i m = _mm_mullo_epi16(_mm_unpacklo_epi64(h0, h1), down);
        return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    }
#endif
    // Clamps while still in 64 bits and narrows afterwards; narrowing first could wrap a far
    // coordinate back into the cell.
    int clampX(int64_t i) const { return static_cast<int>(std::min<int64_t>(std::max<int64_t>(i, 0), lastX_)); }
    int clampY(int64_t i) const { return static_cast<int>(std::min<int64_t>(std::max<int64_t>(i, 0), lastY_)); }
    uint32_t texel(int x, int y) const { return base_[static_cast<ptrdiff_t>(y) * stride_ + x]; }

    // Points at the cell's top-left texel, not the buffer's, so indices are local to the cell. The
    // memory belongs to the source buffer.
    const uint32_t* base_;
    // Texels from one row to the next across the whole source, which is usually more than the
    // cell's width.
    ptrdiff_t stride_;
    int lastX_;
    int lastY_;
    bool linear_;
};

// round(v / 255) for v + 128 in two 16-bit lanes (0x00FF00FF form), exact
// for every product of two bytes plus a byte product.
uint32_t div255Lanes(uint32_t v) { return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }
// The same rounding without a division, for a product of two bytes. For 128 * 200 = 25600: 25728 +
// (25728 >> 8) = 25828, and 25828 >> 8 = 100, which is 25600 / 255 rounded.
uint32_t div255(uint32_t v) { return (v + 128u + ((v + 128u) >> 8)) >> 8; }

// Source (red and blue as lanes, green) over the destination with alpha
// 1..254: the same rounding as alphaBlend, two channels per multiply.
uint32_t overLanes(uint32_t d, uint32_t srb, uint32_t sg, uint32_t sa)
{
    // The two weights add up to 255, so a lane reaches at most 255 * 255 + 128 = 65153. That is
    // what keeps blue from carrying into red when both go through one 32-bit multiply.
    const uint32_t ia = 255u - sa;
    const uint32_t rb = div255Lanes(srb * sa + (d & 0x00FF00FFu) * ia + 0x00800080u);
    const uint32_t v = sg * sa + ((d >> 8) & 0xFFu) * ia + 128u;
    const uint32_t g = (v + (v >> 8)) >> 8;
    // The top byte is set to 255 whatever the destination held, as in alphaBlend's packed result.
    return 0xFF000000u | rb | (g << 8);
}

// The sprite pipeline (texel x colour, then source alpha over the
// destination; alpha 0 writes nothing), as blendPixel computes it.
class SpriteShader {
public:
    // White leaves a texel unchanged (x * 255 / 255 is x), so it is noted once here and the
    // multiplies are skipped for each pixel.
    explicit SpriteShader(uint32_t colour)
        : plain_(colour == 0xFFFFFFFFu),
          ca_(channel(colour, 24)),
          cr_(channel(colour, 16)),
          cg_(channel(colour, 8)),
          cb_(channel(colour, 0))
    {
    }
    void shade(uint32_t& d, uint32_t t) const
    {
        // The texel's alpha is enough to settle the plain case: opaque texels are stored as they
        // are, and alpha 0 leaves the destination alone, top byte included.
        const uint32_t ta = t >> 24;
        if (plain_) {
            if (ta == 255u) {
                d = t;
            } else if (ta != 0u) {
                d = overLanes(d, t & 0x00FF00FFu, (t >> 8) & 0xFFu, ta);
            }
            return;
        }
        // The decision to write is taken on the alpha after the multiply, as a faint texel can
        // round away: texel alpha 1 with colour alpha 100 gives 100 / 255, which rounds to 0.
        const uint32_t sa = div255(ta * ca_);
        if (sa == 0u) {
            return;
        }
        const uint32_t sr = div255(channel(t, 16) * cr_);
        const uint32_t sg = div255(channel(t, 8) * cg_);
        const uint32_t sb = div255(channel(t, 0) * cb_);
        // An effective alpha of 255 skips the blend. Otherwise red and blue are placed 16 bits
        // apart, in the lane form overLanes expects.
        d = sa == 255u ? pack(0xFFu, sr, sg, sb) : overLanes(d, sr << 16 | sb, sg, sa);
    }

#if defined(__SSE2__)
    // shade() for a texel held as 16-bit lanes; the same rounding, since
    // (x + 127) / 255 = ((x + 127) * 0x8081) >> 23 for every 16-bit x.
    void shade16(uint32_t& d, __m128i t) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i round = _mm_set1_epi16(127);
        // The constant is negative as a short, but _mm_mulhi_epu16 reads it as unsigned 0x8081.
        // That multiply drops 16 bits and the shift by 7 the remaining ones, 23 in all: for 38427,
        // 38427 * 32897 >> 23 = 150, the same as 38427 / 255.
        const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
        __m128i s = t;
        if (!plain_) {
            // Lane order follows the bytes in memory: blue, green, red, alpha. The upper four
            // lanes carry no pixel and stay 0.
            const __m128i c = _mm_setr_epi16(static_cast<short>(cb_), static_cast<short>(cg_), static_cast<short>(cr_),
                                             static_cast<short>(ca_), 0, 0, 0, 0);
            s = _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(t, c), round), magic), 7);
        }
        // Read after the colour multiply, so lane 3 is the effective alpha in both the plain and
        // the coloured case.
        const int sa = _mm_extract_epi16(s, 3);
        if (sa == 0) {
            return;
        }
        if (sa == 255) {
            d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero))) | 0xFF000000u;
            return;
        }
        const __m128i dest = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
        // The alpha lane is blended along with the colours for simplicity; its result does not
        // matter because the top byte is set to 255 at the end.
        const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(sa))),
                                                      _mm_mullo_epi16(dest, _mm_set1_epi16(static_cast<short>(255 - sa)))),
                                        round);
        const __m128i out = _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7);
        d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero))) | 0xFF000000u;
    }

    // shade16 for two neighbouring pixels (texels in lanes 0..3 and 4..7),
    // without branches: alpha 255 gives the source, and where it is 0 the
    // destination is kept as it was.
    void shade16Pair(uint32_t* d, __m128i t) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i round = _mm_set1_epi16(127);
        const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
        __m128i s = t;
        if (!plain_) {
            const auto r = static_cast<short>(cr_), g = static_cast<short>(cg_), b = static_cast<short>(cb_),
                       a = static_cast<short>(ca_);
            const __m128i c = _mm_setr_epi16(b, g, r, a, b, g, r, a);
            s = _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(t, c), round), magic), 7);
        }
        // Copies lane 3 over lanes 0..3 and lane 7 over lanes 4..7, so every channel meets the
        // alpha of its own pixel.
        const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), sa);
        // Both pixels are read here and both are written back below, even when they keep their
        // value, so d[0] and d[1] must both belong to the run being drawn.
        const __m128i before = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
        const __m128i dest = _mm_unpacklo_epi8(before, zero);
        const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, sa), _mm_mullo_epi16(dest, ia)), round);
        const __m128i out = _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7);
        const __m128i blended = _mm_or_si128(_mm_packus_epi16(out, zero), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        // Per pixel: is its source alpha 0?
        const __m128i none = _mm_cmpeq_epi32(_mm_packus_epi16(sa, zero), zero);
        // For alpha 0 the blend would give back the destination's colours but with the top byte
        // forced to 255. Choosing `before` for those pixels keeps the top byte too, as shade16
        // does by returning early.
        const __m128i kept = _mm_or_si128(_mm_and_si128(none, before), _mm_andnot_si128(none, blended));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), kept);
    }
#endif

private:
    bool plain_;
    uint32_t ca_, cr_, cg_, cb_;
};

// A constant source over a run: round((s a + d (255 - a)) / 255) per
// channel, as (x + 127) * 0x8081 >> 23 on 16-bit lanes; eight or sixteen
// channels per step.
#if defined(__SSE2__) && defined(__x86_64__)
__attribute__((target("avx2"))) int blendRunWide(uint32_t* row, int count, const uint16_t (&source)[4],
                                                 uint32_t inverse)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(inverse));
    // Source times alpha plus the rounding 127 is the same for the whole run, so it arrives ready
    // made and only the destination is multiplied in the loop. The alpha lanes add 0, as their
    // result is overwritten by `opaque`.
    const __m256i add = _mm256_setr_epi16(
        static_cast<short>(source[0]), static_cast<short>(source[1]), static_cast<short>(source[2]), 0,
        static_cast<short>(source[0]), static_cast<short>(source[1]), static_cast<short>(source[2]), 0,
        static_cast<short>(source[0]), static_cast<short>(source[1]), static_cast<short>(source[2]), 0,
        static_cast<short>(source[0]), static_cast<short>(source[1]), static_cast<short>(source[2]), 0);
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        // Unpacking and packing both work within the 128-bit halves of the register, so the pack
        // further down undoes the split and the pixels come out in their old order.
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia), add);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia), add);
        lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, magic), 7);
        hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, magic), 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    // Returns how many pixels are done, a multiple of eight; the caller blends the remaining ones,
    // fewer than eight.
    return x;
}

// The AVX2 functions are compiled for that target one by one, so they must not be entered before
// this has said yes. The processor is asked on the first call and the answer is kept.
bool hasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// One value over a run, 32 bytes a store; a run's last part below eight
// is one store over the end of the one before.
__attribute__((target("avx2"))) void fillWide(uint32_t* to, size_t count, uint32_t value)
{
    // This case must go first: the overlapping store at the end begins eight pixels before the end
    // of the run, which for a shorter run would be ahead of `to`.
    if (count < 8) {
        std::fill_n(to, count, value);
        return;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i + 8), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i + 16), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i + 24), v);
    }
    for (; i + 8 <= count; i += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), v);
    }
    // For 13 pixels the loop above fills 0..7 and this store fills 5..12. Pixels 5..7 are written
    // twice with the same value, which does no harm for a constant fill.
    if (i < count) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + count - 8), v);
    }
}
#endif

// One value over a run, as wide as the processor stores.
void fillRun(uint32_t* to, size_t count, uint32_t value)
{
#if defined(__SSE2__) && defined(__x86_64__)
    // Asked at each run, which costs little since the answer is cached; std::fill_n serves the
    // processors without AVX2.
    if (hasWideVectors()) {
        fillWide(to, count, value);
        return;
    }
#endif
    std::fill_n(to, count, value);
}

#if defined(__SSE2__) && defined(__x86_64__)
// round((s a + d (255 - a)) / 255) on 16-bit lanes, as (x + 127) * 0x8081 >> 23.
__attribute__((target("avx2"))) inline __m256i over(__m256i s, __m256i dest, __m256i a)
{
    // Expects s, dest and a as bytes widened to 16 bits. The weights then add up to 255 and the
    // sum below stays under 65536.
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(dest, ia)),
                                       _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The plain sprite blit of one row, eight texels a step: eight opaque
// texels are stored whole, eight keyed ones skipped, and a mixed eight
// blended with the same rounding as SpriteShader::shade. Returns where the
// scalar loop goes on.
__attribute__((target("avx2"))) int blitPlainWide(const uint32_t* src, uint32_t* to, int x, int end)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= end; x += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i alpha = _mm256_srli_epi32(t, 24);
        const __m256i solid = _mm256_cmpeq_epi32(alpha, full);
        const __m256i keyed = _mm256_cmpeq_epi32(alpha, zero);
        // All eight mask bits set means that all eight texels are opaque; the destination is then
        // not even read. The keyed test below likewise skips both the load and the store.
        if (_mm256_movemask_ps(_mm256_castsi256_ps(solid)) == 0xFF) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), t);
            continue;
        }
        if (_mm256_movemask_ps(_mm256_castsi256_ps(keyed)) == 0xFF) {
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        // Puts the alpha into both 16-bit halves of its pixel. Unpacking the result with itself
        // then yields it four times in a row, one for each channel lane.
        const __m256i a16 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        const __m256i low = over(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(d, zero),
                                 _mm256_unpacklo_epi32(a16, a16));
        const __m256i high = over(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(d, zero),
                                  _mm256_unpackhi_epi32(a16, a16));
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(low, high), opaque);
        out = _mm256_blendv_epi8(out, t, solid);
        // The OR with `opaque` above has set every top byte, so pixels with alpha 0 must take
        // their old value back from d, or their top byte would change.
        out = _mm256_blendv_epi8(out, d, keyed);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), out);
    }
    // Up to seven texels remain, and the caller's loop has to continue from this x.
    return x;
}

// The sprite blit of one row with a colour or mirrored (texel `ox` at
// src[-ox]), eight texels a step: s = texel x colour, then s over the
// destination by s's alpha, alpha 0 keeping the destination, with the
// rounding of SpriteShader::shade. Returns where the scalar loop goes on.
__attribute__((target("avx2"))) int blitSpriteWide(const uint32_t* src, uint32_t* to, int x, int end,
                                                   uint32_t colour, bool mirror)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const bool plain = colour == 0xFFFFFFFFu;
    // Cuts one channel out of the colour for the lane constants, which repeat blue, green, red,
    // alpha for four pixels.
    const auto c = [colour](int shift) { return static_cast<short>((colour >> shift) & 0xFFu); };
    const __m256i lanes = _mm256_setr_epi16(c(0), c(8), c(16), c(24), c(0), c(8), c(16), c(24), c(0), c(8), c(16),
                                            c(24), c(0), c(8), c(16), c(24));
    const __m256i round = _mm256_set1_epi16(127);
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    for (; x + 8 <= end; x += 8) {
        // Mirrored, pixel x + k needs src[-x - k]. For x = 0 the load covers src[-7] to src[0] in
        // rising order, and the permute turns it round so that src[0] comes first. Eight texels
        // from src - x - 7 on must be readable, which holds as long as x + 8 <= end.
        __m256i t = mirror ? _mm256_permutevar8x32_epi32(
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - x - 7)), reverse)
                           : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
        __m256i low = _mm256_unpacklo_epi8(t, zero), high = _mm256_unpackhi_epi8(t, zero);
        // Done before the alpha is spread and tested, since the colour's alpha may turn a faint
        // texel into one that writes nothing.
        if (!plain) {
            low = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(low, lanes), round), magic), 7);
            high =
                _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(high, lanes), round), magic), 7);
        }
        const __m256i lowAlpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(low, 0xFF), 0xFF);
        const __m256i highAlpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(high, 0xFF), 0xFF);
        // Per pixel: is the source alpha 0?
        const __m256i alpha = _mm256_srli_epi32(_mm256_packus_epi16(low, high), 24);
        // Marks the pixels whose effective alpha is 0. If all eight are, the step ends without a
        // store; otherwise these pixels get the destination back after the blend.
        const __m256i keyed = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_ps(_mm256_castsi256_ps(keyed)) == 0xFF) {
            continue;
        }
        const __m256i outLow = over(low, _mm256_unpacklo_epi8(d, zero), lowAlpha);
        const __m256i outHigh = over(high, _mm256_unpackhi_epi8(d, zero), highAlpha);
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(outLow, outHigh), opaque);
        out = _mm256_blendv_epi8(out, d, keyed);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), out);
    }
    return x;
}
#endif

// Meant for alpha 1..254: the callers return early on 0 and turn 255 into a plain fill. An alpha
// of 0 here would still force the top bytes to 255.
void blendRun(uint32_t* row, int count, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    // One index runs through up to three loops, each going on where the last stopped. With AVX2 a
    // run of 15 is blended as 8, then 4, then 3 single pixels.
    int x = 0;
#if defined(__SSE2__)
    const uint32_t ia = 255u - sa;
    // Bytes in memory run blue, green, red, unused; 127 rounds.
    const uint16_t source[4] = {static_cast<uint16_t>(sb * sa + 127u), static_cast<uint16_t>(sg * sa + 127u),
                                static_cast<uint16_t>(sr * sa + 127u), 0};
#if defined(__x86_64__)
    if (hasWideVectors()) {
        x = blendRunWide(row, count, source, ia);
    }
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(ia));
    // The same ready-made source terms as in the wide version, repeated for the two pixels that
    // one unpacked half holds.
    const __m128i add = _mm_setr_epi16(static_cast<short>(source[0]), static_cast<short>(source[1]),
                                       static_cast<short>(source[2]), 0, static_cast<short>(source[0]),
                                       static_cast<short>(source[1]), static_cast<short>(source[2]), 0);
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inverse), add);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inverse), add);
        lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    // Takes the pixels the vector loops left over, or the whole run where there are none.
    // overLanes rounds as they do, so the seam does not show.
    for (; x < count; ++x) {
        row[x] = overLanes(row[x], sr << 16 | sb, sg, sa);
    }
}

// The rectangle is half open, [x0, x1) by [y0, y1), and may lie partly or wholly outside the
// target.
void fillSprite(PixelBuffer& target, int x0, int x1, int y0, int y1, uint32_t texel, uint32_t colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target.width());
    y1 = std::min(y1, target.height());
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // The source once for the whole rectangle: a transition's bands are
    // columns a pixel wide, one row's blend of one pixel after another.
    const uint32_t sa = Rasterizer::mul255(channel(texel, 24), channel(colour, 24));
    if (sa == 0) {
        return;
    }
    const uint32_t sr = Rasterizer::mul255(channel(texel, 16), channel(colour, 16));
    const uint32_t sg = Rasterizer::mul255(channel(texel, 8), channel(colour, 8));
    const uint32_t sb = Rasterizer::mul255(channel(texel, 0), channel(colour, 0));
    const int width = x1 - x0;
    constexpr int kNarrow = 8;  // narrower rows are blended pixel by pixel
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.row(y) + x0;
        // Three ways to fill a row: an opaque source needs no destination and becomes a store, a
        // narrow row avoids the setup blendRun repeats on each call, and the others go to
        // blendRun.
        if (sa == 255u) {
            fillRun(row, static_cast<size_t>(width), pack(0xFFu, sr, sg, sb));
        } else if (width < kNarrow) {
            for (int x = 0; x < width; ++x) {
                row[x] = overLanes(row[x], sr << 16 | sb, sg, sa);
            }
        } else {
            blendRun(row, width, sr, sg, sb, sa);
        }
    }
}

// A pixel index from a coordinate that may lie far off the screen.
int toPixel(double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); }
// First pixel index whose centre lies at or beyond `edge`.
int firstCentreFrom(double edge) { return toPixel(std::ceil(edge - 0.5)); }
// First pixel index whose centre lies beyond `edge`.
int firstCentreAfter(double edge) { return toPixel(std::floor(edge - 0.5)) + 1; }

// The per-pixel path of turned and scaled sprites: each pixel's cover test
// and sample on its own. The span kernels are checked against it.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void affineSprite(const PixelBuffer& source, Rect cell, PixelBuffer& target, const SpriteFrame& frame,
                  uint32_t colour)
{
    const Sampler sampler(source, cell, frame.linear());
    const SpriteShader shader(colour);
    // The cell's size in 1/256 texel. The cover test below is half open, so for a cell 16 texels
    // wide su may run from 0 to 4095.
    const int64_t uLimit = int64_t{frame.cellWidth()} << kSubBits, vLimit = int64_t{frame.cellHeight()} << kSubBits;
    const int64_t du = frame.du(), dv = frame.dv();
    const int y1 = frame.endRow(target.height());
    for (int y = frame.firstRow(); y < y1; ++y) {
        SpriteFrame::Row span;
        // False means the row has no pixels to draw, and `span` is then not used.
        if (!frame.row(y, target.width(), span)) {
            continue;
        }
        // The middle of the run, where every tap lies well inside the cell,
        // needs neither the cover test nor the clamps.
        int inner0, inner1;
        frame.insidePart(y, span, target.width(), inner0, inner1);
        int64_t u = span.u, v = span.v;
        uint32_t* row = target.row(y);
        // Captures u and v by reference and moves them on for uncovered pixels as well, so that
        // they always match x. The left part, the middle and the right part must therefore run in
        // this order, without gaps.
        const auto checked = [&](int from, int to) {
            for (int x = from; x < to; ++x, u += du, v += dv) {
                // The full-precision coordinate is stepped and rounded afresh for each pixel;
                // stepping the rounded value would let the error grow along the row.
                const int64_t su = toSub(u), sv = toSub(v);
                if (su >= 0 && su < uLimit && sv >= 0 && sv < vLimit) {
#if defined(__SSE2__)
                    shader.shade16(row[x], sampler.at16(su, sv));
#else
                    shader.shade(row[x], sampler.at(su, sv));
#endif
                }
            }
        };
        checked(span.x0, inner0);
        int x = inner0;
#if defined(__SSE2__)
        // Two pixels a step while both lie in the inner part, since shade16Pair writes both. At
        // most one inner pixel is left for the next loop.
        for (; x + 2 <= inner1; x += 2) {
            const int64_t su0 = toSub(u), sv0 = toSub(v);
            u += du;
            v += dv;
            const int64_t su1 = toSub(u), sv1 = toSub(v);
            u += du;
            v += dv;
            shader.shade16Pair(row + x, sampler.at16InsidePair(su0, sv0, su1, sv1));
        }
#endif
        // With SSE2 this draws the odd pixel left by the pairs, otherwise the whole inner part,
        // where at() still clamps but no cover test is needed.
        for (; x < inner1; ++x, u += du, v += dv) {
#if defined(__SSE2__)
            shader.shade16(row[x], sampler.at16Inside(toSub(u), toSub(v)));
#else
            shader.shade(row[x], sampler.at(toSub(u), toSub(v)));
#endif
        }
        checked(inner1, span.x1);
    }
}

void drawAffine(const PixelBuffer& source, Rect cell, PixelBuffer& target, const SpriteTransform& t, uint32_t colour,
                QuadKernel kernel, SpriteFills* fills = nullptr)
{
    // The angle is widened to double before the sine and cosine, so the frame does not start from
    // values rounded to float.
    const SpriteFrame frame(cell.width(), cell.height(), t, std::cos(double(t.rotation)), std::sin(double(t.rotation)));
    if (!frame.drawable()) {
        return;  // far below a pixel
    }
    // Where the processor runs no eight-pixel kernel, the per-pixel path's
    // own lanes are quicker than the one-pixel kernel (unless that one is
    // asked for); the fills of a source one texel across are quicker still.
    const bool oneAcross = cell.width() == 1 || cell.height() == 1;
    // Spans always takes the span path and Reference never does. A wide kernel takes it when the
    // processor has AVX2 or the cell is one texel across; otherwise it falls to the per-pixel
    // path.
    const bool spans = kernel == QuadKernel::Spans ||
                       (kernel != QuadKernel::Reference && (oneAcross || QuadSpans::wideAvailable()));
    if (spans) {
        SpriteSpans(source, cell, colour, kernel, fills).draw(frame, target);
    } else {
        if (fills != nullptr) {
            // The per-pixel path records no fills, so the flag is cleared to tell the caller that
            // the list does not describe what was drawn.
            fills->whole = false;
        }
        affineSprite(source, cell, target, frame, colour);
    }
}

}  // namespace

void Rasterizer::blendSpan(uint32_t* row, int count, uint32_t texel, uint32_t colour)
{
    // This path comes before the test of `count`, hence the clamp to 0 below: a negative count
    // turned into size_t would be an enormous run.
    if (colour == 0xFFFFFFFFu && (texel >> 24) == 255u) {
        // An opaque texel under a white colour is itself ((x 255 + 127) / 255
        // is x), so the run is a plain fill.
        fillRun(row, static_cast<size_t>(std::max(count, 0)), texel);
        return;
    }
    const uint32_t sa = mul255(channel(texel, 24), channel(colour, 24));
    // Nothing to write for alpha 0. The same test stops zero and negative counts before the
    // conversion to size_t.
    if (sa == 0 || count <= 0) {
        return;
    }
    const uint32_t sr = mul255(channel(texel, 16), channel(colour, 16));
    const uint32_t sg = mul255(channel(texel, 8), channel(colour, 8));
    const uint32_t sb = mul255(channel(texel, 0), channel(colour, 0));
    if (sa == 255u) {
        fillRun(row, static_cast<size_t>(count), pack(0xFFu, sr, sg, sb));
    } else {
        blendRun(row, count, sr, sg, sb, sa);
    }
}

// The per-pixel rule the faster paths have to match. The pipelines differ in what they use of the
// colour: Sprite multiplies in all four channels, Opaque the three colour channels, the Alpha, Add
// and Subtract ones the alpha alone, and Copy nothing.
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
        // The texel's own alpha plays no part here, only the colour's. Sums stop at 255: a
        // destination of 200 plus a scaled 100 would be 300 and becomes 255 instead of wrapping
        // into the next channel.
        return pack(0xFFu, std::min(255u, channel(dst, 16) + mul255(tr, ca)),
                    std::min(255u, channel(dst, 8) + mul255(tg, ca)), std::min(255u, channel(dst, 0) + mul255(tb, ca)));
    case Pipeline::Subtract:
        // The colour's alpha scales only the amount taken away; the darkening by 255 - t happens
        // even when that alpha is 0, so alpha 0 does not leave the pixel as it was.
        return pack(0xFFu, subtractChannel(channel(dst, 16), tr, ca), subtractChannel(channel(dst, 8), tg, ca),
                    subtractChannel(channel(dst, 0), tb, ca));
    case Pipeline::Opaque:
        return pack(0xFFu, mul255(tr, channel(c, 16)), mul255(tg, channel(c, 8)), mul255(tb, channel(c, 0)));
    case Pipeline::Copy:
        return t | 0xFF000000u;
    }
    // Reached only by a value that is none of the enumerators; the pixel is then left alone.
    return dst;
}

void Rasterizer::clear(PixelBuffer& target, uint32_t argb)
{
    // An Xrgb8888 buffer has no alpha of its own, so its spare byte is kept at 255; other formats
    // take the value as given.
    const uint32_t value = target.format() == PixelFormat::Xrgb8888 ? (argb | 0xFF000000u) : argb;
    // Rows without padding are one run (the back buffer's are).
    const bool whole = target.pitch() == target.width() * 4;
    // One long run replaces the row loop when rows touch. At 640 by 480 with a pitch of 2560 bytes
    // that is a single run of 307200 pixels; with a wider pitch the padding is skipped row by row.
    const int rows = whole ? 1 : target.height();
    const size_t count = whole ? static_cast<size_t>(target.width()) * static_cast<size_t>(target.height())
                               : static_cast<size_t>(target.width());
    for (int y = 0; y < rows; ++y) {
        fillRun(target.row(y), count, value);
    }
}

void Rasterizer::fillRect(PixelBuffer& target, Rect rect, uint32_t texel, Pipeline pipeline, uint32_t colour)
{
    // Cut to the target only, as there is no source. A rectangle wholly outside ends up with right
    // <= left or bottom <= top, and the loops below do not run.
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
    // Works on this function's own copies of `rect` and `at`. False means that no texel falls
    // inside both buffers, and the target has not been touched.
    if (!clip(rect, source.bounds(), at, target.bounds())) {
        return false;
    }
    // Sets the spare byte when the target is Xrgb8888; for other formats the OR with 0 copies the
    // texels as they are.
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
    // Destination offsets 0..w-1 / 0..h-1 map back to the cell, read from
    // its far edge when mirrored; keep the offsets whose texel lies in the
    // source and whose pixel lies in the target.
    const Rect cell = rect;
    const int w = cell.width(), h = cell.height();
    if (w <= 0 || h <= 0) {
        return;
    }
    // Finds the offsets [first, last) to keep along one axis; both axes use it. Mirrored, a cell
    // 10..20 in a source 16 wide reads index 19 - o, which lies inside from o = 4 on, that is
    // cellEnd - sourceSize.
    const auto keptRange = [](int size, int cellStart, int cellEnd, int sourceSize, int to, int targetSize,
                              bool mirror, int& first, int& last) {
        // Source index of offset o: mirror ? cellEnd - 1 - o : cellStart + o.
        int lo = mirror ? cellEnd - sourceSize : -cellStart;
        int hi = mirror ? cellEnd : sourceSize - cellStart;  // exclusive
        // Adds the other limits: the offset stays within the cell, and the pixel to + o within the
        // target. With to = -5 the first offset kept is at least 5.
        lo = std::max({lo, 0, -to});
        hi = std::min({hi, size, targetSize - to});
        first = lo;
        last = hi;
        return lo < hi;
    };
    int ox0, ox1, oy0, oy1;
    if (!keptRange(w, cell.left, cell.right, source.width(), at.x, target.width(), mirrorX, ox0, ox1) ||
        !keptRange(h, cell.top, cell.bottom, source.height(), at.y, target.height(), mirrorY, oy0, oy1)) {
        return;
    }
    const bool sprite = pipeline == Pipeline::Sprite;
    const SpriteShader shader(colour);
    // Whole runs can be copied only if texels and pixels advance the same way, so a horizontal
    // mirror rules this out. A vertical mirror merely picks another source row and is allowed.
    const bool plain = sprite && colour == 0xFFFFFFFFu && !mirrorX;
    for (int oy = oy0; oy < oy1; ++oy) {
        const uint32_t* from = source.row(mirrorY ? cell.bottom - 1 - oy : cell.top + oy);
        // Points at the pixel of offset 0, which may itself lie outside the target; only offsets
        // from ox0 to ox1 are used with it.
        uint32_t* to = target.row(at.y + oy) + at.x;
        if (plain) {
            // Runs of opaque texels are copied whole, keyed ones skipped.
            const uint32_t* src = from + cell.left;
            int x = ox0;
#if defined(__x86_64__)
            if (hasWideVectors()) {
                x = blitPlainWide(src, to, ox0, ox1);
            }
#endif
            // Goes on where the eight-texel loop stopped, or from ox0 without it. Each turn moves
            // x forward by at least one texel, as the inner loops start on a texel that already
            // meets their test.
            while (x < ox1) {
                const uint32_t a = src[x] >> 24;
                if (a == 255u) {
                    const int start = x;
                    while (x < ox1 && (src[x] >> 24) == 255u) {
                        ++x;
                    }
                    // memcpy requires that the two runs do not overlap, so source and target
                    // pixels must be distinct here.
                    std::memcpy(to + start, src + start, static_cast<size_t>(x - start) * 4);
                } else if (a == 0u) {
                    while (x < ox1 && (src[x] >> 24) == 0u) {
                        ++x;
                    }
                } else {
                    shader.shade(to[x], src[x]);
                    ++x;
                }
            }
            continue;
        }
        if (sprite) {
            int ox = ox0;
            if (mirrorX) {
                // Points at the cell's last texel of the row, so that offset ox reads src[-ox];
                // blitSpriteWide uses the same convention.
                const uint32_t* src = from + cell.right - 1;
#if defined(__x86_64__)
                if (hasWideVectors()) {
                    ox = blitSpriteWide(src, to, ox0, ox1, colour, true);
                }
#endif
                for (; ox < ox1; ++ox) {
                    shader.shade(to[ox], src[-ox]);
                }
            } else {
                const uint32_t* src = from + cell.left;
#if defined(__x86_64__)
                if (hasWideVectors()) {
                    ox = blitSpriteWide(src, to, ox0, ox1, colour, false);
                }
#endif
                for (; ox < ox1; ++ox) {
                    shader.shade(to[ox], src[ox]);
                }
            }
            continue;
        }
        // The other pipelines go pixel by pixel through blendPixel, with the mirror worked out for
        // each offset.
        for (int ox = ox0; ox < ox1; ++ox) {
            const int sx = mirrorX ? cell.right - 1 - ox : cell.left + ox;
            to[ox] = blendPixel(pipeline, to[ox], from[sx], colour);
        }
    }
}

// The cosine test keeps a half turn out, since its sine is near 0 as well. A float 2 pi has a sine
// of about 1.7e-7 and counts as unrotated; pi has cosine -1 and does not.
bool Rasterizer::isUnrotated(float radians)
{
    const double r = radians;
    return std::fabs(std::sin(r)) < 1e-6 && std::cos(r) > 0.0;
}

// The order of the tests matters: empty or non-finite input first, so that the later ones see
// usable numbers, then rotation, so that a turned single texel goes to the general path and not to
// SolidFill.
SpritePath Rasterizer::spritePath(const PixelBuffer& source, Rect cell, const SpriteTransform& t)
{
    cell = clampedCell(source, cell);
    const bool finite = std::isfinite(t.scaleX) && std::isfinite(t.scaleY) && std::isfinite(t.centreX) &&
                        std::isfinite(t.centreY) && std::isfinite(t.rotation) && std::isfinite(t.translateX) &&
                        std::isfinite(t.translateY);
    if (cell.empty() || t.scaleX == 0.0f || t.scaleY == 0.0f || !finite) {
        return SpritePath::Nothing;
    }
    if (!isUnrotated(t.rotation)) {
        return SpritePath::Affine;
    }
    if (cell.width() == 1 && cell.height() == 1) {
        return SpritePath::SolidFill;
    }
    const bool unit = std::fabs(t.scaleX) == 1.0f && std::fabs(t.scaleY) == 1.0f;
    // Whole translations below 1e9 convert to int without loss or overflow, which drawSprite's
    // UnitBlit case relies on.
    const bool whole = std::floor(t.translateX) == t.translateX && std::floor(t.translateY) == t.translateY &&
                       std::fabs(t.translateX) < 1e9f && std::fabs(t.translateY) < 1e9f;
    return unit && whole ? SpritePath::UnitBlit : SpritePath::Affine;
}

// A cell wholly outside the source comes back with its edges crossed or equal. Callers have to
// test for that before using its size or its texels; spritePath does so and answers Nothing.
Rect Rasterizer::clampedCell(const PixelBuffer& source, Rect cell)
{
    return {std::max(cell.left, 0), std::max(cell.top, 0), std::min(cell.right, source.width()),
            std::min(cell.bottom, source.height())};
}

SpritePath Rasterizer::drawSprite(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                  const SpriteTransform& t, uint32_t colour, QuadKernel kernel, SpriteFills* fills)
{
    // spritePath clamps its own copy of the cell, so the cell is clamped again here for the
    // drawing; both must use the same rule or the path would not fit the cell.
    const SpritePath path = spritePath(source, cell, t);
    cell = clampedCell(source, cell);
    if (fills != nullptr && path != SpritePath::Affine) {
        fills->whole = false;  // only the general path's fills are put down
    }
    switch (path) {
    case SpritePath::Nothing:
        break;
    case SpritePath::UnitBlit: {
        // Without rotation the centre drops out: p lands on S p + t.
        const int x = static_cast<int>(t.translateX) - (t.scaleX < 0 ? cell.width() : 0);
        // With a negative scale the image reaches back from the translation. At translate 100,
        // scale -1 and 16 texels the blit starts at 84 and covers 84..99, mirrored.
        const int y = static_cast<int>(t.translateY) - (t.scaleY < 0 ? cell.height() : 0);
        blit(source, cell, target, {x, y}, Pipeline::Sprite, colour, t.scaleX < 0, t.scaleY < 0);
        break;
    }
    case SpritePath::SolidFill: {
        // The cell is a single texel, so the scale itself is the size in pixels, and a negative
        // one puts the second edge before the first.
        const double x0 = t.translateX, x1 = x0 + double(t.scaleX);
        const double y0 = t.translateY, y1 = y0 + double(t.scaleY);
        // Keeps centres from x0 up to but not on x1, or the reverse when the scale is negative.
        // From 2.5 with scale 2 pixels 2 and 3 are filled; from 4.5 with scale -2 the centre at
        // 2.5 is left out and pixels 3 and 4 are filled. Rectangles that share an edge and a
        // direction thus neither overlap nor leave a gap.
        const int left = t.scaleX > 0 ? firstCentreFrom(x0) : firstCentreAfter(x1);
        const int right = t.scaleX > 0 ? firstCentreFrom(x1) : firstCentreAfter(x0);
        const int top = t.scaleY > 0 ? firstCentreFrom(y0) : firstCentreAfter(y1);
        const int bottom = t.scaleY > 0 ? firstCentreFrom(y1) : firstCentreAfter(y0);
        fillSprite(target, left, right, top, bottom, source.at(cell.left, cell.top), colour);
        break;
    }
    case SpritePath::Affine:
        drawAffine(source, cell, target, t, colour, kernel, fills);
        break;
    }
    return path;
}

// Sends a drawable sprite down the general path even where drawSprite would choose a blit or a
// fill, and asks for no record of fills.
void Rasterizer::drawSpriteAffine(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                  const SpriteTransform& t, uint32_t colour, QuadKernel kernel)
{
    if (spritePath(source, cell, t) == SpritePath::Nothing) {
        return;
    }
    drawAffine(source, clampedCell(source, cell), target, t, colour, kernel);
}

namespace {

// Holds the sampler by reference, so it must not outlive the sampler made in drawQuad.
struct QuadShading {
    const Sampler& sampler;
    Rect cell;
    Pipeline pipeline;
    bool uniformColour;
};

// Top-left rule: a centre exactly on an edge belongs to the triangle when
// the edge is a top edge (flat, running right) or a left edge (running up).
bool owns(int64_t e, int64_t dx, int64_t dy) { return e > 0 || (e == 0 && ((dy == 0 && dx > 0) || dy < 0)); }

// The weights are those of the three corners and add up to about 1. Each channel is mixed and
// rounded by itself, and the clamp catches a weight that rounding has pushed slightly out of
// range.
uint32_t mixColour(const Vertex& a, const Vertex& b, const Vertex& c, double la, double lb, double lc)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = la * channel(a.diffuse, shift) + lb * channel(b.diffuse, shift) + lc * channel(c.diffuse, shift);
        out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return out;
}

// The reference fill: tests each pixel of the bounding box against the three edges. uv must list
// the texel coordinates in the same corner order as a, b, c.
void quadTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2], PixelBuffer& target,
                  const QuadShading& shading)
{
    // Corners are rounded to 1/256 pixel first, so the edge tests are exact integers and two
    // triangles that share an edge see exactly the same line.
    const auto snap = [](float f) { return static_cast<int64_t>(std::llround(double(f) * kSubOne)); };
    const int64_t ax = snap(a.x), ay = snap(a.y), bx = snap(b.x), by = snap(b.y), cx = snap(c.x), cy = snap(c.y);
    const int64_t area = edgeFunction(ax, ay, bx, by, cx, cy);
    // Snapping can flatten a thin triangle. Stopping here also keeps area from being 0 where the
    // weights are divided by it.
    if (area <= 0) {
        return;
    }
    // A deliberately loose box, one pixel more before and after; the edge tests decide what is
    // drawn. The minimum and maximum with the target's size keep the row accesses in range.
    const auto lowPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) - 1); };
    const auto highPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) + 2); };
    const int x0 = std::max(0, lowPixel(std::min({ax, bx, cx})));
    const int x1 = std::min(target.width(), highPixel(std::max({ax, bx, cx})));
    const int y0 = std::max(0, lowPixel(std::min({ay, by, cy})));
    const int y1 = std::min(target.height(), highPixel(std::max({ay, by, cy})));
    const uint32_t colour = a.diffuse;
    for (int y = y0; y < y1; ++y) {
        // Pixel centres lie half a pixel in: row 3 is tested at 3 * 256 + 128 = 896.
        const int64_t py = y * kSubOne + kSubOne / 2;
        uint32_t* row = target.row(y);
        for (int x = x0; x < x1; ++x) {
            const int64_t px = x * kSubOne + kSubOne / 2;
            // Each value belongs to the edge opposite its corner, so ea / area is the weight of a,
            // and likewise for b and c. The edge directions passed to owns must match these pairs.
            const int64_t ea = edgeFunction(bx, by, cx, cy, px, py);
            const int64_t eb = edgeFunction(cx, cy, ax, ay, px, py);
            const int64_t ec = edgeFunction(ax, ay, bx, by, px, py);
            if (!owns(ea, cx - bx, cy - by) || !owns(eb, ax - cx, ay - cy) || !owns(ec, bx - ax, by - ay)) {
                continue;
            }
            const uint32_t texel = shading.sampler.at(quadSubTexel(ea, eb, ec, area, uv[0][0], uv[1][0], uv[2][0]),
                                                      quadSubTexel(ea, eb, ec, area, uv[0][1], uv[1][1], uv[2][1]));
            uint32_t diffuse = colour;
            // With one colour on all corners the mix would only give that colour back, so the
            // divisions are spared.
            if (!shading.uniformColour) {
                const double la = double(ea) / double(area), lb = double(eb) / double(area),
                             lc = double(ec) / double(area);
                diffuse = mixColour(a, b, c, la, lb, lc);
            }
            row[x] = Rasterizer::blendPixel(shading.pipeline, row[x], texel, diffuse);
        }
    }
}

// How many texels one screen pixel spans across the triangle, at most.
double texelsPerPixel(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2])
{
    // Solves for the change of u and v for one pixel to the right and one pixel down, which are
    // constant across a triangle, and returns the longer of the two steps. 64 texels spread over
    // 128 pixels give 0.5.
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double den = bx * cy - cx * by;
    const double du1 = uv[1][0] - uv[0][0], du2 = uv[2][0] - uv[0][0];
    const double dv1 = uv[1][1] - uv[0][1], dv2 = uv[2][1] - uv[0][1];
    const double dudx = (du1 * cy - du2 * by) / den, dudy = (du2 * bx - du1 * cx) / den;
    const double dvdx = (dv1 * cy - dv2 * by) / den, dvdy = (dv2 * bx - dv1 * cx) / den;
    return std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
}

}  // namespace

bool Rasterizer::layoutQuad(const PixelBuffer& source, const std::array<Vertex, 4>& v, Pipeline pipeline,
                            QuadLayout& layout)
{
    // Twice the signed area of corners 0, 1, 2. With y pointing down it is positive for the order
    // top left, top right, bottom left.
    const double turn = (double(v[1].x) - v[0].x) * (double(v[2].y) - v[0].y) -
                        (double(v[1].y) - v[0].y) * (double(v[2].x) - v[0].x);
    // Written as a negated comparison so that a turn that is not a number is refused as well. The
    // size test protects the cell arithmetic below, which needs at least one texel.
    if (!(turn > 0.0) || source.width() == 0 || source.height() == 0) {
        return false;  // turned over (culled) or flat
    }
    for (const Vertex& corner : v) {
        // Far off the screen (or not a number): nothing sensible to draw.
        if (!(std::fabs(corner.x) < 1e6f && std::fabs(corner.y) < 1e6f && std::isfinite(corner.u) &&
              std::isfinite(corner.v) && std::fabs(corner.u) < 1e4f && std::fabs(corner.v) < 1e4f)) {
            return false;
        }
    }
    const int width = source.width(), height = source.height();
    // The extremes are taken over all four corners, so both triangles share one cell and clamp at
    // the same edges.
    double uMin = 1e30, uMax = -1e30, vMin = 1e30, vMax = -1e30;
    for (const Vertex& corner : v) {
        uMin = std::min(uMin, double(corner.u) * width);
        uMax = std::max(uMax, double(corner.u) * width);
        vMin = std::min(vMin, double(corner.v) * height);
        vMax = std::max(vMax, double(corner.v) * height);
    }
    // Addressing is clamped to the cell the coordinates span.
    const auto low = [](double t, int size) { return std::clamp(static_cast<int>(std::floor(t + 1e-3)), 0, size - 1); };
    // The small margins absorb float error: a left edge at 15.9999 gives 16 and a right edge at
    // 32.0001 gives 32, so no foreign column joins the cell. The lower bound of lowEdge + 1 keeps
    // it at least one texel wide.
    const auto high = [](double t, int lowEdge, int size) {
        return std::clamp(static_cast<int>(std::ceil(t - 1e-3)), lowEdge + 1, size);
    };
    Rect& cell = layout.cell;
    cell.left = low(uMin, width);
    cell.top = low(vMin, height);
    cell.right = high(uMax, cell.left, width);
    cell.bottom = high(vMax, cell.top, height);

    double uv[4][2];
    for (int i = 0; i < 4; ++i) {
        // Coordinates are made local to the cell, as the samplers count from its top-left texel.
        // They stay in fractional texels and are not clamped here.
        uv[i][0] = double(v[i].u) * width - cell.left;
        uv[i][1] = double(v[i].v) * height - cell.top;
    }
    // The quad is split along the edge from corner 1 to corner 2, and both triangles turn the same
    // way. The draw calls must pass the corners in these same orders, 0 1 2 and 1 3 2, or the
    // coordinates would go to the wrong corners.
    constexpr int kFirst[3] = {0, 1, 2}, kSecond[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            layout.first[i][axis] = uv[kFirst[i]][axis];
            layout.second[i][axis] = uv[kSecond[i]][axis];
        }
    }
    // Judged on the first triangle and applied to both. The small tolerance lets a quad drawn at
    // exactly one texel a pixel count as magnified in spite of rounding; AlphaPoint stays with
    // point sampling in any case.
    const bool magnified = texelsPerPixel(v[0], v[1], v[2], layout.first) <= 1.0 + 1e-6;
    layout.linear = magnified && pipeline != Pipeline::AlphaPoint;
    layout.uniform = v[0].diffuse == v[1].diffuse && v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
    return true;
}

namespace {

// Describes the same cell to the span kernels as Sampler does to the reference: pointer to its
// first texel, stride in texels, last valid indices. The pointer is borrowed, so the source must
// stay alive while the result is used.
QuadSpans quadSpans(const PixelBuffer& source, const QuadLayout& layout, Pipeline pipeline, uint32_t colour,
                    QuadKernel kernel)
{
    QuadSpans::Cell spanCell;
    spanCell.base = source.row(layout.cell.top) + layout.cell.left;
    spanCell.stride = source.pitch() / 4;
    spanCell.lastX = layout.cell.width() - 1;
    spanCell.lastY = layout.cell.height() - 1;
    spanCell.linear = layout.linear;
    return QuadSpans(spanCell, pipeline, colour, kernel);
}

}  // namespace

// Draws with corner 0's colour alone, so it suits only a quad whose layout is uniform, and
// `layout` must come from layoutQuad for these same corners.
bool Rasterizer::drawQuadSpans(const PixelBuffer& source, const std::array<Vertex, 4>& v, const QuadLayout& layout,
                               PixelBuffer& target, Pipeline pipeline, Point shift, QuadKernel kernel,
                               QuadSpans::Covered* first, QuadSpans::Covered* second)
{
    const QuadSpans spans = quadSpans(source, layout, pipeline, v[0].diffuse, kernel);
    // A false result does not mean an untouched target: the first triangle may be drawn already
    // when the second is refused. When the first is refused the second is not tried.
    return spans.drawTriangle(v[0], v[1], v[2], layout.first, target, shift, first) &&
           spans.drawTriangle(v[1], v[3], v[2], layout.second, target, shift, second);
}

void Rasterizer::drawQuad(const PixelBuffer& source, const std::array<Vertex, 4>& v, PixelBuffer& target,
                          Pipeline pipeline, QuadKernel kernel)
{
    QuadLayout layout;
    if (!layoutQuad(source, v, pipeline, layout)) {
        return;
    }
    const Sampler sampler(source, layout.cell, layout.linear);
    const QuadShading shading{sampler, layout.cell, pipeline, layout.uniform};
    // The span kernels take one colour for the whole quad, so corners of different colours have to
    // go through the reference, which mixes them for each pixel.
    if (kernel == QuadKernel::Reference || !layout.uniform) {
        quadTriangle(v[0], v[1], v[2], layout.first, target, shading);
        quadTriangle(v[1], v[3], v[2], layout.second, target, shading);
        return;
    }
    // Add and Subtract are left out on purpose of this list's rule: with alpha 0 they still write
    // the pixel, Subtract scaling it by 255 - t and both setting its top byte.
    const bool blended = pipeline == Pipeline::Sprite || pipeline == Pipeline::AlphaLinear ||
                         pipeline == Pipeline::AlphaPoint;
    if (blended && (v[0].diffuse >> 24) == 0) {
        return;  // every source alpha is 0: nothing is written
    }
    const QuadSpans spans = quadSpans(source, layout, pipeline, v[0].diffuse, kernel);
    // The fallback is decided for each triangle by itself. A refused triangle has drawn nothing,
    // so the reference can fill it without blending a pixel twice.
    if (!spans.drawTriangle(v[0], v[1], v[2], layout.first, target)) {
        quadTriangle(v[0], v[1], v[2], layout.first, target, shading);
    }
    if (!spans.drawTriangle(v[1], v[3], v[2], layout.second, target)) {
        quadTriangle(v[1], v[3], v[2], layout.second, target, shading);
    }
}

}  // namespace platform::gfx
