#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"

namespace morva::action::obj::attack::berferm {

// A small black hole where it is made: hidden for its delay, then active
// for as long as its picture runs (less 30 updates), hitting on every
// hitInterval-th active update and dragging one character towards itself,
// then it fades. It cancels any attack and hits never use it up. Drawn
// subtracted, never mirrored.
class MiniBlackHoll : public AttackObject {
public:
    static constexpr int32_t START_ALPHA = 100;
    static constexpr int32_t FADE_STEP = 4;
    static constexpr int32_t PULL_STEP = 2;
    // The active phase is this much shorter than the picture's run.
    static constexpr int32_t ACTIVE_SHORTFALL = 30;

    // What its makers set on a fresh attack: the side, the wait, the beat
    // and the character pulled (none for null). Power, blow, animation
    // period, picture, scale, spark, box and owner follow, the period before
    // the picture.
    MiniBlackHoll(int32_t kind, int32_t delayFrames, int32_t hitInterval, CharaObject* pullTarget);

    // The picture as its own view at alpha 100; the active phase follows
    // from its length at the animation period set before.
    void setAnimation(Animation* state) override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delayFrames;
    int32_t activeFrames = 0;
    int32_t hitInterval;
    int32_t fadeStep = 0;
    // Reads null once the character has left the world: then nobody is pulled.
    ObjectHandle<CharaObject> pullTarget;

private:
    void pull(CharaObject& target) const;
};

}  // namespace morva::action::obj::attack::berferm
