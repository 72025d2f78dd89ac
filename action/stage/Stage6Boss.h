#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The first fight with the boss of chapter 6: one room, no script.
class Stage6Boss : public StageData {
public:
    Stage6Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 6; }
    const char16_t* getTalkFile() const override { return u"data\\stage6_talk.dat"; }
};

}  // namespace morva::action::stage
