#include "platform/gfx/QuadSpans.h"

#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/TexelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#if defined(__x86_64__)
#include <immintrin.h>
// The eight-pixel kernels are written once for AVX2 and built twice: as
// they are, and inside functions built for AVX-512, where the compiler has
// 32 vector registers and the newer encodings. Everything they call is
// inlined into those two entry points.
#define MORVA_WIDE __attribute__((target("avx2"), always_inline))
#define MORVA_AVX2_ENTRY __attribute__((target("avx2")))
#define MORVA_AVX512_ENTRY __attribute__((target("avx2,avx512f,avx512vl,avx512bw,avx512dq")))
#define MORVA_WIDEST __attribute__((target("avx2,avx512f,avx512vl,avx512bw,avx512dq"), always_inline))
#endif

namespace platform::gfx {

namespace {

constexpr int kSubBits = 8;
constexpr int64_t kSubOne = int64_t{1} << kSubBits;

// Texture coordinates step in units of 2^-32 of a 1/256 texel, offset by
// half a unit of 1/256 texel so that the reference's rounding to nearest
// becomes the integer part.
constexpr double kFixPerTexel = 1099511627776.0;  // 2^40
constexpr double kFixHalf = 2147483648.0;         // 2^31
// A coordinate whose fraction lies this close to a rounding boundary is
// taken from the reference: well above the error of the fixed point and of
// the reference's own doubles, far below anything that happens often.
constexpr int64_t kBoundaryWindow = int64_t{1} << 16;
// Beyond these the fixed point's range or precision would not be sure.
constexpr double kTexelLimit = 16384.0;        // |coordinate| in texels
constexpr double kStepLimit = 262144.0;        // texels a pixel

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }
uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
uint32_t mul255(uint32_t a, uint32_t b) { return (a * b + 127u) / 255u; }
uint32_t over(uint32_t s, uint32_t d, uint32_t alpha) { return (s * alpha + d * (255u - alpha) + 127u) / 255u; }

bool nearBoundary(int64_t fixed)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(fixed) + kBoundaryWindow) <
           static_cast<uint32_t>(2 * kBoundaryWindow);
}

// The reference's coordinates of pixel `k` of a span. A span without a
// triangle steps exactly: its own fixed point is the reference's.
void referenceAt(const QuadSpans::Span& s, int k, int32_t& su, int32_t& sv)
{
    if (s.uv == nullptr) {
        const auto at = [k](int64_t first, int64_t step) {
            return static_cast<int32_t>(static_cast<int64_t>(static_cast<uint64_t>(first) +
                                                             static_cast<uint64_t>(step) * static_cast<uint64_t>(k)) >>
                                        32);
        };
        su = at(s.u, s.du);
        sv = at(s.v, s.dv);
        return;
    }
    const int64_t ea = s.edge[0] + k * s.edgeStep[0];
    const int64_t eb = s.edge[1] + k * s.edgeStep[1];
    const int64_t ec = s.edge[2] + k * s.edgeStep[2];
    su = static_cast<int32_t>(quadSubTexel(ea, eb, ec, s.area, s.uv[0][0], s.uv[1][0], s.uv[2][0]));
    sv = static_cast<int32_t>(quadSubTexel(ea, eb, ec, s.area, s.uv[0][1], s.uv[1][1], s.uv[2][1]));
}

// ceil(a / b) for b > 0.
inline int64_t ceilDiv(int64_t a, int64_t b) { return a > 0 ? (a + b - 1) / b : -((-a) / b); }

// ceil(a / b) for b > 0 without an integer division (a span asks for
// four, each slower than the rest of its set-up): the quotient in doubles,
// then put right on the integers. With |a| below 2^62 and b below 2^59 the
// doubles' quotient is off by far less than one wherever it is below 2^40;
// beyond, the division decides.
inline int64_t ceilQuotient(int64_t a, int64_t b)
{
    constexpr int64_t kFar = int64_t{1} << 62;
    const double estimate = static_cast<double>(a) / static_cast<double>(b);
    if (a <= -kFar || a >= kFar || b >= kFar / 8 || !(std::fabs(estimate) < 0x1p40)) [[unlikely]] {
        return ceilDiv(a, b);
    }
    // The truncated estimate lies within two below and one above the
    // quotient's ceiling; every product stays within |a| + 2 b.
    auto q = static_cast<int64_t>(estimate);
    q += static_cast<int64_t>(q * b < a);
    q += static_cast<int64_t>(q * b < a);
    q -= static_cast<int64_t>((q - 1) * b >= a);
    return q;
}

// linearRange, inlined into the wide kernels that ask it for every span:
// a function of its own, built without the vector extensions, would run
// its first instructions with the kernel's upper register halves dirty,
// and those stall.
inline void linearRangeOf(int64_t first, int64_t step, int count, int64_t low, int64_t high, int64_t& from,
                          int64_t& to)
{
    if (step < 0) {
        // -value in (-high, -low], that is [1 - high, 1 - low).
        const int64_t negatedLow = 1 - high;
        high = 1 - low;
        low = negatedLow;
        first = -first;
        step = -step;
    }
    if (step == 0) {
        const bool all = low <= first && first < high;
        from = 0;
        to = all ? count : 0;
        return;
    }
    from = std::max<int64_t>(0, ceilQuotient(low - first, step));
    to = std::min<int64_t>(count, ceilQuotient(high - first, step));
}

// ---- one pixel a step

uint32_t overDestination(uint32_t d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
{
    if (sa == 0) {
        return d;
    }
    return pack(0xFFu, over(sr, channel(d, 16), sa), over(sg, channel(d, 8), sa), over(sb, channel(d, 0), sa));
}

uint32_t subtractChannel(uint32_t d, uint32_t t, uint32_t a)
{
    const int32_t v = static_cast<int32_t>(d * (255u - t)) - static_cast<int32_t>(t * a);
    return v <= 0 ? 0u : static_cast<uint32_t>((v + 127) / 255);
}

template <Pipeline P>
uint32_t shade(uint32_t d, uint32_t t, uint32_t c)
{
    const uint32_t tr = channel(t, 16), tg = channel(t, 8), tb = channel(t, 0), ca = channel(c, 24);
    if constexpr (P == Pipeline::Sprite) {
        return overDestination(d, mul255(tr, channel(c, 16)), mul255(tg, channel(c, 8)), mul255(tb, channel(c, 0)),
                               mul255(channel(t, 24), ca));
    } else if constexpr (P == Pipeline::AlphaLinear || P == Pipeline::AlphaPoint) {
        return overDestination(d, tr, tg, tb, mul255(channel(t, 24), ca));
    } else if constexpr (P == Pipeline::Add) {
        return pack(0xFFu, std::min(255u, channel(d, 16) + mul255(tr, ca)), std::min(255u, channel(d, 8) + mul255(tg, ca)),
                    std::min(255u, channel(d, 0) + mul255(tb, ca)));
    } else if constexpr (P == Pipeline::Subtract) {
        return pack(0xFFu, subtractChannel(channel(d, 16), tr, ca), subtractChannel(channel(d, 8), tg, ca),
                    subtractChannel(channel(d, 0), tb, ca));
    } else if constexpr (P == Pipeline::Opaque) {
        return pack(0xFFu, mul255(tr, channel(c, 16)), mul255(tg, channel(c, 8)), mul255(tb, channel(c, 0)));
    } else {
        return t | 0xFF000000u;
    }
}

template <Pipeline P, bool Linear>
void spanNarrow(const QuadSpans::Cell& cell, uint32_t colour, const QuadSpans::Span& s)
{
    int64_t u = s.u, v = s.v;
    for (int k = 0; k < s.count; ++k, u += s.du, v += s.dv) {
        auto su = static_cast<int32_t>(u >> 32), sv = static_cast<int32_t>(v >> 32);
        if (nearBoundary(u) || nearBoundary(v)) {
            referenceAt(s, k, su, sv);
        }
        s.out[k] = shade<P>(s.out[k], cell.sample<Linear>(su, sv), colour);
    }
}

// ---- eight pixels a step

#if defined(MORVA_WIDE)

// A constant vector of one value in every lane, read from memory. Built
// from an immediate, the compiler makes most of them anew inside the loops
// (an immediate moved to a general register, then broadcast), and each such
// broadcast takes a shuffle port the filter needs; read from memory, a
// constant is an operand the load ports fetch. The empty statement hides
// the table's contents, so the compiler cannot turn the read back into a
// broadcast. All the constants lie in one table behind one hidden pointer:
// a pointer of its own for each would hold a general register each, and
// the loops have none to spare (they would spill and reload them).
constexpr uint16_t kWordSplats[] = {0x00FF, 0x02FE, 128, 255, 257};
// Both bilinear weights of a pixel, u's in the low 16 bits and v's above.
constexpr uint32_t kWeightPair = (kSubOne - 1) << 16 | (kSubOne - 1);
constexpr uint32_t kDwordSplats[] = {0xFF000000u, 1, 128, 256, kSubOne - 1, 2 * kBoundaryWindow - 1, kWeightPair};

struct SplatTable {
    alignas(64) uint16_t words[std::size(kWordSplats)][32];
    alignas(64) uint32_t dwords[std::size(kDwordSplats)][16];
};

constexpr SplatTable makeSplatTable()
{
    SplatTable table{};
    for (size_t i = 0; i < std::size(kWordSplats); ++i) {
        for (uint16_t& lane : table.words[i]) {
            lane = kWordSplats[i];
        }
    }
    for (size_t i = 0; i < std::size(kDwordSplats); ++i) {
        for (uint32_t& lane : table.dwords[i]) {
            lane = kDwordSplats[i];
        }
    }
    return table;
}

inline constexpr SplatTable kSplatTable = makeSplatTable();

template <typename T, size_t N>
constexpr size_t splatIndex(const T (&values)[N], T value)
{
    for (size_t i = 0; i < N; ++i) {
        if (values[i] == value) {
            return i;
        }
    }
    return N;
}

inline const SplatTable* splatTable()
{
    const SplatTable* table = &kSplatTable;
    asm("" : "+r"(table));
    return table;
}

template <uint16_t Value>
MORVA_WIDE inline __m256i splat16()
{
    constexpr size_t i = splatIndex(kWordSplats, Value);
    static_assert(i < std::size(kWordSplats), "a constant missing from kWordSplats");
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(splatTable()->words[i]));
}

