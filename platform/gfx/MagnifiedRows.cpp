#include "platform/gfx/MagnifiedRows.h"

#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/SpriteFrame.h"
#include "platform/gfx/TexelMath.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#define MORVA_MIX_AVX2 __attribute__((target("avx2")))
#define MORVA_MIX_AVX512 __attribute__((target("avx2,avx512f,avx512vl,avx512bw,avx512dq")))
#endif

namespace platform::gfx {

namespace {

constexpr int64_t kHalfSub = int64_t{1} << 23;  // half a 1/256 texel in 32.32
constexpr int64_t kSubUnit = int64_t{1} << 24;  // a 1/256 texel in 32.32
// A row a hair off upright crosses a v 1/256 texel now and then; more
// pieces than this and the row is not upright enough to be worth it.
constexpr int kMostPieces = 4;
// Columns made on either side of a row's covered pixels, so that the next
// rows, a pixel wider where an edge falls at a slant, still find theirs.
constexpr int kColumnSlack = 4;

#if defined(__x86_64__)
// The sampler's mix (a (256 - f) + b f) / 256 as a + (b - a) f / 256 (a
// 256 is a whole multiple of 256, so the floor is the same), the product's
// floor the high half of 2 (b - a) times f << 7, both within 16 bits: a
// multiply a lane. `f7` holds f << 7.
MORVA_MIX_AVX2 inline __m256i mixBy(__m256i a, __m256i b, __m256i f7)
{
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 1), f7));
}

// The mix of eight columns' taps by their own weights (lanes of 16-bit, the
// sampler's truncation).
MORVA_MIX_AVX2 inline __m256i mixEight(__m256i a, __m256i b, __m256i w)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w7 = _mm256_slli_epi16(w, 7);
    const __m256i low = mixBy(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), _mm256_unpacklo_epi32(w7, w7));
    const __m256i high = mixBy(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), _mm256_unpackhi_epi32(w7, w7));
    return _mm256_packus_epi16(low, high);
}

// A cell row mixed across, eight columns a step: where a block's taps all
// lie among eight texels (magnified, each column at most a texel on from the
// last, and clamped at the cell's edges) both are picked from one load;
// where they span nine (near 1x) and none is clamped, the right taps from a
// second load a texel on; elsewhere they are gathered (see makeColumns). Returns where the scalar loop goes on, and the blocks
// whose alpha is not 0 as [shownFrom, shownTo).
MORVA_MIX_AVX2 int mixAcrossWide(const uint32_t* texels, const int32_t* left, const int32_t* right,
                                 const uint32_t* weight, const int32_t* blockBase, uint32_t* out, int count,
                                 int& shownFrom, int& shownTo)
{
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const auto* base = reinterpret_cast<const int*>(texels);
    int from = shownFrom, to = shownTo;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + x));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(right + x));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + x));
        __m256i a, b;
        if (const int32_t first = blockBase[x / 8]; first >= 0) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first));
            const __m256i same = _mm256_set1_epi32(static_cast<int>(texels[first]));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(block, same)) == -1) {
                // Eight equal texels (a clear or a flat patch): every mix of
                // them is the texel itself.
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), same);
                if ((texels[first] >> 24) != 0) {
                    from = std::min(from, x);
                    to = x + 8;
                }
                continue;
            }
            const __m256i at = _mm256_set1_epi32(first);
            a = _mm256_permutevar8x32_epi32(block, _mm256_sub_epi32(l, at));
            b = _mm256_permutevar8x32_epi32(block, _mm256_sub_epi32(r, at));
        } else if (first < -1) {
            const int32_t low = -2 - first;
            const __m256i at = _mm256_sub_epi32(l, _mm256_set1_epi32(low));
            a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + low)), at);
            b = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + low + 1)), at);
        } else {
            a = _mm256_i32gather_epi32(base, l, 4);
            b = _mm256_i32gather_epi32(base, r, 4);
        }
        const __m256i mixed = mixEight(a, b, w);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), mixed);
        if (!_mm256_testz_si256(mixed, alphaBits)) {
            from = std::min(from, x);
            to = x + 8;
        }
    }
    shownFrom = from;
    shownTo = to;
    return x;
}

