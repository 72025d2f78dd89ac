#include "platform/gfx/FilteredQuadCache.h"

#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::gfx {

namespace {

constexpr int kSubBits = 8;
constexpr uint32_t kOpaque = 0xFF000000u;
// Misses remembered, so that a shape is kept when it comes again.
constexpr size_t kSightings = 256;
// Covered pixels that add nothing, this many in a row or more, part a
// row's busy runs (fewer cost less to subtract than a run's set-up).
constexpr int kBlackGap = 16;

uint32_t addPixel(uint32_t d, uint32_t c)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= std::min(255u, (d >> shift & 0xFFu) + (c >> shift & 0xFFu)) << shift;
    }
    return out;
}

void addRunPlain(uint32_t* out, const uint32_t* add, int count)
{
    for (int k = 0; k < count; ++k) {
        out[k] = addPixel(out[k], add[k]);
    }
}

// What a texel kept at full strength adds at alpha `alpha`: each colour
// channel x alpha / 255 rounded, as the pipeline weighs the texel; the
// alpha byte stays (255 on a covered pixel, which makes it opaque).
uint32_t weakened(uint32_t c, uint32_t alpha)
{
    uint32_t out = c & kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((c >> shift & 0xFFu) * alpha + 127u) / 255u << shift;
    }
    return out;
}

void addWeakenedRunPlain(uint32_t* out, const uint32_t* add, int count, uint32_t alpha)
{
    for (int k = 0; k < count; ++k) {
        out[k] = addPixel(out[k], weakened(add[k], alpha));
    }
}

// What a pixel becomes when a texel kept at full strength is taken off it
// at alpha `alpha`, as the pipeline takes it: each colour channel
// max(0, d (255 - t) - t alpha) / 255 rounded, the pixel made opaque.
uint32_t subtracted(uint32_t d, uint32_t t, uint32_t alpha)
{
    uint32_t out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t dc = d >> shift & 0xFFu, tc = t >> shift & 0xFFu;
        const uint32_t kept = dc * (255u - tc), taken = tc * alpha;
        out |= (kept > taken ? (kept - taken + 127u) / 255u : 0u) << shift;
    }
    return out;
}

void subtractRunPlain(uint32_t* out, const uint32_t* taken, int count, uint32_t alpha)
{
    for (int k = 0; k < count; ++k) {
        out[k] = subtracted(out[k], taken[k], alpha);
    }
}

void opaqueRunPlain(uint32_t* out, int count)
{
    for (int k = 0; k < count; ++k) {
        out[k] |= kOpaque;
    }
}

#if defined(__x86_64__)

// The back buffer's pixels are opaque already nearly always: they are only
// read, and eight pixels written only when one of them is not.
__attribute__((target("avx2"))) void opaqueRunAvx2(uint32_t* out, int count)
{
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + k));
        if (_mm256_testc_si256(d, opaque) == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_or_si256(d, opaque));
        }
    }
    opaqueRunPlain(out + k, count - k);
}

__attribute__((target("avx2"))) void addRunAvx2(uint32_t* out, const uint32_t* add, int count)
{
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + k));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_adds_epu8(d, c));
    }
    addRunPlain(out + k, add + k, count - k);
}

__attribute__((target("avx2"))) inline __m256i weakenLanes(__m256i lanes, __m256i weights)
{
    const __m256i round = _mm256_set1_epi16(127);
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(lanes, weights), round), magic), 7);
}