template <uint32_t Value>
MORVA_WIDE inline __m256i splat32()
{
    constexpr size_t i = splatIndex(kDwordSplats, Value);
    static_assert(i < std::size(kDwordSplats), "a constant missing from kDwordSplats");
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(splatTable()->dwords[i]));
}

// Eight 64-bit coordinates held as pixels {0, 1, 4, 5} and {2, 3, 6, 7},
// so that their halves interleave back into pixel order.
MORVA_WIDE inline __m256i highHalves(__m256i a, __m256i b)
{
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

MORVA_WIDE inline __m256i lowHalves(__m256i a, __m256i b)
{
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

MORVA_WIDE inline void startLanes(int64_t first, int64_t step, __m256i& a, __m256i& b)
{
    const auto at = [&](int k) { return static_cast<int64_t>(static_cast<uint64_t>(first) + static_cast<uint64_t>(step) * k); };
    a = _mm256_setr_epi64x(at(0), at(1), at(4), at(5));
    b = _mm256_setr_epi64x(at(2), at(3), at(6), at(7));
}

// The lanes where either fraction (shifted by the window, as the lanes
// hold it) lies near a rounding boundary: the nearer of the two below
// twice the window.
MORVA_WIDE inline __m256i nearBoundaries(__m256i first, __m256i second)
{
    const __m256i nearer = _mm256_min_epu32(first, second);
    const __m256i limit = splat32<2 * kBoundaryWindow - 1>();
    return _mm256_cmpeq_epi32(_mm256_min_epu32(nearer, limit), nearer);
}

// round(x / 255), that is floor((x + 127) / 255), for x + 128 below 2^16:
// the high half of (x + 128) * 257 (exact over that whole range; no shift,
// so it stays off the shift ports).
MORVA_WIDE inline __m256i div255(__m256i x)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, splat16<128>()), splat16<257>());
}

// A pixel's value (below 2^16) repeated over its four 16-bit channel
// lanes, for the low (pixels 0, 1, 4, 5) and high (2, 3, 6, 7) unpacked
// halves: one byte shuffle each. `Word` picks the low or the high 16 bits
// of each pixel's 32-bit lane.
template <int Word = 0>
MORVA_WIDE inline void perChannel(__m256i perPixel, __m256i& low, __m256i& high)
{
    constexpr char a = 2 * Word, b = a + 1, c = a + 4, d = a + 5, e = a + 8, f = a + 9, g = a + 12, h = a + 13;
    const __m256i first = _mm256_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, a, b, a, b, a, b, a, b, c, d,
                                           c, d, c, d, c, d);
    const __m256i second = _mm256_setr_epi8(e, f, e, f, e, f, e, f, g, h, g, h, g, h, g, h, e, f, e, f, e, f, e, f, g,
                                            h, g, h, g, h, g, h);
    low = _mm256_shuffle_epi8(perPixel, first);
    high = _mm256_shuffle_epi8(perPixel, second);
}

// Each pixel's alpha lane of the low and high unpacked halves over its
// four lanes.
MORVA_WIDE inline void alphaPerChannel(__m256i low, __m256i high, __m256i& lowAlpha, __m256i& highAlpha)
{
    const __m256i alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                           7, 14, 15, 14, 15, 14, 15, 14, 15);
    lowAlpha = _mm256_shuffle_epi8(low, alpha);
    highAlpha = _mm256_shuffle_epi8(high, alpha);
}

// (a (256 - f) + b f) >> 8 for f up to 256, as a 256 + (b - a) f: the sum
// lies in 0..65280, so 16-bit lanes that wrap still hold it exactly.
MORVA_WIDE inline __m256i lerp16(__m256i a, __m256i b, __m256i f)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), f)),
                             8);
}

// Eight loads through registers beat the gather instruction here.
MORVA_WIDE inline __m256i gather(const QuadSpans::Cell& cell, __m256i index)
{
    const __m128i lowHalf = _mm256_castsi256_si128(index), highHalf = _mm256_extracti128_si256(index, 1);
    const uint64_t pairs[4] = {static_cast<uint64_t>(_mm_cvtsi128_si64(lowHalf)),
                               static_cast<uint64_t>(_mm_extract_epi64(lowHalf, 1)),
                               static_cast<uint64_t>(_mm_cvtsi128_si64(highHalf)),
                               static_cast<uint64_t>(_mm_extract_epi64(highHalf, 1))};
    const auto at = [&](int i) {
        return static_cast<int>(cell.base[static_cast<uint32_t>(pairs[i / 2] >> (32 * (i % 2)))]);
    };
    return _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
}

// Two 64-bit loads a pixel, as [first, second] pairs of pixels {0, 1, 4, 5}
// and {2, 3, 6, 7}, turned into the first and the second texels in pixel
// order.
MORVA_WIDE inline void splitPairs(__m256i even, __m256i odd, __m256i& first, __m256i& second)
{
    first = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), _MM_SHUFFLE(2, 0, 2, 0)));
    second = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), _MM_SHUFFLE(3, 1, 3, 1)));
}

MORVA_WIDE inline __m256i loadPairs(const uint32_t* row, ptrdiff_t a, ptrdiff_t b, ptrdiff_t c, ptrdiff_t d)
{
    int64_t bits[4];
    std::memcpy(&bits[0], row + a, sizeof bits[0]);
    std::memcpy(&bits[1], row + b, sizeof bits[1]);
    std::memcpy(&bits[2], row + c, sizeof bits[2]);
    std::memcpy(&bits[3], row + d, sizeof bits[3]);
    return _mm256_setr_epi64x(bits[0], bits[1], bits[2], bits[3]);
}

// The texels at `index` and `index` + 1 of eight pixels in the row of
// `index` (top) and the row below it (bottom), as pairs of pixels
// {0, 1, 4, 5} and {2, 3, 6, 7}: the filter takes them apart and widens
// them in one byte shuffle. Eight 64-bit loads a row beat a gather of the
// pairs here, and both rows take their addresses from one trip of the
// indices through registers.
MORVA_WIDE inline void gatherPairs(const QuadSpans::Cell& cell, __m256i index, __m256i& top0145, __m256i& top2367,
                                   __m256i& bottom0145, __m256i& bottom2367)
{
    // Through registers, not memory: a load of part of a vector just
    // stored waits for the store.
    const __m128i lowHalf = _mm256_castsi256_si128(index), highHalf = _mm256_extracti128_si256(index, 1);
    const uint64_t indexPairs[4] = {static_cast<uint64_t>(_mm_cvtsi128_si64(lowHalf)),
                                    static_cast<uint64_t>(_mm_extract_epi64(lowHalf, 1)),
                                    static_cast<uint64_t>(_mm_cvtsi128_si64(highHalf)),
                                    static_cast<uint64_t>(_mm_extract_epi64(highHalf, 1))};
    // The indices are never negative (clamped, or inside the cell), so they
    // widen as unsigned: no sign extension for each.
    ptrdiff_t at[8];
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<uint32_t>(indexPairs[i / 2] >> (32 * (i % 2)));
    }
    const uint32_t* below = cell.base + cell.stride;
    top0145 = loadPairs(cell.base, at[0], at[1], at[4], at[5]);
    top2367 = loadPairs(cell.base, at[2], at[3], at[6], at[7]);
    bottom0145 = loadPairs(below, at[0], at[1], at[4], at[5]);
    bottom2367 = loadPairs(below, at[2], at[3], at[6], at[7]);
}

