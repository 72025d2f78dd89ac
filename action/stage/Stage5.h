#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 5: vertical sweeps between its rooms, a white one into room 4, the
// long scroll into the goal room 23, where a walk brings the player to a
// stand; the dange scroll.
class Stage5 : public StageData {
public:
    Stage5(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    void onEventEnd() override;
    int32_t getStageNumber() const override { return 5; }
    const char16_t* getTalkFile() const override { return u"data\\stage5_talk.dat"; }
};

}  // namespace morva::action::stage
