// Textures and surfaces read from one file share one decode while any of
// them is alive; a holder that writes gets its own copy, and a file changed
// on disk is decoded anew.
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Texture.h"
#include "tests/dxt/TextureFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using kolt::KString;
using kolt::dxt::material::PictureCache;
using kolt::dxt::material::Surface;
using kolt::dxt::material::Texture;
using platform::gfx::Image;

namespace {

using morva::test::gradient;

class PictureSharing : public morva::test::TextureFixture {
protected:
    PictureSharing() { PictureCache::resetCounts(); }
};

TEST_F(PictureSharing, TexturesOfOneFileShareOneDecode)
{
    writePicture("image/tiles.kte", gradient(9, 6));
    Texture first, second, third;
    ASSERT_TRUE(first.read(KString(u"image/tiles.kte"), device()));
    ASSERT_TRUE(second.read(KString(u"image\\TILES.kte"), device()));
    ASSERT_TRUE(third.readCells(KString(u"image/tiles.kte"), device(), 3, 3));
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    EXPECT_EQ(&std::as_const(*first.getTexture()).pixels(), &std::as_const(*second.getTexture()).pixels());
    EXPECT_EQ(pixelsOf(*third.getTexture()), gradient(9, 6));
    // Each is still a texture of its own on the device.
    EXPECT_EQ(live(platform::gfx::Resource::Texture), 3);
}

TEST_F(PictureSharing, ATextureThatIsWrittenGetsItsOwnCopy)
{
    const Image picture = gradient(6, 4);
    writePicture("image/sheet.kte", picture);
    Texture written, kept;
    ASSERT_TRUE(written.read(KString(u"image/sheet.kte"), device()));
    ASSERT_TRUE(kept.read(KString(u"image/sheet.kte"), device()));
    platform::gfx::LockedRect locked = written.getTexture()->lock();
    ASSERT_NE(locked.bits, nullptr);
    std::memset(locked.bits, 0, 4);
    written.getTexture()->unlock();
    EXPECT_FALSE(written.getTexture()->sharesPixels());
    EXPECT_EQ(written.getTexture()->pixels().at(0, 0), 0u);
    EXPECT_EQ(pixelsOf(*kept.getTexture()), picture);
    // A later read of the file still sees the file's pixels.
    Texture later;
    ASSERT_TRUE(later.read(KString(u"image/sheet.kte"), device()));
    EXPECT_EQ(pixelsOf(*later.getTexture()), picture);
    EXPECT_EQ(PictureCache::decodeCount(), 1);
}

TEST_F(PictureSharing, ColourKeysAndChangedFilesDecodeApart)
{
    writePicture("image/key.kte", gradient(5, 5));
    Texture plain, keyed;
    ASSERT_TRUE(plain.read(KString(u"image/key.kte"), device()));
    const uint32_t corner = gradient(5, 5).at(0, 0);
    ASSERT_TRUE(keyed.read(KString(u"image/key.kte"), device(), static_cast<int>(corner >> 16 & 0xFF),
                           static_cast<int>(corner >> 8 & 0xFF), static_cast<int>(corner & 0xFF),
                           static_cast<int>(corner >> 24)));
    // Laid out again with the key, from the one decode.
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    EXPECT_EQ(std::as_const(*keyed.getTexture()).pixels().at(0, 0), 0u);
    EXPECT_EQ(std::as_const(*plain.getTexture()).pixels().at(0, 0), corner);

    // The file rewritten with another picture (and another time): read anew.
    writePicture("image/key.kte", gradient(7, 5));
    std::filesystem::last_write_time(root() / "image/key.kte",
                                     std::filesystem::last_write_time(root() / "image/key.kte") +
                                         std::chrono::seconds(2));
    Texture changed;
    ASSERT_TRUE(changed.read(KString(u"image/key.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 2);
    EXPECT_EQ(pixelsOf(*changed.getTexture()), gradient(7, 5));
    EXPECT_EQ(pixelsOf(*plain.getTexture()), gradient(5, 5));
}

// The see-through probe and the read with the colour it found decode the
// file once between them.
TEST_F(PictureSharing, TheSeeThroughProbeSharesTheDecode)
{
    writePicture("image/auto.kte", gradient(8, 8));
    Texture texture;
    ASSERT_TRUE(texture.readAutoSeeThrough(KString(u"image/auto.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    Texture again;
    ASSERT_TRUE(again.readAutoSeeThrough(KString(u"image/auto.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    EXPECT_EQ(PictureCache::decodedFiles().size(), 1u);
}

// A sheet read with its own colour many loads apart (every enemy that
// shares an effect registers it): the probe finds the colour in the read
// that is still alive, so the file is not decoded again however many
// other files came between.
TEST_F(PictureSharing, TheProbeOfAFileStillHeldDecodesNothing)
{
    const Image sheet = gradient(8, 8);
    writePicture("image/shared.kte", sheet);
    Texture first;
    ASSERT_TRUE(first.readAutoSeeThrough(KString(u"image/shared.kte"), device()));
    std::vector<Texture> others(6);
    for (size_t i = 0; i < others.size(); ++i) {
        const std::string name = "image/other" + std::to_string(i) + ".kte";
        writePicture(name, gradient(4 + static_cast<int32_t>(i), 4));
        ASSERT_TRUE(others[i].read(KString::fromUtf8(name), device()));
    }
    const int decodes = PictureCache::decodeCount();
    Texture again;
    ASSERT_TRUE(again.readAutoSeeThrough(KString(u"image/shared.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), decodes);
    // The same colour found, so the same pixels shared.
    EXPECT_EQ(&std::as_const(*again.getTexture()).pixels(), &std::as_const(*first.getTexture()).pixels());
    EXPECT_EQ(std::as_const(*again.getTexture()).pixels().at(0, 0), 0u);
    EXPECT_EQ(again.getWidth(), sheet.width);

    // Nothing of it held any more: probed from a fresh decode, as before.
    first.release();
    again.release();
    Texture fresh;
    ASSERT_TRUE(fresh.readAutoSeeThrough(KString(u"image/shared.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), decodes + 1);
    EXPECT_EQ(std::as_const(*fresh.getTexture()).pixels().at(1, 0), sheet.at(1, 0));
}

// The decoded pixels become the texture where its rows need no padding
// (a width of 8) and are copied into padded rows otherwise (5); either way
// a read with the colour key after the plain one lays the held pixels out
// again, and both keep the file's pixels.
TEST_F(PictureSharing, PlainAndKeyedReadsOfPaddedAndUnpaddedRows)
{
    for (const int32_t width : {8, 5}) {
        SCOPED_TRACE(width);
        PictureCache::resetCounts();
        const Image picture = gradient(width, 3);
        const std::string name = "image/rows" + std::to_string(width) + ".kte";
        writePicture(name, picture);
        Texture plain, keyed;
        ASSERT_TRUE(plain.read(KString::fromUtf8(name), device()));
        // Other files in between, so the decode is no longer the recent one.
        Texture other;
        writePicture("image/between.kte", gradient(4, 4));
        ASSERT_TRUE(other.read(KString(u"image/between.kte"), device()));
        const uint32_t key = picture.at(1, 0);
        ASSERT_TRUE(keyed.read(KString::fromUtf8(name), device(), static_cast<int>(key >> 16 & 0xFF),
                               static_cast<int>(key >> 8 & 0xFF), static_cast<int>(key & 0xFF),
                               static_cast<int>(key >> 24)));
        EXPECT_EQ(PictureCache::decodeCount(), 2);
        const platform::gfx::PixelBuffer& plainPixels = std::as_const(*plain.getTexture()).pixels();
        EXPECT_EQ(plainPixels.pitch(), platform::gfx::Texture::paddedPitch(width));
        EXPECT_EQ(pixelsOf(*plain.getTexture()), picture);
        Image withKey = picture;
        for (uint32_t& pixel : withKey.pixels) {
            pixel = pixel == key ? 0u : pixel;
        }
        EXPECT_EQ(pixelsOf(*keyed.getTexture()), withKey);
    }
}

TEST_F(PictureSharing, SurfacesOfOneFileShareOneDecode)
{
    writePicture("image/back.ksf", gradient(12, 9));
    Surface first, second;
    ASSERT_TRUE(first.read(KString(u"image/back.ksf"), device()));
    ASSERT_TRUE(second.read(KString(u"image/back.ksf"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    EXPECT_TRUE(second.getSurface()->sharesPixels());
    EXPECT_EQ(std::as_const(*first.getSurface()).pixels().at(3, 2), gradient(12, 9).at(3, 2) | 0xFF000000u);
}

// A picture as an uncompressed TGA file: its size is its picture's, so two
// pictures of one size make files of one size.
std::string tgaOf(const Image& picture)
{
    std::string file(18, '\0');
    file[2] = 2;  // true colour
    file[12] = static_cast<char>(picture.width & 0xFF);
    file[13] = static_cast<char>(picture.width >> 8);
    file[14] = static_cast<char>(picture.height & 0xFF);
    file[15] = static_cast<char>(picture.height >> 8);
    file[16] = 32;
    file[17] = 0x28;  // rows top down, eight bits of alpha
    for (const uint32_t pixel : picture.pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<char>(pixel >> shift & 0xFF));
        }
    }
    return file;
}

// The see-through probe's decode keys the picture as it writes it, for the
// read with its top-left colour that follows; a read with another key (here
// none) does not get those keyed pixels but decodes the file afresh. Plain
// TGA files and containers of TGA and PNG pictures, rows with and without
// padding.
TEST_F(PictureSharing, TheProbesKeyedDecodeServesOnlyItsOwnKey)
{
    constexpr uint32_t kKey = 0xFF102030u;
    int file = 0;
    for (const int32_t width : {8, 5}) {
        Image picture = gradient(width, 3);
        picture.at(0, 0) = kKey;
        picture.at(width - 1, 0) = kKey;
        picture.at(2, 2) = kKey;
        Image keyed = picture;
        for (uint32_t& pixel : keyed.pixels) {
            pixel = pixel == kKey ? 0u : pixel;
        }
        for (const char* kind : {"tga", "tga container", "png container"}) {
            SCOPED_TRACE(::testing::Message() << kind << " " << width);
            const std::string name = "image/keyed" + std::to_string(file++);
            std::string path = name + ".tga";
            if (std::string(kind) == "tga container") {
                writeBytes(root() / (name + "-picture.tga"), tgaOf(picture));
                writeContainer(name + "-picture.tga", name + ".kte");
                path = name + ".kte";
            } else if (std::string(kind) == "png container") {
                writePicture(name + ".kte", picture);
                path = name + ".kte";
            } else {
                writeBytes(root() / path, tgaOf(picture));
            }
            const KString at = KString::fromUtf8(path);
            PictureCache::resetCounts();
            {
                Texture automatic;
                ASSERT_TRUE(automatic.readAutoSeeThrough(at, device()));
                EXPECT_EQ(pixelsOf(*automatic.getTexture()), keyed);
                EXPECT_EQ(PictureCache::decodeCount(), 1);
            }
            EXPECT_EQ(Texture::getSeeThroughColor(at, device()), kKey);
            EXPECT_EQ(PictureCache::decodeCount(), 2);
            Texture plain;
            ASSERT_TRUE(plain.read(at, device()));
            EXPECT_EQ(pixelsOf(*plain.getTexture()), picture);
            EXPECT_EQ(PictureCache::decodeCount(), 3);
            // The plain texture held, a see-through read keys its pixels again.
            Texture again;
            ASSERT_TRUE(again.readAutoSeeThrough(at, device()));
            EXPECT_EQ(pixelsOf(*again.getTexture()), keyed);
            EXPECT_EQ(PictureCache::decodeCount(), 3);
        }
    }
}

// A file is known by what it is, not by how it was named: every spelling
// of one file shares its decode, and the same relative name in another
// working folder is another file, even with the same size and time.
TEST_F(PictureSharing, FilesAreKnownByWhatTheyAreNotByTheirNames)
{
    const Image picture = gradient(6, 4);
    writeBytes(root() / "image" / "named.tga", tgaOf(picture));
    Texture plain, folded, absolute;
    ASSERT_TRUE(plain.read(KString(u"image/named.tga"), device()));
    ASSERT_TRUE(folded.read(KString(u"./image/../IMAGE/named.tga"), device()));
    ASSERT_TRUE(absolute.read(KString::fromUtf8((root() / "image/named.tga").string()), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 1);
    EXPECT_EQ(&std::as_const(*plain.getTexture()).pixels(), &std::as_const(*absolute.getTexture()).pixels());

    // A twin in another folder: same name, size and time, other pixels.
    const std::filesystem::path twin = root() / "twin";
    Image other = picture;
    for (uint32_t& pixel : other.pixels) {
        pixel ^= 0x00FFFFFFu;
    }
    writeBytes(twin / "image" / "named.tga", tgaOf(other));
    std::filesystem::last_write_time(twin / "image/named.tga",
                                     std::filesystem::last_write_time(root() / "image/named.tga"));
    std::filesystem::current_path(twin);
    Texture elsewhere;
    const bool read = elsewhere.read(KString(u"image/named.tga"), device());
    std::filesystem::current_path(root());
    ASSERT_TRUE(read);
    EXPECT_EQ(PictureCache::decodeCount(), 2);
    EXPECT_EQ(pixelsOf(*elsewhere.getTexture()), other);
    EXPECT_EQ(pixelsOf(*plain.getTexture()), picture);
    EXPECT_EQ(PictureCache::decodedFiles(), (std::vector<std::string>{(root() / "image/named.tga").string(),
                                                                       (twin / "image/named.tga").string()}));
}

// A failed decode keeps nothing: the next read tries the file again.
TEST_F(PictureSharing, AFailedDecodeIsNotKept)
{
    std::filesystem::create_directories(root() / "image");
    writeBytes(root() / "image" / "bad.png", "not a picture");
    Texture texture;
    EXPECT_ANY_THROW(texture.read(KString(u"image/bad.png"), device()));
    EXPECT_ANY_THROW(texture.read(KString(u"image/bad.png"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 0);
}

// A process reading one unrelated file after another forgets each once it
// is released: only what is still held stays, and stays shared.
TEST_F(PictureSharing, ForgettingTheUnheldKeepsWhatIsHeld)
{
    PictureCache::forgetUnheld();
    const size_t before = PictureCache::recordCount();
    writePicture("image/held.kte", gradient(6, 6));
    Texture held;
    ASSERT_TRUE(held.read(KString(u"image/held.kte"), device()));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "image/gone" + std::to_string(i) + ".kte";
        writePicture(name, gradient(4 + i, 4));
        Texture gone;
        ASSERT_TRUE(gone.readAutoSeeThrough(KString::fromUtf8(name), device()));
    }
    EXPECT_GT(PictureCache::recordCount(), before + 1);

    PictureCache::forgetUnheld();
    EXPECT_EQ(PictureCache::recordCount(), before + 1);
    const int decodes = PictureCache::decodeCount();
    Texture again;
    ASSERT_TRUE(again.read(KString(u"image/held.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), decodes);
    EXPECT_EQ(&std::as_const(*again.getTexture()).pixels(), &std::as_const(*held.getTexture()).pixels());
    Texture gone;
    ASSERT_TRUE(gone.read(KString(u"image/gone0.kte"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), decodes + 1);
}

}  // namespace