// Pairs of texels [first, second] of two pixels a 128-bit lane, as the
// first (or the second) texels of both widened to 16-bit lanes: what
// unpacking the texels in pixel order gives.
MORVA_WIDE inline __m256i firstOfPairs(__m256i pairs)
{
    const __m256i pick = _mm256_setr_epi8(0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, -1, 0, -1, 1, -1, 2, -1,
                                          3, -1, 8, -1, 9, -1, 10, -1, 11, -1);
    return _mm256_shuffle_epi8(pairs, pick);
}

MORVA_WIDE inline __m256i secondOfPairs(__m256i pairs)
{
    const __m256i pick = _mm256_setr_epi8(4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1, 4, -1, 5, -1, 6,
                                          -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1);
    return _mm256_shuffle_epi8(pairs, pick);
}

// The horizontal lerp of pairs of texels [a, b] of two pixels a 128-bit
// lane, for fractions f below 256: (a (256 - f) + b f) >> 8 is
// a + floor((b - a) f / 256), the high half of 2 (b - a) times 128 f, both
// within signed 16 bits; with each channel's two bytes side by side, one
// multiply-add (times -2 and 2) makes 2 (b - a), and the low bytes are a
// widened.
MORVA_WIDE inline __m256i lerpPairs(__m256i pairs, __m256i f128)
{
    const __m256i sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                                3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i channels = _mm256_shuffle_epi8(pairs, sideBySide);
    const __m256i twiceStep = _mm256_maddubs_epi16(channels, splat16<0x02FE>());
    return _mm256_add_epi16(_mm256_and_si256(channels, splat16<0x00FF>()), _mm256_mulhi_epi16(twiceStep, f128));
}

// The same lerp between 16-bit lanes a and b.
MORVA_WIDE inline __m256i lerpLanes(__m256i a, __m256i b, __m256i f128)
{
    const __m256i step = _mm256_sub_epi16(b, a);
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_add_epi16(step, step), f128));
}

MORVA_WIDE inline __m256i clampTo(__m256i i, __m256i last)
{
    return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), last);
}

// Bilinear taps and weights for one axis with neighbouring taps: the
// first tap at `i` kept inside 0..last - 1 (`lastBelow` holds last - 1),
// its neighbour after it. Where the reference clamps both taps to one
// texel, the weight picks that one whole (0 the first, 256 the second),
// which gives its value exactly.
MORVA_WIDE inline void pairAxis(__m256i i, __m256i fraction, __m256i lastBelow, __m256i& tap, __m256i& weight)
{
    const __m256i zero = _mm256_setzero_si256();
    tap = clampTo(i, lastBelow);
    weight = _mm256_andnot_si256(_mm256_cmpgt_epi32(zero, i), fraction);
    weight = _mm256_blendv_epi8(weight, splat32<256>(), _mm256_cmpgt_epi32(i, lastBelow));
}

// The cell with its stride and limits in every lane, made once a span
// rather than broadcast again for each eight pixels.
struct WideCell : QuadSpans::Cell {
    __m256i strideLanes, lastXLanes, lastYLanes, lastXBelow, lastYBelow;
};

MORVA_WIDE inline WideCell wideCell(const QuadSpans::Cell& cell)
{
    WideCell wide;
    static_cast<QuadSpans::Cell&>(wide) = cell;
    wide.strideLanes = _mm256_set1_epi32(static_cast<int>(cell.stride));
    wide.lastXLanes = _mm256_set1_epi32(cell.lastX);
    wide.lastYLanes = _mm256_set1_epi32(cell.lastY);
    wide.lastXBelow = _mm256_set1_epi32(cell.lastX - 1);
    wide.lastYBelow = _mm256_set1_epi32(cell.lastY - 1);
    return wide;
}

// Bilinear with clamped taps, with neighbouring taps read as pairs, and as
// pairs where every tap of the span lies inside the cell (no clamps).
enum class Sampling { Point, Linear, LinearPairs, LinearInside };

// What the filter of eight pixels reads: the taps (one for point
// sampling, four for bilinear) and the bilinear weights.
// With paired taps, t00 and t01 hold the top row's pairs of pixels
// {0, 1, 4, 5} and {2, 3, 6, 7}, t10 and t11 the bottom row's.
// Inside the cell (LinearInside) both weights share fu, v's in the high 16
// bits of each pixel's lane, and fv is not set: the loops hold two sets of
// taps at once and spill for want of registers.
struct WideTaps {
    __m256i t00, t01, t10, t11;
    __m256i fu, fv;
};

constexpr bool paired(Sampling s) { return s == Sampling::LinearPairs || s == Sampling::LinearInside; }

// Bilinear taps start half a texel back; the kernels' coordinates carry
// that offset from the span's start, so no block subtracts it.
constexpr int64_t tapOffset(Sampling s) { return s == Sampling::Point ? 0 : kSubOne / 2; }

// The eight-pixel kernels' lanes hold a pixel's coordinate less the tap
// offset and plus the boundary window, so that their fraction needs no
// shift before the boundary test. Away from a boundary the window does not
// reach the integer part, which is then the coordinate's own.
constexpr int64_t laneShift(Sampling s) { return (tapOffset(s) << 32) - kBoundaryWindow; }

// A span that steps exactly (a sprite's) has no pixel for the reference to
// decide: its lanes hold the coordinate itself, and no block looks for
// boundaries.
inline int64_t laneShiftOf(Sampling sampling, const QuadSpans::Span& s)
{
    return s.uv == nullptr ? tapOffset(sampling) << 32 : laneShift(sampling);
}

// The taps of eight pixels at coordinates (su, sv), less the tap offset.
// Lanes past the span's end (`valid` clear) read the cell's first texels.
template <Sampling S>
MORVA_WIDE inline void tapsWide(const WideCell& cell, __m256i su, __m256i sv, __m256i valid, WideTaps& taps)
{
    const __m256i stride = cell.strideLanes;
    if constexpr (S == Sampling::Point) {
        const __m256i x = clampTo(_mm256_srai_epi32(su, kSubBits), cell.lastXLanes);
        const __m256i y = clampTo(_mm256_srai_epi32(sv, kSubBits), cell.lastYLanes);
        taps.t00 = gather(cell, _mm256_add_epi32(_mm256_mullo_epi32(y, stride), x));
    } else {
        const __m256i mask = splat32<kSubOne - 1>();
        const __m256i uu = su, vv = sv;
        const __m256i iu = _mm256_srai_epi32(uu, kSubBits), iv = _mm256_srai_epi32(vv, kSubBits);
        if constexpr (S == Sampling::LinearInside) {
            taps.fu = _mm256_and_si256(_mm256_blend_epi16(uu, _mm256_slli_epi32(vv, 16), 0xAA), splat32<kWeightPair>());
            // Unclamped, so the lanes past the end must not read.
            const __m256i top = _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(iv, stride), iu), valid);
            gatherPairs(cell, top, taps.t00, taps.t01, taps.t10, taps.t11);
        } else if constexpr (S == Sampling::LinearPairs) {
            __m256i x, y;
            pairAxis(iu, _mm256_and_si256(uu, mask), cell.lastXBelow, x, taps.fu);
            pairAxis(iv, _mm256_and_si256(vv, mask), cell.lastYBelow, y, taps.fv);
            gatherPairs(cell, _mm256_add_epi32(_mm256_mullo_epi32(y, stride), x), taps.t00, taps.t01, taps.t10,
                        taps.t11);
        } else {
            const __m256i one = splat32<1>();
            const __m256i x0 = clampTo(iu, cell.lastXLanes), x1 = clampTo(_mm256_add_epi32(iu, one), cell.lastXLanes);
            const __m256i r0 = _mm256_mullo_epi32(clampTo(iv, cell.lastYLanes), stride);
            const __m256i r1 = _mm256_mullo_epi32(clampTo(_mm256_add_epi32(iv, one), cell.lastYLanes), stride);
            taps.t00 = gather(cell, _mm256_add_epi32(r0, x0));
            taps.t01 = gather(cell, _mm256_add_epi32(r0, x1));
            taps.t10 = gather(cell, _mm256_add_epi32(r1, x0));
            taps.t11 = gather(cell, _mm256_add_epi32(r1, x1));
            taps.fu = _mm256_and_si256(uu, mask);
            taps.fv = _mm256_and_si256(vv, mask);
        }
    }
}

