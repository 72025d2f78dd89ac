#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"

namespace morva::action::obj::attack::blood {

// An unseen bite: after five updates it is active for fifteen and can hit
// in the sixth to tenth of them. A hit shows a blood splash on the victim
// and heals its maker by healAmount (up to its full health), and uses the
// bite up.
class BloodyVampire : public AttackObject {
public:
    static constexpr float SPLASH_SCALE = 3.0F;

    BloodyVampire(CharaObject* healTarget, int32_t healAmount);

    // Its box, hidden, and the splash it shows (the maker's picture).
    void setup(Animation* bloodAnimation);
    void onHit(int32_t targetX, int32_t targetY) override;
    bool updateAttack() override;

    // Reads null once the maker has left the world: a bite of a maker that
    // is gone heals nobody and shows no splash of the maker's.
    ObjectHandle<CharaObject> healTarget;
    int32_t healAmount;
    int32_t counter = 0;
    int32_t delayFrames = 5;
    int32_t activeFrames = 15;
    int32_t toggleInterval = 5;
    // Belongs to the maker: read only while the maker is there.
    Animation* bloodAnimation = nullptr;

private:
    void showSplash(int32_t targetX, int32_t targetY);
};

}  // namespace morva::action::obj::attack::blood
