// Upright quads filtered a row at a time against the span kernels' copy:
// the same pixels and the same covered rows, at every shift, written or
// given to a sink, with rows and columns on the rounding boundaries among
// them; quads a hair off upright, turned, minified or magnified too little
// are left to the kernels.
#include "platform/gfx/UprightQuadRows.h"
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Point;
using platform::gfx::QuadKernel;
using platform::gfx::QuadLayout;
using platform::gfx::QuadSpans;
using platform::gfx::Rasterizer;
using platform::gfx::UprightQuadRows;
using platform::gfx::Vertex;
using morva::test::firstDifference;
using morva::test::mottled;

namespace {

// The larger quads run past this target on both axes, so drawing them has to clip.
constexpr int kWidth = 96;
constexpr int kHeight = 80;

struct Case {
    std::string name;
    int pictureWidth, pictureHeight;
    float left, top, width, height;
    std::array<float, 4> uv = {0, 0, 1, 1};  // u and v of the top left corner, then of the bottom right
    // Whether the row path must accept the quad. False also covers upright quads whose
    // magnification is too small, not just the leaning and turned ones.
    bool upright = true;
    // Moves one corner by a hair: {corner, dx, dy, du}.
    std::array<float, 4> hair = {0, 0, 0, 0};
};

// Entries read as name, picture size, left, top, width and height, then uv, upright and hair where
// given. Magnification is the quad's size over the texels its uv spans: 180 pixels over 40 texels
// is 4.5, and the sheet cell takes a quarter of 64 texels, so 70 pixels over 16 is 4.375. In the
// case under four times down, 140 over 36 is about 3.9. With 1024 pixels over 4 texels, one pixel
// is a step of 1/256 texel.
std::vector<Case> cases()
{
    return {
        {"magnified 4.5 times", 40, 36, 10.3f, 7.6f, 180, 162.2f},
        {"at a quarter pixel", 40, 36, 20.25f, 30.75f, 190.5f, 170.25f},
        {"sixty times, its corner on the screen", 128, 128, -4000.2f, -4850.7f, 8128.5f, 9779.25f},
        {"sixty times, its far corner on the screen", 128, 128, 50.6f, 40.3f, 8128.25f, 9779.5f},
        {"sixty times over the whole screen", 128, 128, -3932, -4593, 8128, 9779},
        {"mirrored", 40, 36, 5.5f, 3.5f, 180, 170, {1, 0, 0, 1}},
        {"upside down", 40, 36, 5.5f, 3.5f, 180, 170, {0, 1, 1, 0}},
        {"a cell of a sheet", 64, 64, 12.5f, 9.25f, 70, 72, {0.25f, 0.5f, 0.5f, 0.75f}},
        {"one texel wide", 1, 16, 8, 4, 60, 80},
        {"minified (left to the kernels)", 200, 170, 7.5f, 5.25f, 60, 50, {0, 0, 1, 1}, false},
        {"magnified under four times down (left to the kernels)", 40, 36, 10.3f, 7.6f, 180, 140, {0, 0, 1, 1}, false},
        {"every row and column on a rounding boundary", 4, 4, -500, -480, 1024, 1024},
        {"every fourth column on a rounding boundary", 4, 4, -2000.5f, -1900, 4096, 4096},
        {"a corner a hair off upright", 128, 128, -4000.2f, -4850.7f, 8128.5f, 9779.25f, {0, 0, 1}, false, {2, 0.02f, 0, 0}},
        {"a coordinate a hair off upright", 128, 128, -4000.2f, -4850.7f, 8128.5f, 9779.25f, {0, 0, 1}, false,
         {2, 0, 0, 1e-5f}},
        {"turned a quarter", 40, 36, 10, 8, 60, 50, {0, 0, 1, 1}, false, {-1, 0, 0, 0}},
    };
}

// Builds the corners in the order top left, top right, bottom left, bottom right, which is the
// numbering hair[0] uses, so corner 2 is the bottom left. The default hair moves corner 0 by
// nothing and leaves the quad as it was.
std::array<Vertex, 4> cornersOf(const Case& c)
{
    const float right = c.left + c.width, bottom = c.top + c.height;
    std::array<Vertex, 4> corners = {
        Vertex{c.left, c.top, 0, 1, 0xFFFFFFFFu, c.uv[0], c.uv[1]},
        Vertex{right, c.top, 0, 1, 0xFFFFFFFFu, c.uv[2], c.uv[1]},
        Vertex{c.left, bottom, 0, 1, 0xFFFFFFFFu, c.uv[0], c.uv[3]},
        Vertex{right, bottom, 0, 1, 0xFFFFFFFFu, c.uv[2], c.uv[3]},
    };
    // A negative corner number asks for the turned picture instead of a moved corner, and has to
    // be caught before it is used as an index below.
    if (c.hair[0] < 0) {
        // u down the screen and v across it.
        for (Vertex& corner : corners) {
            std::swap(corner.u, corner.v);
        }
        return corners;
    }
    Vertex& moved = corners[static_cast<size_t>(c.hair[0])];
    moved.x += c.hair[1];
    moved.y += c.hair[2];
    moved.u += c.hair[3];
    return corners;
}

// Draws a case at each shift by the row path and by the span kernels, then compares pixels and
// covered rows. A case that must be declined ends once its target is found untouched.
TEST(UprightQuadRowsTest, UprightQuadsGiveTheKernelsPixelsAndCoveredRows)
{
    // One object serves all cases and shifts, so anything it keeps between draws meets a changed
    // picture and quad.
    UprightQuadRows rows;
    const std::array<Point, 5> shifts = {{{0, 0}, {3, 5}, {-40, -30}, {70, 60}, {-7, 41}}};
    for (const Case& c : cases()) {
        const PixelBuffer picture = mottled(c.pictureWidth, c.pictureHeight, 7);
        const std::array<Vertex, 4> corners = cornersOf(c);
        QuadLayout layout;
        // Both paths get this one layout at every shift, so a difference comes from the drawing
        // and not from the setup.
        ASSERT_TRUE(Rasterizer::layoutQuad(picture, corners, Pipeline::Add, layout)) << c.name;
        for (const Point& shift : shifts) {
            const std::string where = c.name + ", shifted " + std::to_string(shift.x) + ", " + std::to_string(shift.y);
            PixelBuffer expected = morva::test::randomBackdrop(kWidth, kHeight, PixelFormat::Argb8888);
            // Copied before either path draws, so the pixels outside the quad have to agree as
            // well.
            PixelBuffer actual = expected;
            // Holds the two row arrays of a call back to back, kHeight entries each. The -1
            // filling makes a row that one path records and the other leaves alone show up as a
            // difference.
            std::vector<QuadSpans::Covered> expectedRows(2 * kHeight, {-1, -1}), actualRows = expectedRows;
            const bool drawn = rows.draw(picture, corners, layout, actual, shift, actualRows.data(),
                                         actualRows.data() + kHeight);
            ASSERT_EQ(drawn, c.upright) << where;
            if (!drawn) {
                EXPECT_EQ(firstDifference(expected, actual), "") << where << ": drew though it declined";
                continue;
            }
            ASSERT_TRUE(Rasterizer::drawQuadSpans(picture, corners, layout, expected, Pipeline::Copy, shift,
                                                  QuadKernel::WideSpansAvx512, expectedRows.data(),
                                                  expectedRows.data() + kHeight))
                << where;
            ASSERT_EQ(firstDifference(expected, actual), "") << where;
            for (size_t j = 0; j < expectedRows.size(); ++j) {
                ASSERT_EQ(expectedRows[j].from, actualRows[j].from) << where << ", covered row " << j;
                ASSERT_EQ(expectedRows[j].to, actualRows[j].to) << where << ", covered row " << j;
            }
            // Given to a sink, the same texels for the same pixels.
            PixelBuffer sunk = morva::test::randomBackdrop(kWidth, kHeight, PixelFormat::Argb8888);
            const UprightQuadRows::RowSink copy = [](uint32_t* out, const uint32_t* texels, int count) {
                std::copy(texels, texels + count, out);
            };
            // Null row arrays ask for the pixels alone. The target comes from a second
            // randomBackdrop call with the same arguments, so this comparison relies on that call
            // repeating its pixels.
            ASSERT_TRUE(rows.draw(picture, corners, layout, sunk, shift, nullptr, nullptr, &copy)) << where;
            ASSERT_EQ(firstDifference(expected, sunk), "") << where << ", through a sink";
        }
    }
}

}  // namespace
