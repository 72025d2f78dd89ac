#pragma once

namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::obj {
class IPicture;
}

namespace morva::action::cmp::hud {

// The banner that names the skill the player has just started.
class ISkillNameBanner {
public:
    virtual ~ISkillNameBanner() = default;
    // Shows the picture at full alpha; null hides the banner.
    virtual void show(obj::IPicture* picture) = 0;
    virtual void update() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