// mixAcrossWide sixteen columns a step, the taps of a block of sixteen
// picked from two loads where they lie that close (`blockBase`: one a block
// of sixteen), gathered elsewhere.
MORVA_MIX_AVX512 int mixAcrossWidest(const uint32_t* texels, const int32_t* left, const int32_t* right,
                                     const uint32_t* weight, const int32_t* blockBase, uint32_t* out, int count,
                                     int& shownFrom, int& shownTo)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i full = _mm512_set1_epi16(256);
    const __m512i alphaBits = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        // (The masked forms with every lane kept: the plain ones trip a
        // warning in GCC 12's header.)
        constexpr __mmask16 all = 0xFFFF;
        const __m512i l = _mm512_loadu_si512(left + x);
        __m512i a, b;
        if (const int32_t first = blockBase[x / 16]; first >= 0) {
            const __m512i at = _mm512_sub_epi32(l, _mm512_set1_epi32(first));
            a = _mm512_maskz_permutexvar_epi32(all, at, _mm512_loadu_si512(texels + first));
            b = _mm512_maskz_permutexvar_epi32(all, at, _mm512_loadu_si512(texels + first + 1));
        } else {
            a = _mm512_mask_i32gather_epi32(zero, all, l, texels, 4);
            b = _mm512_mask_i32gather_epi32(zero, all, _mm512_loadu_si512(right + x), texels, 4);
        }
        const __m512i w = _mm512_loadu_si512(weight + x);
        const __m512i fLow = _mm512_maskz_unpacklo_epi32(all, w, w), fHigh = _mm512_maskz_unpackhi_epi32(all, w, w);
        const __m512i low = _mm512_srli_epi16(
            _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(a, zero), _mm512_sub_epi16(full, fLow)),
                             _mm512_mullo_epi16(_mm512_unpacklo_epi8(b, zero), fLow)),
            8);
        const __m512i high = _mm512_srli_epi16(
            _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(a, zero), _mm512_sub_epi16(full, fHigh)),
                             _mm512_mullo_epi16(_mm512_unpackhi_epi8(b, zero), fHigh)),
            8);
        const __m512i mixed = _mm512_packus_epi16(low, high);
        _mm512_storeu_si512(out + x, mixed);
        if (_mm512_test_epi32_mask(mixed, alphaBits) != 0) {
            shownFrom = std::min(shownFrom, x);
            shownTo = x + 16;
        }
    }
    return x;
}

// Texel x colour (rounded, (x + 127) * 0x8081 >> 23), then over the
// destination by its alpha, a 0 alpha keeping the destination: the sprite
// pipeline as the blits do it, on 16-bit lanes. What a row's blend keeps
// throughout: its v weight, the colour, and the alpha of an opaque sample.
struct BlendDown {
    __m256i down;   // the v weight f, as f << 7 for mixBy
    __m256i lanes;  // the colour's channels
    __m256i evenAlpha, evenRest;
};

MORVA_MIX_AVX2 inline __m256i shadeLanes(const BlendDown& k, __m256i t)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(t, k.lanes), _mm256_set1_epi16(127)),
                                                _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

