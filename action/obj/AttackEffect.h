#pragma once
#include "action/obj/ActionObject.h"

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

// The base of the visual effects of a stage (sparks, after-images, auras):
// they live in the world's attack-effect list and finish when updateEffect
// says so. A new effect class is its updateEffect and its draw.
class AttackEffect : public ActionObject {
public:
    AttackEffect() : ActionObject(KIND_EFFECT) {}

    bool update() override;
    virtual bool updateEffect() = 0;

    int32_t effectCounter = 0;
    kolt::sound::ISound* sound = nullptr;

protected:
    // The current cell at the screen position, unturned, with the
    // animation's alpha: drawn at once in the alpha modes, else queued.
    DrawRequest effectRequest(int32_t mode, float scaleX, float scaleY) const;
};

}  // namespace morva::action::obj
