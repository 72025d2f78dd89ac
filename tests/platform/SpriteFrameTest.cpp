// A sprite row's covered pixels found at once against the per-pixel test.
#include "platform/gfx/SpriteFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

using platform::gfx::SpriteFrame;
using platform::gfx::SpriteTransform;

namespace {

// The per-pixel path's test: both coordinates, rounded to 1/256 texel,
// inside the cell.
bool coveredPixel(const SpriteFrame& frame, const SpriteFrame::Row& row, int x)
{
    const int64_t su = SpriteFrame::toSub(row.u + (x - row.x0) * frame.du());
    const int64_t sv = SpriteFrame::toSub(row.v + (x - row.x0) * frame.dv());
    return su >= 0 && su < int64_t{frame.cellWidth()} * 256 && sv >= 0 && sv < int64_t{frame.cellHeight()} * 256;
}

// Rows whose coordinates reach a cell edge exactly at a pixel, one unit
// either side of it, and anywhere, for steps that are and are not powers
// of two, rising, falling and still.
TEST(SpriteFrame, CoveredIsThePerPixelTestForAWholeRow)
{
    const float scales[] = {1.0f / 3, 3, 0.25f, 7, -0.6f, 1.7f};
    const float turns[] = {0, 0.4f, 1.5707964f, 3.0f, -2.2f};
    std::mt19937_64 random(11);
    int checked = 0;
    for (float scale : scales) {
        for (float turn : turns) {
            SpriteTransform t;
            t.scaleX = scale;
            t.scaleY = scale * 1.25f;
            t.rotation = turn;
            const SpriteFrame frame(13, 9, t, std::cos(double(turn)), std::sin(double(turn)));
            const int64_t edges[] = {-(int64_t{1} << 23), (int64_t{13} << 32) - (int64_t{1} << 23),
                                     (int64_t{9} << 32) - (int64_t{1} << 23)};
            for (int i = 0; i < 400; ++i) {
                SpriteFrame::Row row;
                row.x0 = static_cast<int>(random() % 50);
                row.x1 = row.x0 + 1 + static_cast<int>(random() % 40);
                const int at = static_cast<int>(random() % static_cast<uint64_t>(row.x1 - row.x0));
                const auto near = [&](int64_t step) {
                    const int64_t edge = edges[random() % 3];
                    const int64_t offset = static_cast<int64_t>(random() % 3) - 1;
                    return random() % 4 == 0 ? static_cast<int64_t>(random() % (int64_t{16} << 32)) - (int64_t{2} << 32)
                                             : edge - at * step + offset;
                };
                row.u = near(frame.du());
                row.v = near(frame.dv());
                int from = 0, to = 0;
                frame.covered(row, from, to);
                for (int x = row.x0; x < row.x1; ++x) {
                    ASSERT_EQ(coveredPixel(frame, row, x), x >= from && x < to)
                        << "scale " << scale << ", turn " << turn << ", row " << i << ", pixel " << x;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 6 * 5 * 400);
}

}  // namespace