// s over dest by s's alpha, as (dest 255 + (s - dest) a + 127) / 255: the
// true sum lies in 0 .. 65152, so the 16-bit lanes may wrap on the way.
MORVA_MIX_AVX2 inline __m256i overLanes(__m256i s, __m256i dest)
{
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i kept = _mm256_sub_epi16(_mm256_slli_epi16(dest, 8), _mm256_sub_epi16(dest, _mm256_set1_epi16(127)));
    const __m256i v = _mm256_add_epi16(kept, _mm256_mullo_epi16(_mm256_sub_epi16(s, dest), a));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// s over dest by one alpha for every pixel, as (dest (255 - a) + s a + 127)
// / 255: overLanes' sum without its wrap, so the same pixels.
MORVA_MIX_AVX2 inline __m256i overEvenly(__m256i s, __m256i dest, __m256i a, __m256i rest)
{
    const __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dest, rest), _mm256_mullo_epi16(s, a)),
                                       _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Eight pixels of two mixed rows mixed down and blended (`Masked`: only the
// lanes of `mask`, for a row's last pixels). Where both rows are clear the
// sample is clear and nothing is written. Where both are opaque the sample
// is opaque and its shaded alpha the colour's own for the whole block: a
// white tint (`WhiteTint`) leaves the colour channels as they are, and a
// whole alpha (`Whole`) replaces the destination unread. `Plain`: the
// colour is opaque white, which shades nothing.
template <bool Plain, bool WhiteTint, bool Whole, bool Masked>
MORVA_MIX_AVX2 inline void blendDownEight(uint32_t* out, const uint32_t* upper, const uint32_t* lower,
                                          const BlendDown& k, __m256i mask)
{
    const auto load = [&](const uint32_t* p) MORVA_MIX_AVX2 {
        if constexpr (Masked) {
            return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
        } else {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        }
    };
    const auto store = [&](uint32_t* p, __m256i v) MORVA_MIX_AVX2 {
        if constexpr (Masked) {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
        }
    };
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i a = load(upper);
    const __m256i b = load(lower);
    if (_mm256_testz_si256(_mm256_or_si256(a, b), alphaBits)) {
        return;
    }
    __m256i low = _mm256_unpacklo_epi8(a, zero), high = _mm256_unpackhi_epi8(a, zero);
    // Equal rows (a flat or clear patch) mix down to themselves.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) != -1) {
        low = mixBy(low, _mm256_unpacklo_epi8(b, zero), k.down);
        high = mixBy(high, _mm256_unpackhi_epi8(b, zero), k.down);
    }
    // (A masked block's other lanes are clear, so it is never opaque.)
    if (!Masked && _mm256_testc_si256(_mm256_and_si256(a, b), alphaBits)) {
        if constexpr (!WhiteTint) {
            low = shadeLanes(k, low);
            high = shadeLanes(k, high);
        }
        __m256i shown;
        if constexpr (Whole) {
            shown = _mm256_packus_epi16(low, high);
        } else {
            const __m256i d = load(out);
            shown = _mm256_packus_epi16(overEvenly(low, _mm256_unpacklo_epi8(d, zero), k.evenAlpha, k.evenRest),
                                        overEvenly(high, _mm256_unpackhi_epi8(d, zero), k.evenAlpha, k.evenRest));
        }
        store(out, _mm256_or_si256(shown, alphaBits));
        return;
    }
    if constexpr (!Plain) {
        low = shadeLanes(k, low);
        high = shadeLanes(k, high);
    }
    const __m256i d = load(out);
    const __m256i keyed = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_packus_epi16(low, high), alphaBits), zero);
    const __m256i blended = _mm256_or_si256(
        _mm256_packus_epi16(overLanes(low, _mm256_unpacklo_epi8(d, zero)), overLanes(high, _mm256_unpackhi_epi8(d, zero))),
        alphaBits);
    store(out, _mm256_blendv_epi8(blended, d, keyed));
}

template <bool Plain, bool WhiteTint, bool Whole>
MORVA_MIX_AVX2 void blendDownRow(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count,
                                 const BlendDown& k)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        blendDownEight<Plain, WhiteTint, Whole, false>(out + x, upper + x, lower + x, k, __m256i{});
    }
    if (x < count) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        blendDownEight<Plain, WhiteTint, Whole, true>(out + x, upper + x, lower + x, k, mask);
    }
}

// Two mixed rows mixed down by one weight, then the sprite pipeline, every
// pixel of the row eight a step.
MORVA_MIX_AVX2 void blendDownWide(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count, uint32_t f,
                                  uint32_t colour)
{
    const bool plain = colour == 0xFFFFFFFFu;
    if (!plain && (colour >> 24) == 0) {
        return;  // every shaded alpha is 0: every pixel keeps the destination
    }
    const auto c = [colour](int shift) { return static_cast<short>((colour >> shift) & 0xFFu); };
    const uint32_t opaqueAlpha = plain ? 255u : ((255u * (colour >> 24) + 127u) * 0x8081u) >> 23;
    const BlendDown k{_mm256_set1_epi16(static_cast<short>(f << 7)),
                      _mm256_setr_epi16(c(0), c(8), c(16), c(24), c(0), c(8), c(16), c(24), c(0), c(8), c(16), c(24),
                                        c(0), c(8), c(16), c(24)),
                      _mm256_set1_epi16(static_cast<short>(opaqueAlpha)),
                      _mm256_set1_epi16(static_cast<short>(255u - opaqueAlpha))};
    const bool whiteTint = (colour & 0x00FFFFFFu) == 0x00FFFFFFu;
    if (plain) {
        blendDownRow<true, true, true>(out, upper, lower, count, k);
    } else if (whiteTint) {
        opaqueAlpha == 255 ? blendDownRow<false, true, true>(out, upper, lower, count, k)
                           : blendDownRow<false, true, false>(out, upper, lower, count, k);
    } else {
        opaqueAlpha == 255 ? blendDownRow<false, false, true>(out, upper, lower, count, k)
                           : blendDownRow<false, false, false>(out, upper, lower, count, k);
    }
}

