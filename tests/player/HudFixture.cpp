/*
 * Draws small synthetic pictures in memory, packs them into the game's container format inside a
 * scratch folder, and compares rendered frames with a stored picture. The drawing functions return
 * plain images; writeHudPictures gives each one the path the display reads it from, and
 * writePicture saves it as a PNG and runs the generator's picture command on it. The files have to
 * be written before a display part is created from them. The golden frame is rendered from these
 * pixels, so a changed colour, size or position here can change the render that expectGoldenFrame
 * checks.
 */
#include "tests/player/HudFixture.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tools/datagen/Commands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace morva::test {

using platform::gfx::Image;

namespace {

// Packs alpha, red, green and blue from the high byte down. Each must lie in 0 to 255, as nothing
// masks them: a red of 256 would set the lowest alpha bit. The cast comes before the shift because
// 255 << 24 does not fit a signed 32-bit int.
uint32_t argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// The right and bottom edges are exclusive, and the rectangle is clipped to the image, so one
// lying partly or wholly outside writes only the pixels they share.
void fill(Image& image, int left, int top, int width, int height, uint32_t colour)
{
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            image.at(x, y) = colour;
        }
    }
}

// The segments of a digit: top, top-left, top-right, middle, bottom-left,
// bottom-right, bottom.
constexpr uint8_t kSegments[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};

}  // namespace

HudFixture::HudFixture()
{
    device = makeDevice(headless().graphicsBackend());
    // Built on the raw device pointer, so the device must exist first; as the later member,
    // graphics is also destroyed before it.
    graphics = std::make_unique<kolt::dxt::DirectGraphics>(device.get());
}

void HudFixture::writePicture(const std::string& path, const Image& image)
{
    // With slashes the name splits into folders under root() even where a backslash is an ordinary
    // character; a path already written with slashes passes unchanged.
    std::string relative = path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::vector<uint8_t> png = makePng(image);
    const std::filesystem::path source = root() / "png" / (relative + ".png");
    std::filesystem::create_directories(source.parent_path());
    writeBytes(source, std::string(png.begin(), png.end()));
    // The generator picks the key from the extension, as the game reads it.
    std::ostringstream out, err;
    const std::string key = std::to_string(
        kolt::dxt::material::ImageContainer::keyFor(kolt::KString::fromUtf8(relative)));
    // A failing generator makes ASSERT_EQ leave this method only: the calling test runs on, marked
    // as failed, with the generator's error text printed.
    ASSERT_EQ(datagen::runCommandLine({"picture", "--key", key, source.string(), (root() / relative).string()}, out,
                                      err),
              0)
        << err.str();
}

void HudFixture::writeHudPictures()
{
    writePicture("image\\action\\cmp\\gauge_ruzi.kte", framePicture());
    writePicture("image\\action\\cmp\\gauge_cover.kte", coverPicture());
    writePicture("image\\action\\cmp\\flower_gauge.kte", flowerSheet());
    writePicture("image\\action\\cmp\\flower_gauge_blink.kte", blinkSheet());
    // The boss pictures are the first cover and frame flipped, so brackets and slots still meet:
    // slot columns 156 to 297 become 2 to 143.
    writePicture("image\\action\\cmp\\gauge_boss_cover.kte", mirrored(coverPicture()));
    writePicture("image\\action\\cmp\\gauge_renis.kte", mirrored(framePicture()));
    writePicture("image\\action\\cmp\\combo_number.kte", numberSheet());
    writePicture("image\\action\\cmp\\combo_hit.kte", block(64, 24, 0xFFE0A020));
    writePicture("image\\action\\cmp\\combo_kasumi.kte", haze(240, 64));
    writePicture("image\\action\\cmp\\start_chapter1.kte", block(320, 60, 0xFF8040C0));
    writePicture("image\\action\\cmp\\start.kte", block(200, 40, 0xFF40C080));
    writePicture("image\\action\\cmp\\end_chapter.kte", block(280, 50, 0xFFC04040));
    writePicture("image\\action\\skill_name.kte", block(180, 30, 0xFF3080E0));
}

uint64_t HudFixture::lastFrameHash()
{
    return headless().graphicsBackend().lastFrame().hash();
}

// Two checks must hold: the golden picture has the render's size and pixels, and the render's hash
// equals the constant passed in. Renewing the picture alone is therefore not enough; the hash
// printed on failure belongs in the test too.
void HudFixture::expectGoldenFrame(const std::string& golden, uint64_t hash, const std::string& savedName)
{
    const auto& render = headless().graphicsBackend().lastFrame();
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / savedName;
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Image> reviewed = platform::gfx::decodeImage(bytes);
    // A picture that cannot be decoded leaves the optional empty, which makes this false before
    // anything is dereferenced, so the render is still saved.
    const bool same = reviewed && reviewed->width == render.width() && reviewed->height == render.height() &&
                      reviewed->pixels == render.pixels();
    if (!same) {
        platform::headless::savePng(render, saved.string());
    }
    EXPECT_TRUE(same) << "the render differs from " << golden << "; it is in " << saved;
    EXPECT_EQ(render.hash(), hash) << std::hex << "0x" << render.hash();
}

