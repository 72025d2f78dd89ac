#pragma once
#include "classlib/dxt/cmp/MeterComponent.h"

#include <array>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt::material {
class Texture;
}

namespace morva::config::cmp {

// A volume of 0..100 shown as a bar with a slider that moves along it,
// turning once per 50 steps and growing from three quarters of its size at 0
// to one and a quarter at 100. Placed by its centre.
class VolumeBar : public kolt::dxt::cmp::MeterComponent {
public:
    static constexpr int MAXIMUM = 100;
    static constexpr int INITIAL = 50;
    static constexpr int WIDTH = 400;

    VolumeBar();
    ~VolumeBar() override;

    // Reads the bar and slider pictures; FileNotFoundException with the path
    // of a missing one.
    void create(platform::gfx::Device* device);
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;
    // Both pictures, clamped to 0..255.
    void setAlpha(int alpha);

    int getX() const { return x_; }
    int getY() const { return y_; }
    void setLocation(int x, int y);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // The slider's place, turn (degrees) and scale for a value; the value
    // is clamped to 0..100.
    int offsetOf(int value) const;
    int angleOf(int value) const;
    float scaleOf(int value) const;
    kolt::dxt::material::Texture* getBar() const { return bar_.get(); }
    kolt::dxt::material::Texture* getSlider() const { return slider_.get(); }

private:
    void fillTables();
    template <typename Draw>
    void drawWith(kolt::dxt::DirectGraphics* graphics, Draw draw);
    static int index(int value);

    bool visible_ = true;
    int x_ = 0;
    int y_ = 0;
    int width_ = WIDTH;
    std::array<int, MAXIMUM + 1> offsets_{};
    std::array<int, MAXIMUM + 1> angles_{};
    std::array<float, MAXIMUM + 1> scales_{};
    std::unique_ptr<kolt::dxt::material::Texture> bar_;
    std::unique_ptr<kolt::dxt::material::Texture> slider_;
};

}  // namespace morva::config::cmp
