#pragma once

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::cmp {

// The name picture of the skill being performed: shown, held, then slid
// right while it fades. The picture belongs to the one who shows it.
class SkillNameBanner {
public:
    static constexpr int BANNER_HIDDEN = 0;
    static constexpr int BANNER_SHOWN = 1;
    static constexpr int BANNER_HOLDING = 2;
    static constexpr int BANNER_SLIDING = 3;
    static constexpr int HOLD_FRAMES = 60;
    static constexpr int FADE_STEP = 30;
    static constexpr int SLIDE_STEP = 2;

    // Starts the banner over with the picture; none hides it.
    void show(kolt::dxt::material::Texture* picture);
    void update();
    // At once, top-left at (x + slide, y); nothing while hidden.
    void draw(kolt::dxt::DirectGraphics* graphics);

    int x = 125;
    int y = 105;
    int slideX = 0;
    int bannerState = BANNER_HIDDEN;
    int holdCounter = 0;
    int bannerAlpha = 255;
    kolt::dxt::material::Texture* namePicture = nullptr;
};

}  // namespace morva::action::cmp
