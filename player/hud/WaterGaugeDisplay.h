#pragma once
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::cmp::gauge {

// The breath bar the heroine draws over her head in water: 64 x 2 pixels
// when full, red once the breath left is low.
class WaterGaugeDisplay {
public:
    static constexpr unsigned NORMAL_COLOUR = 0xFF1139FFu;
    static constexpr unsigned LOW_COLOUR = 0xFFFF0000u;
    static constexpr int FULL_LENGTH = 64;

    WaterGaugeDisplay(int maximum = 400, int lowThreshold = 120);
    virtual ~WaterGaugeDisplay();
    WaterGaugeDisplay(const WaterGaugeDisplay&) = delete;
    WaterGaugeDisplay& operator=(const WaterGaugeDisplay&) = delete;

    // The two 1 x 1 textures, anew.
    void createTextures(platform::gfx::Device* device);
    // The bar of `rest` frames of breath at once at (x, y) in the texture.
    void draw(kolt::dxt::material::Texture* texture, kolt::dxt::DirectGraphics* graphics, int x, int y, int rest);
    // The colour for the breath left: the low one at lowThreshold or less.
    kolt::dxt::material::Texture* textureFor(int rest) const;
    // draw in the colour textureFor chooses.
    void drawRest(kolt::dxt::DirectGraphics* graphics, int x, int y, int rest);

    int getMaximum() const { return maximum_; }
    int getLowThreshold() const { return lowThreshold_; }
    kolt::dxt::material::Texture* getNormalTexture() const { return normalTexture_.get(); }
    kolt::dxt::material::Texture* getLowTexture() const { return lowTexture_.get(); }

private:
    int maximum_;
    int lowThreshold_;
    std::unique_ptr<kolt::dxt::material::Texture> normalTexture_;
    std::unique_ptr<kolt::dxt::material::Texture> lowTexture_;
};

}  // namespace morva::action::cmp::gauge
