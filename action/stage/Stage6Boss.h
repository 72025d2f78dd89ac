#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The first boss fight of chapter 6: no script of its own, the scene places
// the boss.
class Stage6Boss : public StageData {
public:
    Stage6Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 6; }
    const char16_t* getTalkFile() const override { return u"data\\stage6_talk.dat"; }
};

}  // namespace morva::action::stage
