#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"
#include "action/obj/ObjectHandle.h"

namespace morva::action::obj::attack {

// An unseen hit box that sits on a character and hits on the beat of its
// period until its maker ends it (flags MS_DEAD), or until the character has
// left the world, when it ends by itself in that update.
class ChaseObject : public AttackObject {
public:
    ChaseObject(CharaObject* target, int32_t hitPeriod);

    void onCollide() override;
    bool onLeaveMap() override { return false; }
    bool draw(kolt::dxt::DirectGraphics* dxg) override
    {
        (void)dxg;
        return false;
    }
    bool updateAttack() override;

    // How its maker ends it: out of the hit tests now, out of the list at
    // its next update.
    void finish();

    int32_t counter = 0;
    int32_t delay = 0;
    int32_t hitPeriod;
    ObjectHandle<CharaObject> target;

private:
    void follow(const CharaObject& chara);
};

}  // namespace morva::action::obj::attack
