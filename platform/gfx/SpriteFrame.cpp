#include "platform/gfx/SpriteFrame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace platform::gfx {

namespace {

constexpr double kFixOne = 4294967296.0;  // 32.32 fixed point
constexpr int64_t kHalfSub = int64_t{1} << 23;
// How many pixels at each end of a row are tested for its covered run's
// ends before the run is found by estimates.
constexpr int kEdgeWindow = 4;

// A pixel index from a coordinate that may lie far off the screen.
int toPixel(double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); }

// std::floor and std::ceil of a value well inside the range of int,
// without the library call or its emulation.
int floorToInt(double v)
{
    const auto whole = static_cast<int>(v);
    return whole - static_cast<int>(static_cast<double>(whole) > v);
}
int ceilToInt(double v)
{
    const auto whole = static_cast<int>(v);
    return whole + static_cast<int>(static_cast<double>(whole) < v);
}

// std::llround, without the library call: truncate, then round the exact
// remainder half away from zero.
int64_t roundToFixed(double v)
{
    if (!(std::fabs(v) < 9e18)) {
        return static_cast<int64_t>(std::llround(v));
    }
    const auto whole = static_cast<int64_t>(v);
    const double rest = v - static_cast<double>(whole);
    // Without a branch: the remainder falls either way at random.
    return whole + static_cast<int64_t>(rest >= 0.5) - static_cast<int64_t>(rest <= -0.5);
}

// The first k of [0, count) at which first + k step (step > 0) reaches
// `bound`, or count: the quotient from the step's reciprocal (for the
// magnitudes here it is off by less than a millionth), its ceiling, then one
// step either way on the integers where it missed. No branch: rows take
// either side at random.
inline int64_t firstReaching(int64_t first, int64_t step, int count, int64_t bound, double perStep)
{
    const double estimate = static_cast<double>(bound - first) * perStep;
    // Most rows meet a cell edge on one side only: the other edges lie well
    // beyond their ends, and then the estimate is sure.
    if (estimate <= -1.0 || estimate >= count + 1.0) {
        return estimate <= -1.0 ? 0 : count;
    }
    const double quotient = std::clamp(estimate, 0.0, static_cast<double>(count));
    auto k = static_cast<int64_t>(quotient);
    k += static_cast<int64_t>(static_cast<double>(k) < quotient);
    k += static_cast<int64_t>((k < count) & (first + k * step < bound));
    k -= static_cast<int64_t>((k > 0) & (first + (k - 1) * step >= bound));
    return k;
}

// The k of [0, count) whose value first + k step lies in [low, high), as
// [from, to).
inline void rangeWithin(int64_t first, int64_t step, int count, int64_t low, int64_t high, double perStep, int64_t& from,
                 int64_t& to)
{
    if (step > 0) {
        from = firstReaching(first, step, count, low, perStep);
        to = firstReaching(first, step, count, high, perStep);
    } else if (step < 0) {
        // Falling: below high from one k, below low from a later one.
        from = firstReaching(-first, -step, count, 1 - high, perStep);
        to = firstReaching(-first, -step, count, 1 - low, perStep);
    } else {
        from = 0;
        to = low <= first && first < high ? count : 0;
    }
}

}  // namespace

