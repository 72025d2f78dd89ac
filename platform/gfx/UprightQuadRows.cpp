#include "platform/gfx/UprightQuadRows.h"

#include "platform/gfx/TexelMath.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::gfx {

namespace {

constexpr int kSubBits = 8;
constexpr int64_t kSubOne = int64_t{1} << kSubBits;
constexpr uint32_t kOpaque = 0xFF000000u;
// Coordinates at or beyond this many texels are the span kernels' (their
// own limit): below it the reference's doubles and ours are each off by
// less than 2^-27 of a 1/256 texel.
constexpr double kTexelLimit = 16384.0;
// A coordinate whose value in 1/256 texel (plus a half) lies this close to
// a whole number may round either way in the reference's arithmetic, row
// by row: its pixels are the reference's own. Far above both errors.
constexpr double kBoundaryMargin = 0x1p-20;
// A cell row mixed across costs some twenty instructions a column, a
// screen row mixed down under three a pixel, and the span kernels' copy
// about twenty a pixel: below this many screen rows to a cell row (an
// after-image drawn near its own size) the kernels are quicker.
constexpr double kLeastRowsPerCellRow = 4.0;

int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void mixDownPlain(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count, uint32_t weight)
{
    for (int k = 0; k < count; ++k) {
        out[k] = lerpTexel(upper[k], lower[k], weight) | kOpaque;
    }
}

void copyOpaque(uint32_t* out, const uint32_t* in, int count)
{
    for (int k = 0; k < count; ++k) {
        out[k] = in[k] | kOpaque;
    }
}

#if defined(__x86_64__)
// 16-bit lanes: a (256 - f) + b f is at most 255 x 256, so neither product
// nor their sum wraps.
__attribute__((target("avx2"))) inline __m256i mixLanes(__m256i a, __m256i b, __m256i f, __m256i g)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, g), _mm256_mullo_epi16(b, f)), 8);
}

// Eight pixels a step.
__attribute__((target("avx2"))) int mixDownAvx2(uint32_t* out, const uint32_t* upper, const uint32_t* lower,
                                                int count, uint32_t weight)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    const __m256i f = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i g = _mm256_set1_epi16(static_cast<short>(256u - weight));
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + k));
        const __m256i low = mixLanes(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), f, g);
        const __m256i high = mixLanes(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), f, g);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    return k;
}
#endif

// A screen row of the copy pipeline from two mixed rows.
void mixDown(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count, uint32_t weight)
{
    if (weight == 0 || upper == lower) {
        copyOpaque(out, upper, count);  // the mix of a texel with itself, or with none of the other
        return;
    }
    int k = 0;
#if defined(__x86_64__)
    if (QuadSpans::wideAvailable()) {
        k = mixDownAvx2(out, upper, lower, count, weight);
    }
#endif
    mixDownPlain(out + k, upper + k, lower + k, count - k, weight);
}

}  // namespace

UprightQuadRows::Triangle UprightQuadRows::triangle(const int64_t (&px)[3], const int64_t (&py)[3],
                                                    const double (&uv)[3][2], const PixelBuffer& target)
{
    Triangle t;
    t.uv = uv;
    t.area = edgeFunction(px[0], py[0], px[1], py[1], px[2], py[2]);
    const auto lowPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) - 1); };
    const auto highPixel = [](int64_t v) { return static_cast<int>((v >> kSubBits) + 2); };
    t.x0 = std::max(0, lowPixel(std::min({px[0], px[1], px[2]})));
    t.x1 = std::min(target.width(), highPixel(std::max({px[0], px[1], px[2]})));
    t.y0 = std::max(0, lowPixel(std::min({py[0], py[1], py[2]})));
    t.y1 = std::min(target.height(), highPixel(std::max({py[0], py[1], py[2]})));
    // Edge i runs from corner i + 1 to corner i + 2 and weighs corner i; a
    // centre on it is owned by top and left edges only.
    for (int i = 0; i < 3; ++i) {
        const int p = (i + 1) % 3, q = (i + 2) % 3;
        const int64_t dx = px[q] - px[p], dy = py[q] - py[p];
        t.stepX[i] = -dy * kSubOne;
        t.stepY[i] = dx * kSubOne;
        t.origin[i] = edgeFunction(px[p], py[p], px[q], py[q], kSubOne / 2, kSubOne / 2);
        t.threshold[i] = (dy == 0 && dx > 0) || dy < 0 ? 0 : 1;
    }
    return t;
}

