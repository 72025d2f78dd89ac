/*
 * Gives texture tests a graphics device on the headless back end and helpers that put pictures on
 * disk. The constructor makes the device and, when asked, registers the data file keys.
 * writePicture chains the other two writers: the picture becomes a PNG, which the generator's
 * picture command then turns into a container. pixelsOf brings a loaded texture back as an Image
 * that can be compared with the source.
 */
#include "tests/dxt/TextureFixture.h"

#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tools/datagen/Commands.h"

#include <sstream>

namespace morva::test {

TextureFixture::TextureFixture(bool dataKeys)
{
    device_ = makeDevice(headless().graphicsBackend());
    if (dataKeys) {
        kolt::security::registerDataFileKeys();
    }
}

void TextureFixture::writePng(const std::string& path, const platform::gfx::Image& picture)
{
    const std::vector<uint8_t> png = makePng(picture);
    writeBytes(path, std::string(png.begin(), png.end()));
}

void TextureFixture::writeContainer(const std::string& png, const std::string& out,
                                    const std::vector<std::string>& options)
{
    std::vector<std::string> command{"picture"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(png);
    command.push_back(out);
    std::ostringstream log;
    // A failed assertion leaves this function but not the calling test, which runs on without the
    // container.
    ASSERT_EQ(morva::datagen::runCommandLine(command, log, log), 0) << log.str();
}

void TextureFixture::writePicture(const std::string& out, const platform::gfx::Image& picture,
                                  const std::vector<std::string>& options)
{
    const std::string png = out + ".png";
    writePng(png, picture);
    writeContainer(png, out, options);
}

platform::gfx::Image TextureFixture::pixelsOf(const platform::gfx::Texture& texture)
{
    platform::gfx::Image image(texture.width(), texture.height());
    const std::vector<uint32_t> words = texture.pixels().pixels();
    image.pixels.assign(words.begin(), words.end());
    return image;
}

// Pixel (3, 2) is 0xFC302040: alpha 0xFF - 3, red 3 * 16, green 2 * 16, blue fixed. Keep both
// sides at 16 or less, or the products outgrow their bytes.
platform::gfx::Image gradient(int32_t width, int32_t height)
{
    platform::gfx::Image image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            image.at(x, y) = static_cast<uint32_t>(0xFF - x) << 24 | static_cast<uint32_t>(x * 16) << 16 |
                             static_cast<uint32_t>(y * 16) << 8 | 0x40u;
        }
    }
    return image;
}

}  // namespace morva::test
