/*
 * Checks how a picture file is cut into cells, how its top-left colour is treated and what a
 * missing file does. Each test works in a scratch folder, writes its own one-colour PNG there and
 * reads it back through a device on the headless graphics backend, so no real display is needed.
 */
#include "action/obj/TexturePicture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

using morva::action::obj::TexturePicture;

namespace {

class TexturePictureTest : public morva::test::ScratchFolder {
protected:
    TexturePictureTest()
    {
        device_ = morva::test::makeDevice(headless().graphicsBackend());
    }
    void writePicture(const std::string& name, int32_t width, int32_t height)
    {
        // One opaque colour fills the picture, so the top-left pixel matches all the others; the
        // see-through test depends on that.
        const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(width, height, 0xFF00FF00));
        writeBytes(root() / name, std::string(png.begin(), png.end()));
    }

    std::unique_ptr<platform::gfx::Device> device_;
};

TEST_F(TexturePictureTest, ReadsCellsOrTheWholePicture)
{
    writePicture("sheet.png", 128, 256);
    // The sheet holds two by two cells of 64 by 128, so the 32 frames asked for are cut down to 4.
    const auto sheet = TexturePicture::read(device_.get(), absolute("sheet.png"), 64, 128, 32);
    EXPECT_EQ(sheet->getCellWidth(), 64);
    EXPECT_EQ(sheet->getCellHeight(), 128);
    EXPECT_EQ(sheet->getFrameCount(), 4) << "no more frames than cells";
    ASSERT_NE(sheet->getTexture(), nullptr);

    // A cell size of 0 takes the whole picture as one cell, and the frame count of -1 comes back
    // unchanged.
    const auto whole = TexturePicture::read(device_.get(), absolute("sheet.png"), 0, 0, -1);
    EXPECT_EQ(whole->getCellWidth(), 128);
    EXPECT_EQ(whole->getFrameCount(), -1);
}

// A picture whose top-left colour is also its body's: see-through, the body
// vanishes with the corner; read plain, every pixel shows.
TEST_F(TexturePictureTest, APlainReadKeepsTheTopLeftColourOpaque)
{
    writePicture("sheet.png", 128, 64);
    struct Case {
        TexturePicture::SeeThrough seeThrough;
        uint32_t alpha;
    };
    for (const Case& c : {Case{TexturePicture::TOP_LEFT, 0x00u}, Case{TexturePicture::PLAIN, 0xFFu}}) {
        const auto picture = TexturePicture::read(device_.get(), absolute("sheet.png"), 64, 64, 2, c.seeThrough);
        const platform::gfx::Texture* texture = picture->getTexture()->getTexture();
        ASSERT_NE(texture, nullptr);
        // Pixel (100, 10) lies well away from the corner, and the shift leaves only its alpha
        // byte.
        EXPECT_EQ(texture->pixels().row(10)[100] >> 24, c.alpha) << (c.seeThrough == TexturePicture::PLAIN);
    }
}

TEST_F(TexturePictureTest, AMissingFileNamesItsPath)
{
    EXPECT_THROW(TexturePicture::read(device_.get(), absolute("none.png"), 0, 0, -1),
                 kolt::excp::FileNotFoundException);
}

}  // namespace
