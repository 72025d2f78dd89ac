#pragma once
#include "classlib/dxt/cmp/TextureComponent.h"

#include <memory>

namespace morva::action::cmp::gauge {

class FlowerGauge;
class LifeGauge;
class SkillGauge;

// The heroine's frame in the top-left corner: the frame picture, her life
// and skill bars and the liberation flower, and a cover over them. The
// gauges belong to the action scene.
class GaugeDisplay : public kolt::dxt::cmp::TextureComponent {
public:
    GaugeDisplay();
    ~GaugeDisplay() override;

    // "image\action\cmp\gauge_ruzi.kte" and "image\action\cmp\gauge_cover.kte";
    // FileNotFoundException with the path of a missing one.
    void create(platform::gfx::Device* device);
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void drawSprite(kolt::dxt::DirectGraphics* graphics) override;

    void setGauges(LifeGauge* life, SkillGauge* skill, FlowerGauge* flower);
    LifeGauge* getLifeGauge() const { return lifeGauge_; }
    SkillGauge* getSkillGauge() const { return skillGauge_; }
    FlowerGauge* getFlowerGauge() const { return flowerGauge_; }
    kolt::dxt::material::Texture* getCoverTexture() const { return coverTexture_.get(); }

private:
    void drawAll(kolt::dxt::DirectGraphics* graphics, bool queued);

    std::unique_ptr<kolt::dxt::material::Texture> coverTexture_;
    LifeGauge* lifeGauge_ = nullptr;
    SkillGauge* skillGauge_ = nullptr;
    FlowerGauge* flowerGauge_ = nullptr;
};

}  // namespace morva::action::cmp::gauge
