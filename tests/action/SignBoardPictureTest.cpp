#include "action/stage/data/BoardData.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using morva::action::stage::data::BoardData;

// The relative luminance of a colour (0 black .. 1 white) as WCAG defines it.
double luminance(uint32_t colour)
{
    const auto linear = [](uint32_t channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour);
}

// WCAG's contrast ratio of two colours, from 1 (alike) to 21 (black on white).
double contrast(uint32_t a, uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastRatio, RunsFromOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(contrast(0xFFFFFFFF, 0xFFFFFFFF), 1.0);
    EXPECT_NEAR(contrast(0xFFFFFFFF, 0xFF000000), 21.0, 1e-9);
    EXPECT_NEAR(contrast(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
}

// The pages of a sign board, written in the game's page colour from 100
// pixels right of and 20 below the board's top-left corner, read on the
// generated board: every pixel inside its frame that a page may lie on is
// opaque (the stage behind does not change it) and has a contrast of at
// least 4.5 : 1 with the text.
TEST(SignBoardPicture, ItsPagesTextHasAContrastOfAtLeast4_5)
{
    morva::datagen::PixelLettering lettering;
    const platform::gfx::Image board = morva::datagen::drawPicture(morva::test::pictureEntry("image/board.kte"), lettering);
    constexpr int32_t TEXT_LEFT = 100, TEXT_TOP = 20, FRAME = 16;
    double lowest = 21.0;
    int32_t seeThrough = 0;
    for (int32_t y = TEXT_TOP; y < board.height - FRAME; ++y) {
        for (int32_t x = TEXT_LEFT; x < board.width - FRAME; ++x) {
            lowest = std::min(lowest, contrast(BoardData::PAGE_COLOUR, board.at(x, y)));
            seeThrough += board.at(x, y) >> 24 != 0xFF ? 1 : 0;
        }
    }
    EXPECT_GE(lowest, 4.5);
    EXPECT_EQ(seeThrough, 0);
}

}  // namespace
