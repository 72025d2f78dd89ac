#include "platform/gfx/ImageDecoder.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocation hooks (GCC ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

// Pictures cut short or damaged: each is refused (or, for a damaged chunk
// the picture can do without, loaded without it) at once, never decoded for
// ever and never allocated at the size its header claims.
namespace {

using platform::gfx::decodeImage;
using platform::gfx::Image;
using morva::test::PngLayout;
using Bytes = std::vector<uint8_t>;

// A 24 x 24 picture of 16 colours, some see-through, with a text chunk
// before its image data: a cut can fall inside the header, the palette, the
// transparency, the text, the compressed data, after it and inside IEND.
// The indices follow no pattern that compresses much, so the image data is
// far longer than 64 bytes.
Bytes palettePng()
{
    PngLayout layout{24, 24, 3, 8, {}, {}, {}};
    uint32_t state = 12345;
    for (int y = 0; y < 24; ++y) {
        Bytes row;
        for (int x = 0; x < 24; ++x) {
            state = state * 1103515245u + 12345u;
            row.push_back(static_cast<uint8_t>((state >> 16) & 0x0F));
        }
        layout.rows.push_back(row);
    }
    for (int i = 0; i < 16; ++i) {
        layout.palette.insert(layout.palette.end(), {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 5)});
    }
    layout.transparency = {0x00, 0x40, 0x80};
    const char text[] = "Comment\0made for the cut test";
    return morva::test::withPngChunk(morva::test::makePng(layout), "IDAT", "tEXt", Bytes(text, text + sizeof text - 1));
}

TEST(CutPng, EveryCutIsRefusedAtOnce)
{
    const Bytes whole = palettePng();
    ASSERT_TRUE(decodeImage(whole).has_value());
    const size_t idat = morva::test::pngChunkOffset(whole, "IDAT");
    ASSERT_GT(whole.size(), idat + 64) << "the image data must outlast the cuts";
    // Every cut up to the image data and 64 bytes into it, and every cut
    // after that to the last byte of IEND.
    for (size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(decodeImage(cut).has_value()) << "cut at " << length << " of " << whole.size();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(1)) << "cut at " << length;
    }
}

struct ChunkDamage {
    const char* name;
    const char* chunk;
    bool loads;  // the chunk is dropped and the picture loads without it
};

class BadChecksum : public ::testing::TestWithParam<ChunkDamage> {};

// A bad checksum in an ancillary chunk drops that chunk: the text changes
// nothing, the transparency goes, and nothing is printed. One in a critical
// chunk refuses the picture.
TEST_P(BadChecksum, DropsAnAncillaryChunkAndRefusesACriticalOne)
{
    const Bytes good = palettePng();
    const Bytes damaged = morva::test::withBadPngCrc(good, GetParam().chunk);
    ::testing::internal::CaptureStderr();
    const std::optional<Image> image = decodeImage(damaged);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    if (!GetParam().loads) {
        EXPECT_FALSE(image.has_value());
        return;
    }
    ASSERT_TRUE(image.has_value());
    Image expected = *decodeImage(good);
    if (std::string(GetParam().chunk) == "tRNS") {
        for (uint32_t& pixel : expected.pixels) {
            pixel |= 0xFF000000u;
        }
    }
    EXPECT_EQ(*image, expected);
}

