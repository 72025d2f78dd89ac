/*
 * Builds texture container files in memory, damages some of them on purpose, and checks what the
 * two readers make of each. Pictures start as PNG bytes, go through encode or encodePicture, and
 * come back through readTexturePicture or readSurfacePicture, which differ in how they treat the
 * header size. The damaged files share one good 2 by 2 container whose bytes are overwritten or
 * cut off, so the fixed header offsets used here must agree with the encoder. Failures are
 * compared by exact exception message, not only by type.
 */
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/excp/EOFException.h"
#include "classlib/excp/IOException.h"
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/ImageDecoder.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <zlib.h>

using kolt::KString;
using kolt::dxt::material::ImageContainer;
using platform::gfx::Image;

namespace {

using Bytes = std::vector<uint8_t>;

// The readers put this path at the end of their messages. It has to stand above the message
// constants below, because objects in one file are initialised in the order they are defined.
const KString PATH(u"image\\pic.kte");

// Even cells are opaque; odd cells get an alpha that grows with x, so lost or altered alpha shows
// up in a comparison. At (1, 0) the pixel is 0x10C08000, at (0, 1) it is 0x00C08000. From x = 16
// on, the shifted alpha would wrap to 0.
Image checkerboard(int32_t width, int32_t height)
{
    Image image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            image.at(x, y) = (x + y) % 2 == 0 ? 0xFF204060u : static_cast<uint32_t>(0x10 * x) << 24 | 0xC08000u;
        }
    }
    return image;
}

// Writes four bytes, lowest first: 8193 (0x2001) becomes 01 20 00 00. There is no bounds check, so
// the file must already hold at + 4 bytes.
void putInt(Bytes& file, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

class ContainerKeys : public ::testing::TestWithParam<int32_t> {};

TEST_P(ContainerKeys, TextureDecodesToTheEncodedPicture)
{
    const Image picture = checkerboard(5, 3);
    Bytes file = ImageContainer::encode(morva::test::makePng(picture), 5, 3, GetParam());
    EXPECT_EQ(ImageContainer::readTexturePicture(file, GetParam(), PATH), picture);
}

TEST_P(ContainerKeys, HeaderIsNeverScrambled)
{
    // The PNG is 2 by 2 but 7 and 9 are passed in, which shows that encode stores the sizes it is
    // given. readHeader takes no key, so these fields must be readable whatever the key was.
    Bytes png = morva::test::makePng(checkerboard(2, 2));
    Bytes file = ImageContainer::encode(png, 7, 9, GetParam());
    ImageContainer::Header header = ImageContainer::readHeader(file);
    EXPECT_EQ(header.width, 7);
    EXPECT_EQ(header.height, 9);
    EXPECT_EQ(header.decompressedSize, static_cast<int32_t>(png.size()));
}

// GoogleTest needs unique names within a suite. A third key would also be called "project" here,
// so the lambda has to be extended with the list.
INSTANTIATE_TEST_SUITE_P(Keys, ContainerKeys, ::testing::Values(0, kolt::security::DATA_FILE_KEY),
                         [](const auto& info) { return info.param == 0 ? std::string("none") : std::string("project"); });

TEST(ImageContainer, OnlyTheKeysLowByteScramblesTheBody)
{
    Bytes png = morva::test::makePng(checkerboard(2, 2));
    Bytes plain = ImageContainer::encode(png, 2, 2, 0);
    Bytes scrambled = ImageContainer::encode(png, 2, 2, 0x1234);
    ASSERT_EQ(plain.size(), scrambled.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // Bytes 0 to 16 are the header and stay equal; from byte 17 on, each body byte is XORed
        // with 0x34, the low byte of 0x1234. That is also why reading with key 0x34 succeeds
        // below.
        EXPECT_EQ(scrambled[i], i < 17 ? plain[i] : static_cast<uint8_t>(plain[i] ^ 0x34)) << i;
    }
    EXPECT_EQ(ImageContainer::readTexturePicture(scrambled, 0x34, PATH), checkerboard(2, 2));
}

TEST(ImageContainer, SurfaceTakesTheHeaderSizeAndCopiesTheOverlap)
{
    const Image picture = checkerboard(4, 2);
    // The header says 3 by 4 while the picture is 4 by 2, so the header is narrower in one
    // direction and larger in the other. Column 3 is dropped, and rows 2 and 3 have no source
    // pixels.
    Bytes file = ImageContainer::encode(morva::test::makePng(picture), 3, 4, 0);
    Image surface = ImageContainer::readSurfacePicture(file, 0, PATH);
    ASSERT_EQ(surface.width, 3);
    ASSERT_EQ(surface.height, 4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // Copied pixels keep their colour but become fully opaque; the rows without a source
            // are opaque black.
            uint32_t expected = y < 2 ? picture.at(x, y) | 0xFF000000u : 0xFF000000u;
            EXPECT_EQ(surface.at(x, y), expected) << x << "," << y;
        }
    }
}

