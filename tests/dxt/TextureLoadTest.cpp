/*
 * Checks that pictures written to a scratch folder load into Texture and Surface with the expected
 * pixels, sizes and cell counts, and that failed loads raise the expected message. Good input goes
 * through the fixture's writers, is read back by the class under test and is compared with the
 * source Image. Bad input starts as a good container that a table entry damages. The headless back
 * end's live counts show whether textures, vertex buffers and surfaces were released, and its
 * failNext makes a chosen device call fail.
 */
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/excp/EOFException.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/security/PasswordStore.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/Fifo.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <exception>

using kolt::KString;
using kolt::dxt::material::Surface;
using kolt::dxt::material::Texture;
using platform::gfx::Image;
using platform::gfx::Resource;

namespace {

using morva::test::gradient;

class TextureLoad : public morva::test::TextureFixture {};

// One container file and whether it uses the data key. projectKey steers both sides: the fixture's
// key store and the key option given to the generator, so writer and reader agree.
struct KeyCase {
    const char* name;
    const char* out;
    bool projectKey;
};

class ContainerKeys : public morva::test::TextureFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used here.
    ContainerKeys() : TextureFixture(GetParam().projectKey) {}
};

TEST_P(ContainerKeys, DecodeToExactlyThePngsPixels)
{
    const KeyCase& c = GetParam();
    // Odd, unequal sides would expose swapped dimensions, a size rounded up to a power of two, or
    // row padding taken for pixels.
    const Image picture = gradient(7, 5);
    if (c.projectKey) {
        writePicture(c.out, picture);
    } else {
        // No key-store entry: the container is read as stored.
        writePicture(c.out, picture, {"--key", "0"});
    }
    Texture texture;
    ASSERT_TRUE(texture.read(KString::fromUtf8(c.out), device()));
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(pixelsOf(*texture.getTexture()), picture);
    EXPECT_EQ(texture.getWidth(), 7);
    EXPECT_EQ(texture.getHeight(), 5);
    // A plain read treats the whole picture as one cell, so the cell size equals the picture size,
    // and the frame count stays at -1.
    EXPECT_EQ(texture.getCellWidth(), 7);
    EXPECT_EQ(texture.getCellHeight(), 5);
    EXPECT_EQ(texture.getFrameCount(), -1);
}

// Both extensions are crossed with both key settings. The ksf files also go through Texture here,
// so the container format is not tied to Surface.
INSTANTIATE_TEST_SUITE_P(Keys, ContainerKeys,
                         ::testing::Values(KeyCase{"kte_none", "image/a.kte", false},
                                           KeyCase{"kte_project", "image/a.kte", true},
                                           KeyCase{"ksf_none", "image/a.ksf", false},
                                           KeyCase{"ksf_project", "image/a.ksf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureLoad, PlainPictureFilesAreReadAsTheyAre)
{
    const Image picture = gradient(3, 6);
    writePng("image/tiles.png", picture);
    // A 24-bit BMP stores no alpha, so the pixels expected from it are the gradient's with alpha
    // forced to 0xFF. The PNG has to keep its varying alpha.
    Image opaque = picture;
    for (uint32_t& pixel : opaque.pixels) {
        pixel |= 0xFF000000u;
    }
    const std::vector<uint8_t> bmp = morva::test::makeBmp(opaque, 24);
    writeBytes("image/tiles.bmp", std::string(bmp.begin(), bmp.end()));

    Texture texture;
    ASSERT_TRUE(texture.read(u"image/tiles.png", device()));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), picture);
    // The same Texture object is read into again, so this also checks that a second read replaces
    // the first picture.
    ASSERT_TRUE(texture.read(u"image/tiles.bmp", device()));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), opaque);
}

