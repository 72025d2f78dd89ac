#pragma once
#include "action/obj/IPicture.h"
#include "classlib/dxt/material/Texture.h"

#include <memory>

namespace platform::gfx {
class Device;
}

namespace morva::action::obj {

// A picture over a texture of its own: what the world's texture map holds
// for every picture file an object loads.
class TexturePicture : public IPicture {
public:
    TexturePicture() = default;

    // Whether the picture's top-left pixel is its see-through colour.
    enum SeeThrough { TOP_LEFT, PLAIN };

    // Reads a picture file, with its top-left pixel see-through unless it is
    // read plain, cut into cells when a cell size is given (else one cell of
    // the whole picture). FileNotFoundException with the path when there is
    // no file; the texture's IOExceptions for a picture it cannot read or cut.
    static std::unique_ptr<TexturePicture> read(platform::gfx::Device* device, const kolt::KString& path,
                                                int32_t cellWidth, int32_t cellHeight, int32_t frameCount,
                                                SeeThrough seeThrough = TOP_LEFT);

    int32_t getCellWidth() const override { return texture_.getCellWidth(); }
    int32_t getCellHeight() const override { return texture_.getCellHeight(); }
    int32_t getFrameCount() const override { return texture_.getFrameCount(); }
    kolt::dxt::material::Texture* getTexture() const override { return &texture_; }

private:
    mutable kolt::dxt::material::Texture texture_;
};

}  // namespace morva::action::obj
