/*
 * Builds small picture files in memory, decodes them and compares the result with the expected
 * ARGB pixels. Tables of named cases feed two fixtures: one holds files that must decode, the
 * other files that must be refused. Both fixtures run their cases through the plain decode and
 * through the decode that keys by the top-left pixel, so a new case tests the two paths at once.
 * The keyed result is checked against the plain picture keyed in a second step. The last tests
 * exercise the colour key functions on their own.
 */
#include "platform/gfx/ColorKey.h"
#include "platform/gfx/ImageDecoder.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using platform::gfx::decodeImage;
using platform::gfx::Image;
using morva::test::PngLayout;

namespace {

using Bytes = std::vector<uint8_t>;

// Pixels are 0xAARRGGBB, row by row from the top, whatever order a file stores them in.
Image picture(int32_t width, int32_t height, std::vector<uint32_t> pixels)
{
    Image image(width, height);
    // The assignment replaces the vector, size included, so the list must hold width * height
    // entries; nothing here checks that.
    image.pixels.assign(pixels.begin(), pixels.end());
    return image;
}

// A 3 x 2 picture: odd width so BMP rows need padding, two rows so the row
// order shows.
const Image SAMPLE = picture(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFFFFFFFF, 0xFF000000});
// The colours are those of SAMPLE and just the alpha differs, so a file written from this picture
// must decode to SAMPLE when its format carries no alpha.
const Image SAMPLE_WITH_ALPHA =
    picture(3, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x40102030, 0xFFFFFFFF, 0x01000000});

// The name becomes the last part of the test's name, so it must be unique within its table and
// hold nothing but letters, digits and underscores, as GoogleTest requires.
struct DecodeCase {
    const char* name;
    Bytes file;
    Image expected;
};

// Makes a mismatch print as 8000FF00 rather than as a decimal number, which shows at once which
// channel is off.
std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

// The sizes are asserted before the loop because it indexes the decoded pixels by the expected
// count. A decode of the wrong size must stop the test there.
TEST_P(DecodeTable, GivesArgb)
{
    const DecodeCase& c = GetParam();
    std::optional<Image> image = decodeImage(c.file);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, c.expected.width);
    ASSERT_EQ(image->height, c.expected.height);
    for (size_t i = 0; i < c.expected.pixels.size(); ++i) {
        EXPECT_EQ(hex(image->pixels[i]), hex(c.expected.pixels[i])) << "pixel " << i;
    }
}

// What the see-through probe's read used to do: the plain decode, keyed
// with its own top-left pixel afterwards.
Image keyedAfter(Image image)
{
    // A picture without pixels has no see-through colour; the fallback of 0 is the key that keys
    // nothing. The image is a copy, so the caller's expected picture stays unkeyed.
    platform::gfx::applyColorKey(image, platform::gfx::seeThroughColor(image).value_or(0u));
    return image;
}

// For the run-length picture of four 0xFF0000FF pixels and two 0xFF102030 ones, the reported
// colour is 0xFF0000FF, the first four pixels come out as 0 and the last two are unchanged.
TEST_P(DecodeTable, KeyedByTopLeftIsThePlainDecodeKeyedAfter)
{
    const DecodeCase& c = GetParam();
    // A value that is no case's top-left pixel, so a decode that forgets to report the colour
    // fails the comparison below.
    uint32_t seeThrough = 0xDEADBEEF;
    std::optional<Image> keyed = platform::gfx::decodeImageKeyedByTopLeft(c.file, seeThrough);
    ASSERT_TRUE(keyed.has_value());
    // The reported colour is the corner as it was before keying; in the keyed picture that pixel
    // has itself become 0. Expected pictures need at least one pixel for this line.
    EXPECT_EQ(hex(seeThrough), hex(c.expected.pixels.front()));
    const Image expected = keyedAfter(c.expected);
    ASSERT_EQ(keyed->width, expected.width);
    ASSERT_EQ(keyed->height, expected.height);
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        EXPECT_EQ(hex(keyed->pixels[i]), hex(expected.pixels[i])) << "pixel " << i;
    }
}