TEST_F(TextureLoad, OddSizesAreNeverEnlarged)
{
    writePicture("image/odd.kte", gradient(5, 3));
    // This constructor loads at once, unlike the default one followed by read(). Both the device
    // texture and the reported size must stay 5 x 3 instead of growing to, say, 8 x 4.
    Texture texture(device(), u"image/odd.kte");
    EXPECT_EQ(texture.getTexture()->width(), 5);
    EXPECT_EQ(texture.getTexture()->height(), 3);
    EXPECT_EQ(texture.getWidth(), 5);
    EXPECT_EQ(texture.getHeight(), 3);
}

TEST_F(TextureLoad, TheColourKeyMatchesAllThirtyTwoBits)
{
    Image picture(4, 1, 0xFF00FF00u);
    picture.at(1, 0) = 0xFE00FF00u;  // same colour, other alpha
    picture.at(2, 0) = 0xFF00FF01u;  // one step off
    picture.at(3, 0) = 0x00000000u;
    writePicture("image/key.kte", picture);

    Texture texture;
    // The components 0, 255, 0, 255 form the key 0xFF00FF00, with alpha last. Pixel 0 matches and
    // becomes 0. Pixel 1 differs in alpha alone and pixel 2 by one step of blue, so both stay as
    // they are.
    ASSERT_TRUE(texture.read(u"image/key.kte", device(), 0, 255, 0, 255));
    Image keyed = picture;
    keyed.at(0, 0) = 0;
    EXPECT_EQ(pixelsOf(*texture.getTexture()), keyed);

    // All four components 0: no keying at all.
    ASSERT_TRUE(texture.read(u"image/key.kte", device(), 0, 0, 0, 0));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), picture);
}

// The key is the full 32-bit value at (0, 0). Pixel (3, 1) repeats it and is cleared too, while
// (2, 1) has the same colour with alpha 0x7F and must survive.
TEST_F(TextureLoad, AutoSeeThroughKeysTheTopLeftPixelsColour)
{
    Image sheet = gradient(4, 2);
    sheet.at(0, 0) = 0xFFFF00FFu;
    sheet.at(3, 1) = 0xFFFF00FFu;
    sheet.at(2, 1) = 0x7FFF00FFu;
    writePicture("image/effect.kte", sheet);

    EXPECT_EQ(Texture::getSeeThroughColor(u"image/effect.kte", device()), 0xFFFF00FFu);
    Texture texture;
    ASSERT_TRUE(texture.readAutoSeeThrough(u"image/effect.kte", device()));
    Image expected = sheet;
    expected.at(0, 0) = 0;
    expected.at(3, 1) = 0;
    EXPECT_EQ(pixelsOf(*texture.getTexture()), expected);

    // Cells of 2 x 1 on a 4 x 2 picture give 4 / 2 = 2 columns and 2 / 1 = 2 rows. The last
    // argument is 0, and the frame count is expected to come out as 1.
    ASSERT_TRUE(texture.readAutoSeeThrough(u"image/effect.kte", device(), 2, 1, 0));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), expected);
    EXPECT_EQ(texture.getColumns(), 2);
    EXPECT_EQ(texture.getRows(), 2);
    EXPECT_EQ(texture.getFrameCount(), 1);
    // The probe made to read the pixel is gone.
    EXPECT_EQ(live(Resource::Texture), 1);
}

