#pragma once
#include "action/cmp/hud/IBossGaugeFrame.h"
#include "player/hud/BossGaugeDisplay.h"

namespace morva::player::adapt {

// The boss display frame as the action scene drives it. It shows a life bar
// the same makers built (any other gauge it leaves out).
class BossGaugeFramePart : public action::cmp::hud::IBossGaugeFrame {
public:
    void create(platform::gfx::Device* device, const char16_t* namePicture, const char16_t* coverPicture) override
    {
        frame_.create(device, namePicture, coverPicture);
    }
    int32_t getWidth() const override { return frame_.getWidth(); }
    void setPosition(int32_t x, int32_t y) override { frame_.setLocation(x, y); }
    void setGauge(action::cmp::hud::IHudGauge* gauge) override;
    void setVisible(bool visible) override { frame_.setComponentVisible(visible); }
    bool isVisible() const override { return frame_.isVisibleComponent(); }
    void setFilling(bool filling) override { frame_.setFilling(filling); }
    bool isFilling() const override { return frame_.isFilling(); }
    void setFillStep(int32_t step) override { frame_.setFillStep(step); }
    // Without a gauge there is nothing to fill.
    void update() override
    {
        if (frame_.getBossGauge() != nullptr) {
            frame_.update();
        }
    }
    void draw(kolt::dxt::DirectGraphics* graphics) override { frame_.drawSprite(graphics); }

    action::cmp::gauge::BossGaugeDisplay& frame() { return frame_; }

private:
    action::cmp::gauge::BossGaugeDisplay frame_;
};

}  // namespace morva::player::adapt
