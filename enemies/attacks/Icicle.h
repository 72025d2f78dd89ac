#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::melmil {

// An icicle: after its delay it forms in the air through its sheet, then
// falls under gravity; once it touches something or lands it stops, stops
// hitting and melts back through its frames. Hits never use it up. Its
// maker starts it hidden, harmless and weightless on its last frame.
class Icicle : public AttackObject {
public:
    static constexpr int32_t FORMING = MS_SOAK;

    explicit Icicle(int32_t delay);

    void onCollide() override { melt(); }
    void onLanded() override { melt(); }
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay;
    int32_t framePeriod = 10;

private:
    void waitToForm();
    void form();
    bool vanish();
    void melt();
};

}  // namespace morva::action::obj::attack::melmil