TEST_F(TextureLoad, AMissingFileChangesNothing)
{
    writePicture("image/here.kte", gradient(2, 2));
    Texture texture;
    // A good picture is loaded first, so that the failures below have something they could wrongly
    // destroy.
    ASSERT_TRUE(texture.read(u"image/here.kte", device()));
    try {
        texture.read(u"image\\gone.kte", device());
        FAIL() << "no exception";
    } catch (const kolt::excp::FileNotFoundException& e) {
        // The expected text is built from the path exactly as given, backslash included, so the
        // message must not show a converted or absolute path.
        EXPECT_EQ(e.getMessage(), kolt::excp::FileNotFoundException(u"image\\gone.kte").getMessage());
    }
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(texture.getWidth(), 2);

    Surface surface;
    EXPECT_THROW(surface.read(u"image\\gone.ksf", device()), kolt::excp::FileNotFoundException);
    EXPECT_THROW(Texture::getSeeThroughColor(u"image\\gone.kte", device()), kolt::excp::FileNotFoundException);
    // The see-through reads look at the file once for their probe and their
    // read: a missing one is refused before either, the texture as it was.
    EXPECT_THROW(texture.readAutoSeeThrough(u"image\\gone.kte", device()), kolt::excp::FileNotFoundException);
    EXPECT_THROW(texture.readAutoSeeThrough(u"image\\gone.kte", device(), 1, 1, 0),
                 kolt::excp::FileNotFoundException);
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(texture.getWidth(), 2);
    // The cell variant was refused before it set any cell data, so the frame count is still that
    // of the plain read.
    EXPECT_EQ(texture.getFrameCount(), -1);
}

// A FIFO in a picture's place would keep an ordinary open waiting for a
// writer for ever: it is a picture that cannot be read.
TEST_F(TextureLoad, APictureThatIsAFifoIsOneThatCannotBeRead)
{
    Texture texture;
    // makeFifo comes before any picture is written in this test, so the folder is created by hand.
    std::filesystem::create_directories("image");
    for (const char* name : {"image/fifo.kte", "image/fifo.ksf"}) {
        SCOPED_TRACE(name);
        morva::test::makeFifo(name);
        const KString path = KString::fromUtf8(name);
        Surface surface;
        std::exception_ptr raised;
        // The read runs inside finishesBesideFifo, which reports whether it came to an end. Its
        // exception is stored instead of leaving the lambda, so that the hang check and the
        // message check stay separate.
        EXPECT_TRUE(morva::test::finishesBesideFifo(name, [&] {
            try {
                if (path.hasExtension("ksf")) {
                    surface.read(path, device());
                } else {
                    texture.read(path, device());
                }
            } catch (...) {
                raised = std::current_exception();
            }
        })) << "the open waited for a writer";
        ASSERT_NE(raised, nullptr);
        try {
            // The not-found handler stands first, so that a FIFO reported as missing fails the
            // test even if that type is also an IOException. What is expected is the reader's own
            // failure, which names the absolute path.
            std::rethrow_exception(raised);
        } catch (const kolt::excp::FileNotFoundException& e) {
            ADD_FAILURE() << "reported as missing: " << e.getMessage().toUtf8();
        } catch (const kolt::excp::IOException& e) {
            EXPECT_EQ(e.getMessage(),
                      KString(u"ByteFileReader::read(Bytes*)###読込みに失敗しました。：").append(absolute(name)));
        }
        // One of the two objects was used in this round, and neither may hold a picture
        // afterwards.
        EXPECT_EQ(surface.getSurface(), nullptr);
        EXPECT_EQ(texture.getTexture(), nullptr);
    }
}

TEST_F(TextureLoad, SurfaceContainerTakesItsHeaderSizeAndTheOverlap)
{
    const Image picture = gradient(4, 2);
    // The options make the header claim 3 x 4 for a 4 x 2 picture. The surface takes the header's
    // size, and the picture fills the 3 x 2 area common to both: its fourth column is dropped, and
    // rows 2 and 3 are black.
    writePicture("image/ED/true/01.ksf", picture, {"--width", "3", "--height", "4"});
    Surface surface;
    // The file was written with forward slashes and is read with backslashes, so the loader has to
    // accept both separators.
    ASSERT_TRUE(surface.read(u"image\\ED\\true\\01.ksf", device()));
    ASSERT_EQ(surface.getWidth(), 3);
    ASSERT_EQ(surface.getHeight(), 4);
    const platform::gfx::PixelBuffer& pixels = surface.getSurface()->pixels();
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            const uint32_t expected = y < 2 ? picture.at(x, y) | 0xFF000000u : 0xFF000000u;
            // Alpha is forced to 0xFF on both sides, which leaves the surface's alpha out of the
            // comparison.
            EXPECT_EQ(pixels.at(x, y) | 0xFF000000u, expected) << x << "," << y;
        }
    }
}

