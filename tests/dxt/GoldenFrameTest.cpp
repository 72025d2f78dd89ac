/*
 * Draws one fixed scene on a 160 x 120 headless device and checks that the presented frame matches
 * a stored picture pixel for pixel and also matches a stored hash. Small functions compute the
 * source pictures, so the golden file is the only picture read from disk. The scene goes through
 * the sprite batch first, then the blend queue, and the queue must be flushed before the frame is
 * presented and read back.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;
using platform::gfx::Image;

namespace {

// The reviewed render of the scene below; a change to any pipeline or path
// shows here first. To renew it after a deliberate change, look at the
// render the failure names and copy it over the golden file.
constexpr const char* kGolden = MORVA_TESTS_DIR "/dxt/golden/drawing-scene.png";
// Checked apart from the golden file, so a deliberate change to the render needs both renewed; the
// failure message prints the new value in hex.
constexpr uint64_t kGoldenHash = 0x4e06561ada055a40ull;

// A soft disc; `glowing` fades the colour to black with the alpha, as
// pictures for the added and subtracted modes are drawn.
Image disc(int size, uint32_t rgb, bool glowing)
{
    Image image(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre and scaled so that the rim is 1. For size 24, pixel
            // (12, 12) lies 0.5 off the middle both ways, which gives k of about 0.997 and an
            // alpha of 254.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            // The corners lie beyond the rim, where 1 - d * d would go negative and could not be
            // cast to an unsigned alpha.
            const double k = d >= 1 ? 0 : 1 - d * d;
            const auto part = [&](int shift) {
                const double c = ((rgb >> shift) & 0xFF) * (glowing ? k : 1.0);
                return static_cast<uint32_t>(c) << shift;
            };
            image.at(x, y) = static_cast<uint32_t>(255 * k) << 24 | part(16) | part(8) | part(0);
        }
    }
    return image;
}

Image tiles()
{
    Image image(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Only the left half has holes, on diagonals such as (0, 0), (6, 0) and (5, 1); the
            // right half stays opaque.
            const bool keyed = x < 16 && (x + y) % 6 == 0;
            // The largest values are 31 * 8 = 248 and 15 * 16 = 240, so neither channel spills
            // into its neighbour.
            image.at(x, y) = keyed ? 0u : 0xFF000000u | static_cast<uint32_t>((x * 8) << 16 | (y * 16) << 8 | 0x60);
        }
    }
    return image;
}

Image arrow()
{
    Image image(12, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The shaft fills rows 2 to 5. The head narrows from rows 1 to 6 at x = 8 to rows 3
            // and 4 at x = 11, so a mirrored draw looks different.
            const bool inside = x < 8 ? (y >= 2 && y < 6) : std::abs(y - 3.5) < (12 - x) / 1.2;
            // Red drops by 16 a column, down to 0x4F at x = 11, so the subtraction never borrows
            // from the alpha.
            image.at(x, y) = inside ? 0xFFFFE040u - static_cast<uint32_t>(x * 0x100000) : 0u;
        }
    }
    return image;
}

class GoldenFrame : public morva::test::HeadlessTest {
protected:
    GoldenFrame()
    {
        platform::gfx::PresentParams params;
        params.backBufferWidth = 160;
        params.backBufferHeight = 120;
        params.windowed = true;
        device = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                         platform::gfx::VertexProcessing::Hardware, nullptr, params);
    }

    std::unique_ptr<Texture> make(const Image& picture)
    {
        auto t = std::make_unique<Texture>();
        t->create(device.get(), picture);
        return t;
    }

    // Outlives the textures and the DirectGraphics of a test, which are locals of the test body
    // and go before the fixture does.
    std::unique_ptr<platform::gfx::Device> device;
};

// A small scene through every path: keyed tiles and a mirrored arrow (unit
// blits), a turned, scaled and tinted sprite, a stretched 1 x 1 veil, and a
// quad in each blended mode (add, subtract, alpha, alpha point, opaque).
TEST_F(GoldenFrame, ASmallSceneWithEveryPipeline)
{
    auto tileSheet = make(tiles());
    auto glow = make(disc(24, 0x40A0FF, true));
    auto shade = make(disc(20, 0xC0C0C0, true));
    auto ball = make(disc(16, 0xFF4020, false));
    auto pointy = make(arrow());
    auto veil = std::make_unique<Texture>();
    veil->create(device.get(), 1, 1, 0xFF000000);

    DirectGraphics graphics(device.get());
    device->clear(0xFF203050);
    graphics.startSprite();
    // Eight rows of five tiles; the last row starts at 112 and runs past the bottom edge at 120.
    for (int y = 0; y < 120; y += 16) {
        for (int x = 0; x < 160; x += 32) {
            graphics.drawTextureToSprite(tileSheet.get(), x, y);
        }
    }
    graphics.drawTextureToSprite(pointy.get(), 10, 10);
    pointy->setFlip(true, false);
    graphics.drawTextureToSprite(pointy.get(), 30, 10);
    // The flip stays on the texture, and the arrow is drawn twice more below, so it is undone
    // here.
    pointy->setFlip(false, false);
    graphics.setCenterMode(true);
    graphics.drawTextureToSprite(30, pointy.get(), 120, 30, 2.5f, 1.5f, 6, 4, 0xFF80FFC0);
    graphics.setCenterMode(false);
    veil->setAlpha(0x60);
    // One texel stretched to 160 x 40 from (0, 80) reaches the bottom edge, which is why centre
    // mode is switched off first.
    graphics.drawTextureToSprite(0, veil.get(), 0, 80, 160.0f, 40.0f, 0, 0, 0xFFFFFFFF);
    graphics.endSprite();

    graphics.setCenterMode(true);
    graphics.drawBlendTexture(glow.get(), kolt::dxt::DRAW_ADD, 0, 40.0f, 60.0f, 2.0f);
    graphics.drawBlendTexture(shade.get(), kolt::dxt::DRAW_SUBTRACT, 20, 80.0f, 60.0f, 2.0f);
    ball->setAlpha(0xC0);
    graphics.drawBlendTexture(ball.get(), kolt::dxt::DRAW_ALPHA, 0, 120.0f, 75.0f, 1.5f);
    // The same ball goes into the queue twice with different alphas before a single flush, so the
    // picture also pins which alpha each quad gets.
    ball->setAlpha(160);
    graphics.drawBlendTexture(ball.get(), kolt::dxt::DRAW_ALPHA_POINT, 45, 140.0f, 100.0f, 2.0f);
    graphics.drawBlendTexture(pointy.get(), 0, 0, 20.0f, 100.0f, 2.0f, 2.0f);
    graphics.flushBlendQueue(false);
    graphics.setCenterMode(false);
    device->present();

    const auto& frame = headless().graphicsBackend().lastFrame();
    const std::filesystem::path render = std::filesystem::temp_directory_path() / "morva-drawing-scene.png";
    std::ifstream in(kGolden, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Image> golden = platform::gfx::decodeImage(bytes);
    // The optional is tested before it is used, and the sizes are compared as well because
    // pictures of 160 x 120 and 120 x 160 hold equally many pixels.
    const bool same = golden && golden->width == frame.width() && golden->height == frame.height() &&
                      golden->pixels == frame.pixels();
    if (!same) {
        platform::headless::savePng(frame, render.string());
    }
    EXPECT_TRUE(same) << "the render differs from " << kGolden << "; it is in " << render;
    EXPECT_EQ(frame.hash(), kGoldenHash) << std::hex << "0x" << frame.hash();
}

}  // namespace
