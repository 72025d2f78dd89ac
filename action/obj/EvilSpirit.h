#pragma once
#include "action/obj/ActionObject.h"

namespace morva::action::obj {

// The spirit a defeated enemy or a wounded boss releases: it rises slowly,
// homes on the spirit receiver while the player soaks, and gives its value
// away to it until it is empty.
class EvilSpirit : public ActionObject {
public:
    static constexpr const char16_t* IMAGE = u"image\\action\\common\\evil_sprit.kte";
    static constexpr int32_t MODE_DRIFT = 0;
    static constexpr int32_t MODE_ABSORBED = 2;
    // Farther than 300 pixels (squared) a spirit does not feel the receiver.
    static constexpr int32_t HOMING_RANGE_SQUARED = 90000;

    explicit EvilSpirit(int32_t value);

    bool update() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    // Shows the registered spirit picture through a state of its own.
    void loadImage();
    // Reads the spirit picture (32 x 32 cells, 16 frames) and registers it.
    void loadTexture();
    void homeOn(int32_t receiverX, int32_t receiverY);
    // Gives units to the receiver at the rate, or more from a big spirit;
    // the units given.
    int32_t takeUnits(int32_t rate);

    int32_t spiritMode = MODE_DRIFT;
    int32_t initialValue;
    int32_t value;
    int32_t spinAngle = 0;
    int32_t spiritCounter = 0;
    float spiritScale;
    Animation* spiritState = nullptr;

private:
    void rescale();
};

}  // namespace morva::action::obj