TEST_F(TextureLoad, PlainSurfaceHasThePicturesSizeWithoutAlpha)
{
    const Image picture = gradient(6, 2);
    writePng("image/config.png", picture);
    Surface surface;
    ASSERT_TRUE(surface.read(u"image/config.png", device()));
    EXPECT_EQ(surface.getWidth(), 6);
    EXPECT_EQ(surface.getHeight(), 2);
    // A plain file has no container header to give a size, so the surface takes the picture's own.
    // Its alpha is expected to be 0xFF everywhere, whatever the PNG held.
    Image opaque = picture;
    for (uint32_t& pixel : opaque.pixels) {
        pixel |= 0xFF000000u;
    }
    EXPECT_EQ(surface.getSurface()->pixels().pixels(), opaque.pixels);
}

TEST_F(TextureLoad, TexturesAndSurfacesAreReleased)
{
    writePicture("image/a.kte", gradient(4, 4));
    writePicture("image/b.ksf", gradient(8, 8));
    {
        Texture texture;
        texture.read(u"image/a.kte", device());
        // Three ways of filling the same Texture follow one another without a release() between
        // them. Each must free what the one before it made, so one texture and one vertex buffer
        // are live afterwards. The two surface reads check the same for Surface.
        texture.readAnimation(u"image/a.kte", device(), 2, 2, 4);
        texture.create(device(), 3, 3, 0xFF112233u);
        Surface surface;
        surface.read(u"image/b.ksf", device());
        surface.read(u"image/b.ksf", device());
        EXPECT_EQ(live(Resource::Texture), 1);
        EXPECT_EQ(live(Resource::VertexBuffer), 1);
        EXPECT_EQ(live(Resource::Surface), 1);
        texture.release();
        EXPECT_EQ(live(Resource::Texture), 0);
        EXPECT_EQ(live(Resource::VertexBuffer), 0);
        // Loads once more after release(), which shows that the object can be reused and gives its
        // destructor something to free at the end of the block.
        texture.read(u"image/a.kte", device());
    }
    EXPECT_EQ(live(Resource::Texture), 0);
    EXPECT_EQ(live(Resource::VertexBuffer), 0);
    EXPECT_EQ(live(Resource::Surface), 0);
}

// ---- bad input

enum class Loader { Texture, Sheet, Surface };

// One kind of damage, the load that meets it and the error text it must raise.
struct BadCase {
    const char* name;
    Loader loader;
    // The extension matters: kte and ksf names are read as containers, while png, bmp and tga
    // names are read as plain pictures.
    const char* file;
    // Turns a good container (a 2 x 2 picture, data key) into the bad file.
    void (*damage)(std::string& bytes);
    // "：" and the path follow (the path as given, the absolute path for the
    // reader's own failures); null: the reader's default text of
    const char16_t* message;
    // Looked at when message is null, to choose which default text is expected.
    bool atEnd;  // EOFException (true) or IOException (false)
};

