/*
 * Shows one texture at the component's position, either owned or borrowed. read and setString make
 * an owned texture, setTexture borrows one, and all three drop the previous picture first. Drawing
 * goes through queue or drawNow, which take the texture as a parameter so that a subclass can pass
 * another picture. The ownership flag decides whether dropping a texture deletes it.
 */
#include "classlib/dxt/cmp/TextureComponent.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

#include <algorithm>
#include <memory>

namespace kolt::dxt::cmp {

TextureComponent::~TextureComponent()
{
    dropTexture();
}

int TextureComponent::getAlpha() const
{
    return texture_ != nullptr ? texture_->getAlpha() : -1;
}

void TextureComponent::setAlpha(int alpha)
{
    if (texture_ != nullptr) {
        texture_->setAlpha(std::clamp(alpha, 0, 255));
    }
}

void TextureComponent::read(platform::gfx::Device* device, const KString& path)
{
    // The old picture goes before the read, so a failed read leaves the component without a
    // texture, and its alpha reads -1.
    dropTexture();
    auto texture = std::make_unique<material::Texture>();
    // A missing file's FileNotFoundException goes on to the caller as it is,
    // message and all.
    texture->read(path, device);
    // Ownership leaves the unique_ptr only once the read has succeeded; before that an exception
    // frees the new texture.
    showOwned(texture.release());
}

void TextureComponent::setString(platform::gfx::Device* device, const KString& text)
{
    dropTexture();
    auto texture = std::make_unique<material::Texture>();
    texture->createStringTexture(device, getFont(), text, getForeground().getARGB());
    showOwned(texture.release());
}

void TextureComponent::setTexture(material::Texture* texture)
{
    dropTexture();
    texture_ = texture;
    ownsTexture_ = false;
    if (texture_ != nullptr) {
        // A null texture leaves the component's size as it was.
        setSize(texture_->getCellWidth(), texture_->getCellHeight());
    }
}

void TextureComponent::draw(DirectGraphics* graphics)
{
    queue(graphics, texture_);
}

void TextureComponent::drawSprite(DirectGraphics* graphics)
{
    drawNow(graphics, texture_);
}

void TextureComponent::queue(DirectGraphics* graphics, material::Texture* texture) const
{
    if (texture != nullptr) {
        // Half the cell is passed as the centre, rounded down: a cell 33 wide gives 16.
        graphics->drawTexture(texture, getX(), getY(), 1.0f, 1.0f, 0, texture->getCellWidth() >> 1,
                              texture->getCellHeight() >> 1, 0xFFFFFFFFu);
    }
}

void TextureComponent::drawNow(DirectGraphics* graphics, material::Texture* texture) const
{
    if (texture != nullptr) {
        graphics->drawTextureToSprite(0, texture, getX(), getY(), 1.0f, 1.0f, texture->getCellWidth() >> 1,
                                      texture->getCellHeight() >> 1, 0xFFFFFFFFu);
    }
}

void TextureComponent::dropTexture()
{
    if (ownsTexture_) {
        delete texture_;
    }
    // Both fields are reset so that a second drop, such as the destructor's, deletes nothing.
    texture_ = nullptr;
    ownsTexture_ = false;
}

void TextureComponent::showOwned(material::Texture* texture)
{
    // The previous pointer is overwritten without a delete, so callers drop it first. The texture
    // must not be null, since its size is read here.
    texture_ = texture;
    ownsTexture_ = true;
    setSize(texture_->getWidth(), texture_->getHeight());
}

}  // namespace kolt::dxt::cmp