// One damaged file and the exact message it must raise. The file is made by a function, so it is
// built when the test runs; surface selects which of the two readers gets it.
struct BadCase {
    const char* name;
    std::function<Bytes()> file;
    bool surface;
    KString message;
};

Bytes goodFile() { return ImageContainer::encode(morva::test::makePng(checkerboard(2, 2)), 2, 2, 0); }

// Overwrites one header field of a good file. Width is at offset 5, height at 9 and decompressed
// size at 13.
Bytes withInt(size_t at, int32_t value)
{
    Bytes file = goodFile();
    putInt(file, at, value);
    return file;
}

Bytes cut(size_t size)
{
    Bytes file = goodFile();
    file.resize(size);
    return file;
}

Bytes containerOf(const Bytes& body, int32_t decompressedSize)
{
    // Encoding nothing gives a valid header; cutting at 17 then drops whatever body came with it.
    // The given body is appended as it is, neither compressed nor scrambled, so zlib sees exactly
    // these bytes.
    Bytes file = ImageContainer::encode({}, 2, 2, 0);
    file.resize(17);
    putInt(file, 13, decompressedSize);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The body inflates correctly to 100 letters, so the failure comes from the image decoder and not
// from zlib or the header check.
Bytes notAnImage()
{
    Bytes text(100, 'x');
    return ImageContainer::encode(text, 2, 2, 0);
}

KString with(const char16_t* text, const KString& path = PATH)
{
    KString message(text);
    message.append(path);
    return message;
}

// The two readers word their errors differently: a texture that fails to load has no method name
// in front, while the surface messages carry theirs.
const KString TEXTURE_HEADER = with(u"Texture::read()###画像ヘッダが不正です。：");
const KString SURFACE_HEADER = with(u"Surface::read()###画像ヘッダが不正です。：");
const KString TEXTURE_LOAD = with(u"画像の読込みに失敗しました。：");
const KString SURFACE_LOAD = with(u"Surface::read()###画像の読込みに失敗しました。：");
const KString IO_DEFAULT = kolt::excp::IOException().getMessage();
const KString AT_END = kolt::excp::EOFException().getMessage();

class BadContainers : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContainers, RaiseTheirMessage)
{
    const BadCase& c = GetParam();
    Bytes file = c.file();
    try {
        if (c.surface) {
            ImageContainer::readSurfacePicture(file, 0, PATH);
        } else {
            ImageContainer::readTexturePicture(file, 0, PATH);
        }
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        // The base class is caught so that one body serves every row. An exception from outside
        // that hierarchy escapes and fails the test.
        EXPECT_EQ(e.getMessage(), c.message);
    }
}

