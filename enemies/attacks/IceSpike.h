#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::melmil {

// A spike of ice: after its delay it grows out of the ground through its
// sheet, shoots up 44 pixels (able to hit on every third update of the
// rise), holds, and sinks back through its frames. Hits never use it up.
// Its maker starts it hidden and harmless on its picture's last frame.
class IceSpike : public AttackObject {
public:
    // The forming phase: not in the motion-state word's usual sense.
    static constexpr int32_t FORMING = MS_SOAK;
    static constexpr int32_t RISE_HEIGHT = 50;

    explicit IceSpike(int32_t delay);

    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay;
    int32_t framePeriod = 5;
    int32_t riseStep = 4;
    int32_t holdFrames = 20;
    int32_t hitPeriod = 3;

private:
    void waitToForm();
    void form();
    void rise();
    void hold();
    bool sink();
};

}  // namespace morva::action::obj::attack::melmil
