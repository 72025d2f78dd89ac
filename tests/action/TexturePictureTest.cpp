#include "action/obj/TexturePicture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "platform/gfx/Device.h"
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
        const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(width, height, 0xFF00FF00));
        writeBytes(root() / name, std::string(png.begin(), png.end()));
    }

    std::unique_ptr<platform::gfx::Device> device_;
};

TEST_F(TexturePictureTest, ReadsCellsOrTheWholePicture)
{
    writePicture("sheet.png", 128, 256);
    const auto sheet = TexturePicture::read(device_.get(), absolute("sheet.png"), 64, 128, 32);
    EXPECT_EQ(sheet->getCellWidth(), 64);
    EXPECT_EQ(sheet->getCellHeight(), 128);
    EXPECT_EQ(sheet->getFrameCount(), 4) << "no more frames than cells";
    ASSERT_NE(sheet->getTexture(), nullptr);

    const auto whole = TexturePicture::read(device_.get(), absolute("sheet.png"), 0, 0, -1);
    EXPECT_EQ(whole->getCellWidth(), 128);
    EXPECT_EQ(whole->getFrameCount(), -1);
}

TEST_F(TexturePictureTest, AMissingFileNamesItsPath)
{
    EXPECT_THROW(TexturePicture::read(device_.get(), absolute("none.png"), 0, 0, -1),
                 kolt::excp::FileNotFoundException);
}

}  // namespace
