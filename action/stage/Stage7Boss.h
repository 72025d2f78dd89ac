#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The fight with the boss of chapter 7: one room, no script.
class Stage7Boss : public StageData {
public:
    Stage7Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 11; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