// Overwrites four bytes in little-endian order, so -5 becomes FB FF FF FF. The four bytes from
// `at` must already exist. The table uses offset 5 for the width, 9 for the height and 13 for the
// unpacked size; the body starts at 17.
void putInt(std::string& bytes, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

// For cases where the file is good and the arguments of the load are what is wrong.
void intact(std::string&) {}

class BadInput : public morva::test::TextureFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, RaisesItsMessageAndLeavesNothingBehind)
{
    const BadCase& c = GetParam();
    // Every case starts from the same good container. It is damaged in memory and stored under the
    // case's own name, so the original stays untouched.
    writePicture("good.kte", gradient(2, 2));
    std::string bytes = readBytes("good.kte");
    c.damage(bytes);
    writeBytes(c.file, bytes);
    const KString path = KString::fromUtf8(c.file);
    // Builds the full text in three steps: the message or a default, a full-width colon unless one
    // is already there, then the path. The zlib texts lack the colon, while the header and load
    // texts bring their own.
    KString expected = c.message != nullptr ? KString(c.message)
                       : c.atEnd            ? kolt::excp::EOFException().getMessage()
                                            : kolt::excp::IOException().getMessage();
    // Every box about a damaged picture names it, so that the player can
    // tell which file to restore.
    if (expected.back() != u'：') {
        expected.append(u"：");
    }
    expected.append(c.message != nullptr ? path : absolute(c.file));
    Texture texture;
    Surface surface;
    try {
        switch (c.loader) {
        case Loader::Texture: texture.read(path, device()); break;
        // The cell is 3 wide and the picture 2, so not even one column fits.
        case Loader::Sheet: texture.readAnimation(path, device(), 3, 1, 1); break;
        case Loader::Surface: surface.read(path, device()); break;
        }
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), expected);
    }
    EXPECT_EQ(texture.getTexture(), nullptr);
    EXPECT_EQ(surface.getSurface(), nullptr);
    // The objects being empty is not enough: a device resource made before the failure and then
    // dropped would still show up in these counts.
    EXPECT_EQ(live(Resource::Texture), 0);
    EXPECT_EQ(live(Resource::VertexBuffer), 0);
    EXPECT_EQ(live(Resource::Surface), 0);
}

// These texts end in the full-width colon that the test looks for before it adds the path.
const char16_t* const TEXTURE_HEADER = u"Texture::read()###画像ヘッダが不正です。：";
const char16_t* const SURFACE_HEADER = u"Surface::read()###画像ヘッダが不正です。：";
const char16_t* const TEXTURE_LOAD = u"画像の読込みに失敗しました。：";
const char16_t* const SURFACE_LOAD = u"Surface::read()###画像の読込みに失敗しました。：";
const char16_t* const BAD_CELL = u"Texture::readAnimation()###セルの大きさが不正です。：";

void textBody(std::string& bytes)
{
    // A valid zlib stream of something that is no picture.
    const std::string text(100, 'x');
    // The size fields and the key are right, so unpacking succeeds and the failure has to come
    // from the picture decoder.
    auto container = kolt::dxt::material::ImageContainer::encode(
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 2, 2, kolt::security::DATA_FILE_KEY);
    bytes.assign(container.begin(), container.end());
}

// A PNG of the 2 x 2 picture cut 20 bytes into its image data.
std::string cutPng()
{
    std::vector<uint8_t> png = morva::test::makePng(gradient(2, 2));
    // The PNG's header chunk comes before IDAT and stays whole, so a decoder can still learn the 2
    // x 2 size before the pixel data runs out.
    png.resize(morva::test::pngChunkOffset(png, "IDAT") + 20);
    return std::string(png.begin(), png.end());
}

// The container itself is complete and unpacks without error; the cut shows up when the PNG inside
// it is decoded. It must give the same message as a body that is no picture at all.
void containerOfCutPng(std::string& bytes)
{
    const std::string png = cutPng();
    auto container = kolt::dxt::material::ImageContainer::encode(
        std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 2, 2, kolt::security::DATA_FILE_KEY);
    bytes.assign(container.begin(), container.end());
}

// Replaces the whole container, because the file is stored under a plain picture's name.
void plainCutPng(std::string& bytes) { bytes = cutPng(); }

// A TGA header claiming 875 x 842 pixels and not one pixel after it.
void tgaHeaderOnly(std::string& bytes)
{
    // The fields are little-endian: 0x036B is 875 and 0x034A is 842. Type 2 is uncompressed true
    // colour at 24 bits a pixel, so the header alone promises about 2.2 million bytes that are not
    // there.
    bytes.assign(18, '\0');
    bytes[2] = 2;
    bytes[12] = 0x6B;
    bytes[13] = 0x03;
    bytes[14] = 0x4A;
    bytes[15] = 0x03;
    bytes[16] = 24;
}

