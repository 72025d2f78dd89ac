#pragma once
#include "classlib/dxt/cmp/TextureComponent.h"

#include <memory>

namespace morva::action::cmp::gauge {

class LifeGauge;

// The boss's frame at the top right: the boss's name picture, a mirrored
// life bar that fills up as the battle starts, and a cover. Hidden until
// the battle starts; the gauge belongs to the action scene.
class BossGaugeDisplay : public kolt::dxt::cmp::TextureComponent {
public:
    // A fill reaches the maximum in about this many frames.
    static constexpr int FILL_FRAMES = 50;

    BossGaugeDisplay();
    ~BossGaugeDisplay() override;

    // Nothing when either path is null (a stage without a boss); otherwise
    // the name picture and the cover. FileNotFoundException with the path
    // of a missing one.
    void create(platform::gfx::Device* device, const char16_t* namePicture, const char16_t* coverPicture);
    // The battle begins: the gauge empty with the boss's HP as its range,
    // filling from now on, the display shown.
    void startFilling(int bossHp);
    // One frame while shown: the fill, then the gauge's trail.
    void update();
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    void setBossGauge(LifeGauge* gauge) { bossGauge_ = gauge; }
    LifeGauge* getBossGauge() const { return bossGauge_; }
    bool isFilling() const { return filling_ != 0; }
    void setFilling(bool filling) { filling_ = filling ? 1 : 0; }
    int getFillStep() const { return fillStep_; }
    void setFillStep(int step) { fillStep_ = step; }
    kolt::dxt::material::Texture* getCoverTexture() const { return coverTexture_.get(); }

private:
    void drawAll(kolt::dxt::DirectGraphics* graphics, bool queued);

    int filling_ = 0;
    int fillStep_ = 0;
    std::unique_ptr<kolt::dxt::material::Texture> coverTexture_;
    LifeGauge* bossGauge_ = nullptr;
};

}  // namespace morva::action::cmp::gauge
