#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::renis {

// A whirlwind that grows in place until it is nearly opaque, travels
// sideways for a number of updates and fades where it stops. Harmless while
// it grows; the first hit uses it up.
class Tornado : public AttackObject {
public:
    static constexpr int32_t FULL_ALPHA = 200;

    Tornado(int32_t speed, bool facingRight, int32_t fadeStep, int32_t travelFrames);

    void onCollide() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // The alpha reached while growing, the updates travelled, the alpha
    // lost while fading.
    int32_t phaseCounter = 0;
    int32_t fadeStep;
    int32_t moveSpeed;
    int32_t moveFrames;

private:
    void grow();
    void travel();
    bool fade();
};

}  // namespace morva::action::obj::attack::renis