// Sizes of 0 or less, or above 64 MiB, are refused as a bad header. A size of 10 passes that check
// but is too small for the inflated PNG, hence Z_BUF_ERROR. A file that ends inside the header
// raises the plain I/O message, while an empty file or one ending right after byte 17 raises the
// end-of-file message.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContainers,
    ::testing::Values(
        BadCase{"negative_size", [] { return withInt(13, -1); }, false, TEXTURE_HEADER},
        BadCase{"zero_size", [] { return withInt(13, 0); }, false, TEXTURE_HEADER},
        BadCase{"huge_size", [] { return withInt(13, 0x7FFFFFFF); }, false, TEXTURE_HEADER},
        BadCase{"just_over_64_mib", [] { return withInt(13, 64 * 1024 * 1024 + 1); }, false, TEXTURE_HEADER},
        BadCase{"surface_zero_width", [] { return withInt(5, 0); }, true, SURFACE_HEADER},
        BadCase{"surface_negative_height", [] { return withInt(9, -600); }, true, SURFACE_HEADER},
        BadCase{"surface_too_wide", [] { return withInt(5, 8193); }, true, SURFACE_HEADER},
        BadCase{"surface_huge_size", [] { return withInt(13, -5); }, true, SURFACE_HEADER},
        BadCase{"size_too_small", [] { return withInt(13, 10); }, false, KString(u"Z_BUF_ERRORが発生しました。")},
        BadCase{"body_not_zlib", [] { return containerOf(Bytes(40, 0x55), 100); }, false,
                KString(u"Z_DATA_ERRORが発生しました。")},
        BadCase{"body_not_an_image", notAnImage, false, TEXTURE_LOAD},
        BadCase{"surface_body_not_an_image", notAnImage, true, SURFACE_LOAD},
        BadCase{"empty_file", [] { return Bytes{}; }, false, AT_END},
        BadCase{"three_bytes", [] { return cut(3); }, false, IO_DEFAULT},
        BadCase{"header_cut_short", [] { return cut(11); }, false, IO_DEFAULT},
        BadCase{"header_only", [] { return cut(17); }, false, AT_END}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageContainer, PictureContainerCarriesThePictureSize)
{
    const Image picture = checkerboard(6, 4);
    Bytes file = ImageContainer::encodePicture(morva::test::makePng(picture), kolt::security::DATA_FILE_KEY, PATH);
    ImageContainer::Header header = ImageContainer::readHeader(file);
    EXPECT_EQ(header.width, 6);
    EXPECT_EQ(header.height, 4);
    Image surface = ImageContainer::readSurfacePicture(file, kolt::security::DATA_FILE_KEY, PATH);
    // The surface reader forces alpha to 255, so the expected picture needs the same change before
    // the two can be equal.
    Image opaque = picture;
    for (uint32_t& pixel : opaque.pixels) {
        pixel |= 0xFF000000u;
    }
    EXPECT_EQ(surface, opaque);
}

TEST(ImageContainer, OnlyPicturesAreEncoded)
{
    Bytes text(64, 'x');
    try {
        ImageContainer::encodePicture(text, 0, PATH);
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), TEXTURE_LOAD);
    }
}

TEST(ImageContainer, TextureIgnoresTheHeaderSize)
{
    // Width 0 and height -1 would make the surface reader throw; the texture reader takes its size
    // from the decoded picture.
    Bytes file = withInt(5, 0);
    putInt(file, 9, -1);
    EXPECT_EQ(ImageContainer::readTexturePicture(file, 0, PATH), checkerboard(2, 2));
}

TEST(ImageContainer, AWrongKeyIsCaughtByZlib)
{
    // The low four bits of a zlib stream's first byte are 8 for deflate. Scrambled with 0x5A and
    // read with key 0 they become 2, which zlib rejects as bad data.
    Bytes file = ImageContainer::encode(morva::test::makePng(checkerboard(2, 2)), 2, 2, 0x5A);
    try {
        ImageContainer::readTexturePicture(file, 0x00, PATH);
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Z_DATA_ERRORが発生しました。"));
    }
}

}  // namespace
