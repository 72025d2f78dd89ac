#pragma once
#include "action/cmp/hud/ISkillNameBanner.h"
#include "action/obj/IPicture.h"
#include "player/hud/SkillNameBanner.h"

namespace morva::player::adapt {

// The skill-name banner as the action scene drives it: the world hands it
// the picture of the skill's name from its picture cache.
class SkillNameBannerPart : public action::cmp::hud::ISkillNameBanner {
public:
    void show(action::obj::IPicture* picture) override
    {
        banner_.show(picture != nullptr ? picture->getTexture() : nullptr);
    }
    void update() override { banner_.update(); }
    void draw(kolt::dxt::DirectGraphics* graphics) override { banner_.draw(graphics); }

    action::cmp::SkillNameBanner& banner() { return banner_; }

private:
    action::cmp::SkillNameBanner banner_;
};

}  // namespace morva::player::adapt
