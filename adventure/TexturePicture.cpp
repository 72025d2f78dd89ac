/*
 * Makes each picture by filling a new texture on the factory's device and wrapping it in a
 * TexturePicture that owns it; the factory itself keeps only the textures decoded ahead.
 */
#include "adventure/TexturePicture.h"

#include "classlib/awt/FontRecord.h"
#include "classlib/excp/Exception.h"
#include "platform/gfx/Image.h"

namespace kado::adv {

using kolt::dxt::material::Texture;

std::unique_ptr<Picture> TexturePictureFactory::read(const kolt::KString& fileName)
{
    auto texture = std::make_unique<Texture>();
    texture->read(fileName, device_);
    return std::make_unique<TexturePicture>(std::move(texture));
}

void TexturePictureFactory::readAhead(const kolt::KString& fileName)
{
    auto texture = std::make_unique<Texture>();
    // Only the library's own exceptions are swallowed; anything else passes to the caller.
    try {
        texture->read(fileName, device_);
    } catch (const kolt::excp::Exception&) {
        return;  // the statement's own read fails in its turn
    }
    // Reached only after a successful read, so a failed file leaves no entry. A name asked for
    // twice gets two entries.
    readAhead_.push_back(std::move(texture));
}

std::unique_ptr<Picture> TexturePictureFactory::createColor(uint32_t argb, int width, int height)
{
    auto texture = std::make_unique<Texture>();
    texture->create(device_, width, height, argb);
    return std::make_unique<TexturePicture>(std::move(texture));
}

std::unique_ptr<Picture> TexturePictureFactory::createFromPixels(int width, int height,
                                                                 const std::vector<uint32_t>& pixels)
{
    platform::gfx::Image image;
    image.width = width;
    image.height = height;
    // Pixels lie row by row: a 4x2 picture takes 8 of them, its second row starting at index 4.
    image.pixels.assign(pixels.begin(), pixels.end());
    auto texture = std::make_unique<Texture>();
    texture->create(device_, image);
    return std::make_unique<TexturePicture>(std::move(texture));
}

std::unique_ptr<Picture> TexturePictureFactory::createString(const kolt::KString& text, int fontHeight, uint32_t argb)
{
    auto texture = std::make_unique<Texture>();
    // The typeface is fixed here; callers choose only the height and the colour.
    texture->createStringTexture(device_, kolt::awt::FontRecord(fontHeight, u"ＭＳ ゴシック"), text, argb);
    return std::make_unique<TexturePicture>(std::move(texture));
}

}  // namespace kado::adv
