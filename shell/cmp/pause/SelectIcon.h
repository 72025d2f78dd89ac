#pragma once
#include "classlib/util/KString.h"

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

namespace morva::action::cmp::pause {

// The spinning cursor of the pause panels and of the save and load
// confirmation: a picture turning about its centre, two degrees a frame.
// TODO(cmp): derives from kolt::dxt::cmp::TextureComponent once the UI
// components are in; until then it carries the little of it it needs.
class SelectIcon {
public:
    static constexpr int SPIN_STEP = 2;

    SelectIcon();
    ~SelectIcon();
    SelectIcon(const SelectIcon&) = delete;
    SelectIcon& operator=(const SelectIcon&) = delete;

    // FileNotFoundException with the path when there is no file.
    void read(platform::gfx::Device* device, const kolt::KString& path);
    void spin();
    // Only while visible: at once, centred on (x, y), turned by the angle.
    void drawSprite(kolt::dxt::DirectGraphics* graphics);

    int getAngle() const { return angle_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    void setLocation(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    kolt::dxt::material::Texture* getTexture() const { return texture_.get(); }

private:
    int angle_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool visible_ = true;
    std::unique_ptr<kolt::dxt::material::Texture> texture_;
};

}  // namespace morva::action::cmp::pause