// Eight pixels a step; (x + 127) / 255 = ((x + 127) * 0x8081) >> 23 for
// every 16-bit x.
__attribute__((target("avx2"))) void addWeakenedRunAvx2(uint32_t* out, const uint32_t* add, int count,
                                                        uint32_t alpha)
{
    const __m256i zero = _mm256_setzero_si256();
    const auto a = static_cast<short>(alpha);
    const __m256i weights = _mm256_setr_epi16(a, a, a, 255, a, a, a, 255, a, a, a, 255, a, a, a, 255);
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + k));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + k));
        const __m256i weak = _mm256_packus_epi16(weakenLanes(_mm256_unpacklo_epi8(c, zero), weights),
                                                 weakenLanes(_mm256_unpackhi_epi8(c, zero), weights));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_adds_epu8(d, weak));
    }
    if (k < count) {
        // The last few masked: an after-image's rows are short, and a pixel
        // at a time would cost as much as the rest of the row.
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i c = _mm256_maskload_epi32(reinterpret_cast<const int*>(add + k), valid);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(out + k), valid);
        const __m256i weak = _mm256_packus_epi16(weakenLanes(_mm256_unpacklo_epi8(c, zero), weights),
                                                 weakenLanes(_mm256_unpackhi_epi8(c, zero), weights));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + k), valid, _mm256_adds_epu8(d, weak));
    }
}

// Eight pixels a step in 16-bit lanes: d (255 - t) and t alpha both fit,
// and a saturated subtraction stops at the 0 the pipeline clamps to. The
// alpha lanes come out 0 and are made opaque.
__attribute__((target("avx2"))) inline __m256i subtractLanes(__m256i d, __m256i t, __m256i alpha)
{
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i round = _mm256_set1_epi16(127);
    const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i left = _mm256_subs_epu16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, t)), _mm256_mullo_epi16(t, alpha));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(left, round), magic), 7);
}

__attribute__((target("avx2"))) inline __m256i subtractEight(__m256i d, __m256i t, __m256i alpha)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = subtractLanes(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(t, zero), alpha);
    const __m256i high = subtractLanes(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(t, zero), alpha);
    return _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(static_cast<int>(kOpaque)));
}

__attribute__((target("avx2"))) void subtractRunAvx2(uint32_t* out, const uint32_t* taken, int count, uint32_t alpha)
{
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taken + k));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), subtractEight(d, t, weight));
    }
    if (k < count) {
        // The last few masked, as an after-image's rows are short.
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(taken + k), valid);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(out + k), valid);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + k), valid, subtractEight(d, t, weight));
    }
}

void addRunSse2(uint32_t* out, const uint32_t* add, int count)
{
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_adds_epu8(d, c));
    }
    addRunPlain(out + k, add + k, count - k);
}

#endif

// The dispatchers are inlined into each caller: an entry's rows are many
// short runs, and a call a run was a fifth of a subtraction's cost.
[[gnu::always_inline]] inline void addRun(uint32_t* out, const uint32_t* add, int count)
{
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        addRunAvx2(out, add, count);
    } else {
        addRunSse2(out, add, count);
    }
#else
    addRunPlain(out, add, count);
#endif
}

[[gnu::always_inline]] inline void addWeakenedRun(uint32_t* out, const uint32_t* add, int count, uint32_t alpha)
{
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        addWeakenedRunAvx2(out, add, count, alpha);
        return;
    }
#endif
    addWeakenedRunPlain(out, add, count, alpha);
}

[[gnu::always_inline]] inline void subtractRun(uint32_t* out, const uint32_t* taken, int count, uint32_t alpha)
{
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        subtractRunAvx2(out, taken, count, alpha);
        return;
    }
#endif
    subtractRunPlain(out, taken, count, alpha);
}

void opaqueRun(uint32_t* out, int count)
{
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        opaqueRunAvx2(out, count);
        return;
    }
#endif
    opaqueRunPlain(out, count);
}

// How far past the part the target shows a new entry is kept: the same
// shape comes back a few pixels away (an after-image trailing its effect),
// and what the target does not show needs no filtering.
constexpr int kMargin = 32;

Rect widened(Rect r, int64_t width, int64_t height)
{
    return {std::max(0, r.left - kMargin), std::max(0, r.top - kMargin),
            static_cast<int>(std::min<int64_t>(width, r.right + kMargin)),
            static_cast<int>(std::min<int64_t>(height, r.bottom + kMargin))};
}