// The eight texels as 16-bit lanes (low and high halves as unpacked).
template <Sampling S>
MORVA_WIDE inline void filterWide(const WideTaps& taps, __m256i& low, __m256i& high)
{
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (S == Sampling::Point) {
        low = _mm256_unpacklo_epi8(taps.t00, zero);
        high = _mm256_unpackhi_epi8(taps.t00, zero);
    } else {
        __m256i fuLow, fuHigh, fvLow, fvHigh;
        if constexpr (S == Sampling::LinearInside) {
            const __m256i both = _mm256_slli_epi32(taps.fu, 7);
            perChannel<0>(both, fuLow, fuHigh);
            perChannel<1>(both, fvLow, fvHigh);
            low = lerpLanes(lerpPairs(taps.t00, fuLow), lerpPairs(taps.t10, fuLow), fvLow);
            high = lerpLanes(lerpPairs(taps.t01, fuHigh), lerpPairs(taps.t11, fuHigh), fvHigh);
            return;
        }
        perChannel(taps.fu, fuLow, fuHigh);
        perChannel(taps.fv, fvLow, fvHigh);
        if constexpr (paired(S)) {
            const __m256i topLow = lerp16(firstOfPairs(taps.t00), secondOfPairs(taps.t00), fuLow);
            const __m256i topHigh = lerp16(firstOfPairs(taps.t01), secondOfPairs(taps.t01), fuHigh);
            const __m256i bottomLow = lerp16(firstOfPairs(taps.t10), secondOfPairs(taps.t10), fuLow);
            const __m256i bottomHigh = lerp16(firstOfPairs(taps.t11), secondOfPairs(taps.t11), fuHigh);
            low = lerp16(topLow, bottomLow, fvLow);
            high = lerp16(topHigh, bottomHigh, fvHigh);
            return;
        }
        const __m256i topLow = lerp16(_mm256_unpacklo_epi8(taps.t00, zero), _mm256_unpacklo_epi8(taps.t01, zero), fuLow);
        const __m256i topHigh =
            lerp16(_mm256_unpackhi_epi8(taps.t00, zero), _mm256_unpackhi_epi8(taps.t01, zero), fuHigh);
        const __m256i bottomLow =
            lerp16(_mm256_unpacklo_epi8(taps.t10, zero), _mm256_unpacklo_epi8(taps.t11, zero), fuLow);
        const __m256i bottomHigh =
            lerp16(_mm256_unpackhi_epi8(taps.t10, zero), _mm256_unpackhi_epi8(taps.t11, zero), fuHigh);
        low = lerp16(topLow, bottomLow, fvLow);
        high = lerp16(topHigh, bottomHigh, fvHigh);
    }
}

// round((s sa + d (255 - sa)) / 255) as the high half of
// ((s - d) sa + 255 d + 128) * 257 (see div255): the sum lies in 128..65153,
// so 16-bit lanes that wrap hold it exactly, and only one product waits for
// the source alpha.
MORVA_WIDE inline __m256i overWide(__m256i s, __m256i d, __m256i sa)
{
    const __m256i kept = _mm256_add_epi16(_mm256_mullo_epi16(d, splat16<255>()), splat16<128>());
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), sa), kept);
    return _mm256_mulhi_epu16(sum, splat16<257>());
}

struct WideColour {
    __m256i alpha;    // the diffuse alpha in every lane
    __m256i lanes;    // blue, green, red, alpha per pixel
    __m256i ceiling;  // per texel byte: the most that brings nothing (see idleCeiling)
};

// One half of the eight pixels of a blending pipeline, as 16-bit lanes,
// with the source alpha `sa` of each pixel over its lanes.
template <Pipeline P>
MORVA_WIDE inline __m256i overHalf(__m256i t, __m256i d, __m256i sa, const WideColour& c)
{
    if constexpr (P == Pipeline::Sprite) {
        return overWide(div255(_mm256_mullo_epi16(t, c.lanes)), d, sa);
    } else {
        return overWide(t, d, sa);
    }
}

// One half of the eight pixels of the other pipelines, as 16-bit lanes.
template <Pipeline P>
MORVA_WIDE inline __m256i shadeHalf(__m256i t, __m256i d, const WideColour& c)
{
    if constexpr (P == Pipeline::Add) {
        return _mm256_add_epi16(d, div255(_mm256_mullo_epi16(t, c.alpha)));
    } else if constexpr (P == Pipeline::Subtract) {
        const __m256i kept = _mm256_mullo_epi16(d, _mm256_sub_epi16(splat16<255>(), t));
        return div255(_mm256_subs_epu16(kept, _mm256_mullo_epi16(t, c.alpha)));
    } else {
        return div255(_mm256_mullo_epi16(t, c.lanes));
    }
}

short c16(uint32_t v) { return static_cast<short>(v); }

// Whether both taps of every pixel of the span lie inside the cell on one
// axis: the coordinate is linear along the span, so its ends decide (with a
// 1/256 texel to spare for the pixels the reference decides).
MORVA_WIDE inline bool tapsInside(int64_t first, int64_t step, int count, int last)
{
    const int64_t a = first >> 32, b = (first + step * (count - 1)) >> 32;
    const int64_t low = std::min(a, b) - 1 - kSubOne / 2, high = std::max(a, b) + 1 - kSubOne / 2;
    return (low >> kSubBits) >= 0 && (high >> kSubBits) + 1 <= last;
}

// The pixels `from` to `from + count` of a span as a span of their own.
MORVA_WIDE inline QuadSpans::Span partOf(const QuadSpans::Span& s, int from, int count)
{
    const auto at = [from](int64_t first, int64_t step) {
        return static_cast<int64_t>(static_cast<uint64_t>(first) +
                                    static_cast<uint64_t>(step) * static_cast<uint64_t>(from));
    };
    QuadSpans::Span part = s;
    part.out = s.out + from;
    part.count = count;
    part.u = at(s.u, s.du);
    part.v = at(s.v, s.dv);
    for (int i = 0; i < 3; ++i) {
        part.edge[i] = s.edge[i] + from * s.edgeStep[i];
    }
    return part;
}

// A long run of a span whose taps all lie inside the cell on both axes,
// when it is long enough to be worth a kernel of its own. On one axis
// a pixel's taps are inside while its coordinate c (1/256 texel) has
// 129 <= c <= 256 last + 126: tapsInside of that pixel alone. The run found
// is checked with tapsInside as a whole before it is used.
MORVA_WIDE inline bool insideRun(const QuadSpans::Span& s, const QuadSpans::Cell& cell, int& from, int& to)
{
    constexpr int kWorthIt = 16;
    constexpr int64_t kUnit = int64_t{1} << 32;
    int64_t uFrom, uTo, vFrom, vTo;
    linearRangeOf(s.u, s.du, s.count, (kSubOne / 2 + 1) * kUnit,
                  (int64_t{cell.lastX} * kSubOne + kSubOne / 2 - 1) * kUnit, uFrom, uTo);
    linearRangeOf(s.v, s.dv, s.count, (kSubOne / 2 + 1) * kUnit,
                  (int64_t{cell.lastY} * kSubOne + kSubOne / 2 - 1) * kUnit, vFrom, vTo);
    // Whole blocks of eight on both sides of the run's start, so only the
    // span's last block is a part one; a run inside to the span's end takes
    // that last block too.
    from = static_cast<int>((std::max(uFrom, vFrom) + 7) / 8 * 8);
    const int64_t insideTo = std::min(uTo, vTo);
    to = insideTo >= s.count ? s.count : from + static_cast<int>((insideTo - from) / 8 * 8);
    if (to - from < kWorthIt) {
        return false;
    }
    const QuadSpans::Span run = partOf(s, from, to - from);
    return tapsInside(run.u, run.du, run.count, cell.lastX) && tapsInside(run.v, run.dv, run.count, cell.lastY);
}

struct WideSteps {
    __m256i ua, ub, va, vb;  // the coordinates of the next eight pixels
    __m256i du, dv;          // eight pixels' steps
};

