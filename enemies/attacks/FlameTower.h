#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::blood {

// A fire pillar in front of its maker: it plays its sheet, running the
// frames 3 to 12 once more for every loop beyond the first, creeps forward
// a pixel an update while it burns, and hits in alternating windows of
// hitInterval updates. Hits never use it up. Drawn stretched twice as tall.
class FlameTower : public AttackObject {
public:
    static constexpr int32_t LOOP_START_FRAME = 3;
    static constexpr int32_t LOOP_END_FRAME = 12;

    FlameTower(int32_t kind, int32_t hitInterval, int32_t loops);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delayFrames = 0;
    int32_t hitInterval;
    int32_t loopStartFrame = LOOP_START_FRAME;
    int32_t loopEndFrame = LOOP_END_FRAME;
    int32_t loops;

private:
    bool playLoops();
};

}  // namespace morva::action::obj::attack::blood
