#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::berferm {

// A tall slash wave: hidden for its delay, then it travels forward at its
// speed, slows down by its deceleration once decayDelay updates have
// passed, and fades out once it has stopped. It can hit on every
// hitInterval-th update while fully opaque; hits never use it up.
class ZanWave : public AttackObject {
public:
    static constexpr int32_t FADE_STEP = 20;

    ZanWave(int32_t kind, int32_t delayFrames, int32_t hitInterval, float speed, int32_t decayDelay,
            float deceleration);

    bool updateAttack() override;

    // Updates since it was made.
    int32_t counter = 0;
    int32_t delayFrames;
    int32_t hitInterval;
    float speed;
    int32_t decayDelay;
    float deceleration;
};

}  // namespace morva::action::obj::attack::berferm