// The lanes of the eight pixels from pixel k that lie in the span.
template <bool Whole>
MORVA_WIDE inline __m256i validLanes(const QuadSpans::Span& s, int k)
{
    return Whole ? _mm256_set1_epi32(-1)
                 : _mm256_cmpgt_epi32(_mm256_set1_epi32(s.count - k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The taps of the eight pixels from pixel k of the span (`Whole` when all
// eight are in it), and the coordinates stepped to the next eight. With
// `Exact`, the caller knows the span steps exactly (`uv` is null), so no
// lane is tested against a boundary: left to the run-time test, the
// compiler works out the test's lanes before the branch that skips it,
// and they cost the loop shuffles and registers it spills for.
template <Sampling S, bool Whole, bool Exact = false>
MORVA_WIDE inline void fetchWide(const WideCell& cell, const QuadSpans::Span& s, int k, WideSteps& at,
                                WideTaps& taps)
{
    const __m256i valid = validLanes<Whole>(s, k);
    __m256i su = highHalves(at.ua, at.ub), sv = highHalves(at.va, at.vb);
    __m256i doubtful = _mm256_setzero_si256();
    if (!Exact && s.uv != nullptr) {
        doubtful = nearBoundaries(lowHalves(at.ua, at.ub), lowHalves(at.va, at.vb));
        if constexpr (!Whole) {
            doubtful = _mm256_and_si256(valid, doubtful);
        }
    }
    if (!Exact && s.uv != nullptr && !_mm256_testz_si256(doubtful, doubtful)) [[unlikely]] {
        alignas(32) int32_t us[8], vs[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(us), su);
        _mm256_store_si256(reinterpret_cast<__m256i*>(vs), sv);
        const int lanes = _mm256_movemask_ps(_mm256_castsi256_ps(doubtful));
        for (int i = 0; i < 8; ++i) {
            if ((lanes >> i & 1) != 0) {
                referenceAt(s, k + i, us[i], vs[i]);
                us[i] -= static_cast<int32_t>(tapOffset(S));
                vs[i] -= static_cast<int32_t>(tapOffset(S));
            }
        }
        su = _mm256_load_si256(reinterpret_cast<const __m256i*>(us));
        sv = _mm256_load_si256(reinterpret_cast<const __m256i*>(vs));
    }
    at.ua = _mm256_add_epi64(at.ua, at.du);
    at.ub = _mm256_add_epi64(at.ub, at.du);
    at.va = _mm256_add_epi64(at.va, at.dv);
    at.vb = _mm256_add_epi64(at.vb, at.dv);
    tapsWide<S>(cell, su, sv, valid, taps);
}

constexpr bool blendsOver(Pipeline p)
{
    return p == Pipeline::Sprite || p == Pipeline::AlphaLinear || p == Pipeline::AlphaPoint;
}

// The texel bytes that bring nothing to a pixel, as a texel: a blend over
// brings nothing where its source alpha round(ta ca / 255) is 0, that is
// ta ca <= 127; an addition where every round(t ca / 255) is 0; a
// subtraction only where the texel's colour is black (any other takes
// something off a bright pixel). A byte of 255 is a channel the pipeline
// does not read.
uint32_t idleCeiling(Pipeline pipeline, uint32_t colour)
{
    const uint32_t ca = channel(colour, 24);
    const uint32_t faint = ca == 0 ? 255u : 127u / ca;
    if (blendsOver(pipeline)) {
        return faint << 24 | 0x00FFFFFFu;
    }
    if (pipeline == Pipeline::Add) {
        return 0xFF000000u | faint * 0x010101u;
    }
    return 0xFF000000u;
}

// Whether a pipeline can be handed eight pixels that nothing is brought to.
constexpr bool mayIdle(Pipeline p) { return blendsOver(p) || p == Pipeline::Add || p == Pipeline::Subtract; }

// Whether no tap of the eight pixels brings anything to them: every byte
// of every tap at or below the ceiling's byte (see idleCeiling). A filtered
// texel lies between its taps, so it stays below the ceiling too. Pictures
// keep much of their area clear or black (the corners of an effect's glow,
// the space around a sprite, the gap inside a burst's ring), in runs along
// a row.
template <Sampling S>
MORVA_WIDE inline bool bringsNothing(const WideTaps& taps, __m256i ceiling)
{
    __m256i most = taps.t00;
    if constexpr (S != Sampling::Point) {
        most = _mm256_max_epu8(_mm256_max_epu8(most, taps.t01), _mm256_max_epu8(taps.t10, taps.t11));
    }
    const __m256i above = _mm256_subs_epu8(most, ceiling);
    return _mm256_testz_si256(above, above) != 0;
}

// Eight pixels that nothing is brought to: a blend over leaves them as they
// were, an addition or subtraction of nothing only makes them opaque (the
// back buffer's pixels are already, and are only read).
template <Pipeline P, bool Whole>
MORVA_WIDE inline void keepIdle(uint32_t* out, __m256i valid)
{
    if constexpr (blendsOver(P)) {
        return;
    }
    const __m256i opaque = splat32<0xFF000000u>();
    const __m256i d = Whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), valid);
    if (_mm256_testc_si256(d, opaque) != 0) {
        return;
    }
    if constexpr (Whole) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(d, opaque));
    } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), valid, _mm256_or_si256(d, opaque));
    }
}

// The eight pixels from pixel k of the span drawn from their taps.
template <Pipeline P, Sampling S, bool Whole>
MORVA_WIDE inline void drawWide(const WideColour& c, const QuadSpans::Span& s, int k,
                                                              const WideTaps& taps)
{
    const __m256i valid = validLanes<Whole>(s, k);
    if constexpr (mayIdle(P)) {
        if (bringsNothing<S>(taps, c.ceiling)) {
            keepIdle<P, Whole>(s.out + k, valid);
            return;
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = splat32<0xFF000000u>();
    __m256i tLow, tHigh;
    filterWide<S>(taps, tLow, tHigh);
    uint32_t* out = s.out + k;
    const __m256i d = Whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), valid);
    __m256i result;
    if constexpr (P == Pipeline::Copy) {
        result = _mm256_or_si256(_mm256_packus_epi16(tLow, tHigh), opaque);
    } else if constexpr (blendsOver(P)) {
        // The source alpha round(ta ca / 255) over each pixel's four lanes,
        // from the texel's alpha lane over them: the blend waits for it.
        __m256i saLow, saHigh;
        alphaPerChannel(tLow, tHigh, saLow, saHigh);
        saLow = div255(_mm256_mullo_epi16(saLow, c.alpha));
        saHigh = div255(_mm256_mullo_epi16(saHigh, c.alpha));
        const __m256i low = overHalf<P>(tLow, _mm256_unpacklo_epi8(d, zero), saLow, c);
        const __m256i high = overHalf<P>(tHigh, _mm256_unpackhi_epi8(d, zero), saHigh, c);
        // Source alpha 0 leaves the destination as it was: the blend gives
        // back its every channel, so only the opacity is not set there.
        const __m256i clear = _mm256_packs_epi16(_mm256_cmpeq_epi16(saLow, zero), _mm256_cmpeq_epi16(saHigh, zero));
        result = _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_andnot_si256(clear, opaque));
    } else {
        const __m256i low = shadeHalf<P>(tLow, _mm256_unpacklo_epi8(d, zero), c);
        const __m256i high = shadeHalf<P>(tHigh, _mm256_unpackhi_epi8(d, zero), c);
        result = _mm256_or_si256(_mm256_packus_epi16(low, high), opaque);
    }
    if constexpr (Whole) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), result);
    } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), valid, result);
    }
}

template <Pipeline P>
MORVA_WIDE inline WideColour wideColour(uint32_t colour)
{
    WideColour c;
    c.alpha = _mm256_set1_epi16(c16(channel(colour, 24)));
    // Blue, green, red, alpha: the colour's bytes widened.
    c.lanes = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), _mm256_setzero_si256());
    c.ceiling = _mm256_set1_epi32(static_cast<int>(idleCeiling(P, colour)));
    return c;
}

template <Pipeline P, Sampling S, bool Exact>
MORVA_WIDE inline void runWide(const WideCell& cell, const WideColour& c, const QuadSpans::Span& s)
{
    WideSteps at;
    startLanes(s.u - laneShiftOf(S, s), s.du, at.ua, at.ub);
    startLanes(s.v - laneShiftOf(S, s), s.dv, at.va, at.vb);
    at.du = _mm256_set1_epi64x(static_cast<int64_t>(static_cast<uint64_t>(s.du) * 8u));
    at.dv = _mm256_set1_epi64x(static_cast<int64_t>(static_cast<uint64_t>(s.dv) * 8u));
    // The taps of the next block are read before this one is filtered and
    // blended, so their loads start a block ahead of the arithmetic that
    // waits for them.
    // Two sets of taps take turns, so none is copied from one to the other.
    int k = 0;
    if (s.count >= 8) {
        WideTaps first, second;
        fetchWide<S, true, Exact>(cell, s, 0, at, first);
        for (;;) {
            if (k + 16 > s.count) {
                drawWide<P, S, true>(c, s, k, first);
                k += 8;
                break;
            }
            fetchWide<S, true, Exact>(cell, s, k + 8, at, second);
            drawWide<P, S, true>(c, s, k, first);
            k += 8;
            if (k + 16 > s.count) {
                drawWide<P, S, true>(c, s, k, second);
                k += 8;
                break;
            }
            fetchWide<S, true, Exact>(cell, s, k + 8, at, first);
            drawWide<P, S, true>(c, s, k, second);
            k += 8;
        }
    }
    if (k < s.count) {
        WideTaps taps;
        fetchWide<S, false, Exact>(cell, s, k, at, taps);
        drawWide<P, S, false>(c, s, k, taps);
    }
}

