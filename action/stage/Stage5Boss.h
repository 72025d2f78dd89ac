#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The boss fight of chapter 5: no script of its own, the scene places the
// boss.
class Stage5Boss : public StageData {
public:
    Stage5Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 5; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