bool inside(const Rect& r, const Rect& bounds)
{
    return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom;
}

// A row's pixels as bits, 64 a word (a kept box is at most kMaxSide wide).
using RowBits = std::array<uint64_t, (FilteredQuadCache::kMaxSide + 63) / 64>;

bool dark(uint32_t p) { return p == 0 || p == kOpaque; }

void litBitsPlain(const uint32_t* p, int from, int width, RowBits& lit)
{
    for (int x = from; x < width; ++x) {
        lit[static_cast<size_t>(x / 64)] |= dark(p[x]) ? 0 : uint64_t{1} << (x % 64);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i darkLanes(const uint32_t* p)
{
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return _mm256_or_si256(_mm256_cmpeq_epi32(d, _mm256_setzero_si256()),
                           _mm256_cmpeq_epi32(d, _mm256_set1_epi32(static_cast<int>(kOpaque))));
}

// Thirty-two pixels a step: the four registers' masks packed into one of
// bytes (the packs interleave their halves, which the permutation puts
// back) and read as 32 bits in pixel order.
__attribute__((target("avx2"))) int litBitsAvx2(const uint32_t* p, int width, RowBits& lit)
{
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i bytes = _mm256_packs_epi16(_mm256_packs_epi32(darkLanes(p + x), darkLanes(p + x + 8)),
                                                 _mm256_packs_epi32(darkLanes(p + x + 16), darkLanes(p + x + 24)));
        const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        const auto darkBits = static_cast<uint32_t>(_mm256_movemask_epi8(ordered));
        lit[static_cast<size_t>(x / 64)] |= uint64_t{~darkBits} << (x % 64);
    }
    for (; x + 8 <= width; x += 8) {
        const auto darkBits = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(darkLanes(p + x))));
        lit[static_cast<size_t>(x / 64)] |= uint64_t{~darkBits & 0xFFu} << (x % 64);
    }
    return x;
}

#endif

// Which of a row's pixels add something: neither clear (0) nor opaque black.
void litBits(const uint32_t* p, int width, RowBits& lit)
{
    lit.fill(0);
    int x = 0;
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        x = litBitsAvx2(p, width, lit);
    }
#endif
    litBitsPlain(p, x, width, lit);
}

// Whether pixels that add nothing may lie kBlackGap or more in a row in
// [from, to): every such run holds a pixel of every kBlackGap-th column, so
// only those are read (a beam's rows, lit from end to end, are read no
// further).
bool mayHoldGap(const uint32_t* p, int from, int to)
{
    for (int x = (from + kBlackGap - 1) / kBlackGap * kBlackGap; x < to; x += kBlackGap) {
        if (dark(p[x])) {
            return true;
        }
    }
    return false;
}

// The first bit at or after `from` that is set (or clear), or `limit`.
template <bool Set>
int nextBit(const RowBits& bits, int from, int limit)
{
    for (int x = from; x < limit;) {
        uint64_t word = bits[static_cast<size_t>(x / 64)];
        word = (Set ? word : ~word) >> (x % 64);
        if (word != 0) {
            return std::min(limit, x + std::countr_zero(word));
        }
        x = (x / 64 + 1) * 64;
    }
    return limit;
}

int64_t snap(float f) { return static_cast<int64_t>(std::llround(double(f) * (1 << kSubBits))); }

uint64_t mix(uint64_t hash, uint64_t word)
{
    hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

}  // namespace

