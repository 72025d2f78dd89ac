#pragma once
#include "adventure/Picture.h"
#include "classlib/dxt/material/Texture.h"

#include <memory>
#include <vector>

namespace platform::gfx {
class Device;
}

namespace kado::adv {

// A picture that is a texture on the device.
class TexturePicture : public Picture {
public:
    explicit TexturePicture(std::unique_ptr<kolt::dxt::material::Texture> texture) : texture_(std::move(texture)) {}

    int getCellWidth() const override { return texture_->getCellWidth(); }
    int getCellHeight() const override { return texture_->getCellHeight(); }
    int getAlpha() const override { return texture_->getAlpha(); }
    void setAlpha(int alpha) override { texture_->setAlpha(alpha); }

    kolt::dxt::material::Texture* getTexture() const { return texture_.get(); }

private:
    std::unique_ptr<kolt::dxt::material::Texture> texture_;
};

// Makes the scene's pictures as textures on its device.
class TexturePictureFactory : public PictureFactory {
public:
    explicit TexturePictureFactory(platform::gfx::Device* device) : device_(device) {}

    std::unique_ptr<Picture> read(const kolt::KString& fileName) override;
    // Held until the factory goes: while a texture of the file is alive, a
    // read of it shares that decode.
    void readAhead(const kolt::KString& fileName) override;
    std::unique_ptr<Picture> createColor(uint32_t argb, int width, int height) override;
    std::unique_ptr<Picture> createFromPixels(int width, int height, const std::vector<uint32_t>& pixels) override;
    std::unique_ptr<Picture> createString(const kolt::KString& text, int fontHeight, uint32_t argb) override;

private:
    platform::gfx::Device* device_;
    std::vector<std::unique_ptr<kolt::dxt::material::Texture>> readAhead_;
};

}  // namespace kado::adv
