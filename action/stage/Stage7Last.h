#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The last fight of the story: one room, no script.
class Stage7Last : public StageData {
public:
    Stage7Last(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 12; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