// A span whose taps are clamped at its ends only (a quad showing a whole
// picture) draws its inside run without the clamps.
template <Pipeline P, Sampling S, bool Exact>
MORVA_WIDE inline void spanWide(const WideCell& cell, const WideColour& colour, const QuadSpans::Span& s)
{
    if constexpr (S == Sampling::LinearPairs) {
        int from = 0, to = 0;
        if (insideRun(s, cell, from, to)) {
            if (from > 0) {
                runWide<P, Sampling::LinearPairs, Exact>(cell, colour, partOf(s, 0, from));
            }
            runWide<P, Sampling::LinearInside, Exact>(cell, colour, partOf(s, from, to - from));
            if (to < s.count) {
                runWide<P, Sampling::LinearPairs, Exact>(cell, colour, partOf(s, to, s.count - to));
            }
            return;
        }
    }
    runWide<P, S, Exact>(cell, colour, s);
}


// ---- eight pixels a step on AVX-512: the same arithmetic with the eight
// pixels' 32 channels in one register of 16-bit lanes (pixel order), masked
// loads and stores at a span's end.

struct WidestColour {
    __m512i alpha;   // the diffuse alpha in every lane
    __m512i lanes;   // blue, green, red, alpha per pixel
    __m256i alpha32; // the diffuse alpha per 32-bit pixel
    __m256i ceiling; // as WideColour's
};

template <uint16_t Value>
MORVA_WIDEST inline __m512i splatx16()
{
    constexpr size_t i = splatIndex(kWordSplats, Value);
    static_assert(i < std::size(kWordSplats), "a constant missing from kWordSplats");
    return _mm512_load_si512(splatTable()->words[i]);
}

MORVA_WIDEST inline __m512i div255x(__m512i x)
{
    return _mm512_mulhi_epu16(_mm512_add_epi16(x, splatx16<128>()), splatx16<257>());
}

MORVA_WIDEST inline __m512i lerpx(__m512i a, __m512i b, __m512i f)
{
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_slli_epi16(a, 8), _mm512_mullo_epi16(_mm512_sub_epi16(b, a), f)),
                             8);
}

// The lanes narrowed to bytes with unsigned saturation. (The masked form
// with every lane kept: the unmasked one trips a warning in GCC 12's
// header.)
MORVA_WIDEST inline __m256i narrowx(__m512i x)
{
    return _mm512_maskz_cvtusepi16_epi8(static_cast<__mmask32>(~0u), x);
}

// A pixel's 32-bit value (below 2^16) over its four channel lanes.
MORVA_WIDEST inline __m512i perChannelx(__m256i perPixel)
{
    const __m512i lowWords = _mm512_set_epi16(14, 14, 14, 14, 12, 12, 12, 12, 10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 6, 4,
                                              4, 4, 4, 2, 2, 2, 2, 0, 0, 0, 0);
    return _mm512_permutexvar_epi16(lowWords, _mm512_castsi256_si512(perPixel));
}

// keepIdle with the span's last pixels masked.
template <Pipeline P, bool Whole>
MORVA_WIDEST inline void keepIdlex(uint32_t* out, __mmask8 valid)
{
    if constexpr (blendsOver(P)) {
        return;
    }
    const __m256i opaque = splat32<0xFF000000u>();
    const __m256i d = Whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                            : _mm256_maskz_loadu_epi32(valid, out);
    const __mmask8 lacking = _mm256_cmpneq_epu32_mask(_mm256_and_si256(d, opaque), opaque) & valid;
    if (lacking != 0) {
        _mm256_mask_storeu_epi32(out, lacking, _mm256_or_si256(d, opaque));
    }
}

template <Sampling S>
MORVA_WIDEST inline __m512i filterx(const WideTaps& taps)
{
    if constexpr (S == Sampling::Point) {
        return _mm512_cvtepu8_epi16(taps.t00);
    } else {
        __m256i t00 = taps.t00, t01 = taps.t01, t10 = taps.t10, t11 = taps.t11;
        if constexpr (paired(S)) {
            splitPairs(taps.t00, taps.t01, t00, t01);
            splitPairs(taps.t10, taps.t11, t10, t11);
        }
        // Inside the cell, fu holds both weights (see WideTaps).
        constexpr bool both = S == Sampling::LinearInside;
        const __m512i fu = perChannelx(both ? _mm256_and_si256(taps.fu, splat32<kSubOne - 1>()) : taps.fu);
        const __m512i fv = perChannelx(both ? _mm256_srli_epi32(taps.fu, 16) : taps.fv);
        const __m512i top = lerpx(_mm512_cvtepu8_epi16(t00), _mm512_cvtepu8_epi16(t01), fu);
        const __m512i bottom = lerpx(_mm512_cvtepu8_epi16(t10), _mm512_cvtepu8_epi16(t11), fu);
        return lerpx(top, bottom, fv);
    }
}

// The eight pixels from pixel k of the span drawn from their taps; `valid`
// holds the pixels in the span.
template <Pipeline P, Sampling S, bool Whole>
MORVA_WIDEST inline void drawx(const WidestColour& c, const QuadSpans::Span& s, int k, const WideTaps& taps,
                               __mmask8 valid)
{
    if constexpr (mayIdle(P)) {
        if (bringsNothing<S>(taps, c.ceiling)) {
            keepIdlex<P, Whole>(s.out + k, valid);
            return;
        }
    }
    const __m256i opaque = splat32<0xFF000000u>();
    const __m512i full = splatx16<255>();
    const __m512i t = filterx<S>(taps);
    uint32_t* out = s.out + k;
    const __m256i d = Whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                            : _mm256_maskz_loadu_epi32(valid, out);
    // Every lane below holds 0..510, so narrowing with unsigned saturation
    // gives what the AVX2 kernel's signed pack gives.
    __m256i result;
    if constexpr (P == Pipeline::Copy) {
        result = _mm256_or_si256(narrowx(t), opaque);
    } else if constexpr (blendsOver(P)) {
        const __m256i texels = narrowx(t);
        const __m256i product = _mm256_mullo_epi16(_mm256_srli_epi32(texels, 24), c.alpha32);
        const __m512i sa = perChannelx(div255(product));
        __m512i source = t;
        if constexpr (P == Pipeline::Sprite) {
            source = div255x(_mm512_mullo_epi16(t, c.lanes));
        }
        // As overWide.
        const __m512i wide = _mm512_cvtepu8_epi16(d);
        const __m512i kept = _mm512_add_epi16(_mm512_mullo_epi16(wide, full), splatx16<128>());
        const __m512i blended = _mm512_mulhi_epu16(
            _mm512_add_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(source, wide), sa), kept), splatx16<257>());
        result = _mm256_or_si256(narrowx(blended), opaque);
        result = _mm256_mask_blend_epi32(_mm256_cmplt_epu32_mask(product, splat32<128>()), result, d);
    } else {
        __m512i shaded;
        if constexpr (P == Pipeline::Add) {
            shaded = _mm512_add_epi16(_mm512_cvtepu8_epi16(d), div255x(_mm512_mullo_epi16(t, c.alpha)));
        } else if constexpr (P == Pipeline::Subtract) {
            const __m512i kept = _mm512_mullo_epi16(_mm512_cvtepu8_epi16(d), _mm512_sub_epi16(full, t));
            shaded = div255x(_mm512_subs_epu16(kept, _mm512_mullo_epi16(t, c.alpha)));
        } else {
            shaded = div255x(_mm512_mullo_epi16(t, c.lanes));
        }
        result = _mm256_or_si256(narrowx(shaded), opaque);
    }
    if constexpr (Whole) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), result);
    } else {
        _mm256_mask_storeu_epi32(out, valid, result);
    }
}