// Rows hold the samples as PNG packs them, several to a byte below 8 bits and high byte first at
// 16. Palette and transparency start empty, and the cases that need them fill them in afterwards.
PngLayout png(int32_t w, int32_t h, uint8_t type, uint8_t depth, std::vector<Bytes> rows)
{
    return PngLayout{w, h, type, depth, std::move(rows), {}, {}};
}

std::vector<DecodeCase> decodeCases()
{
    using morva::test::makeBmp;
    using morva::test::makeBmp8;
    using morva::test::makePng;
    using morva::test::makeTga;
    // The palette has four colours but the transparency list three alphas: an entry past the end
    // of that list is opaque, so index 3 gives 0xFFFFFFFF.
    PngLayout paletteAlpha = png(4, 1, 3, 8, {{0, 1, 2, 3}});
    paletteAlpha.palette = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    paletteAlpha.transparency = {0xFF, 0x80, 0x00};
    // Full transparency clears the alpha and keeps the colour: index 0 becomes 0x00FF0000, not 0.
    PngLayout paletteKey = png(2, 1, 3, 8, {{0, 1}});
    paletteKey.palette = {0xFF, 0, 0, 0, 0xFF, 0};
    paletteKey.transparency = {0x00};
    // Two indices share a byte, the high half first: 0x01 0x20 reads as 0, 1, 2 and the last half
    // byte is padding.
    PngLayout palette4 = png(3, 1, 3, 4, {{0x01, 0x20}});
    palette4.palette = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
    // The transparent grey is a two-byte value even for 8-bit samples. 0x0040 matches the first
    // pixel, and 0x41 beside it must stay opaque.
    PngLayout greyKey = png(2, 1, 0, 8, {{0x40, 0x41}});
    greyKey.transparency = {0x00, 0x40};
    // The key is three two-byte samples, 1, 2, 3. The second pixel differs in blue alone, so a
    // match on fewer than three channels would show.
    PngLayout rgbKey = png(2, 1, 2, 8, {{1, 2, 3, 1, 2, 4}});
    rgbKey.transparency = {0, 1, 0, 2, 0, 3};
    PngLayout rgb16Key = png(2, 1, 2, 16, {{0x12, 0, 0x34, 0, 0x56, 0, 0x12, 0, 0x34, 0, 0x57, 0}});
    rgb16Key.transparency = {0x12, 0, 0x34, 0, 0x56, 0};
    // The key is compared with the sample as stored, before it is widened: 5 matches the first
    // half byte and the pixel then becomes 0x55 (5 * 17) with alpha 0.
    PngLayout grey4Key = png(2, 1, 0, 4, {{0x5F}});
    grey4Key.transparency = {0x00, 0x05};
    // Samples of 16 bits keep their high byte: 0xFF00 must give 0xFF, where a rounded division by
    // 257 would give 0xFE. The 32-bit bitmaps fill their fourth byte with 0x7F or 0x00, and both
    // must come out opaque because a plain bitmap names no alpha.
    return {
        {"png_palette_trns", makePng(paletteAlpha), picture(4, 1, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFFFFFFFF})},
        {"png_palette_one_transparent", makePng(paletteKey), picture(2, 1, {0x00FF0000, 0xFF00FF00})},
        {"png_palette_4bit", makePng(palette4), picture(3, 1, {0xFF112233, 0xFF445566, 0xFF778899})},
        {"png_grey", makePng(png(3, 1, 0, 8, {{0x00, 0x40, 0xFF}})), picture(3, 1, {0xFF000000, 0xFF404040, 0xFFFFFFFF})},
        {"png_grey_1bit", makePng(png(3, 1, 0, 1, {{0xA0}})), picture(3, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF})},
        {"png_grey_trns", makePng(greyKey), picture(2, 1, {0x00404040, 0xFF414141})},
        {"png_grey_alpha", makePng(png(2, 1, 4, 8, {{0x80, 0x40, 0x10, 0xFF}})), picture(2, 1, {0x40808080, 0xFF101010})},
        {"png_grey_16bit", makePng(png(2, 1, 0, 16, {{0x12, 0x34, 0xFF, 0xFF}})), picture(2, 1, {0xFF121212, 0xFFFFFFFF})},
        {"png_rgb_16bit", makePng(png(1, 1, 2, 16, {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}})), picture(1, 1, {0xFF12ABFF})},
        {"png_rgba_16bit", makePng(png(1, 1, 6, 16, {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0x80, 0x7F}})),
         picture(1, 1, {0x8012ABFF})},
        {"png_rgb", makePng(png(2, 1, 2, 8, {{1, 2, 3, 0xFE, 0xFD, 0xFC}})), picture(2, 1, {0xFF010203, 0xFFFEFDFC})},
        {"png_rgb_trns", makePng(rgbKey), picture(2, 1, {0x00010203, 0xFF010204})},
        {"png_rgb_16bit_trns", makePng(rgb16Key), picture(2, 1, {0x00123456, 0xFF123457})},
        {"png_grey_4bit_trns", makePng(grey4Key), picture(2, 1, {0x00555555, 0xFFFFFFFF})},
        {"png_rgba", makePng(SAMPLE_WITH_ALPHA), SAMPLE_WITH_ALPHA},
        {"bmp_24bit", makeBmp(SAMPLE, 24), SAMPLE},
        {"bmp_32bit_is_opaque", makeBmp(SAMPLE, 32, 0x7F), SAMPLE},
        {"bmp_32bit_padding_zero", makeBmp(SAMPLE, 32, 0x00), SAMPLE},
        {"bmp_8bit_palette", makeBmp8(3, 2, {0xFF000000, 0xFFFFFFFF, 0xFF336699}, {0, 1, 2, 2, 1, 0}),
         picture(3, 2, {0xFF000000, 0xFFFFFFFF, 0xFF336699, 0xFF336699, 0xFFFFFFFF, 0xFF000000})},
        {"tga_24bit", makeTga(SAMPLE, 24, false), SAMPLE},
        {"tga_32bit_top_down", makeTga(SAMPLE_WITH_ALPHA, 32, true), SAMPLE_WITH_ALPHA},
    };
}