// blendDownWide sixteen pixels a step, the same arithmetic.
MORVA_MIX_AVX512 int blendDownWidest(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count,
                                     uint32_t f, uint32_t colour)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i alphaBits = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i down = _mm512_set1_epi16(static_cast<short>(f));
    const __m512i lanes = _mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(colour)));
    const bool plain = colour == 0xFFFFFFFFu;
    const __m512i round = _mm512_set1_epi16(127);
    const __m512i magic = _mm512_set1_epi16(static_cast<short>(0x8081));
    const auto mixDown = [&](__m512i a, __m512i b) MORVA_MIX_AVX512 {
        return _mm512_srli_epi16(_mm512_add_epi16(_mm512_slli_epi16(a, 8), _mm512_mullo_epi16(_mm512_sub_epi16(b, a), down)), 8);
    };
    const auto shade = [&](__m512i t) MORVA_MIX_AVX512 {
        return plain ? t : _mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(t, lanes), round), magic), 7);
    };
    const auto over = [&](__m512i src, __m512i dest) MORVA_MIX_AVX512 {
        const __m512i a = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(src, 0xFF), 0xFF);
        const __m512i kept = _mm512_sub_epi16(_mm512_slli_epi16(dest, 8), _mm512_sub_epi16(dest, round));
        const __m512i v = _mm512_add_epi16(kept, _mm512_mullo_epi16(_mm512_sub_epi16(src, dest), a));
        return _mm512_srli_epi16(_mm512_mulhi_epu16(v, magic), 7);
    };
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m512i a = _mm512_loadu_si512(upper + x);
        const __m512i b = _mm512_loadu_si512(lower + x);
        if (_mm512_test_epi32_mask(_mm512_or_si512(a, b), alphaBits) == 0) {
            continue;
        }
        const __m512i low = shade(mixDown(_mm512_unpacklo_epi8(a, zero), _mm512_unpacklo_epi8(b, zero)));
        const __m512i high = shade(mixDown(_mm512_unpackhi_epi8(a, zero), _mm512_unpackhi_epi8(b, zero)));
        const __m512i d = _mm512_loadu_si512(out + x);
        const __mmask16 shown = _mm512_test_epi32_mask(_mm512_packus_epi16(low, high), alphaBits);
        const __m512i blended = _mm512_or_si512(
            _mm512_packus_epi16(over(low, _mm512_unpacklo_epi8(d, zero)), over(high, _mm512_unpackhi_epi8(d, zero))),
            alphaBits);
        _mm512_mask_storeu_epi32(out + x, shown, blended);
    }
    return x;
}

bool widestMixes() { return QuadSpans::widestAvailable(); }

bool wideMixes()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

}  // namespace

MagnifiedRows::MagnifiedRows(const PixelBuffer& source, Rect cell, uint32_t colour, QuadKernel kernel)
    : source_(source), cell_(cell), colour_(colour), kernel_(kernel)
{
}

bool MagnifiedRows::suits(const SpriteFrame& frame, Rect cell)
{
    return frame.linear() && frame.upright() && cell.width() > 1 && cell.height() > 1;
}

