#include "platform/core/TextCodec.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace morva::datagen;
using platform::gfx::Image;

Image drawn(std::string_view path, std::vector<WordPlacement>* placements = nullptr)
{
    PixelLettering lettering;
    return drawPicture(morva::test::pictureEntry(path), lettering, placements);
}

// Where the game draws the bars over the frames, in each picture's own
// pixels: 138 x 13, Ruzi's two at x = 158, the boss's ending at x = 642 of
// the screen, its 320-pixel frame at the screen's right edge.
struct Bar {
    const char* name;
    Box box;
    const char* frame;
    const char* cover;
};
const Bar BARS[]{
    {"life", {158, 59, 138, 13}, "image/action/cmp/gauge_ruzi.kte", "image/action/cmp/gauge_cover.kte"},
    {"skill", {158, 78, 138, 13}, "image/action/cmp/gauge_ruzi.kte", "image/action/cmp/gauge_cover.kte"},
    {"boss", {642 - 138 - 480, 59, 138, 13}, "image/action/cmp/gauge_renis.kte",
     "image/action/cmp/gauge_boss_cover.kte"},
};

uint8_t alphaOf(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }

// Each bar lies in its frame's dark slot, and the cover rims it: nothing of
// the bar shows outside the rim, and the rim hides none of it.
TEST(HudFrameArt, EveryBarLiesInItsSlotAndInsideItsRim)
{
    for (const Bar& bar : BARS) {
        SCOPED_TRACE(bar.name);
        const Image frame = drawn(bar.frame);
        const Image cover = drawn(bar.cover);
        const Box& b = bar.box;
        const uint32_t slot = frame.at(b.x, b.y);
        int32_t outOfSlot = 0;
        int32_t covered = 0;
        for (int32_t y = b.y; y < b.bottom(); ++y) {
            for (int32_t x = b.x; x < b.right(); ++x) {
                outOfSlot += frame.at(x, y) != slot ? 1 : 0;
                covered += alphaOf(cover.at(x, y)) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(outOfSlot, 0) << "bar pixels off the slot's colour";
        EXPECT_EQ(covered, 0) << "bar pixels under the rim";
        int32_t gaps = 0;
        for (int32_t x = b.x - 1; x <= b.right(); ++x) {
            gaps += alphaOf(cover.at(x, b.y - 1)) == 0 ? 1 : 0;
            gaps += alphaOf(cover.at(x, b.bottom())) == 0 ? 1 : 0;
        }
        for (int32_t y = b.y; y < b.bottom(); ++y) {
            gaps += alphaOf(cover.at(b.x - 1, y)) == 0 ? 1 : 0;
            gaps += alphaOf(cover.at(b.right(), y)) == 0 ? 1 : 0;
        }
        EXPECT_EQ(gaps, 0) << "pixels right around the bar the rim leaves open";
    }
}

// The flower gauge's disc is drawn over the frame from the screen's corner;
// the bars' names stand clear of it, right of its edge at x = 118.
TEST(HudFrameArt, TheBarsNamesStandRightOfTheFlower)
{
    std::vector<WordPlacement> placements;
    drawn("image/action/cmp/gauge_ruzi.kte", &placements);
    int32_t names = 0;
    for (const WordPlacement& placed : placements) {
        if (placed.text == u"HP" || placed.text == u"SP") {
            ++names;
            EXPECT_GE(placed.letters.x, 118) << platform::toUtf8(placed.text);
            EXPECT_LE(placed.letters.right(), 156) << platform::toUtf8(placed.text);
        }
    }
    EXPECT_EQ(names, 2);
}

}  // namespace