// Bitmaps of 32 bits with masks: alpha only where a mask names it.
std::vector<DecodeCase> bitfieldCases()
{
    using morva::test::BmpMasks;
    using morva::test::makeBmpBitfields;
    // The masks run red, green, blue, alpha. Here alpha sits in the lowest byte, so 0x8000FF00 is
    // stored as 0x00FF0080 and a decoder that assumes the usual layout fails.
    const BmpMasks lowAlpha{0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    // An alpha mask of 0 means opaque, whatever the pixels hold in their top byte: 0x000000FF
    // comes back as 0xFF0000FF.
    const BmpMasks noAlpha{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    return {
        {"bmp_bitfields_v3_alpha", makeBmpBitfields(SAMPLE_WITH_ALPHA, 56, {}), SAMPLE_WITH_ALPHA},
        {"bmp_bitfields_v4_alpha", makeBmpBitfields(SAMPLE_WITH_ALPHA, 108, {}), SAMPLE_WITH_ALPHA},
        {"bmp_bitfields_v5_alpha", makeBmpBitfields(SAMPLE_WITH_ALPHA, 124, {}), SAMPLE_WITH_ALPHA},
        {"bmp_bitfields_alpha_in_low_byte", makeBmpBitfields(SAMPLE_WITH_ALPHA, 108, lowAlpha), SAMPLE_WITH_ALPHA},
        {"bmp_bitfields_without_alpha_mask", makeBmpBitfields(SAMPLE_WITH_ALPHA, 108, noAlpha), SAMPLE},
        {"bmp_bitfields_40_byte_header", makeBmpBitfields(SAMPLE_WITH_ALPHA, 40, noAlpha), SAMPLE},
    };
}

INSTANTIATE_TEST_SUITE_P(Bitfields, DecodeTable, ::testing::ValuesIn(bitfieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using morva::test::TgaLayout;

// In the descriptor the low four bits count the alpha bits, 0x10 stores rows from the right and
// 0x20 from the top. So 0x28 is top down with 8 bits of alpha. The data goes in as given: it must
// already be in the file's order, and packed for the run-length types 9 to 11.
TgaLayout tga(uint8_t type, int32_t width, int32_t height, uint8_t depth, uint8_t descriptor, Bytes data)
{
    TgaLayout layout;
    layout.imageType = type;
    layout.width = width;
    layout.height = height;
    layout.depth = depth;
    layout.descriptor = descriptor;
    layout.data = std::move(data);
    return layout;
}

// Pixels of 5 bits a channel: red, green and blue at full, the top bit set
// on the first and the third.
const Bytes RGB555 = {0x00, 0xFC, 0xE0, 0x03, 0x1F, 0x80};

// Three colours in a map whose first entry is number 2, and a 3 x 2 picture
// of their indices.
TgaLayout mappedTga(uint8_t type, Bytes data)
{
    TgaLayout layout = tga(type, 3, 2, 8, 0x20, std::move(data));
    // Index 2 picks the first stored colour and index 4 the last; 0, 1, 5 and above lie outside
    // the map, which the refused cases use.
    layout.mapFirst = 2;
    layout.mapLength = 3;
    layout.mapDepth = 24;
    // Entries are stored blue, green, red, so the first one is 0xFF102030.
    layout.map = {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00};
    return layout;
}

// Every kind of TGA the decoder takes, stored from every corner.
std::vector<DecodeCase> tgaCases()
{
    using morva::test::makeTga;
    using morva::test::tgaRunLength;
    const Image greys = picture(3, 1, {0xFF000000, 0xFF808080, 0xFFFFFFFF});
    // Runs that cross from one row to the next.
    const Image runs = picture(3, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF102030, 0xFF102030});
    // The runs as 24-bit file bytes, blue first and without alpha: 0xFF102030 becomes 30 20 10.
    Bytes runBytes;
    for (uint32_t p : {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF102030u, 0xFF102030u}) {
        runBytes.insert(runBytes.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
    }
    const Image mapped = picture(3, 2, {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF102030, 0xFFFFFFFF});
    const Bytes indices = {2, 3, 4, 4, 2, 3};
    // The same runs stored from the bottom row up and from the right.
    const uint32_t blue = 0xFF0000FF;
    const uint32_t dark = 0xFF102030;
    // The stream's first three pixels, all blue, fill the bottom row; the next three, blue, dark,
    // dark, fill the top one.
    const Image runsBottomUp = picture(3, 2, {blue, dark, dark, blue, blue, blue});
    // Rows run top down but fill from the right, so the second row's blue, dark, dark lands as
    // dark, dark, blue.
    const Image runsFromTheRight = picture(3, 2, {blue, blue, blue, dark, dark, blue});
    // Wider than a block of pixels, with runs longer than one packet.
    Image wide(300, 3);
    Bytes wideRuns;
    for (int32_t y = 0; y < wide.height; ++y) {
        for (int32_t x = 0; x < wide.width; ++x) {
            const auto column = static_cast<uint32_t>(x);
            const auto row = static_cast<uint32_t>(y);
            // The first 140 pixels of a row are equal, more than the 128 one packet can hold;
            // after them the value changes from pixel to pixel. Column 140 of row 0 is 0x8C0003D4.
            // Past column 255 the product wraps in 32 bits, so alpha starts again from 0. Adding
            // the row makes a swapped row visible.
            const uint32_t p = x < 140 ? 0x80FF8000u + row : 0x01000000u * column + column * 7 + row;
            wide.at(x, y) = p;
            wideRuns.insert(wideRuns.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
        }
    }
    // The 16-bit cases read the same bytes twice: with one alpha bit in the descriptor the green
    // pixel, whose top bit is clear, gets alpha 0, and with none it is opaque. At 15 bits the top
    // bit is ignored although the descriptor names it. Levels of 5 bits are spread over the full
    // range, so 16 becomes 0x84 and not the 0x80 of a plain shift.
    return {
        {"tga_32bit_right_to_left", makeTga(SAMPLE_WITH_ALPHA, 32, true, true), SAMPLE_WITH_ALPHA},
        {"tga_32bit_wide", makeTga(wide, 32, true), wide},
        {"tga_32bit_wide_bottom_up", makeTga(wide, 32, false), wide},
        {"tga_rle_32bit_wide", makeTga(tga(10, 300, 3, 32, 0x28, tgaRunLength(wideRuns, 4))), wide},
        {"tga_rle_24bit_bottom_up", makeTga(tga(10, 3, 2, 24, 0x00, tgaRunLength(runBytes, 3))), runsBottomUp},
        {"tga_rle_24bit_right_to_left", makeTga(tga(10, 3, 2, 24, 0x30, tgaRunLength(runBytes, 3))), runsFromTheRight},
        {"tga_24bit_right_to_left", makeTga(SAMPLE, 24, false, true), SAMPLE},
        {"tga_24bit_top_right", makeTga(SAMPLE, 24, true, true), SAMPLE},
        {"tga_32bit_bottom_up", makeTga(SAMPLE_WITH_ALPHA, 32, false), SAMPLE_WITH_ALPHA},
        {"tga_16bit_with_alpha_bit", makeTga(tga(2, 3, 1, 16, 0x21, RGB555)),
         picture(3, 1, {0xFFFF0000, 0x0000FF00, 0xFF0000FF})},
        {"tga_16bit_without_alpha_bits", makeTga(tga(2, 3, 1, 16, 0x20, RGB555)),
         picture(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF})},
        {"tga_15bit", makeTga(tga(2, 3, 1, 15, 0x21, RGB555)), picture(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF})},
        {"tga_5bit_levels", makeTga(tga(2, 2, 1, 16, 0x20, {0x21, 0x04, 0x10, 0x42})),
         picture(2, 1, {0xFF080808, 0xFF848484})},
        {"tga_grey", makeTga(tga(3, 3, 1, 8, 0x20, {0x00, 0x80, 0xFF})), greys},
        {"tga_grey_bottom_up", makeTga(tga(3, 1, 3, 8, 0x00, {0xFF, 0x80, 0x00})),
         picture(1, 3, {0xFF000000, 0xFF808080, 0xFFFFFFFF})},
        {"tga_grey_alpha", makeTga(tga(3, 2, 1, 16, 0x28, {0x80, 0x40, 0x10, 0xFF})),
         picture(2, 1, {0x40808080, 0xFF101010})},
        {"tga_mapped", makeTga(mappedTga(1, indices)), mapped},
        {"tga_rle_mapped", makeTga(mappedTga(9, tgaRunLength(indices, 1))), mapped},
        {"tga_rle_24bit", makeTga(tga(10, 3, 2, 24, 0x20, tgaRunLength(runBytes, 3))), runs},
        {"tga_rle_grey", makeTga(tga(11, 3, 1, 8, 0x20, tgaRunLength({0x00, 0x80, 0xFF}, 1))), greys},
        {"tga_rle_16bit", makeTga(tga(10, 3, 1, 16, 0x21, tgaRunLength(RGB555, 2))),
         picture(3, 1, {0xFFFF0000, 0x0000FF00, 0xFF0000FF})},
    };
}

// Both DecodeTable tests run for each of these cases, as they do for the other two tables; the
// prefix keeps the tables apart in the test names.
INSTANTIATE_TEST_SUITE_P(Tga, DecodeTable, ::testing::ValuesIn(tgaCases()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ColourTypes, DecodeTable, ::testing::ValuesIn(decodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no expected picture: a refused file must give an empty optional, not a partly filled
// image.
struct RefusedCase {
    const char* name;
    Bytes file;
};

class RefusedTable : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTable, GivesNothing)
{
    EXPECT_FALSE(decodeImage(GetParam().file).has_value());
}

// The count must not exceed the file's size, or the resize would lengthen the file with zeros
// instead of cutting it.
Bytes truncated(Bytes file, size_t keep)
{
    file.resize(keep);
    return file;
}

// Width and height are big-endian at bytes 16 and 20, after the 8-byte signature and the header
// chunk's length and type. 100000 is written as 00 01 86 A0. The other bytes remain those of the 3
// x 2 sample.
Bytes pngClaiming(uint32_t width, uint32_t height)
{
    Bytes file = morva::test::makePng(SAMPLE);
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return file;
}

// A grey PNG with a transparent colour whose header byte of sample depth is
// `depth` (its checksum left as it was).
Bytes greyKeyWithDepth(uint8_t depth)
{
    PngLayout layout = png(2, 1, 0, 8, {{0x40, 0x41}});
    layout.transparency = {0x00, 0x40};
    Bytes file = morva::test::makePng(layout);
    // The depth follows the height, which ends at byte 23.
    file[24] = depth;
    return file;
}

// A transparency chunk where the header should be, its bytes read as a
// depth of 0.
Bytes transparencyBeforeHeader()
{
    Bytes file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 8, 't', 'R', 'N', 'S'};
    file.resize(60, 0);
    // Read as a header, bytes 16 to 19 would give a width of 4096, while byte 24, the depth, stays
    // 0.
    file[18] = 0x10;
    return file;
}

// A JPEG signature and a frame header cut short, then "<svg" among filler:
// such a file is a broken JPEG, never an SVG (whose reader leaks on it).
Bytes jpegSignatureThenSvgText()
{
    Bytes file{0xFF, 0xD8, 0xFF, 0xC1, 0x20};
    // The filler also supplies the low byte of the frame header's length: 0x201B, or 8219 bytes,
    // in a file of 135.
    file.resize(110, 0x1B);
    for (char c : std::string("<svg")) {
        file.push_back(static_cast<uint8_t>(c));
    }
    file.resize(134, 0x1B);
    file.push_back(0xFF);
    return file;
}

// TGA has no signature at its start, so the text is made 19 bytes long, one more than a TGA
// header, and must still be refused: its third byte, the image type, is the letter l. The cut PNG
// ends inside the chunk after its header, the cut bitmap inside its 54 bytes of headers.
std::vector<RefusedCase> refusedCases()
{
    return {
        {"jpeg_signature_then_svg_text", jpegSignatureThenSvgText()},
        {"png_trns_depth_0", greyKeyWithDepth(0)},
        {"png_trns_depth_64", greyKeyWithDepth(64)},
        {"png_trns_before_header", transparencyBeforeHeader()},
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!'}},
        {"png_cut_short", truncated(morva::test::makePng(SAMPLE), 40)},
        {"png_huge", pngClaiming(100000, 1)},
        {"png_zero_width", pngClaiming(0, 2)},
        {"bmp_cut_short", truncated(morva::test::makeBmp(SAMPLE, 24), 30)},
        {"jpeg_without_frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}},
    };
}

// TGA whose data cannot be the picture its header names.
std::vector<RefusedCase> refusedTgaCases()
{
    using morva::test::makeTga;
    Bytes headerOnly = makeTga(SAMPLE, 24, false);
    // 18 bytes is the whole TGA header, so no pixel data is left behind the size written next.
    headerOnly.resize(18);
    headerOnly[12] = 0x6B;  // 875 x 842
    headerOnly[13] = 0x03;
    headerOnly[14] = 0x4A;
    headerOnly[15] = 0x03;
    Bytes runLength = makeTga(tga(10, 3, 2, 24, 0x20, morva::test::tgaRunLength(Bytes(18, 0x40), 3)));
    // The map covers indices 2 to 4, so 5 is the first one past its end and, in the next layout, 1
    // the last one before its start.
    TgaLayout outsideMap = mappedTga(1, {2, 3, 4, 5, 2, 3});
    TgaLayout belowMap = mappedTga(1, {1, 3, 4, 4, 2, 3});
    TgaLayout mapCut = mappedTga(1, {});
    // Three colours of 24 bits need 9 bytes; the map ends within the second.
    mapCut.map.resize(5);
    // The one-byte-short file keeps 35 of the 36 bytes that the header and six 3-byte pixels take.
    // In 0x60 the bit 0x40 asks for interleaved rows, which are refused even for a picture of a
    // single row.
    return {
        {"tga_header_only", headerOnly},
        {"tga_one_byte_short", truncated(makeTga(SAMPLE, 24, false), 18 + 3 * 2 * 3 - 1)},
        {"tga_rle_cut", truncated(runLength, runLength.size() - 1)},
        {"tga_index_past_the_map", makeTga(outsideMap)},
        {"tga_index_before_the_map", makeTga(belowMap)},
        {"tga_map_cut", makeTga(mapCut)},
        {"tga_grey_24bit", makeTga(tga(3, 1, 1, 24, 0x20, {1, 2, 3}))},
        {"tga_no_image", makeTga(tga(0, 1, 1, 24, 0x20, {1, 2, 3}))},
        {"tga_interleaved_rows", makeTga(tga(2, 1, 1, 24, 0x60, {1, 2, 3}))},
        {"tga_zero_height", makeTga(tga(2, 1, 0, 24, 0x20, {1, 2, 3}))},
    };
}

INSTANTIATE_TEST_SUITE_P(BadTga, RefusedTable, ::testing::ValuesIn(refusedTgaCases()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedTable, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// GoogleTest pairs tests with tables when it registers them, so this test gets both tables
// although it stands below them. It keeps the keyed decode from accepting a file the plain one
// refuses.
TEST_P(RefusedTable, GivesNothingKeyedEither)
{
    uint32_t seeThrough = 0;
    EXPECT_FALSE(platform::gfx::decodeImageKeyedByTopLeft(GetParam().file, seeThrough).has_value());
}

// 32-bit rows stored as they are, keyed as they are copied: the key's
// colour at the ends of rows and of the copy's blocks of pixels, near
// misses in alpha and colour, rows stored either way up, pictures small and
// large; a top-left pixel of 0 keys nothing.
TEST(KeyedByTopLeft, CopiedRowsKeyExactlyTheTopLeftColour)
{
    constexpr uint32_t kKey = 0xFFFF00FFu;
    // The last is large enough to be written with streaming stores, its
    // odd width starting rows on every 16-byte phase.
    const std::pair<int32_t, int32_t> sizes[] = {{1, 3}, {255, 3}, {256, 3}, {257, 3}, {300, 3}, {513, 3}, {301, 220}};
    // A row of 301 pixels is 1204 bytes, 4 more than a multiple of 16, so successive rows start at
    // offsets 0, 4, 8 and 12 in turn.
    for (const auto& [width, height] : sizes) {
        for (const bool topDown : {true, false}) {
            // With a corner of 0 the pixels of the key's colour are still there and must survive,
            // since 0 is not a key.
            for (const uint32_t corner : {kKey, 0u}) {
                SCOPED_TRACE(::testing::Message() << width << " x " << height << (topDown ? " top down " : " bottom up ")
                                                  << hex(corner));
                Image image(width, height);
                for (size_t i = 0; i < image.pixels.size(); ++i) {
                    // A fixed scatter of opaque colours, the same on each run. Should one happen
                    // to equal the key, the expected picture is keyed there too.
                    image.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u % 0xFFFFFFu);
                }
                // Pixels 255 and 256 lie on either side of a block boundary; the others are the
                // end of the first row, the start of the second and the last pixel. Places beyond
                // a small picture are skipped.
                for (const size_t at : {size_t{255}, size_t{256}, static_cast<size_t>(width) - 1,
                                        static_cast<size_t>(width), image.pixels.size() - 1}) {
                    if (at < image.pixels.size()) {
                        image.pixels[at] = kKey;
                    }
                }
                image.pixels[1 % image.pixels.size()] = kKey & 0x7FFFFFFFu;  // another alpha
                image.pixels[2 % image.pixels.size()] = kKey ^ 1u;         // another blue
                // The corner is written last because the places above can include pixel 0: in the
                // 1 x 3 picture width - 1 is 0. There the two near misses replace the other key
                // pixels as well.
                image.pixels[0] = corner;
                const Bytes file = morva::test::makeTga(image, 32, topDown);
                uint32_t seeThrough = 0xDEADBEEF;
                const std::optional<Image> keyed = platform::gfx::decodeImageKeyedByTopLeft(file, seeThrough);
                ASSERT_TRUE(keyed.has_value());
                EXPECT_EQ(hex(seeThrough), hex(corner));
                EXPECT_EQ(*keyed, keyedAfter(image));
                EXPECT_EQ(decodeImage(file), image);  // the plain decode keys nothing
            }
        }
    }
}

// The match turns the whole pixel into 0, colour included, unlike PNG transparency, which keeps
// the colour.
TEST(ColorKey, ExactArgbMatchBecomesTransparentBlack)
{
    Image image = SAMPLE;
    platform::gfx::applyColorKey(image, 0xFF00FF00);
    EXPECT_EQ(image.at(1, 0), 0u);
    EXPECT_EQ(image.at(0, 0), 0xFFFF0000u);
}

// The key is 0x0000FF00 and the green pixel 0xFF00FF00: alpha takes part in the comparison, so
// nothing matches.
TEST(ColorKey, KeyWithoutAlphaMissesOpaquePixels)
{
    Image image = SAMPLE;
    platform::gfx::applyColorKey(image, platform::gfx::colorKeyOf(0, 255, 0, 0));
    EXPECT_EQ(image, SAMPLE);
}

// A key of 0 must not be taken as one that ignores alpha, or the opaque black pixel would be
// cleared.
TEST(ColorKey, KeyZeroKeysNothing)
{
    Image image = picture(2, 1, {0x00000000, 0xFF000000});
    platform::gfx::applyColorKey(image, 0);
    EXPECT_EQ(image, picture(2, 1, {0x00000000, 0xFF000000}));
}

// Alpha is the last argument but the top byte of the result.
TEST(ColorKey, ComponentsPackAsArgb)
{
    EXPECT_EQ(platform::gfx::colorKeyOf(0x12, 0x34, 0x56, 0x78), 0x78123456u);
}

TEST(ColorKey, SeeThroughColourIsTheTopLeftPixelAndKeysItsTwins)
{
    Image image = picture(3, 1, {0xFFFF00FF, 0xFF123456, 0xFFFF00FF});
    std::optional<uint32_t> key = platform::gfx::seeThroughColor(image);
    // Asserted, because the key is dereferenced on the next line; an empty optional compares
    // unequal and ends the test here.
    ASSERT_EQ(key, 0xFFFF00FFu);
    platform::gfx::applyColorKey(image, *key);
    EXPECT_EQ(image, picture(3, 1, {0, 0xFF123456, 0}));
    EXPECT_FALSE(platform::gfx::seeThroughColor(Image{}).has_value());
}

}  // namespace