bool MagnifiedRows::drawRow(const SpriteFrame& frame, uint32_t* row, int targetWidth, int from, int to, int64_t u,
                            int64_t v)
{
    const int count = to - from;
    const int64_t dv = frame.dv();
    // The row's pieces of one v 1/256 texel: one on a row truly upright.
    int64_t subs[kMostPieces];
    int ends[kMostPieces];
    int pieces = 0;
    for (int k = 0; k < count;) {
        if (pieces == kMostPieces) {
            return false;
        }
        const int64_t sub = SpriteFrame::toSub(v + k * dv);
        int end = count;
        // v runs one way along the row: when its last pixel keeps the
        // first one's 1/256 texel, so does every pixel between.
        if (dv != 0 && !(k == 0 && SpriteFrame::toSub(v + (count - 1) * dv) == sub)) {
            int64_t runFrom, runTo;
            linearRange(v, dv, count, sub * kSubUnit - kHalfSub, (sub + 1) * kSubUnit - kHalfSub, runFrom, runTo);
            end = std::max(k + 1, static_cast<int>(runTo));
        }
        subs[pieces] = sub;
        ends[pieces++] = end;
        k = end;
    }
    const int64_t du = frame.du();
    const int64_t key = u + (columns_.from - from) * du;
    if (!columns_.held || from < columns_.from || to > columns_.to || key < columns_.low || key >= columns_.high) {
        makeColumns(frame, targetWidth, from, to, u);
    }
    const int lastY = cell_.height() - 1;
    int k = 0;
    for (int p = 0; p < pieces; ++p) {
        const int64_t vv = subs[p] - 128;
        const auto weight = static_cast<uint32_t>(vv & 255);
        const int64_t iv = vv >> 8;
        const int upperRow = static_cast<int>(std::clamp<int64_t>(iv, 0, lastY));
        const int lowerRow = static_cast<int>(std::clamp<int64_t>(iv + 1, 0, lastY));
        const MixedRow& upper = mixedRow(upperRow, lowerRow);
        const MixedRow& lower = mixedRow(lowerRow, upperRow);
        // Where both rows are clear the sample is clear and nothing is written.
        const int first = std::max(from + k - columns_.from, std::min(upper.shownFrom, lower.shownFrom));
        const int end = std::min(from + ends[p] - columns_.from, std::max(upper.shownTo, lower.shownTo));
        if (first < end) {
            blendDown(row + columns_.from + first, upper.texels.data() + first, lower.texels.data() + first,
                      end - first, weight);
        }
        k = ends[p];
    }
    return true;
}

void MagnifiedRows::makeColumns(const SpriteFrame& frame, int targetWidth, int from, int to, int64_t u)
{
    const int start = std::max(0, from - kColumnSlack);
    const int end = std::min(targetWidth, to + kColumnSlack);
    const int shown = end - start;
    // Made in whole blocks of eight, the last one's columns past the end
    // (their taps clamped into the cell) mixed but never drawn.
    const int count = (shown + 7) / 8 * 8;
    const int64_t du = frame.du();
    const int64_t key = u + (start - from) * du;
    columns_.left.resize(static_cast<size_t>(count));
    columns_.right.resize(static_cast<size_t>(count));
    columns_.weight.resize(static_cast<size_t>(count));
    const int lastX = cell_.width() - 1;
    int64_t nearest = kSubUnit, farthest = -1;
    for (int k = 0; k < count; ++k) {
        const int64_t fixed = key + k * du;
        const int64_t uu = SpriteFrame::toSub(fixed) - 128;
        const auto i = static_cast<size_t>(k);
        columns_.left[i] = static_cast<int32_t>(std::clamp<int64_t>(uu >> 8, 0, lastX));
        columns_.right[i] = static_cast<int32_t>(std::clamp<int64_t>((uu >> 8) + 1, 0, lastX));
        const auto f = static_cast<uint32_t>(uu & 255);
        columns_.weight[i] = f | f << 16;
        // Every column keeps its 1/256 texel while the key moves less than
        // the nearest one lies from its lower boundary and the farthest
        // from its upper.
        if (k < shown) {
            const int64_t within = (fixed + kHalfSub) & (kSubUnit - 1);
            nearest = std::min(nearest, within);
            farthest = std::max(farthest, within);
        }
    }
    // The blocks of eight whose taps one load of eight texels holds, as the
    // load's first texel: the columns' taps rise (or fall) with them, so a
    // block's lowest left tap and highest right one are at its ends; the
    // load starts at the lowest, or eight from the row's end where that
    // would pass it.
    const int width = cell_.width();
    columns_.blockBase.resize(static_cast<size_t>(count / 8));
    for (int b = 0; b < count / 8; ++b) {
        const auto first = static_cast<size_t>(b * 8), last = first + 7;
        const int32_t low = std::min(columns_.left[first], columns_.left[last]);
        const int32_t high = std::max(columns_.right[first], columns_.right[last]);
        const int32_t base = std::min(low, width - 8);
        // Otherwise two loads, a texel apart, where every right tap is its
        // left one's neighbour (as -2 - the lowest left tap), or -1.
        const bool neighbours = columns_.right[first] == columns_.left[first] + 1 &&
                                columns_.right[last] == columns_.left[last] + 1;
        const int32_t highLeft = std::max(columns_.left[first], columns_.left[last]);
        const bool twoLoads = neighbours && highLeft - low < 8 && low + 9 <= width;
        columns_.blockBase[static_cast<size_t>(b)] = base >= 0 && high - base < 8 ? base : twoLoads ? -2 - low : -1;
    }
    // The blocks of sixteen whose taps two loads of sixteen texels hold: the
    // right tap the left one's neighbour throughout (no clamp), the left
    // taps within sixteen of the block's lowest, and the loads inside the row.
    columns_.wideBase.resize(static_cast<size_t>(count / 16));
    for (int b = 0; b < count / 16; ++b) {
        const auto first = static_cast<size_t>(b * 16), last = first + 15;
        const int32_t low = std::min(columns_.left[first], columns_.left[last]);
        const int32_t high = std::max(columns_.left[first], columns_.left[last]);
        bool neighbours = true;
        for (const size_t k : {first, first + 7, first + 8, last}) {
            neighbours = neighbours && columns_.right[k] == columns_.left[k] + 1;
        }
        columns_.wideBase[static_cast<size_t>(b)] = neighbours && high - low < 16 && low + 17 <= width ? low : -1;
    }
    columns_.from = start;
    columns_.to = end;
    columns_.low = key - nearest;
    columns_.high = key + (kSubUnit - farthest);
    columns_.held = true;
    ++generation_;
}

