#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The boss fight of chapter 7: no script of its own, the scene places the
// boss.
class Stage7Boss : public StageData {
public:
    Stage7Boss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 11; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
