#pragma once
#include "action/obj/AttackObject.h"

#include <memory>

namespace morva::action::obj::attack::arfild {

// A bar of lightning between two lights: the lights charge up, the bar
// grows to its full length in ten steps, then sweeps across the room at its
// speed (along y when horizontal, along x when vertical) for its move
// frames, hitting on every hitInterval-th update, and everything fades.
// Hits never use it up.
class NahertBlitz : public AttackObject {
public:
    static constexpr int32_t CHARGE_STEP = 20;
    static constexpr int32_t FADE_STEP = 20;
    static constexpr int32_t GROWTH_STEPS = 10;
    static constexpr int32_t BAR_PERIOD = 2;

    NahertBlitz(int32_t speed, int32_t moveFrames, int32_t hitInterval, float maxScale, bool vertical);

    // The lights' picture (a view of the bar's own) and the bar's.
    void setTextures(IPicture* light, IPicture* bar);
    // Charging from nothing, harmless, the bar about to show its first cell.
    void start();
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t blinkCounter = 0;
    int32_t counter = 0;
    bool vertical;
    // Half the bar's drawn length, along x or y.
    int32_t extentX = 0;
    int32_t extentY = 0;
    int32_t speed;
    int32_t moveFrames;
    int32_t hitInterval;
    float maxScale;
    float scaleStep;
    std::unique_ptr<Animation> lightRecord;

private:
    void charge();
    void grow();
    void sweep();
    bool vanish();
    void drawLight(kolt::dxt::DirectGraphics* dxg, int32_t atX, int32_t atY) const;
};

}  // namespace morva::action::obj::attack::arfild
