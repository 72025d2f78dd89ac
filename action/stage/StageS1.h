#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Stage S1: a vertical sweep between rooms 3 and 4 and the long scroll into
// the goal room 13; a death there restarts in room 12.
class StageS1 : public StageData {
public:
    StageS1(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    int32_t getStageNumber() const override { return 0; }
};

}  // namespace morva::action::stage
