#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// The heroine's down attack: it waits unseen, then flashes in and out, and
// while it shows it strikes the enemies it touches and cancels the enemy
// attacks of attributes 1 and 2 (its own attribute is 4). A hit does not
// use it up.
class AttackCanceller : public AttackObject {
public:
    static constexpr int32_t FADE_STEP = 50;

    explicit AttackCanceller(int32_t waitFrames);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    bool activated = false;
    bool fadingIn = false;
    int32_t waitCounter = 0;
    int32_t waitFrames;

private:
    void waitForActivation();
    // Moves the alpha one fade step (kept within 0..255) and answers it.
    int32_t stepAlpha(int32_t step);
};

}  // namespace morva::action::obj
