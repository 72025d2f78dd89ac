#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A strike from above: after appearDelay updates it falls and stretches for
// 38 updates without hitting, then stands as a pillar 608 pixels tall whose
// box widens to 64 on each side, hitting every tenth update for 120 updates,
// then fades. It cancels any attack (attribute 4096) and a hit does not use
// it up.
class Metsu : public AttackObject {
public:
    static constexpr int32_t FALL_STEP = 7;
    static constexpr float STRETCH_STEP = 2.0F;
    static constexpr float PILLAR_STRETCH = 76.0F;
    static constexpr float WIDEST_BEFORE_DOUBLING = 45.0F;
    static constexpr int32_t PILLAR_HALF_HEIGHT = 304;
    static constexpr int32_t PILLAR_HIT_INTERVAL = 10;
    static constexpr int32_t PILLAR_FRAMES = 120;
    static constexpr int32_t FADE_STEP = 10;

    Metsu(int32_t kind, int32_t appearDelay);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // Updates of the wait, then of the pillar.
    int32_t counter = 0;
    int32_t appearDelay;
    int32_t drawOffsetY = 0;
    // How far the picture is stretched downward.
    float stretch = 1.0F;

private:
    bool waitToFall();
    bool fall();
    bool standAsPillar();
    bool fade();
};

}  // namespace morva::action::obj