bool FilteredQuadCache::draw(const std::shared_ptr<const PixelBuffer>& source, const std::array<Vertex, 4>& corners,
                             Pipeline pipeline, PixelBuffer& target)
{
    if (source == nullptr || (pipeline != Pipeline::Add && pipeline != Pipeline::Subtract)) {
        return false;
    }
    QuadLayout layout;
    if (!Rasterizer::layoutQuad(*source, corners, Pipeline::Add, layout)) {
        return true;  // nothing to draw
    }
    if (!layout.uniform) {
        return false;
    }
    // The box every triangle's pixels lie in, as the span kernels bound it.
    int64_t x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = snap(corners[i].x);
        y[i] = snap(corners[i].y);
    }
    int64_t left = (*std::min_element(x, x + 4) >> kSubBits) - 1;
    int64_t top = (*std::min_element(y, y + 4) >> kSubBits) - 1;
    int64_t width = (*std::max_element(x, x + 4) >> kSubBits) + 2 - left;
    int64_t height = (*std::max_element(y, y + 4) >> kSubBits) + 2 - top;
    if (width > kMaxSide || height > kMaxSide) {
        // A quad larger than any kept picture (a beam or a flash over the
        // whole screen, held in place) is kept for the part of its box the
        // target shows, the cut's size in the key.
        const int64_t right = std::min<int64_t>(left + width, target.width());
        const int64_t bottom = std::min<int64_t>(top + height, target.height());
        left = std::max<int64_t>(left, 0);
        top = std::max<int64_t>(top, 0);
        width = right - left;
        height = bottom - top;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return false;
        }
    }
    // The part of the box the target shows; a shape drawn wholly off it
    // draws nothing.
    const Rect shown{static_cast<int>(std::max<int64_t>(0, -left)), static_cast<int>(std::max<int64_t>(0, -top)),
                     static_cast<int>(std::min<int64_t>(width, target.width() - left)),
                     static_cast<int>(std::min<int64_t>(height, target.height() - top))};
    if (shown.left >= shown.right || shown.top >= shown.bottom) {
        return true;
    }
    Key key;
    key.source = source.get();
    key.linear = layout.linear ? 1u : 0u;
    key.width = static_cast<int32_t>(width);
    key.height = static_cast<int32_t>(height);
    uint64_t hash = mix(reinterpret_cast<uintptr_t>(key.source), key.linear);
    hash = mix(hash, static_cast<uint64_t>(width) << 32 | static_cast<uint64_t>(height));
    for (int i = 0; i < 4; ++i) {
        key.x[i] = static_cast<int32_t>(x[i] - (left << kSubBits));
        key.y[i] = static_cast<int32_t>(y[i] - (top << kSubBits));
        key.u[i] = std::bit_cast<uint32_t>(corners[i].u);
        key.v[i] = std::bit_cast<uint32_t>(corners[i].v);
        hash = mix(hash, static_cast<uint64_t>(static_cast<uint32_t>(key.x[i])) << 32 | static_cast<uint32_t>(key.y[i]));
        hash = mix(hash, uint64_t{key.u[i]} << 32 | key.v[i]);
    }
    Entry* entry = find(key, hash);
    if (entry == nullptr) {
        if (!seenLately(hash)) {
            return drawUpright(*source, corners, layout, pipeline, target);
        }
        auto made = std::make_unique<Entry>();
        made->key = key;
        made->hash = hash;
        made->source = source;
        entry = made.get();
        entries_.push_back(std::move(made));
        fill(*entry, *source, corners, layout, {static_cast<int>(left), static_cast<int>(top)}, widened(shown, width, height));
    } else if (!inside(shown, entry->kept)) {
        // Drawn further in than when it was kept: kept again for both parts.
        const Rect both{std::min(shown.left, entry->kept.left), std::min(shown.top, entry->kept.top),
                        std::max(shown.right, entry->kept.right), std::max(shown.bottom, entry->kept.bottom)};
        bytes_ -= entry->bytes();
        fill(*entry, *source, corners, layout, {static_cast<int>(left), static_cast<int>(top)}, widened(both, width, height));
    }
    entry->lastUsed = frame_;
    if (!entry->drawable) {
        return false;
    }
    apply(*entry, static_cast<int>(left) + entry->kept.left, static_cast<int>(top) + entry->kept.top, pipeline,
          corners[0].diffuse >> 24, target);
    return true;
}

