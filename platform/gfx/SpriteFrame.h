#pragma once
#include "platform/gfx/Rasterizer.h"

#include <cstdint>

namespace platform::gfx {

// Where the screen's pixel centres fall in a turned or scaled sprite's cell,
// as the affine path walks them: row by row, the coordinates of a row's
// first pixel rounded to 32.32 fixed point (in texels), then a fixed step a
// pixel. A pixel is the cell's when its coordinates, rounded to 1/256
// texel, lie inside the cell. Every way of drawing a sprite takes its
// coordinates from here, so all of them give the same pixels.
class SpriteFrame {
public:
    SpriteFrame(int cellWidth, int cellHeight, const SpriteTransform& transform, double cosine, double sine);

    // False when a pixel spans a million texels or more: nothing shows, and
    // the fixed point could not hold the steps.
    bool drawable() const { return drawable_; }
    // Magnified (a pixel spans at most one texel): sampled bilinear;
    // point-sampled otherwise.
    bool linear() const { return linear_; }
    // Not turned (to within the little of 2 pi less a little): a screen
    // column keeps its u down the sprite and a screen row its v along it.
    bool upright() const { return upright_; }
    int cellWidth() const { return w_; }
    int cellHeight() const { return h_; }

    // The rows the sprite may touch on a target `targetHeight` high.
    int firstRow() const { return y0_; }
    int endRow(int targetHeight) const;

    // Pixels x0 .. x1 - 1 of a row may lie in the cell; u and v are the
    // coordinates of x0, and each pixel steps by du() and dv().
    struct Row {
        int x0 = 0, x1 = 0;
        int64_t u = 0, v = 0;
    };
    // False when no pixel of row y lies near the cell.
    bool row(int y, int targetWidth, Row& out) const;
    // Where in a row every tap lies well inside the cell, so that a sample
    // needs neither the cover test nor the clamps; [inner0, inner1) within
    // [x0, x1), empty when there is no such part.
    void insidePart(int y, const Row& row, int targetWidth, int& inner0, int& inner1) const;
    // The pixels of a row the cell covers, [from, to) within [x0, x1): the
    // per-pixel cover test for the whole row at once.
    void covered(const Row& row, int& from, int& to) const;

    // The covered pixels [from, to) of rows y .. y + count - 1 (count at
    // most kRowsAtOnce) and the coordinates of each one's first pixel, as
    // row() and covered() give them, rows the cell misses left out; returns
    // how many rows `out` holds. Many rows at once overlap their arithmetic.
    static constexpr int kRowsAtOnce = 32;
    struct CoveredRow {
        int y = 0, from = 0, to = 0;
        int64_t u = 0, v = 0;
    };
    int coveredRows(int y, int count, int targetWidth, CoveredRow* out) const;

    int64_t du() const { return du_; }
    int64_t dv() const { return dv_; }

    // A coordinate's 1/256 texel, rounded to nearest.
    static int64_t toSub(int64_t fixed) { return (fixed + (int64_t{1} << 23)) >> 24; }

private:
    // One cell axis's bounds on a row's pixels: the X where
    // 0 <= k X + b < size; unbounded (and a pass or a miss) when the row
    // does not move along it. With `slack` the test is loose by that much
    // where it cannot narrow (the per-pixel test decides the edges);
    // without it, the span is only what surely lies inside.
    struct Narrowing {
        bool passes = false;
        double lo = 0, hi = 0;
    };
    static Narrowing narrowing(double k, double b, double size, double slack = 1.0);
    // The row's pixel bounds from both axes; false when it misses the cell.
    static bool joined(const Narrowing& u, const Narrowing& v, int targetWidth, double& lo, double& hi);
    Row rowFrom(int x0, int x1, double bu, double bv) const;
    // Row y's covered pixels [from, to) of `r`, with their first coordinates.
    CoveredRow coveredRow(int y, const Row& r, int from, int to) const;
    // coveredRows for an upright frame, whose rows share their pixel range;
    // false when the rows' bounds do not show that they do.
    bool sharedRows(int y, int count, int targetWidth, CoveredRow* out, int& held) const;
    static constexpr int kShavedRows = 2;  // rows at each end tried on their own
    // Whether rows yA .. yB all have the pixel range [x0, x1).
    bool sharedRange(int yA, int yB, int targetWidth, int& x0, int& x1) const;
    void sharedRun(int yA, int yB, int x0, int x1, CoveredRow* out, int& held) const;
    // Row y as row() and covered() find it, added to `out` when covered.
    void exactRow(int y, int targetWidth, CoveredRow* out, int& held) const;
    // Whether row r's covered run is still [from, to).
    bool keepsRun(const Row& r, int from, int to) const;

    int w_, h_;
    double ux_ = 0, uy_ = 0, u0_ = 0, vx_ = 0, vy_ = 0, v0_ = 0;
    bool drawable_ = false;
    bool linear_ = false;
    bool upright_ = false;
    double edgeMargin_ = 0;
    int y0_ = 0;
    double bottom_ = 0;
    int64_t du_ = 0, dv_ = 0;
    double perU_ = 0, perV_ = 0;  // 1 / |du|, 1 / |dv|
};

}  // namespace platform::gfx
