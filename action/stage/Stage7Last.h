#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The last boss fight of the story: no script of its own, the scene places
// the boss.
class Stage7Last : public StageData {
public:
    Stage7Last(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 12; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
