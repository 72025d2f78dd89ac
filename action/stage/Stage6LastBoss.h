#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The last boss fight of chapter 6: no script of its own, the scene places
// the boss.
class Stage6LastBoss : public StageData {
public:
    Stage6LastBoss(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    int32_t getStageNumber() const override { return 7; }
    const char16_t* getTalkFile() const override { return u"data\\stage6_talk.dat"; }
};

}  // namespace morva::action::stage
