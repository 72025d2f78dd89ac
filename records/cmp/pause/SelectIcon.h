#pragma once
#include "classlib/dxt/cmp/TextureComponent.h"

namespace morva::action::cmp::pause {

// The spinning cursor of the pause panels and of the save and load
// confirmation: its picture turns about its centre, two degrees a frame.
class SelectIcon : public kolt::dxt::cmp::TextureComponent {
public:
    static constexpr int SPIN_STEP = 2;

    void spin();
    // Only while visible: at once, centred on (x, y), turned by the angle;
    // the drawing context is left in centre mode.
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    int getAngle() const { return angle_; }
    bool isVisible() const { return isVisibleComponent(); }
    void setVisible(bool visible) { setComponentVisible(visible); }

private:
    int angle_ = 0;
};

}  // namespace morva::action::cmp::pause