bool FilteredQuadCache::drawUpright(const PixelBuffer& source, const std::array<Vertex, 4>& corners,
                                    const QuadLayout& layout, Pipeline pipeline, PixelBuffer& target)
{
    // Each pixel as apply() draws it from a kept texel: the texel the copy
    // pipeline filters is the one an entry keeps. (Where both triangles
    // fill a pixel, both are applied to it, as the kernels apply them.)
    const uint32_t alpha = corners[0].diffuse >> 24;
    const UprightQuadRows::RowSink sink = [pipeline, alpha](uint32_t* out, const uint32_t* texels, int count) {
        if (pipeline == Pipeline::Subtract) {
            subtractRun(out, texels, count, alpha);
        } else if (alpha == 255u) {
            addRun(out, texels, count);
        } else {
            addWeakenedRun(out, texels, count, alpha);
        }
    };
    return upright_.draw(source, corners, layout, target, {}, nullptr, nullptr, &sink);
}

void FilteredQuadCache::fill(Entry& entry, const PixelBuffer& source, const std::array<Vertex, 4>& corners,
                             const QuadLayout& layout, Point box, Rect kept)
{
    entry.kept = kept;
    const int width = kept.right - kept.left, height = kept.bottom - kept.top;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    prepareScratch(pixels);
    // Not cleared first: a texel added at full strength to a clear pixel
    // is the texel made opaque, which is what a copy writes, so the quad is
    // copied in and only the pixels it leaves are cleared (a beam's cut
    // covers nearly all of its rows, and clearing them all first is a
    // pass over memory of its own).
    scratch_.resize(pixels);
    const size_t capacity = scratch_.capacity();
    PixelBuffer drawn(std::move(scratch_), width, height, PixelFormat::Argb8888);
    std::array<Vertex, 4> full = corners;
    for (Vertex& corner : full) {
        corner.diffuse |= kOpaque;
    }
    const Point shift{box.x + kept.left, box.y + kept.top};
    covered_.assign(2 * static_cast<size_t>(height), {});
    // An upright quad (a beam) is filtered a row at a time, the same pixels
    // for a fraction of the work.
    entry.drawable = upright_.draw(source, full, layout, drawn, shift, covered_.data(), covered_.data() + height) ||
                     Rasterizer::drawQuadSpans(source, full, layout, drawn, Pipeline::Copy, shift,
                                               QuadKernel::WideSpansAvx512, covered_.data(),
                                               covered_.data() + height);
    if (entry.drawable && !clearUncovered(drawn)) {
        // Some pixel is filled by both triangles, which adds both there:
        // drawn additively into clear rows.
        std::fill(drawn.row(0), drawn.row(0) + pixels, 0u);
        entry.drawable = Rasterizer::drawQuadSpans(source, full, layout, drawn, Pipeline::Add, shift);
    }
    entry.rows.clear();
    entry.runs.clear();
    leaveBlock(entry);
    entry.texels.clear();  // its memory is kept for the texels kept again
    if (entry.drawable) {
        keep(entry, drawn, capacity);
    }
    scratch_ = drawn.releasePixels();  // empty when the entry took the rows
    bytes_ += entry.bytes();
}

void FilteredQuadCache::prepareScratch(size_t pixels)
{
    if (pixels <= scratch_.capacity()) {
        return;
    }
    const auto ready = std::find_if(ready_.begin(), ready_.end(),
                                    [pixels](const ImagePixels& rows) { return rows.capacity() >= pixels; });
    if (ready != ready_.end()) {
        ImagePixels rows = std::move(*ready);
        ready_.erase(ready);
        giveBack(std::move(scratch_));
        scratch_ = std::move(rows);
        return;
    }
    // Drawn in the scratch rows of the last entry made: fresh pages for
    // a picture the size of the screen would cost more than its drawing.
    // An effect swells a few pixels a frame: the rows grow by doubling, or
    // every frame would take a new block of fresh pages (only the part
    // drawn in is ever touched).
    constexpr size_t kMost = size_t{kMaxSide} * kMaxSide;
    const size_t grown = std::max(pixels, std::min(kMost, 2 * scratch_.capacity()));
    scratch_.clear();  // nothing of the last entry is copied over
    scratch_.reserve(grown);
}