// Header cases put one field out of range, such as an unpacked size one byte above 64 MiB or a
// width of 8193. An unpacked size of 10 is in range but too small for the PNG, hence Z_BUF_ERROR.
// For files cut short, the text depends on where they end: with nothing left at the start of a
// read (0 or 17 bytes) it is the end-of-file one, and partway through the header (3 or 11 bytes)
// it is the general one.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadCase{"negative_size", Loader::Texture, "a.kte", [](std::string& b) { putInt(b, 13, -1); }, TEXTURE_HEADER, false},
        BadCase{"zero_size", Loader::Texture, "a.kte", [](std::string& b) { putInt(b, 13, 0); }, TEXTURE_HEADER, false},
        BadCase{"huge_size", Loader::Texture, "a.kte", [](std::string& b) { putInt(b, 13, 0x7FFFFFFF); },
                TEXTURE_HEADER, false},
        BadCase{"just_over_64_mib", Loader::Texture, "a.kte",
                [](std::string& b) { putInt(b, 13, 64 * 1024 * 1024 + 1); }, TEXTURE_HEADER, false},
        BadCase{"surface_negative_size", Loader::Surface, "a.ksf", [](std::string& b) { putInt(b, 13, -5); },
                SURFACE_HEADER, false},
        BadCase{"surface_zero_width", Loader::Surface, "a.ksf", [](std::string& b) { putInt(b, 5, 0); },
                SURFACE_HEADER, false},
        BadCase{"surface_negative_height", Loader::Surface, "a.ksf", [](std::string& b) { putInt(b, 9, -600); },
                SURFACE_HEADER, false},
        BadCase{"surface_too_wide", Loader::Surface, "a.ksf", [](std::string& b) { putInt(b, 5, 8193); },
                SURFACE_HEADER, false},
        BadCase{"size_too_small", Loader::Texture, "a.kte", [](std::string& b) { putInt(b, 13, 10); },
                u"Z_BUF_ERRORが発生しました。", false},
        BadCase{"body_not_zlib", Loader::Texture, "a.kte",
                [](std::string& b) { b.replace(17, std::string::npos, std::string(40, 'U')); },
                u"Z_DATA_ERRORが発生しました。", false},
        BadCase{"wrong_key", Loader::Texture, "a.kte",
                [](std::string& b) {
                    // Starts behind the 17 header bytes, so the size checks still pass and the
                    // scrambled body is first noticed by zlib.
                    for (size_t i = 17; i < b.size(); ++i) {
                        b[i] = static_cast<char>(b[i] ^ 0x5A);
                    }
                },
                u"Z_DATA_ERRORが発生しました。", false},
        BadCase{"body_not_an_image", Loader::Texture, "a.kte", textBody, TEXTURE_LOAD, false},
        BadCase{"surface_body_not_an_image", Loader::Surface, "a.ksf", textBody, SURFACE_LOAD, false},
        BadCase{"plain_file_not_an_image", Loader::Texture, "a.png", [](std::string& b) { b = "not a picture"; },
                TEXTURE_LOAD, false},
        BadCase{"plain_file_empty", Loader::Texture, "a.png", [](std::string& b) { b.clear(); }, TEXTURE_LOAD, false},
        BadCase{"png_cut_in_its_image_data", Loader::Texture, "a.kte", containerOfCutPng, TEXTURE_LOAD, false},
        BadCase{"surface_png_cut_in_its_image_data", Loader::Surface, "a.ksf", containerOfCutPng, SURFACE_LOAD,
                false},
        BadCase{"plain_png_cut", Loader::Texture, "a.png", plainCutPng, TEXTURE_LOAD, false},
        BadCase{"plain_surface_png_cut", Loader::Surface, "a.png", plainCutPng, SURFACE_LOAD, false},
        BadCase{"tga_header_without_pixels", Loader::Texture, "a.tga", tgaHeaderOnly, TEXTURE_LOAD, false},
        BadCase{"plain_surface_not_an_image", Loader::Surface, "a.bmp", [](std::string& b) { b = "BM"; },
                SURFACE_LOAD, false},
        BadCase{"empty_file", Loader::Texture, "a.kte", [](std::string& b) { b.clear(); },
                nullptr, true},
        BadCase{"three_bytes", Loader::Texture, "a.kte", [](std::string& b) { b.resize(3); },
                nullptr, false},
        BadCase{"header_cut_short", Loader::Texture, "a.kte", [](std::string& b) { b.resize(11); },
                nullptr, false},
        BadCase{"header_only", Loader::Texture, "a.kte", [](std::string& b) { b.resize(17); },
                nullptr, true},
        BadCase{"picture_narrower_than_a_cell", Loader::Sheet, "a.kte", intact, BAD_CELL, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell size that cannot divide a 4 x 4 picture into at least one column and one row.
struct CellCase {
    const char* name;
    int cellWidth;
    int cellHeight;
};

class BadCells : public morva::test::TextureFixture, public ::testing::WithParamInterface<CellCase> {};

// The cell counts are picture size divided by cell size. Zero would divide by zero, and a cell of
// 5 on a side of 4 gives 4 / 5 = 0 columns or rows. Both ways of reading cells must refuse such a
// size.
TEST_P(BadCells, AreRefusedInsteadOfDividingByZero)
{
    writePicture("image/sheet.kte", gradient(4, 4));
    Texture texture;
    try {
        texture.readAnimation(u"image/sheet.kte", device(), GetParam().cellWidth, GetParam().cellHeight, 1);
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Texture::readAnimation()###セルの大きさが不正です。：image/sheet.kte"));
    }
    EXPECT_THROW(texture.readCells(u"image/sheet.kte", device(), GetParam().cellWidth, GetParam().cellHeight),
                 kolt::excp::IOException);
    // The picture file itself is good, so this shows that a refused cell size leaves no loaded
    // texture behind.
    EXPECT_EQ(texture.getTexture(), nullptr);
    EXPECT_EQ(live(Resource::Texture), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BadCells,
                         ::testing::Values(CellCase{"zero_width", 0, 2}, CellCase{"zero_height", 2, 0},
                                           CellCase{"negative", -2, 2}, CellCase{"wider_than_picture", 5, 2},
                                           CellCase{"higher_than_picture", 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The two failures differ in what survives. The back buffer is fetched while the old picture is
// still held, so losing it costs nothing; creating the new surface comes after the old one has
// been let go.
TEST_F(TextureLoad, SurfaceDeviceFailuresRaiseTheirMessages)
{
    writePicture("image/logo.ksf", gradient(4, 4));
    Surface surface;
    ASSERT_TRUE(surface.read(u"image/logo.ksf", device()));

    // Without the back buffer nothing is read and the old picture stays.
    backend().failNext(platform::gfx::GfxCall::BackBuffer);
    try {
        surface.read(u"image/logo.ksf", device());
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Surface::read()###バックバッファ取得失敗。"));
    }
    EXPECT_NE(surface.getSurface(), nullptr);

    // failNext affects the next call of that kind, so it is armed again right before the read it
    // is meant for.
    backend().failNext(platform::gfx::GfxCall::CreateSurface);
    try {
        surface.read(u"image/logo.ksf", device());
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Surface::read()###Surface作成失敗。"));
    }
    // The old surface was released before the new one was asked for, so a failure here leaves the
    // object empty.
    EXPECT_EQ(surface.getSurface(), nullptr);
    EXPECT_EQ(live(Resource::Surface), 0);
}

}  // namespace
