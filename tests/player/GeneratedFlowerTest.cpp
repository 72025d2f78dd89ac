#include "platform/headless/HeadlessGraphics.h"
#include "player/hud/FlowerGauge.h"
#include "tests/player/HudFixture.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

using morva::action::cmp::gauge::FlowerGauge;
using morva::test::pictureEntry;
using platform::gfx::Image;

namespace {

// The values at which the gauge shows a whole step: empty, a quarter each.
constexpr std::array<int, 5> kSteps{0, 250, 500, 750, 1000};
// A pixel has changed when one of its channels moved by more than this: a
// change a player sees at a glance, not a shade.
constexpr int kSeenChange = 48;
// A step shows apart from every other one when at least this many pixels
// of the flower changed: two thirds of a petal of the 128-pixel cell.
constexpr int kStepApart = 600;
// The full flower, the only one the liberate key answers, changes at least
// a quarter of the cell from three quarters (more than a petal: the bloom
// around it), and its light (the sum of the brightest channel of each pixel)
// grows by at least this part. A flower that only grows from step to step
// (five petals at three quarters, the same five larger when full) stays
// short of both.
constexpr int kFullApart = FlowerGauge::CELL_SIZE * FlowerGauge::CELL_SIZE / 4;
constexpr double kFullBrighter = 0.3;

class GeneratedFlower : public morva::test::HudFixture {
protected:
    void SetUp() override
    {
        morva::datagen::PixelLettering lettering;
        for (const char* path : {"image/action/cmp/flower_gauge.kte", "image/action/cmp/flower_gauge_blink.kte"}) {
            std::string name = path;
            std::replace(name.begin(), name.end(), '/', '\\');
            writePicture(name, morva::datagen::drawPicture(pictureEntry(path), lettering));
        }
        gauge.createTextures(device.get());
    }

    // The flower's corner of the screen at the value, without the blink.
    std::vector<uint32_t> shownAt(int value)
    {
        gauge.setValue(value);
        frame([&](kolt::dxt::DirectGraphics& g) { gauge.drawSprite(&g); });
        const auto& shown = headless().graphicsBackend().lastFrame();
        std::vector<uint32_t> corner;
        for (int y = 0; y < FlowerGauge::CELL_SIZE; ++y) {
            for (int x = 0; x < FlowerGauge::CELL_SIZE; ++x) {
                corner.push_back(shown.at(x, y));
            }
        }
        return corner;
    }

    static int channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFFu); }

    static int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        int changed = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16}) {
                most = std::max(most, std::abs(channel(a[i], shift) - channel(b[i], shift)));
            }
            changed += most > kSeenChange ? 1 : 0;
        }
        return changed;
    }

    static double light(const std::vector<uint32_t>& pixels)
    {
        double sum = 0;
        for (uint32_t pixel : pixels) {
            sum += std::max({channel(pixel, 0), channel(pixel, 8), channel(pixel, 16)});
        }
        return sum;
    }

    FlowerGauge gauge;
};

// Each quarter of the gauge shows as its own flower: no two of the five
// steps look alike, and the full one stands apart from three quarters by a
// petal and its bloom, brighter as a whole.
TEST_F(GeneratedFlower, EveryStepShowsApartAndTheFullOneBlooms)
{
    std::vector<std::vector<uint32_t>> shown;
    for (int value : kSteps) {
        shown.push_back(shownAt(value));
    }
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            EXPECT_GE(changedPixels(shown[a], shown[b]), kStepApart) << kSteps[a] << " and " << kSteps[b];
        }
    }
    const std::vector<uint32_t>& threeQuarters = shown[3];
    const std::vector<uint32_t>& full = shown[4];
    EXPECT_GE(changedPixels(threeQuarters, full), kFullApart);
    EXPECT_GE(light(full), light(threeQuarters) * (1 + kFullBrighter));
}

}  // namespace