INSTANTIATE_TEST_SUITE_P(Chunks, BadChecksum,
                         ::testing::Values(ChunkDamage{"text", "tEXt", true}, ChunkDamage{"transparency", "tRNS", true},
                                           ChunkDamage{"header", "IHDR", false},
                                           ChunkDamage{"palette", "PLTE", false},
                                           ChunkDamage{"image_data", "IDAT", false},
                                           ChunkDamage{"end", "IEND", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadChecksum, OfAnUnknownAncillaryChunkDropsIt)
{
    const Bytes good = palettePng();
    const Bytes damaged =
        morva::test::withBadPngCrc(morva::test::withPngChunk(good, "IDAT", "ruSt", Bytes{1, 2, 3}), "ruSt");
    const std::optional<Image> image = decodeImage(damaged);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(*image, *decodeImage(good));
}

#if defined(__SANITIZE_ADDRESS__)

// The largest block allocated while a probe is armed, through the
// sanitizer's hooks on every allocation.
std::atomic<size_t> largestBlock{0};
std::atomic<bool> probing{false};

void noteAllocation(const volatile void*, size_t size)
{
    if (probing.load(std::memory_order_relaxed)) {
        size_t seen = largestBlock.load(std::memory_order_relaxed);
        while (size > seen && !largestBlock.compare_exchange_weak(seen, size)) {
        }
    }
}
void noteFree(const volatile void*) {}

size_t largestAllocationWhile(const Bytes& file)
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    EXPECT_TRUE(installed);
    largestBlock = 0;
    probing = true;
    EXPECT_FALSE(decodeImage(file).has_value());
    probing = false;
    return largestBlock;
}

Bytes tgaHeaderClaiming(uint16_t width, uint16_t height, uint8_t type)
{
    morva::test::TgaLayout layout;
    layout.imageType = type;
    layout.width = width;
    layout.height = height;
    layout.data = {0x81, 1, 2, 3};  // one run-length packet of two pixels
    return morva::test::makeTga(layout);
}

// A header that claims the largest picture over a few bytes of data: the
// picture is never allocated (it would take 256 MiB).
TEST(ClaimedSize, OfATgaIsNotAllocatedBeforeTheDataIsThere)
{
    EXPECT_LT(largestAllocationWhile(tgaHeaderClaiming(8192, 8192, 2)), size_t{1} << 20);
    EXPECT_LT(largestAllocationWhile(tgaHeaderClaiming(8192, 8192, 10)), size_t{1} << 20);
}

// A text chunk before the image data that claims 604 MB: the picture is
// refused (the file ends inside it) without a buffer of that length.
TEST(ClaimedSize, OfAPngTextChunkIsNotAllocated)
{
    Bytes file = palettePng();
    const size_t text = morva::test::pngChunkOffset(file, "tEXt");
    file[text] = 0x24;
    file[text + 1] = 0x0F;
    file[text + 2] = 0x00;
    file[text + 3] = 0x0C;
    EXPECT_LT(largestAllocationWhile(file), size_t{1} << 20);
}

#endif

// Four-component JPEGs as Adobe's programs write them: the inks become the
// RGB they print (red and blue in place, no alpha from the black).
struct InkCase {
    const char* name;
    bool ycck;
};

class InkJpeg : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkJpeg, ConvertsToTheColourOfTheInks)
{
    using morva::test::Inks;
    // Two flat halves of 16 x 16, large enough that the centre of each is
    // untouched by the other's samples.
    const Inks left{255, 0, 0, 0};      // cyan
    const Inks right{0, 128, 255, 64};  // a dark orange
    std::vector<Inks> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            pixels.push_back(x < 16 ? left : right);
        }
    }
    const std::optional<Image> image = decodeImage(morva::test::makeInkJpeg(32, 16, pixels, GetParam().ycck));
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 16);
    auto expected = [](const Inks& i) {
        auto light = [&](uint8_t ink) { return (255 - ink) * (255 - i.black) / 255; };
        return std::array<int, 4>{255, light(i.cyan), light(i.magenta), light(i.yellow)};
    };
    for (auto [x, inks] : {std::pair{8, left}, std::pair{24, right}}) {
        const uint32_t p = image->at(x, 8);
        const std::array<int, 4> got{int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
        const std::array<int, 4> want = expected(inks);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(got[c], want[c], 3) << "x " << x << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spaces, InkJpeg, ::testing::Values(InkCase{"cmyk", false}, InkCase{"ycck", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
