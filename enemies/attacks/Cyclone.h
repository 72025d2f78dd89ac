#pragma once
#include "action/obj/AttackObject.h"

#include <memory>

namespace morva::action::obj::attack::renis {

// A tall wind column: a charge picture for 60 updates, then the column
// fades in over it, hits on every hitInterval-th update of its active phase
// with the knock-back turning round from one hit to the next, and fades.
// Hits never use it up.
class Cyclone : public AttackObject {
public:
    static constexpr int32_t CHARGE_FRAMES = 60;
    static constexpr int32_t FULL_ALPHA = 200;
    // Both pictures step one frame every fourth update.
    static constexpr int32_t FRAME_TICKS = 4;
    static constexpr float COLUMN_SCALE = 2.0F;

    Cyclone(int32_t fadeStep, bool facingRight, int32_t activeFrames, int32_t hitInterval);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // The alpha reached while fading in, the active updates, the alpha lost
    // while fading out.
    int32_t phaseCounter = 0;
    int32_t frameTicks = 0;
    // How far below the column the charge picture is drawn.
    int32_t chargeOffsetY = 0;
    int32_t fadeStep;
    // Counts the charge down; negative once it is over.
    int32_t chargeFrames = CHARGE_FRAMES;
    int32_t activeFrames;
    int32_t hitInterval;
    // The maker points both at its pictures and sets their alphas.
    std::unique_ptr<Animation> chargeState;
    std::unique_ptr<Animation> cycloneState;

private:
    void stepPictures();
    void charge();
    void strike();
    bool fade();
    void drawPicture(kolt::dxt::DirectGraphics* dxg, const Animation* picture, int32_t atY, float pictureScale) const;
};

}  // namespace morva::action::obj::attack::renis