void UprightQuadRows::span(const Triangle& t, int y, int& from, int& to)
{
    from = 0;
    to = 0;
    if (t.area <= 0 || y < t.y0 || y >= t.y1 || t.x0 >= t.x1) {
        return;
    }
    int64_t first = t.x0, last = t.x1 - 1;
    for (int i = 0; i < 3; ++i) {
        const int64_t rowEdge = t.origin[i] + int64_t{y} * t.stepY[i];
        if (t.stepX[i] == 0) {
            if (rowEdge < t.threshold[i]) {
                return;
            }
        } else if (t.stepX[i] > 0) {
            first = std::max(first, -floorDiv(rowEdge - t.threshold[i], t.stepX[i]));
        } else {
            last = std::min(last, floorDiv(rowEdge - t.threshold[i], -t.stepX[i]));
        }
    }
    if (first <= last) {
        from = static_cast<int>(first);
        to = static_cast<int>(last + 1);
    }
}

UprightQuadRows::Tap UprightQuadRows::tapAt(int64_t centre, int64_t low, int64_t high, double lowValue,
                                            double highValue, int last) const
{
    // The coordinate in the reals is linear between the two sides; the
    // reference's is within 2^-27 of a 1/256 texel of it.
    const double t = lowValue + (highValue - lowValue) * (double(centre - low) / double(high - low));
    const double w = t * kSubOne + 0.5;
    const double whole = std::floor(w);
    Tap tap;
    tap.sure = w - whole > kBoundaryMargin && w - whole < 1.0 - kBoundaryMargin;
    if (!tap.sure) {
        return tap;
    }
    const auto sub = static_cast<int32_t>(whole);
    const int32_t shifted = sub - static_cast<int32_t>(kSubOne / 2);
    tap.weight = static_cast<uint32_t>(shifted & (kSubOne - 1));
    tap.low = std::clamp(shifted >> kSubBits, 0, last);
    tap.high = std::clamp((shifted >> kSubBits) + 1, 0, last);
    return tap;
}

int UprightQuadRows::mixedRow(int sourceRow, int keep)
{
    for (int i = 0; i < 2; ++i) {
        if (mixed_[i].sourceRow == sourceRow) {
            return i;
        }
    }
    const int i = keep == 0 ? 1 : 0;
    MixedRow& row = mixed_[i];
    row.sourceRow = sourceRow;
    row.texels.resize(columns_.size());
    const uint32_t* texels = cell_.base + static_cast<ptrdiff_t>(sourceRow) * cell_.stride;
    for (size_t k = 0; k < columns_.size(); ++k) {
        const Tap& c = columns_[k];
        row.texels[k] = lerpTexel(texels[c.low], texels[c.high], c.weight);
    }
    return i;
}

void UprightQuadRows::mixRow(uint32_t* out, const Tap& row, const Triangle& t, int from, int to, int y,
                             const std::vector<int>& unsure)
{
    const int upperSlot = mixedRow(row.low, -1);
    const int lowerSlot = mixedRow(row.high, upperSlot);
    const uint32_t* upper = mixed_[upperSlot].texels.data();
    const uint32_t* lower = mixed_[lowerSlot].texels.data();
    mixDown(out + from, upper + (from - columnFrom_), lower + (from - columnFrom_), to - from, row.weight);
    for (auto it = std::lower_bound(unsure.begin(), unsure.end(), from); it != unsure.end() && *it < to; ++it) {
        out[*it] = referencePixel(t, *it, y);
    }
}

uint32_t UprightQuadRows::referencePixel(const Triangle& t, int x, int y) const
{
    int64_t e[3];
    for (int i = 0; i < 3; ++i) {
        e[i] = t.origin[i] + int64_t{x} * t.stepX[i] + int64_t{y} * t.stepY[i];
    }
    const auto su = static_cast<int32_t>(quadSubTexel(e[0], e[1], e[2], t.area, t.uv[0][0], t.uv[1][0], t.uv[2][0]));
    const auto sv = static_cast<int32_t>(quadSubTexel(e[0], e[1], e[2], t.area, t.uv[0][1], t.uv[1][1], t.uv[2][1]));
    return cell_.sample<true>(su, sv) | kOpaque;
}

