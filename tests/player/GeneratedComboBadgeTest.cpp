#include "player/hud/ComboDisplay.h"
#include "tests/player/HudFixture.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

using morva::action::cmp::ComboDisplay;
using morva::test::pictureEntry;
using platform::gfx::Image;

namespace {

constexpr int kScreenHeight = 600;
constexpr uint32_t kGround = 0xFF203040;

class GeneratedComboBadge : public morva::test::HudFixture {
protected:
    // The counter at `combo` as the stage draws it, once its digits have
    // zoomed in.
    void drawCount(int combo)
    {
        ComboDisplay display;
        display.create(device.get(), kScreenHeight);
        display.setCombo(combo);
        for (int frame = 0; frame < 20; ++frame) {
            display.setCombo(combo);
            display.update();
        }
        frame([&](kolt::dxt::DirectGraphics& g) { display.draw(&g); });
    }

    morva::datagen::PixelLettering lettering;
};

// The generated counter's word lies clear of the count: with the haze and
// the word left out, none of the four digits the game draws where it places
// them touches the box the word takes on the screen.
TEST_F(GeneratedComboBadge, TheCountLeavesItsWordClear)
{
    const auto& haze = pictureEntry("image/action/cmp/combo_kasumi.kte");
    const auto& hit = pictureEntry("image/action/cmp/combo_hit.kte");
    std::vector<morva::datagen::WordPlacement> words;
    morva::datagen::drawPicture(hit, lettering, &words);
    ASSERT_EQ(words.size(), 1u);
    writePicture("image\\action\\cmp\\combo_number.kte",
                 morva::datagen::drawPicture(pictureEntry("image/action/cmp/combo_number.kte"), lettering));
    writePicture("image\\action\\cmp\\combo_hit.kte", Image(hit.width, hit.height, 0u));
    writePicture("image\\action\\cmp\\combo_kasumi.kte", Image(haze.width, haze.height, 0u));
    drawCount(8888);

    // The word's picture is centred 80 pixels right of the haze's centre.
    const int labelX = haze.width / 2, labelY = kScreenHeight / 8 + 80;
    const int left = labelX + ComboDisplay::LABEL_OFFSET - hit.width / 2 + words[0].letters.x;
    const int top = labelY - hit.height / 2 + words[0].letters.y;
    const auto& shown = headless().graphicsBackend().lastFrame();
    int digitPixels = 0, inWord = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if ((shown.at(x, y) | 0xFF000000u) == kGround) {
                continue;
            }
            ++digitPixels;
            const bool inside = x >= left - 1 && x < left + words[0].letters.width + 1 && y >= top - 1 &&
                                y < top + words[0].letters.height + 1;
            inWord += inside ? 1 : 0;
        }
    }
    EXPECT_GT(digitPixels, 100) << "the digits are drawn";
    EXPECT_EQ(inWord, 0) << "digits over the word at (" << left << ", " << top << ")";
}

// The four digits of a count stand apart: each column of the count holds
// one digit's pixels only, with a gap between neighbours.
TEST_F(GeneratedComboBadge, TheDigitsOfACountStandApart)
{
    const auto& haze = pictureEntry("image/action/cmp/combo_kasumi.kte");
    const auto& hit = pictureEntry("image/action/cmp/combo_hit.kte");
    writePicture("image\\action\\cmp\\combo_number.kte",
                 morva::datagen::drawPicture(pictureEntry("image/action/cmp/combo_number.kte"), lettering));
    writePicture("image\\action\\cmp\\combo_hit.kte", Image(hit.width, hit.height, 0u));
    writePicture("image\\action\\cmp\\combo_kasumi.kte", Image(haze.width, haze.height, 0u));
    drawCount(8888);
    const auto& shown = headless().graphicsBackend().lastFrame();
    std::vector<bool> used(static_cast<size_t>(shown.width()), false);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            used[static_cast<size_t>(x)] = used[static_cast<size_t>(x)] || (shown.at(x, y) | 0xFF000000u) != kGround;
        }
    }
    int runs = 0;
    for (size_t x = 0; x < used.size(); ++x) {
        runs += used[x] && (x == 0 || !used[x - 1]) ? 1 : 0;
    }
    EXPECT_EQ(runs, 4);
}

}  // namespace
