#pragma once
#include <cstdint>

namespace kolt::dxt::material {
class Texture;
}

namespace morva::action::obj {

// A picture as the object model sees it: a sheet of animation cells. The
// texture map holds one per file; many objects show it through their own
// Animation. The drawing side implements it over a texture.
class IPicture {
public:
    virtual ~IPicture() = default;
    virtual int32_t getCellWidth() const = 0;
    virtual int32_t getCellHeight() const = 0;
    // -1 for a picture that is not cut into cells.
    virtual int32_t getFrameCount() const = 0;
    // The texture the drawing context draws; null where there is none (tests).
    virtual kolt::dxt::material::Texture* getTexture() const = 0;
};

}  // namespace morva::action::obj