bool UprightQuadRows::draw(const PixelBuffer& source, const std::array<Vertex, 4>& corners, const QuadLayout& layout,
                           PixelBuffer& target, Point shift, QuadSpans::Covered* first, QuadSpans::Covered* second,
                           const RowSink* sink)
{
    if (!layout.linear) {
        return false;
    }
    int64_t px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = std::llround(double(corners[i].x) * kSubOne) - int64_t{shift.x} * kSubOne;
        py[i] = std::llround(double(corners[i].y) * kSubOne) - int64_t{shift.y} * kSubOne;
    }
    // Corners 0 1 / 2 3 as they lie on the screen, the first triangle 0 1 2
    // and the second 1 3 2, each coordinate the same along its side.
    const double (&a)[3][2] = layout.first;
    const double (&b)[3][2] = layout.second;
    const double u0 = a[0][0], u1 = a[1][0], u2 = a[2][0], u3 = b[1][0];
    const double v0 = a[0][1], v1 = a[1][1], v2 = a[2][1], v3 = b[1][1];
    const bool upright = px[0] == px[2] && px[1] == px[3] && py[0] == py[1] && py[2] == py[3] && px[1] > px[0] &&
                         py[2] > py[0] && u0 == u2 && u1 == u3 && v0 == v1 && v2 == v3;
    if (!upright) {
        return false;
    }
    if (!(double(py[2] - py[0]) / kSubOne >= kLeastRowsPerCellRow * std::fabs(v2 - v0))) {
        return false;
    }
    for (const auto* uv : {&a, &b}) {
        for (const auto& corner : *uv) {
            if (!(std::fabs(corner[0]) < kTexelLimit && std::fabs(corner[1]) < kTexelLimit)) {
                return false;
            }
        }
    }
    cell_.base = source.row(layout.cell.top) + layout.cell.left;
    cell_.stride = source.pitch() / 4;
    cell_.lastX = layout.cell.width() - 1;
    cell_.lastY = layout.cell.height() - 1;
    cell_.linear = layout.linear;

    const Triangle triangles[2] = {triangle({px[0], px[1], px[2]}, {py[0], py[1], py[2]}, a, target),
                                   triangle({px[1], px[3], px[2]}, {py[1], py[3], py[2]}, b, target)};
    QuadSpans::Covered* const covered[2] = {first, second};
    columnFrom_ = std::min(triangles[0].x0, triangles[1].x0);
    const int columnTo = std::max(triangles[0].x1, triangles[1].x1);
    if (columnFrom_ >= columnTo) {
        return true;
    }
    columns_.resize(static_cast<size_t>(columnTo - columnFrom_));
    std::vector<int> unsure;  // columns the reference decides, nearly always none
    for (int x = columnFrom_; x < columnTo; ++x) {
        Tap& tap = columns_[static_cast<size_t>(x - columnFrom_)];
        tap = tapAt(int64_t{x} * kSubOne + kSubOne / 2, px[0], px[1], u0, u1, cell_.lastX);
        if (!tap.sure) {
            unsure.push_back(x);
        }
    }
    mixed_[0].sourceRow = mixed_[1].sourceRow = -1;
    if (sink != nullptr) {
        row_.resize(static_cast<size_t>(target.width()));
    }

    const int rowFrom = std::min(triangles[0].y0, triangles[1].y0);
    const int rowTo = std::max(triangles[0].y1, triangles[1].y1);
    for (int y = rowFrom; y < rowTo; ++y) {
        const Tap row = tapAt(int64_t{y} * kSubOne + kSubOne / 2, py[0], py[2], v0, v2, cell_.lastY);
        uint32_t* const into = target.row(y);
        uint32_t* const out = sink != nullptr ? row_.data() : into;
        for (int i = 0; i < 2; ++i) {
            int from = 0, to = 0;
            span(triangles[i], y, from, to);
            if (from >= to) {
                continue;
            }
            if (covered[i] != nullptr) {
                covered[i][y] = {from, to};
            }
            if (!row.sure) {
                for (int x = from; x < to; ++x) {
                    out[x] = referencePixel(triangles[i], x, y);
                }
            } else {
                mixRow(out, row, triangles[i], from, to, y, unsure);
            }
            if (sink != nullptr) {
                (*sink)(into + from, out + from, to - from);
            }
        }
    }
    return true;
}

}  // namespace platform::gfx
