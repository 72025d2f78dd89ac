// The picture copy against a plain per-pixel copy: every size on both sides
// of the streaming threshold, rows of any width (so of any alignment after
// the first), targets on and off 16-byte boundaries, with and without a key.
#include "platform/gfx/PictureCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using platform::gfx::copyPicture;
using platform::gfx::STREAMED_PICTURE_PIXELS;

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;
constexpr uint8_t kPadding = 0xA5;

struct Case {
    int width;
    int height;
    int pitchExtra;  // bytes beyond width x 4
    size_t targetOffset;  // bytes past a 16-byte boundary
    uint32_t key;
};

// Pixels a third of them the key, the rest random (the key's colour with
// another alpha among them, which must stay).
std::vector<uint32_t> picture(int width, int height)
{
    std::mt19937 random(static_cast<uint32_t>(width * 7919 + height));
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (uint32_t& pixel : pixels) {
        const uint32_t kind = random() % 3;
        pixel = kind == 0 ? kKey : kind == 1 ? (kKey & 0x00FFFFFFu) | 0x7F000000u : static_cast<uint32_t>(random());
    }
    return pixels;
}

class PictureCopyTest : public ::testing::TestWithParam<Case> {};

TEST_P(PictureCopyTest, GivesEachPixelKeyedAndLeavesThePaddingAlone)
{
    const Case c = GetParam();
    const std::vector<uint32_t> source = picture(c.width, c.height);
    const int pitch = c.width * 4 + c.pitchExtra;
    std::vector<uint8_t> storage(static_cast<size_t>(pitch) * static_cast<size_t>(c.height) + 32, kPadding);
    uint8_t* target = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16 + c.targetOffset;

    copyPicture(source.data(), c.width, c.height, target, pitch, c.key);

    for (int y = 0; y < c.height; ++y) {
        const uint8_t* row = target + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < c.width; ++x) {
            const uint32_t stored = source[static_cast<size_t>(y) * static_cast<size_t>(c.width) + x];
            const uint32_t expected = c.key != 0 && stored == c.key ? 0u : stored;
            uint32_t got = 0;
            std::memcpy(&got, row + static_cast<size_t>(x) * 4, 4);
            ASSERT_EQ(got, expected) << "pixel (" << x << ", " << y << ")";
        }
        for (int b = 0; b < c.pitchExtra; ++b) {
            ASSERT_EQ(row[c.width * 4 + b], kPadding) << "padding byte " << b << " of row " << y;
        }
    }
}

// Widths that leave 0 to 3 pixels after the last whole four, pictures just
// under and at the streaming threshold, a row shorter than the pixels
// before its first boundary, and targets (rows of whole pixels) off the
// 16-byte boundary.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureCopyTest,
    ::testing::Values(Case{1, 1, 0, 0, kKey}, Case{3, 2, 4, 4, kKey}, Case{5, 7, 12, 0, 0},
                      Case{256, static_cast<int>(STREAMED_PICTURE_PIXELS / 256) - 1, 0, 0, kKey},
                      Case{256, static_cast<int>(STREAMED_PICTURE_PIXELS / 256), 0, 0, kKey},
                      Case{256, static_cast<int>(STREAMED_PICTURE_PIXELS / 256), 0, 0, 0},
                      Case{257, 256, 12, 0, kKey}, Case{258, 256, 8, 4, kKey}, Case{259, 256, 4, 8, 0},
                      Case{2, 40000, 8, 12, kKey}, Case{300, 300, 0, 12, kKey}, Case{301, 300, 4, 8, 0}));

TEST(PictureCopy, EmptyPictureWritesNothing)
{
    std::vector<uint8_t> storage(16, kPadding);
    copyPicture(nullptr, 0, 5, storage.data(), 0, kKey);
    copyPicture(nullptr, 5, 0, storage.data(), 20, kKey);
    EXPECT_EQ(storage, std::vector<uint8_t>(16, kPadding));
}

}  // namespace
