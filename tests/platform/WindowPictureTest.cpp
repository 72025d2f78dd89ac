// What a window's pixels show after each frame, and which rectangles are
// put on the screen: a window of the frame's size shows it pixel for pixel,
// any other the frame scaled to fit between black bars; after the first
// paint only the pixels that changed are written and reported.
#include "platform/window/WindowPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using platform::WindowPicture;
using platform::WindowPixels;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rect;

namespace {

constexpr uint32_t kUnpainted = 0x12345678u;

// A window's pixels with a few words of padding at the end of each row,
// which no paint may touch.
class TestWindow {
public:
    TestWindow(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width + kPad) * height, kUnpainted)
    {
    }
    WindowPixels pixels()
    {
        return {reinterpret_cast<uint8_t*>(pixels_.data()), (width_ + kPad) * 4, width_, height_};
    }
    uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * (width_ + kPad) + x]; }
    bool paddingKept() const
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = width_; x < width_ + kPad; ++x) {
                if (at(x, y) != kUnpainted) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    static constexpr int kPad = 3;
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

PixelBuffer pattern(int width, int height, uint32_t seed = 0)
{
    PixelBuffer frame(width, height, PixelFormat::Xrgb8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.row(y)[x] = 0xFF000000u | ((static_cast<uint32_t>(x * 7 + y * 13) + seed) * 2654435761u >> 8);
        }
    }
    return frame;
}