Image mirrored(const Image& image)
{
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            out.at(image.width - 1 - x, y) = image.at(x, y);
        }
    }
    return out;
}

// A dark panel with a light rim and two darker slots where the bars lie.
Image framePicture()
{
    Image image(300, 110, argb(220, 30, 30, 60));
    fill(image, 0, 0, 300, 3, argb(255, 200, 200, 220));
    fill(image, 0, 107, 300, 3, argb(255, 200, 200, 220));
    // The slots span columns 156 to 297, rows 57 to 73 and 76 to 92. The golden test sets its bars
    // at (158, 59) and (158, 78), two pixels in from each slot's corner.
    fill(image, 156, 57, 142, 17, argb(255, 10, 10, 20));
    fill(image, 156, 76, 142, 17, argb(255, 10, 10, 20));
    return image;
}

// See-through but for brackets at the ends of the slots.
Image coverPicture()
{
    Image image(300, 110, 0);
    for (int top : {57, 76}) {
        fill(image, 154, top, 3, 17, argb(255, 240, 220, 120));
        fill(image, 296, top, 3, 17, argb(255, 240, 220, 120));
    }
    return image;
}

// Cell 0 a grey ring; cells 1 to 4 one quarter each of a pink bloom.
Image flowerSheet()
{
    Image image(5 * 128, 128, 0);
    for (int cell = 0; cell < 5; ++cell) {
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // The centre lies between pixels 63 and 64, so dx and dy are never 0 and no pixel
                // sits on the border of two quarters.
                const double dx = x - 63.5, dy = y - 63.5;
                const double d = std::hypot(dx, dy);
                uint32_t colour = 0;
                if (cell == 0) {
                    colour = d > 40 && d < 46 ? argb(255, 140, 140, 150) : 0;
                } else {
                    // Quarters count upper right 0, upper left 1, lower right 2, lower left 3.
                    // Cell 1 shows quarter 0 and cell 4 quarter 3, each without the quarters of
                    // the cells before it, so a wrongly chosen cell is plain to see.
                    const int quarter = (dx >= 0 ? 0 : 1) + (dy >= 0 ? 2 : 0);
                    if (quarter == cell - 1 && d < 40) {
                        colour = argb(255, 240 - cell * 20, 80 + cell * 30, 160);
                    }
                }
                image.at(cell * 128 + x, y) = colour;
            }
        }
    }
    return image;
}

// Cell 0 a white halo, cell 1 a golden one.
Image blinkSheet()
{
    Image image(2 * 128, 128, 0);
    for (int cell = 0; cell < 2; ++cell) {
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const double d = std::hypot(x - 63.5, y - 63.5);
                // The halo begins at radius 46, where the flower sheet's ring ends, so the two do
                // not overlap when laid over each other.
                if (d >= 46 && d < 56) {
                    image.at(cell * 128 + x, y) = cell == 0 ? argb(255, 255, 255, 255) : argb(255, 255, 210, 60);
                }
            }
        }
    }
    return image;
}

// Ten 32 x 32 cells of narrow seven-segment digits (the counter sets its
// digits 11 pixels apart).
Image numberSheet()
{
    Image image(10 * 32, 32, 0);
    const uint32_t on = argb(255, 255, 240, 200);
    for (int digit = 0; digit < 10; ++digit) {
        const int left = digit * 32;
        const uint8_t s = kSegments[digit];
        // Each bit switches on one bar, lowest bit first, in the order given at kSegments. The
        // bars stay within columns 10 to 21 and rows 4 to 27 of the cell.
        if (s & 0x01) fill(image, left + 12, 4, 8, 2, on);
        if (s & 0x02) fill(image, left + 10, 5, 2, 11, on);
        if (s & 0x04) fill(image, left + 20, 5, 2, 11, on);
        if (s & 0x08) fill(image, left + 12, 15, 8, 2, on);
        if (s & 0x10) fill(image, left + 10, 16, 2, 11, on);
        if (s & 0x20) fill(image, left + 20, 16, 2, 11, on);
        if (s & 0x40) fill(image, left + 12, 26, 8, 2, on);
    }
    return image;
}

// A block of the colour with a lighter diagonal, so flips and offsets show.
Image block(int width, int height, uint32_t colour)
{
    Image image(width, height, colour);
    for (int x = 0; x < width; ++x) {
        // As x stays below width, y stays below height: for 64 x 24 the last column, 63, gives row
        // 23.
        const int y = x * height / width;
        image.at(x, y) = 0xFFFFFFFFu;
    }
    return image;
}

// A soft see-through oval.
Image haze(int width, int height)
{
    Image image(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
            const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            // The clamp keeps the corners clear. At the corner of a 240 x 64 haze the sum is about
            // -0.96, and an alpha of -192 would wrap to 64 when packed.
            const double k = std::max(0.0, 1.0 - dx * dx - dy * dy);
            image.at(x, y) = argb(static_cast<int>(200 * k), 90, 120, 200);
        }
    }
    return image;
}

}  // namespace morva::test
