#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The fight with the boss of chapter 5: one room, no script.
class Stage5Boss : public StageData {
public:
    Stage5Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 5; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