void FilteredQuadCache::giveBack(ImagePixels&& rows)
{
    // The shared blocks count among those kept: the memory held for the
    // blocks never grows past what was asked for.
    if (ready_.size() + shared_.size() < readyCount_ && rows.capacity() >= readyPixels_) {
        rows.clear();
        ready_.push_back(std::move(rows));
        return;
    }
    rows = {};
}

void FilteredQuadCache::drop(Entry& entry)
{
    bytes_ -= entry.bytes();
    leaveBlock(entry);
    giveBack(std::move(entry.texels));
}

void FilteredQuadCache::keepReady(size_t count, size_t pixels)
{
    readyCount_ = count;
    readyPixels_ = pixels;
    std::erase_if(ready_, [pixels](const ImagePixels& rows) { return rows.capacity() < pixels; });
    const size_t wanted = count - std::min(count, shared_.size());
    if (ready_.size() > wanted) {
        ready_.resize(wanted);
    }
    while (ready_.size() < wanted) {
        ImagePixels rows;
        // Written once, so that its pages are the process's now.
        rows.resize(pixels);
        std::fill(rows.begin(), rows.end(), 0u);
        rows.clear();
        ready_.push_back(std::move(rows));
    }
}

bool FilteredQuadCache::clearUncovered(PixelBuffer& drawn) const
{
    const size_t height = static_cast<size_t>(drawn.height());
    for (size_t j = 0; j < height; ++j) {
        QuadSpans::Covered low = covered_[j], high = covered_[height + j];
        if (low.from >= low.to) {
            std::swap(low, high);
        }
        if (high.from < high.to && high.from < low.from) {
            std::swap(low, high);
        }
        uint32_t* p = drawn.row(static_cast<int>(j));
        if (low.from >= low.to) {
            std::fill(p, p + drawn.width(), 0u);
            continue;
        }
        std::fill(p, p + low.from, 0u);
        int end = low.to;
        if (high.from < high.to) {
            if (high.from < low.to) {
                return false;
            }
            std::fill(p + low.to, p + high.from, 0u);
            end = high.to;
        }
        std::fill(p + end, p + drawn.width(), 0u);
    }
    return true;
}

FilteredQuadCache::Entry* FilteredQuadCache::find(const Key& key, uint64_t hash)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.hash != hash || !(entry.key == key)) {
            continue;
        }
        // The picture it was kept from is gone: another lies at its address.
        if (entry.source.expired()) {
            drop(entry);
            entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(i));
            return nullptr;
        }
        return &entry;
    }
    return nullptr;
}

bool FilteredQuadCache::seenLately(uint64_t hash)
{
    auto it = std::find_if(sightings_.begin(), sightings_.end(), [hash](const Sighting& s) { return s.hash == hash; });
    if (it != sightings_.end()) {
        sightings_.erase(it);
        return true;
    }
    if (sightings_.size() == kSightings) {
        sightings_.erase(sightings_.begin());
    }
    sightings_.push_back({hash, frame_});
    return false;
}