// A whole block: bilinear blocks keep the eight pixels in two registers of
// 16-bit lanes, as the AVX2 kernel does (on this processor's halved 512-bit
// arithmetic that is as fast), point-sampled ones in one.
template <Pipeline P, Sampling S>
MORVA_WIDEST inline void drawBlock(const WidestColour& c, const WideColour& wide, const QuadSpans::Span& s, int k,
                                   const WideTaps& taps)
{
    if constexpr (S == Sampling::Point) {
        drawx<P, S, true>(c, s, k, taps, 0xFF);
    } else {
        drawWide<P, S, true>(wide, s, k, taps);
    }
}

template <Pipeline P>
MORVA_WIDEST inline WidestColour widestColour(uint32_t colour)
{
    WidestColour c;
    c.alpha = _mm512_set1_epi16(c16(channel(colour, 24)));
    c.lanes = _mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(colour)));
    c.alpha32 = _mm256_set1_epi32(static_cast<int>(channel(colour, 24)));
    c.ceiling = _mm256_set1_epi32(static_cast<int>(idleCeiling(P, colour)));
    return c;
}

template <Pipeline P, Sampling S>
MORVA_WIDEST inline void runWidest(const WideCell& cell, const WidestColour& c, const WideColour& wide,
                                   const QuadSpans::Span& s)
{
    WideSteps at;
    startLanes(s.u - laneShiftOf(S, s), s.du, at.ua, at.ub);
    startLanes(s.v - laneShiftOf(S, s), s.dv, at.va, at.vb);
    at.du = _mm256_set1_epi64x(static_cast<int64_t>(static_cast<uint64_t>(s.du) * 8u));
    at.dv = _mm256_set1_epi64x(static_cast<int64_t>(static_cast<uint64_t>(s.dv) * 8u));
    // Two sets of taps take turns, so none is copied from one to the other.
    int k = 0;
    if (s.count >= 8) {
        WideTaps first, second;
        fetchWide<S, true>(cell, s, 0, at, first);
        for (;;) {
            if (k + 16 > s.count) {
                drawBlock<P, S>(c, wide, s, k, first);
                k += 8;
                break;
            }
            fetchWide<S, true>(cell, s, k + 8, at, second);
            drawBlock<P, S>(c, wide, s, k, first);
            k += 8;
            if (k + 16 > s.count) {
                drawBlock<P, S>(c, wide, s, k, second);
                k += 8;
                break;
            }
            fetchWide<S, true>(cell, s, k + 8, at, first);
            drawBlock<P, S>(c, wide, s, k, second);
            k += 8;
        }
    }
    if (k < s.count) {
        WideTaps taps;
        fetchWide<S, false>(cell, s, k, at, taps);
        drawx<P, S, false>(c, s, k, taps, static_cast<__mmask8>((1u << (s.count - k)) - 1u));
    }
}

template <Pipeline P, Sampling S>
MORVA_WIDEST inline void spanWidest(const WideCell& cell, const WidestColour& colour, const WideColour& wide,
                                    const QuadSpans::Span& s)
{
    if constexpr (S == Sampling::LinearPairs) {
        int from = 0, to = 0;
        if (insideRun(s, cell, from, to)) {
            if (from > 0) {
                runWidest<P, Sampling::LinearPairs>(cell, colour, wide, partOf(s, 0, from));
            }
            runWidest<P, Sampling::LinearInside>(cell, colour, wide, partOf(s, from, to - from));
            if (to < s.count) {
                runWidest<P, Sampling::LinearPairs>(cell, colour, wide, partOf(s, to, s.count - to));
            }
            return;
        }
    }
    runWidest<P, S>(cell, colour, wide, s);
}

// The cell's and the colour's lanes are made once for all the spans.
template <Pipeline P, Sampling S>
MORVA_AVX2_ENTRY void spanAvx2(const QuadSpans::Cell& cell, uint32_t colour, const QuadSpans::Span* spans, int count)
{
    const WideCell wideCellOf = wideCell(cell);
    const WideColour wide = wideColour<P>(colour);
    for (int i = 0; i < count; ++i) {
        // Only the pipelines a sprite's rows take have kernels of their own
        // for exact spans: the others would double in size for nothing.
        if constexpr (blendsOver(P) && P != Pipeline::AlphaPoint) {
            if (spans[i].uv == nullptr) {
                spanWide<P, S, true>(wideCellOf, wide, spans[i]);
                continue;
            }
        }
        spanWide<P, S, false>(wideCellOf, wide, spans[i]);
    }
}

template <Pipeline P, Sampling S>
MORVA_AVX512_ENTRY void spanAvx512(const QuadSpans::Cell& cell, uint32_t colour, const QuadSpans::Span* spans,
                                   int count)
{
    const WideCell wideCellOf = wideCell(cell);
    const WidestColour widest = widestColour<P>(colour);
    const WideColour wide = wideColour<P>(colour);
    for (int i = 0; i < count; ++i) {
        spanWidest<P, S>(wideCellOf, widest, wide, spans[i]);
    }
}

#endif

// Adding a texel weighted 0 leaves each channel as it was and only makes
// the pixel opaque: no texel needs reading.
void spanOpaqueOnly(const QuadSpans::Cell&, uint32_t, const QuadSpans::Span& s)
{
    for (int k = 0; k < s.count; ++k) {
        s.out[k] |= 0xFF000000u;
    }
}

template <void (*Draw)(const QuadSpans::Cell&, uint32_t, const QuadSpans::Span&)>
void eachSpan(const QuadSpans::Cell& cell, uint32_t colour, const QuadSpans::Span* spans, int count)
{
    for (int i = 0; i < count; ++i) {
        Draw(cell, colour, spans[i]);
    }
}

// The kernels the processor runs: eight pixels a step with AVX2 or with
// AVX-512, or one pixel a step.
enum class Width { Narrow, Avx2, Avx512 };

template <Pipeline P>
QuadSpans::Kernel kernelFor(bool linear, bool pairs, Width width)
{
#if defined(MORVA_WIDE)
    if (width == Width::Avx512) {
        if (!linear) {
            return &spanAvx512<P, Sampling::Point>;
        }
        return pairs ? &spanAvx512<P, Sampling::LinearPairs> : &spanAvx512<P, Sampling::Linear>;
    }
    if (width == Width::Avx2) {
        if (!linear) {
            return &spanAvx2<P, Sampling::Point>;
        }
        return pairs ? &spanAvx2<P, Sampling::LinearPairs> : &spanAvx2<P, Sampling::Linear>;
    }
#else
    (void)width;
    (void)pairs;
#endif
    return linear ? &eachSpan<&spanNarrow<P, true>> : &eachSpan<&spanNarrow<P, false>>;
}

// Neighbouring taps are read as pairs wherever the cell is two texels
// wide and two high, or one high with no stride (the row below is the row
// itself).
QuadSpans::Kernel chooseKernel(Pipeline pipeline, const QuadSpans::Cell& cell, Width width)
{
    const bool linear = cell.linear;
    const bool pairs = cell.lastX >= 1 && (cell.lastY >= 1 || cell.stride == 0);
    switch (pipeline) {
    case Pipeline::Sprite: return kernelFor<Pipeline::Sprite>(linear, pairs, width);
    case Pipeline::AlphaLinear: return kernelFor<Pipeline::AlphaLinear>(linear, pairs, width);
    case Pipeline::AlphaPoint: return kernelFor<Pipeline::AlphaPoint>(linear, pairs, width);
    case Pipeline::Add: return kernelFor<Pipeline::Add>(linear, pairs, width);
    case Pipeline::Subtract: return kernelFor<Pipeline::Subtract>(linear, pairs, width);
    case Pipeline::Opaque: return kernelFor<Pipeline::Opaque>(linear, pairs, width);
    case Pipeline::Copy: return kernelFor<Pipeline::Copy>(linear, pairs, width);
    }
    return kernelFor<Pipeline::Copy>(linear, pairs, width);
}

// A sprite tinted white blends its texels as they are (a channel times
// 255, divided by 255 and rounded, is itself): the alpha blend's kernels,
// without the tint's products, give its pixels.
Pipeline untinted(Pipeline pipeline, uint32_t colour)
{
    return pipeline == Pipeline::Sprite && (colour & 0x00FFFFFFu) == 0x00FFFFFFu ? Pipeline::AlphaLinear : pipeline;
}

// The widest kernel of those asked for that the processor runs.
Width widthFor(QuadKernel kernel)
{
    if (kernel == QuadKernel::WideSpansAvx512 && QuadSpans::widestAvailable()) {
        return Width::Avx512;
    }
    if ((kernel == QuadKernel::WideSpansAvx512 || kernel == QuadKernel::WideSpans) && QuadSpans::wideAvailable()) {
        return Width::Avx2;
    }
    return Width::Narrow;
}

