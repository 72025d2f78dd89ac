#pragma once
#include "classlib/dxt/cmp/MeterComponent.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt::material {
class Texture;
}

namespace morva::action::cmp::gauge {

// A horizontal bar: a one-pixel-wide, 13-pixel-high texture stretched to
// `scale` pixels per unit of the value.
class Gauge : public kolt::dxt::cmp::MeterComponent {
public:
    static constexpr int DEFAULT_BAR_WIDTH = 138;
    static constexpr int BAR_HEIGHT = 13;

    // IllegalArgumentException (MeterComponent::initialize) for a maximum of
    // 0 or less or an initial value outside 0..maximum.
    Gauge(int maximum, int initial);
    ~Gauge() override;
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    // Moves the value to v through decrease or increase, so a subclass sees
    // every change as a hit or a heal.
    virtual void setValue(int v);
    virtual void decrease(int n);
    virtual void increase(int n);
    // The bar of the texture (the gauge's own when null), queued or at once.
    virtual void drawBar(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture);
    virtual void drawBarSprite(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture);

    // A 1 x 13 texture of the ARGB colour, owned from now on.
    void createTexture(platform::gfx::Device* device, uint32_t colour);
    // The bar's length for v units; a negative v means the current value.
    float widthOf(int v) const;

    bool isMirrored() const { return mirrored_ != 0; }
    void setMirrored(bool mirrored) { mirrored_ = mirrored ? 1 : 0; }
    bool isVisible() const { return visible_ != 0; }
    void setVisible(bool visible) { visible_ = visible ? 1 : 0; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    void setPosition(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    int getBarWidth() const { return barWidth_; }
    int getShownValue() const { return shownValue_; }
    float getScale() const { return scale_; }
    float getWidth() const { return width_; }
    int getTrailState() const { return trailState_; }
    int getTrailCounter() const { return trailCounter_; }
    kolt::dxt::material::Texture* getBarTexture() const { return barTexture_.get(); }

protected:
    // The meter's own value, clamped, without the gauge's bookkeeping.
    void setMeterValue(int v) { MeterComponent::setValue(v); }
    // Creates a 1 x 13 texture of the colour.
    static std::unique_ptr<kolt::dxt::material::Texture> makeBarTexture(platform::gfx::Device* device,
                                                                        uint32_t colour);
    // The texture as a bar `length` pixels long at (x, y), mirrored with the gauge.
    void drawLength(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture, float length,
                    bool queued) const;

    uint8_t mirrored_ = 0;
    uint8_t ownsTexture_ = 0;
    uint8_t visible_ = 1;
    int x_ = 0;
    int y_ = 0;
    int barWidth_ = DEFAULT_BAR_WIDTH;
    int shownValue_ = 0;
    int trailCounter_ = 0;
    float scale_ = 0.0f;
    float width_ = 0.0f;
    int trailState_ = 0;
    std::unique_ptr<kolt::dxt::material::Texture> barTexture_;
};

}  // namespace morva::action::cmp::gauge