const MagnifiedRows::MixedRow& MagnifiedRows::mixedRow(int sourceRow, int keep)
{
    for (MixedRow& mixed : rows_) {
        if (mixed.sourceRow == sourceRow && mixed.generation == generation_) {
            return mixed;
        }
    }
    MixedRow& mixed =
        rows_[0].sourceRow == keep && rows_[0].generation == generation_ && keep != sourceRow ? rows_[1] : rows_[0];
    mixed.sourceRow = sourceRow;
    mixed.generation = generation_;
    mixAcross(mixed);
    return mixed;
}

void MagnifiedRows::mixAcross(MixedRow& mixed) const
{
    const auto count = static_cast<int>(columns_.left.size());
    mixed.texels.resize(static_cast<size_t>(count));
    const uint32_t* texels = source_.row(cell_.top + mixed.sourceRow) + cell_.left;
    uint32_t* out = mixed.texels.data();
    int shownFrom = count, shownTo = 0;
    int k = 0;
#if defined(__x86_64__)
    if (kernel_ == QuadKernel::WideSpansAvx512 && widestMixes()) {
        k = mixAcrossWidest(texels, columns_.left.data(), columns_.right.data(), columns_.weight.data(),
                            columns_.wideBase.data(), out, count, shownFrom, shownTo);
    }
    if (kernel_ != QuadKernel::Spans && wideMixes()) {
        const auto i = static_cast<size_t>(k);
        int from = count, to = 0;
        k += mixAcrossWide(texels, columns_.left.data() + i, columns_.right.data() + i, columns_.weight.data() + i,
                           columns_.blockBase.data() + k / 8, out + k, count - k, from, to);
        if (from < to) {
            shownFrom = std::min(shownFrom, from + static_cast<int>(i));
            shownTo = std::max(shownTo, to + static_cast<int>(i));
        }
    }
#endif
    for (; k < count; ++k) {
        const auto i = static_cast<size_t>(k);
        out[k] = lerpTexel(texels[columns_.left[i]], texels[columns_.right[i]], columns_.weight[i] & 0xFFFFu);
        if ((out[k] >> 24) != 0) {
            shownFrom = std::min(shownFrom, k);
            shownTo = k + 1;
        }
    }
    mixed.shownFrom = shownFrom;
    mixed.shownTo = shownTo;
}

void MagnifiedRows::blendDown(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count,
                              uint32_t weight) const
{
    int k = 0;
#if defined(__x86_64__)
    if (kernel_ == QuadKernel::WideSpansAvx512 && widestMixes()) {
        k = blendDownWidest(out, upper, lower, count, weight, colour_);
    }
    if (kernel_ != QuadKernel::Spans && wideMixes()) {
        blendDownWide(out + k, upper + k, lower + k, count - k, weight, colour_);
        return;
    }
#endif
    for (; k < count; ++k) {
        out[k] = Rasterizer::blendPixel(Pipeline::Sprite, out[k], lerpTexel(upper[k], lower[k], weight), colour_);
    }
}

}  // namespace platform::gfx