// floor(value / divisor) for divisor > 0.
int64_t floorDiv(int64_t value, int64_t divisor)
{
    const int64_t q = value / divisor;
    return q - (value % divisor < 0 ? 1 : 0);
}

// floor(M / |stepX|) of an edge's value M less its threshold, row after
// row: M grows by stepY a row. A pixel x of the row is owned where
// M + x stepX >= 0, that is from -quotient on for stepX > 0 and up to
// quotient for stepX < 0.
class EdgeWalk {
public:
    EdgeWalk() = default;
    EdgeWalk(int64_t value, int64_t stepX, int64_t stepY) : divisor_(stepX < 0 ? -stepX : stepX)
    {
        if (divisor_ == 0) {
            return;
        }
        quotient_ = floorDiv(value, divisor_);
        remainder_ = value - quotient_ * divisor_;
        quotientStep_ = floorDiv(stepY, divisor_);
        remainderStep_ = stepY - quotientStep_ * divisor_;
    }
    int64_t quotient() const { return quotient_; }
    void nextRow()
    {
        remainder_ += remainderStep_;
        quotient_ += quotientStep_;
        const bool carry = remainder_ >= divisor_;
        remainder_ -= carry ? divisor_ : 0;
        quotient_ += carry ? 1 : 0;
    }

private:
    int64_t divisor_ = 0;
    int64_t quotient_ = 0, remainder_ = 0;
    int64_t quotientStep_ = 0, remainderStep_ = 0;
};

}  // namespace

int64_t quadSubTexel(int64_t ea, int64_t eb, int64_t ec, int64_t area, double t0, double t1, double t2)
{
    const double la = double(ea) / double(area), lb = double(eb) / double(area), lc = double(ec) / double(area);
    const double t = la * t0 + lb * t1 + lc * t2;
    return static_cast<int64_t>(std::floor(t * kSubOne + 0.5));
}

void linearRange(int64_t first, int64_t step, int count, int64_t low, int64_t high, int64_t& from, int64_t& to)
{
    linearRangeOf(first, step, count, low, high, from, to);
}

bool QuadSpans::wideAvailable()
{
#if defined(MORVA_WIDE)
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

bool QuadSpans::widestAvailable()
{
#if defined(MORVA_WIDE)
    static const bool widest = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512dq");
    return widest;
#else
    return false;
#endif
}

QuadSpans::QuadSpans(Cell cell, Pipeline pipeline, uint32_t colour, QuadKernel kernel)
    : cell_(cell),
      colour_(colour),
      kernel_(pipeline == Pipeline::Add && (colour >> 24) == 0 ? &eachSpan<&spanOpaqueOnly>
                                                               : chooseKernel(untinted(pipeline, colour), cell,
                                                                              widthFor(kernel)))
{
}

bool QuadSpans::drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2],
                             PixelBuffer& target, Point shift, Covered* covered) const
{
    const auto snap = [](float f, int by) {
        return static_cast<int64_t>(std::llround(double(f) * kSubOne)) - int64_t{by} * kSubOne;
    };
    const int64_t px[3] = {snap(a.x, shift.x), snap(b.x, shift.x), snap(c.x, shift.x)};
    const int64_t py[3] = {snap(a.y, shift.y), snap(b.y, shift.y), snap(c.y, shift.y)};
    const int64_t area = edgeFunction(px[0], py[0], px[1], py[1], px[2], py[2]);
    if (area <= 0) {
        return true;
    }
    const auto lowPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) - 1); };
    const auto highPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) + 2); };
    const int x0 = std::max(0, lowPixel(std::min({px[0], px[1], px[2]})));
    const int x1 = std::min(target.width(), highPixel(std::max({px[0], px[1], px[2]})));
    const int y0 = std::max(0, lowPixel(std::min({py[0], py[1], py[2]})));
    const int y1 = std::min(target.height(), highPixel(std::max({py[0], py[1], py[2]})));
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }

    // Edge i runs from corner i + 1 to corner i + 2 and weighs corner i;
    // its value at pixel (x, y) is origin + x stepX + y stepY. A centre on
    // the edge is owned by top and left edges (threshold 0), not by others.
    int64_t origin[3], stepX[3], stepY[3], threshold[3];
    double fixedStep[2] = {0, 0}, sums[2] = {0, 0}, steep[2] = {0, 0};
    for (int i = 0; i < 3; ++i) {
        const int p = (i + 1) % 3, q = (i + 2) % 3;
        const int64_t dx = px[q] - px[p], dy = py[q] - py[p];
        stepX[i] = -dy * kSubOne;
        stepY[i] = dx * kSubOne;
        origin[i] = edgeFunction(px[p], py[p], px[q], py[q], kSubOne / 2, kSubOne / 2);
        threshold[i] = (dy == 0 && dx > 0) || dy < 0 ? 0 : 1;
        for (int axis = 0; axis < 2; ++axis) {
            if (!(std::fabs(uv[i][axis]) < kTexelLimit)) {
                return false;
            }
            fixedStep[axis] += double(stepX[i]) * uv[i][axis];
            sums[axis] += std::fabs(uv[i][axis]);
            steep[axis] += std::fabs(double(stepX[i]) * uv[i][axis]);
        }
    }
    int64_t step[2];
    for (int axis = 0; axis < 2; ++axis) {
        const double perPixel = fixedStep[axis] / double(area);
        if (!(std::fabs(perPixel) < kStepLimit)) {
            return false;
        }
        step[axis] = std::llround(perPixel * kFixPerTexel);
        // How far the fixed point and the reference can each be off: the
        // doubles of a row's first value and of the reference (a few
        // units in the last place of the coordinates), and the rounded step
        // over the longest span. Beyond the window's half the reference
        // draws the triangle.
        const double start = sums[axis] * kFixPerTexel * 0x1p-49 + 16.0;
        const double perStep = steep[axis] / double(area) * kFixPerTexel * 0x1p-49 + 0.5;
        if (2 * start + perStep * (x1 - x0) > double(kBoundaryWindow) / 2) {
            return false;
        }
    }

    // Where each slanted edge crosses the rows, walked a row at a time in
    // exact integers: the first pixel it owns (leading edges) or the last
    // (trailing ones) is a quotient whose remainder carries from row to row,
    // so no row divides or guesses.
    EdgeWalk walks[3];
    for (int i = 0; i < 3; ++i) {
        walks[i] = EdgeWalk(origin[i] + y0 * stepY[i] - threshold[i], stepX[i], stepY[i]);
    }
    const double perArea = 1.0 / double(area);
    // Rows go to the kernel in batches, which keeps its set-up out of each
    // row's way.
    constexpr int kBatch = 32;
    Span batch[kBatch];
    int batched = 0;
    for (int y = y0; y < y1; ++y) {
        int64_t first = x0, last = x1 - 1;
        int64_t rowEdge[3];
        bool empty = false;
        for (int i = 0; i < 3; ++i) {
            rowEdge[i] = origin[i] + y * stepY[i];
            if (stepX[i] == 0) {
                empty |= rowEdge[i] < threshold[i];
            } else if (stepX[i] > 0) {
                first = std::max(first, -walks[i].quotient());
            } else {
                last = std::min(last, walks[i].quotient());
            }
            walks[i].nextRow();
        }
        if (empty || first > last) {
            continue;
        }
        if (covered != nullptr) {
            covered[y] = {static_cast<int>(first), static_cast<int>(last + 1)};
        }
        Span& span = batch[batched++];
        span.out = target.row(y) + first;
        span.count = static_cast<int>(last - first + 1);
        for (int i = 0; i < 3; ++i) {
            span.edge[i] = rowEdge[i] + first * stepX[i];
            span.edgeStep[i] = stepX[i];
        }
        span.area = area;
        span.uv = uv;
        const double la = double(span.edge[0]) * perArea, lb = double(span.edge[1]) * perArea,
                     lc = double(span.edge[2]) * perArea;
        const double u = la * uv[0][0] + lb * uv[1][0] + lc * uv[2][0];
        const double v = la * uv[0][1] + lb * uv[1][1] + lc * uv[2][1];
        // Truncated: a unit off at most, within the error allowed for.
        span.u = static_cast<int64_t>(u * kFixPerTexel + kFixHalf);
        span.v = static_cast<int64_t>(v * kFixPerTexel + kFixHalf);
        span.du = step[0];
        span.dv = step[1];
        if (batched == kBatch) {
            kernel_(cell_, colour_, batch, batched);
            batched = 0;
        }
    }
    if (batched > 0) {
        kernel_(cell_, colour_, batch, batched);
    }
    return true;
}

}  // namespace platform::gfx