void FilteredQuadCache::keep(Entry& entry, PixelBuffer& drawn, size_t capacity)
{
    entry.width = drawn.width();
    entry.height = drawn.height();
    entry.rows.resize(static_cast<size_t>(drawn.height()));
    entry.runs.clear();
    const int width = drawn.width();
    size_t busy = 0;
    RowBits lit{};
    for (int j = 0; j < drawn.height(); ++j) {
        const uint32_t* p = drawn.row(j);
        Row& row = entry.rows[static_cast<size_t>(j)];
        int from = 0, to = width;
        while (from < to && p[from] == 0) {
            ++from;
        }
        while (to > from && p[to - 1] == 0) {
            --to;
        }
        row = {from, to, static_cast<uint32_t>(entry.runs.size()), 0};
        if (!mayHoldGap(p, from, to)) {
            // One run from the first lit pixel to the last (a beam's rows,
            // lit from end to end, are one run whole).
            int start = from, end = to;
            while (start < end && dark(p[start])) {
                ++start;
            }
            while (end > start && dark(p[end - 1])) {
                --end;
            }
            if (start < end) {
                entry.runs.push_back({start, end, busy});
                busy += static_cast<size_t>(end - start);
            }
            row.count = static_cast<uint32_t>(entry.runs.size()) - row.first;
            continue;
        }
        // Much of an effect's picture is black (the inside of a ring, the
        // dark of a slash), which only makes pixels opaque: the busy runs
        // are split where kBlackGap such pixels or more lie between them.
        litBits(p, width, lit);
        for (int x = nextBit<true>(lit, from, to); x < to;) {
            int end = nextBit<false>(lit, x, to), next = nextBit<true>(lit, end, to);
            while (next < to && next - end < kBlackGap) {
                end = nextBit<false>(lit, next, to);
                next = nextBit<true>(lit, end, to);
            }
            entry.runs.push_back({x, end, busy});
            busy += static_cast<size_t>(end - x);
            x = end == to ? to : next;
        }
        row.count = static_cast<uint32_t>(entry.runs.size()) - row.first;
    }
    if (busy * 8 >= capacity * 7) {
        // Nearly every pixel of the rows is kept (a beam's cut, lit from
        // end to end): the entry takes the rows themselves, each run read
        // where it was drawn. A copy would be a pass over memory, and its
        // fresh pages in a new process more than the filtering.
        for (int j = 0; j < drawn.height(); ++j) {
            const Row& row = entry.rows[static_cast<size_t>(j)];
            for (uint32_t i = row.first; i < row.first + row.count; ++i) {
                Busy& run = entry.runs[i];
                run.offset = static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(run.from);
            }
        }
        giveBack(std::move(entry.texels));
        entry.texels = drawn.releasePixels();
        return;
    }
    uint32_t* const texels = layTexels(entry, busy, static_cast<size_t>(width) * static_cast<size_t>(drawn.height()));
    for (int j = 0; j < drawn.height(); ++j) {
        const Row& row = entry.rows[static_cast<size_t>(j)];
        for (uint32_t i = row.first; i < row.first + row.count; ++i) {
            const Busy& run = entry.runs[i];
            std::copy(drawn.row(j) + run.from, drawn.row(j) + run.to, texels + run.offset);
        }
    }
}

uint32_t* FilteredQuadCache::layTexels(Entry& entry, size_t count, size_t drawn)
{
    // A screen-sized effect's new pictures (a bolt's, a black hole's) are
    // each a new entry, all held at once: each its own allocation would
    // take fresh pages in every one. Memory the entry kept from its last
    // keep is touched already.
    if (count > entry.texels.capacity() && readyPixels_ > 0 && drawn * 4 >= readyPixels_) {
        if (SharedBlock* block = sharedBlockWithRoom(count)) {
            giveBack(std::move(entry.texels));
            const size_t at = block->rows.size();
            block->rows.resize(at + count);  // within its capacity: earlier entries' texels stay where they are
            ++block->holders;
            entry.block = block;
            entry.laid = block->rows.data() + at;
            entry.laidCount = count;
            return entry.laid;
        }
    }
    // Sized once: a whole screen's entry grown by doubling would hold the
    // heap at twice its size for a moment, and the process's memory with it.
    entry.texels.resize(count);
    return entry.texels.data();
}

