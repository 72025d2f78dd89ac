#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 7, played leftwards: sweeps between its rooms, the long scroll
// left into the goal room 17, where a walk left brings the player to a
// stand.
class Stage7 : public StageData {
public:
    Stage7(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void onEventEnd() override;
    int32_t getStageNumber() const override { return 11; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }
};

}  // namespace morva::action::stage