SpriteFrame::SpriteFrame(int cellWidth, int cellHeight, const SpriteTransform& t, double c, double s)
    : w_(cellWidth), h_(cellHeight)
{
    const double sx = t.scaleX, sy = t.scaleY;
    const double rcx = t.centreX, rcy = t.centreY;
    const double ox = rcx + t.translateX, oy = rcy + t.translateY;
    // Screen to cell: p = S^-1 (R^T (P - rc - t) + rc), P at pixel centres.
    ux_ = c / sx;
    uy_ = s / sx;
    u0_ = (c * (0.5 - ox) + s * (0.5 - oy) + rcx) / sx;
    vx_ = -s / sy;
    vy_ = c / sy;
    v0_ = (-s * (0.5 - ox) + c * (0.5 - oy) + rcy) / sy;
    const double rho = std::max(std::hypot(ux_, vx_), std::hypot(uy_, vy_));
    drawable_ = rho < 1048576.0;
    if (!drawable_) {
        return;
    }
    linear_ = rho <= 1.0 + 1e-6;
    upright_ = std::fabs(uy_) < 1e-6 && std::fabs(vx_) < 1e-6;
    // How far inside the cell (in texels) the unchecked samples keep: half a
    // texel for the bilinear taps, and a little for the fixed point.
    edgeMargin_ = (linear_ ? 0.5 : 0.0) + 1.0 / 64;

    double top = std::numeric_limits<double>::max(), bottom = -top;
    const double corners[4][2] = {{0, 0}, {double(w_), 0}, {0, double(h_)}, {double(w_), double(h_)}};
    for (const auto& p : corners) {
        const double qx = sx * p[0] - rcx, qy = sy * p[1] - rcy;
        const double y = s * qx + c * qy + oy;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    y0_ = std::max(0, toPixel(std::floor(top)) - 1);
    bottom_ = bottom;
    du_ = roundToFixed(ux_ * kFixOne);
    dv_ = roundToFixed(vx_ * kFixOne);
    perU_ = du_ != 0 ? 1.0 / std::fabs(static_cast<double>(du_)) : 0.0;
    perV_ = dv_ != 0 ? 1.0 / std::fabs(static_cast<double>(dv_)) : 0.0;
}

int SpriteFrame::endRow(int targetHeight) const { return std::min(targetHeight, toPixel(std::ceil(bottom_)) + 1); }

SpriteFrame::Narrowing SpriteFrame::narrowing(double k, double b, double size, double slack)
{
    if (size <= 0.0) {
        return {false, 0.0, 0.0};  // an inside narrower than nothing (bilinear taps in a cell one texel across)
    }
    if (std::fabs(k) < 1e-12) {
        constexpr double kAll = std::numeric_limits<double>::infinity();
        return {b > -slack && b < size + slack - (slack > 0 ? 0.0 : 1e-9), -kAll, kAll};
    }
    const double a = -b / k;
    const double c = (size - b) / k;
    return {true, std::min(a, c), std::max(a, c)};
}

bool SpriteFrame::joined(const Narrowing& u, const Narrowing& v, int targetWidth, double& lo, double& hi)
{
    lo = -1.0;
    hi = targetWidth + 1.0;
    if (!u.passes) {
        return false;
    }
    lo = std::max(lo, u.lo);
    hi = std::min(hi, u.hi);
    if (!(lo <= hi + 2.0) || !v.passes) {
        return false;
    }
    lo = std::max(lo, v.lo);
    hi = std::min(hi, v.hi);
    return lo <= hi + 2.0;
}

SpriteFrame::CoveredRow SpriteFrame::coveredRow(int y, const Row& r, int from, int to) const
{
    const int64_t skipped = from - r.x0;
    return {y, from, to, r.u + skipped * du_, r.v + skipped * dv_};
}

SpriteFrame::Row SpriteFrame::rowFrom(int x0, int x1, double bu, double bv) const
{
    return {x0, x1, roundToFixed((ux_ * x0 + bu) * kFixOne), roundToFixed((vx_ * x0 + bv) * kFixOne)};
}

bool SpriteFrame::row(int y, int targetWidth, Row& out) const
{
    const double bu = uy_ * y + u0_, bv = vy_ * y + v0_;
    double lo, hi;
    if (!joined(narrowing(ux_, bu, w_), narrowing(vx_, bv, h_), targetWidth, lo, hi)) {
        return false;
    }
    // Here -1 <= lo <= hi + 2 and hi <= targetWidth + 1.
    const int x0 = std::max(0, floorToInt(lo) - 1);
    const int x1 = std::min(targetWidth, ceilToInt(hi) + 2);
    if (x0 >= x1) {
        return false;
    }
    out = rowFrom(x0, x1, bu, bv);
    return true;
}

void SpriteFrame::insidePart(int y, const Row& row, int targetWidth, int& inner0, int& inner1) const
{
    const double bu = uy_ * y + u0_, bv = vy_ * y + v0_;
    inner0 = inner1 = row.x1;
    double ilo, ihi;
    if (joined(narrowing(ux_, bu - edgeMargin_, w_ - 2 * edgeMargin_, 0.0),
               narrowing(vx_, bv - edgeMargin_, h_ - 2 * edgeMargin_, 0.0), targetWidth, ilo, ihi) &&
        ilo + 2 < ihi - 2) {
        inner0 = std::clamp(ceilToInt(ilo) + 1, row.x0, row.x1);
        inner1 = std::clamp(floorToInt(ihi) - 1, inner0, row.x1);
    }
}

void SpriteFrame::covered(const Row& row, int& from, int& to) const
{
    // A coordinate's 1/256 texel lies in 0 .. 256 size - 1 while the
    // coordinate lies in [-1/512, size - 1/512) texels.
    const int count = row.x1 - row.x0;
    // The covered pixels are one run (both coordinates are linear along the
    // row), and a row from row() starts and ends it within a pixel or two
    // of its ends: its first and last covered pixels are found by testing
    // the pixels there, all at once, before any quotient is estimated.
    if (count >= 2 * kEdgeWindow) {
        // Each coordinate from its low bound, unsigned: inside below the
        // cell's size, one comparison an axis.
        const auto fromLow = [](int64_t c) { return static_cast<uint64_t>(c) + static_cast<uint64_t>(kHalfSub); };
        const uint64_t uSize = uint64_t{static_cast<uint32_t>(w_)} << 32;
        const uint64_t vSize = uint64_t{static_cast<uint32_t>(h_)} << 32;
        const uint64_t u0 = fromLow(row.u), v0 = fromLow(row.v);
        const auto du = static_cast<uint64_t>(du_), dv = static_cast<uint64_t>(dv_);
        const auto inside = [&](int k) {
            const auto steps = static_cast<uint64_t>(k);
            return static_cast<unsigned>((u0 + steps * du < uSize) & (v0 + steps * dv < vSize));
        };
        unsigned head = 0, tail = 0;
        for (int k = 0; k < kEdgeWindow; ++k) {
            head |= inside(k) << k;
            tail |= inside(count - 1 - k) << k;
        }
        if (head != 0 && tail != 0) {
            from = row.x0 + std::countr_zero(head);
            to = row.x1 - std::countr_zero(tail);
            return;
        }
    }
    int64_t uFrom, uTo, vFrom, vTo;
    rangeWithin(row.u, du_, count, -kHalfSub, (int64_t{w_} << 32) - kHalfSub, perU_, uFrom, uTo);
    rangeWithin(row.v, dv_, count, -kHalfSub, (int64_t{h_} << 32) - kHalfSub, perV_, vFrom, vTo);
    const int64_t first = std::max(uFrom, vFrom), end = std::min(uTo, vTo);
    from = to = row.x0;
    if (first < end) {
        from += static_cast<int>(first);
        to += static_cast<int>(end);
    }
}

int SpriteFrame::coveredRows(int y, int count, int targetWidth, CoveredRow* out) const
{
    count = std::min(count, kRowsAtOnce);
    int held = 0;
    if (upright_ && sharedRows(y, count, targetWidth, out, held)) {
        return held;
    }
    Row rows[kRowsAtOnce];
    bool near[kRowsAtOnce];
    for (int i = 0; i < count; ++i) {
        near[i] = row(y + i, targetWidth, rows[i]);
    }
    held = 0;
    for (int i = 0; i < count; ++i) {
        int from = 0, to = 0;
        if (near[i]) {
            covered(rows[i], from, to);
        }
        if (from < to) {
            out[held++] = coveredRow(y + i, rows[i], from, to);
        }
    }
    return held;
}

bool SpriteFrame::sharedRows(int y, int count, int targetWidth, CoveredRow* out, int& held) const
{
    held = 0;
    // The rows at the ends that miss the cell (above and below it) are
    // left out first.
    Row near;
    int yA = y, yB = y + count - 1;
    while (yA <= yB && !row(yA, targetWidth, near)) {
        ++yA;
    }
    if (yA > yB) {
        return true;  // no row comes near the cell
    }
    while (yB > yA && !row(yB, targetWidth, near)) {
        --yB;
    }
    // A hair off upright, the first and last rows may graze the cell's top
    // or bottom edge and cover part of their length: those are found on
    // their own, and the rows between share a range.
    for (int shaved = 0; shaved <= kShavedRows && yA + shaved <= yB - shaved; ++shaved) {
        int x0 = 0, x1 = 0;
        if (!sharedRange(yA + shaved, yB - shaved, targetWidth, x0, x1)) {
            continue;
        }
        for (int yy = yA; yy < yA + shaved; ++yy) {
            exactRow(yy, targetWidth, out, held);
        }
        if (x0 < x1) {
            sharedRun(yA + shaved, yB - shaved, x0, x1, out, held);
        }
        for (int yy = yB - shaved + 1; yy <= yB; ++yy) {
            exactRow(yy, targetWidth, out, held);
        }
        return true;
    }
    return false;
}

bool SpriteFrame::sharedRange(int yA, int yB, int targetWidth, int& x0, int& x1) const
{
    // Each bound of a row is a rounded quotient of the row's base, which is
    // a rounded product and sum of y: each moves one way with y, so the
    // rows between lie within the ends' bounds. When those round to the
    // same pixels, every row between has the ends' pixel range.
    const double buA = uy_ * yA + u0_, bvA = vy_ * yA + v0_;
    const double buB = uy_ * yB + u0_, bvB = vy_ * yB + v0_;
    const Narrowing uA = narrowing(ux_, buA, w_), vA = narrowing(vx_, bvA, h_);
    const Narrowing uB = narrowing(ux_, buB, w_), vB = narrowing(vx_, bvB, h_);
    if (!uA.passes || !vA.passes || !uB.passes || !vB.passes) {
        return false;
    }
    const double loLeast = std::max(std::max(-1.0, std::min(uA.lo, uB.lo)), std::min(vA.lo, vB.lo));
    const double loMost = std::max(std::max(-1.0, std::max(uA.lo, uB.lo)), std::max(vA.lo, vB.lo));
    const double hiLeast = std::min(std::min(targetWidth + 1.0, std::min(uA.hi, uB.hi)), std::min(vA.hi, vB.hi));
    const double hiMost = std::min(std::min(targetWidth + 1.0, std::max(uA.hi, uB.hi)), std::max(vA.hi, vB.hi));
    // Also false for a NaN anywhere.
    if (!(loMost <= hiLeast + 2.0) || !(loLeast <= loMost) || !(hiLeast <= hiMost)) {
        return false;
    }
    if (floorToInt(loLeast) != floorToInt(loMost) || ceilToInt(hiLeast) != ceilToInt(hiMost)) {
        return false;
    }
    x0 = std::max(0, floorToInt(loMost) - 1);
    x1 = std::min(targetWidth, ceilToInt(hiMost) + 2);
    return true;
}

void SpriteFrame::sharedRun(int yA, int yB, int x0, int x1, CoveredRow* out, int& held) const
{
    // The covered run keeps its ends from row to row but where the cell's
    // edge passes a pixel: those are tested in each row, the run found
    // afresh only where they changed.
    int from = 0, to = 0;
    for (int y = yA; y <= yB; ++y) {
        const Row r = rowFrom(x0, x1, uy_ * y + u0_, vy_ * y + v0_);
        if (!(from < to && keepsRun(r, from, to))) {
            covered(r, from, to);
        }
        if (from < to) {
            out[held++] = coveredRow(y, r, from, to);
        }
    }
}

void SpriteFrame::exactRow(int y, int targetWidth, CoveredRow* out, int& held) const
{
    Row r;
    int from = 0, to = 0;
    if (row(y, targetWidth, r)) {
        covered(r, from, to);
    }
    if (from < to) {
        out[held++] = coveredRow(y, r, from, to);
    }
}

bool SpriteFrame::keepsRun(const Row& r, int from, int to) const
{
    // A pixel's coordinates from the cell's low bounds, unsigned: inside
    // below the cell's size (as covered() tests them).
    const uint64_t uSize = uint64_t{static_cast<uint32_t>(w_)} << 32;
    const uint64_t vSize = uint64_t{static_cast<uint32_t>(h_)} << 32;
    const uint64_t u0 = static_cast<uint64_t>(r.u) + static_cast<uint64_t>(kHalfSub);
    const uint64_t v0 = static_cast<uint64_t>(r.v) + static_cast<uint64_t>(kHalfSub);
    const auto du = static_cast<uint64_t>(du_), dv = static_cast<uint64_t>(dv_);
    const auto inside = [&](int x) {
        const auto steps = static_cast<uint64_t>(x - r.x0);
        return (u0 + steps * du < uSize) && (v0 + steps * dv < vSize);
    };
    // One run: its ends in, the pixels beyond them out.
    return inside(from) && inside(to - 1) && (from == r.x0 || !inside(from - 1)) && (to == r.x1 || !inside(to));
}

}  // namespace platform::gfx
