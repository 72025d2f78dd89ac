/*
 * Checks the picture container from both ends: files are written with a chosen key or header size,
 * then their raw bytes, header and decoded pixels are compared with the source picture. Keys come
 * from PasswordStore by file extension, and the tests that look keys up set them there first.
 */
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/security/PasswordStore.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::KString;
using kolt::dxt::material::ImageContainer;
using platform::gfx::Image;

namespace {

using morva::test::gradient;

class Container : public morva::test::TextureFixture {};

TEST_F(Container, HeaderIsNeverScrambled)
{
    writePicture("image/face.kte", gradient(7, 9));
    kolt::io::ByteFileReader in(KString(u"image/face.kte"));
    ImageContainer::Header header = ImageContainer::readHeader(in);
    EXPECT_EQ(header.width, 7);
    EXPECT_EQ(header.height, 9);
    // The header records the length of the encoded PNG, not the size of its pixels.
    EXPECT_EQ(header.decompressedSize, static_cast<int32_t>(readBytes("image/face.kte.png").size()));
}

TEST_F(Container, OnlyTheKeysLowByteScramblesTheBody)
{
    writePng("in.png", gradient(2, 2));
    writeContainer("in.png", "plain.kte", {"--key", "0"});
    writeContainer("in.png", "scrambled.kte", {"--key", "0x1234"});
    const std::string plain = readBytes("plain.kte");
    const std::string scrambled = readBytes("scrambled.kte");
    ASSERT_EQ(plain.size(), scrambled.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // The first 17 bytes are the header and stay plain; the rest is XORed with 0x34, the low
        // byte of 0x1234.
        EXPECT_EQ(scrambled[i], i < 17 ? plain[i] : static_cast<char>(plain[i] ^ 0x34)) << i;
    }
    // Differs from the writing key 0x1234 in the high byte only, so the body still decodes.
    kolt::security::PasswordStore::set("kte", 0x7734);
    EXPECT_EQ(ImageContainer::readTexturePicture(u"scrambled.kte", ImageContainer::keyFor(u"scrambled.kte")),
              gradient(2, 2));
}

TEST_F(Container, KeysComeFromTheStoreByExtension)
{
    kolt::security::PasswordStore::set("kte", 1);
    kolt::security::PasswordStore::set("ksf", 2);
    EXPECT_EQ(ImageContainer::keyFor(u"image\\a.kte"), 1);
    EXPECT_EQ(ImageContainer::keyFor(u"image\\a.ksf"), 2);
    // The extension is matched by case, and one without a stored key gives 0, which leaves a body
    // unchanged.
    EXPECT_EQ(ImageContainer::keyFor(u"image\\a.KTE"), 0);
    EXPECT_EQ(ImageContainer::keyFor(u"image\\a.png"), 0);
}

TEST_F(Container, TextureIgnoresTheHeaderSize)
{
    // With a false size of 0 x -1 in the header, the texture can only get its 3 x 2 from the
    // encoded picture.
    writePicture("image/a.kte", gradient(3, 2), {"--width", "0", "--height", "-1"});
    kolt::dxt::material::Texture texture;
    ASSERT_TRUE(texture.read(u"image/a.kte", device()));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), gradient(3, 2));
}

TEST_F(Container, OnlyPicturesAreEncoded)
{
    // Sixty-four letters are no picture format, so encoding must raise, with the given name at the
    // end of the message.
    std::vector<uint8_t> text(64, 'x');
    try {
        ImageContainer::encodePicture(text, 0, u"in.txt");
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"画像の読込みに失敗しました。：in.txt"));
    }
}

}  // namespace
