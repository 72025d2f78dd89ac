#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A guardian circle: hidden until growDelay updates have passed, then it
// grows by 0.03 an update and lifts, its hit box growing with it, hitting on
// two updates out of four, until its lifeFrames-th update.
class ShugoHoujin : public AttackObject {
public:
    static constexpr float GROWTH_STEP = 0.03F;
    static constexpr int32_t LIFT = 50;

    ShugoHoujin(int32_t kind, int32_t growDelay, int32_t lifeFrames);

    // After the maker has placed it: its box, hidden, its base height and blow.
    void start();
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // Updates since construction.
    int32_t counter = 0;
    int32_t growDelay;
    int32_t lifeFrames;
    int32_t baseY = 0;
    int32_t lift = 0;
    float growth = 1.0F;
    int32_t rectOffsetX = 0;
    int32_t rectOffsetY = 0;
    int32_t baseLeft = 0;
    int32_t baseRight = 0;
    int32_t baseTop = 0;
    int32_t baseBottom = 0;

private:
    void grow();
};

}  // namespace morva::action::obj