FilteredQuadCache::SharedBlock* FilteredQuadCache::sharedBlockWithRoom(size_t count)
{
    for (const auto& block : shared_) {
        if (block->rows.capacity() - block->rows.size() >= count) {
            return block.get();
        }
    }
    if (shared_.size() >= readyCount_) {
        return nullptr;
    }
    const auto ready = std::find_if(ready_.begin(), ready_.end(),
                                    [count](const ImagePixels& rows) { return rows.capacity() >= count; });
    if (ready == ready_.end()) {
        return nullptr;
    }
    auto block = std::make_unique<SharedBlock>();
    block->rows = std::move(*ready);
    ready_.erase(ready);
    shared_.push_back(std::move(block));
    return shared_.back().get();
}

void FilteredQuadCache::leaveBlock(Entry& entry)
{
    SharedBlock* const block = std::exchange(entry.block, nullptr);
    entry.laid = nullptr;
    entry.laidCount = 0;
    if (block == nullptr || --block->holders > 0) {
        return;
    }
    ImagePixels rows = std::move(block->rows);
    std::erase_if(shared_, [block](const std::unique_ptr<SharedBlock>& held) { return held.get() == block; });
    giveBack(std::move(rows));
}

void FilteredQuadCache::apply(const Entry& entry, int left, int top, Pipeline pipeline, uint32_t alpha,
                              PixelBuffer& target) const
{
    const int firstRow = std::max(0, -top), lastRow = std::min(entry.height, target.height() - top);
    const int lowest = -left, highest = target.width() - left;  // the target's columns in the box's
    // An XRGB target's top byte is 0xFF already and reads as 0xFF whatever
    // it holds: a covered pixel that adds nothing needs no visit there.
    const bool opaqueTarget = target.format() == PixelFormat::Xrgb8888;
    for (int j = firstRow; j < lastRow; ++j) {
        const Row& row = entry.rows[static_cast<size_t>(j)];
        if (row.from >= row.to) {
            continue;
        }
        uint32_t* out = target.row(top + j) + left;
        if (!opaqueTarget) {
            // Every covered pixel becomes opaque, the busy ones too, as
            // either pipeline makes them.
            const int from = std::max(row.from, lowest), to = std::min(row.to, highest);
            if (from < to) {
                opaqueRun(out + from, to - from);
            }
        }
        for (uint32_t i = row.first; i < row.first + row.count; ++i) {
            const Busy& run = entry.runs[i];
            const int from = std::max(run.from, lowest), to = std::min(run.to, highest);
            if (from >= to) {
                continue;
            }
            const uint32_t* add = entry.texelData() + run.offset + (from - run.from);
            if (pipeline == Pipeline::Subtract) {
                subtractRun(out + from, add, to - from, alpha);
            } else if (alpha == 255u) {
                addRun(out + from, add, to - from);
            } else {
                addWeakenedRun(out + from, add, to - from, alpha);
            }
        }
    }
}

void FilteredQuadCache::endFrame()
{
    ++frame_;
    const auto stale = [this](const std::unique_ptr<Entry>& entry) {
        return entry->lastUsed + kIdleFrames < frame_ || entry->source.expired();
    };
    for (const auto& entry : entries_) {
        if (stale(entry)) {
            drop(*entry);
        }
    }
    std::erase_if(entries_, stale);
    while (bytes_ > kMaxBytes && !entries_.empty()) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
        drop(**oldest);
        entries_.erase(oldest);
    }
    std::erase_if(sightings_, [this](const Sighting& s) { return s.frame + kIdleFrames < frame_; });
    if (entries_.empty()) {
        // No effect is being drawn: its memory goes back (to the blocks
        // kept ready, while they are wanted).
        giveBack(std::move(scratch_));
        scratch_ = {};
    }
}

}  // namespace platform::gfx
