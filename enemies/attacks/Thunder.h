#pragma once
#include "enemies/attacks/Plazma.h"

namespace morva::action::obj::attack::melmil {

// A lightning bolt that strikes after its delay: its sheet plays once, a
// frame every framePeriod updates, hitting on every hitPeriod-th update,
// and the bolt is gone once the sheet has run out. Hits never use it up.
class Thunder : public Plazma {
public:
    Thunder(int32_t kind, int32_t delay, int32_t hitPeriod);

    // The picture, its drawing scale and pace; waiting, harmless, on its
    // last frame. After the maker has placed it and given its blow and box.
    void setup(Animation* picture, float scale, int32_t framePeriod);
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay;
    int32_t hitPeriod;
    int32_t framePeriod = 1;
    float boltScale = 1.0F;

private:
    void waitToStrike();
    void strike();
};

}  // namespace morva::action::obj::attack::melmil
