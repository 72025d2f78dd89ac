#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A wall of wind: hidden until riseDelay updates have passed, then it rises
// two pixels an update, hitting on two updates out of four, until its
// hundredth update. A hit does not use it up.
class WindWall : public AttackObject {
public:
    static constexpr int32_t LIFE_FRAMES = 100;
    static constexpr int32_t RISE_STEP = 2;

    WindWall(int32_t kind, int32_t riseDelay);

    // After the maker has placed it: its box, hidden, and its blow.
    void start();
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // Updates since construction.
    int32_t counter = 0;
    int32_t riseDelay;
};

}  // namespace morva::action::obj
