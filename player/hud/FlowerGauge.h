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

// The liberation gauge, 0..1000, drawn as a flower that gains a petal for
// every 250 units, the next one fading in as units arrive, under a blinking
// overlay while spirits flow in and once it is full.
class FlowerGauge : public kolt::dxt::cmp::MeterComponent {
public:
    static constexpr int MAXIMUM = 1000;
    static constexpr int PETAL_UNITS = 250;
    static constexpr int CELL_SIZE = 128;
    static constexpr int BLINK_TOP = 180;
    static constexpr int BLINK_STEP = 5;
    static constexpr int BLINK_HOLD = 10;
    static constexpr float PARTIAL_ALPHA_FACTOR = 1.02f;

    FlowerGauge();
    ~FlowerGauge() override;
    FlowerGauge(const FlowerGauge&) = delete;
    FlowerGauge& operator=(const FlowerGauge&) = delete;

    // The game draws the flower at once only; the queued form draws the same
    // cells through the sprite queue.
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;
    virtual void setValue(int v);
    virtual void decrease(int n);
    virtual void increase(int n);

    // "image\action\cmp\flower_gauge.kte" and "...blink.kte", 128 x 128 cells.
    void createTextures(platform::gfx::Device* device);
    // One frame of the blink.
    void update();
    // The blink back to its start: no overlay, rising after the hold.
    void resetBlink();

    void setSuppressed(bool suppressed) { suppressed_ = suppressed ? 1 : 0; }
    bool isSuppressed() const { return suppressed_ != 0; }
    bool isVisible() const { return visible_ != 0; }
    void setVisible(bool visible) { visible_ = visible ? 1 : 0; }
    void setPosition(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getShownValue() const { return shownValue_; }
    int getBlinkAlpha() const { return blinkAlpha_; }
    int getBlinkHold() const { return blinkHold_; }
    bool isBlinkRising() const { return blinkRising_ != 0; }
    bool isBelowFull() const { return belowFull_ != 0; }
    kolt::dxt::material::Texture* getFlowerTexture() const { return flowerTexture_.get(); }
    kolt::dxt::material::Texture* getBlinkTexture() const { return blinkTexture_.get(); }

private:
    // One cell over the others at (x, y) with the alpha.
    void drawCell(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture, int cell, int alpha,
                  bool queued) const;
    void drawFlower(kolt::dxt::DirectGraphics* graphics, bool queued) const;
    void rise();
    void fall();

    uint8_t visible_ = 1;
    uint8_t blinkRising_ = 1;
    uint8_t belowFull_ = 0;
    uint8_t suppressed_ = 0;
    int x_ = 0;
    int y_ = 0;
    int shownValue_ = 0;
    int blinkHold_ = 0;
    int blinkAlpha_ = 0;
    float partialAlphaFactor_ = PARTIAL_ALPHA_FACTOR;
    std::unique_ptr<kolt::dxt::material::Texture> flowerTexture_;
    std::unique_ptr<kolt::dxt::material::Texture> blinkTexture_;
};

}  // namespace morva::action::cmp::gauge