bool showsAsItIs(const TestWindow& window, const PixelBuffer& frame)
{
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (window.at(x, y) != frame.at(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool same(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const std::vector<Rect>& rects)
{
    std::ostringstream text;
    for (const Rect& r : rects) {
        text << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ") ";
    }
    return text.str();
}

TEST(WindowPicture, AWindowOfTheFramesSizeShowsItAndAStillFrameWritesNothing)
{
    const PixelBuffer frame = pattern(64, 48);
    TestWindow window(64, 48);
    WindowPicture picture;

    const std::vector<Rect> first = picture.paint(frame, window.pixels(), true);
    ASSERT_EQ(first.size(), 1u) << describe(first);
    EXPECT_TRUE(same(first[0], {0, 0, 64, 48}));
    EXPECT_TRUE(showsAsItIs(window, frame));

    EXPECT_TRUE(picture.paint(frame, window.pixels(), false).empty());
    EXPECT_TRUE(showsAsItIs(window, frame));
    EXPECT_TRUE(window.paddingKept());
}

TEST(WindowPicture, OnlyTheChangedBandsAreWrittenAndReported)
{
    PixelBuffer frame = pattern(64, 48);
    TestWindow window(64, 48);
    WindowPicture picture;
    picture.paint(frame, window.pixels(), true);

    // Two blocks apart (rows 3-5 and 20), and one row touched at both ends.
    for (int y = 3; y < 6; ++y) {
        for (int x = 10; x < 14; ++x) {
            frame.row(y)[x] ^= 0x00FFFFFFu;
        }
    }
    frame.row(20)[40] ^= 0x00010000u;
    frame.row(30)[0] ^= 0x00000001u;
    frame.row(30)[63] ^= 0x00000100u;
    const std::vector<Rect> rects = picture.paint(frame, window.pixels(), false);
    ASSERT_EQ(rects.size(), 3u) << describe(rects);
    EXPECT_TRUE(same(rects[0], {10, 3, 14, 6})) << describe(rects);
    EXPECT_TRUE(same(rects[1], {40, 20, 41, 21})) << describe(rects);
    EXPECT_TRUE(same(rects[2], {0, 30, 64, 31})) << describe(rects);
    EXPECT_TRUE(showsAsItIs(window, frame));
}

TEST(WindowPicture, ManyBandsArePutAsOne)
{
    PixelBuffer frame = pattern(64, 48);
    TestWindow window(64, 48);
    WindowPicture picture;
    picture.paint(frame, window.pixels(), true);
    for (int y = 1; y < 48; y += 2) {
        frame.row(y)[y] ^= 0x00808080u;
    }
    const std::vector<Rect> rects = picture.paint(frame, window.pixels(), false);
    ASSERT_EQ(rects.size(), 1u) << describe(rects);
    EXPECT_TRUE(same(rects[0], {1, 1, 48, 48})) << describe(rects);
    EXPECT_TRUE(showsAsItIs(window, frame));
}

// A window of another size: black bars where the picture, scaled to fit
// with its aspect kept, does not reach; inside, each pixel the frame's
// pixel under its centre.
struct Fit {
    int width;
    int height;
    Rect placed;
};

class ScaledWindow : public ::testing::TestWithParam<Fit> {};

uint32_t expectedPixel(const PixelBuffer& frame, const Rect& placed, int x, int y)
{
    if (x < placed.left || x >= placed.right || y < placed.top || y >= placed.bottom) {
        return 0;
    }
    const int sx = static_cast<int>((x - placed.left + 0.5) * frame.width() / placed.width());
    const int sy = static_cast<int>((y - placed.top + 0.5) * frame.height() / placed.height());
    return frame.at(sx, sy);
}

size_t misplaced(const TestWindow& window, const PixelBuffer& frame, const Fit& fit)
{
    size_t wrong = 0;
    for (int y = 0; y < fit.height; ++y) {
        for (int x = 0; x < fit.width; ++x) {
            wrong += window.at(x, y) != expectedPixel(frame, fit.placed, x, y) ? 1 : 0;
        }
    }
    return wrong;
}

TEST_P(ScaledWindow, ShowsTheFrameFittedBetweenBarsAndRewritesOnlyTheRowsOfAChangedRow)
{
    const Fit fit = GetParam();
    PixelBuffer frame = pattern(80, 60);
    TestWindow window(fit.width, fit.height);
    WindowPicture picture;

    const std::vector<Rect> first = picture.paint(frame, window.pixels(), true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(same(first[0], {0, 0, fit.width, fit.height})) << describe(first);
    EXPECT_EQ(misplaced(window, frame, fit), 0u);
    EXPECT_TRUE(window.paddingKept());

    EXPECT_TRUE(picture.paint(frame, window.pixels(), false).empty());

    // One of the frame's rows changes: the window's rows that show it, and
    // no others, are written again.
    for (int x = 0; x < 80; ++x) {
        frame.row(31)[x] ^= 0x00FFFFFFu;
    }
    const std::vector<Rect> rects = picture.paint(frame, window.pixels(), false);
    EXPECT_EQ(misplaced(window, frame, fit), 0u);
    int top = fit.height, bottom = 0;
    for (int y = fit.placed.top; y < fit.placed.bottom; ++y) {
        if (static_cast<int>((y - fit.placed.top + 0.5) * 60 / fit.placed.height()) == 31) {
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (top >= bottom) {
        EXPECT_TRUE(rects.empty()) << describe(rects);  // shrunk past that row
    } else {
        ASSERT_EQ(rects.size(), 1u) << describe(rects);
        EXPECT_TRUE(same(rects[0], {fit.placed.left, top, fit.placed.right, bottom})) << describe(rects);
    }
    EXPECT_TRUE(window.paddingKept());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledWindow,
                         ::testing::Values(Fit{160, 90, {20, 0, 140, 90}},     // wider: bars left and right
                                           Fit{160, 120, {0, 0, 160, 120}},    // the same aspect: no bars
                                           Fit{100, 100, {0, 12, 100, 87}},    // taller: bars above and below
                                           Fit{40, 30, {0, 0, 40, 30}},        // smaller
                                           Fit{123, 77, {10, 0, 112, 77}}));   // odd sizes

TEST(WindowPicture, AWindowThatChangesSizeIsPaintedWholeAgain)
{
    const PixelBuffer frame = pattern(80, 60);
    WindowPicture picture;
    TestWindow large(160, 90);
    picture.paint(frame, large.pixels(), true);
    // A new surface of another size, handed in as if it held the picture:
    // nothing of it was painted here, so all of it is.
    TestWindow other(100, 100);
    const std::vector<Rect> rects = picture.paint(frame, other.pixels(), false);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(same(rects[0], {0, 0, 100, 100})) << describe(rects);
    EXPECT_EQ(misplaced(other, frame, {100, 100, {0, 12, 100, 87}}), 0u);

    // And back to the frame's own size, asked to paint whole.
    TestWindow own(80, 60);
    EXPECT_EQ(picture.paint(frame, own.pixels(), true).size(), 1u);
    EXPECT_TRUE(showsAsItIs(own, frame));
}

// A box is drawn over the last frame, read back from where the picture
// keeps it: the window's own pixels for a window of the frame's size (the
// frame is not copied at each paint), the copy a scaled picture keeps anyway
// for any other, which holds even once the window's pixels are remade.
TEST(WindowPicture, TheLastFrameReadsBackFromTheWindowOrFromTheScaledCopy)
{
    const PixelBuffer older = pattern(80, 60, 1);
    const PixelBuffer frame = pattern(80, 60, 2);
    struct Case {
        const char* name;
        int windowWidth;
        int windowHeight;
        bool pixelsRemade;
        bool readsBack;
    };
    for (const Case& c : {Case{"as it is", 80, 60, false, true}, Case{"as it is, pixels remade", 80, 60, true, false},
                          Case{"scaled", 160, 90, false, true}, Case{"scaled, pixels remade", 160, 90, true, true}}) {
        SCOPED_TRACE(c.name);
        TestWindow window(c.windowWidth, c.windowHeight);
        WindowPicture picture;
        PixelBuffer into;
        EXPECT_FALSE(picture.readBack(window.pixels(), into)) << "nothing painted yet";
        picture.paint(older, window.pixels(), true);
        picture.paint(frame, window.pixels(), false);
        const bool read = picture.readBack(c.pixelsRemade ? WindowPixels{} : window.pixels(), into);
        ASSERT_EQ(read, c.readsBack);
        if (read) {
            EXPECT_EQ(into.width(), 80);
            EXPECT_EQ(into.height(), 60);
            EXPECT_EQ(into.hash(), frame.hash());
        }
    }
}

}  // namespace
