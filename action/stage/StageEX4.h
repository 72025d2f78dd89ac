#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The third extra stage: sweeps between its rooms, a white one into room 8,
// the long scroll into the boss room 14 and the ange scroll.
class StageEX4 : public StageData {
public:
    StageEX4(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    void placeQueuedItems() override;
    int32_t getStageNumber() const override { return 10; }
    const char16_t* getTalkFile() const override { return u"data\\stageEX4_talk.dat"; }

private:
    // The stage's special items, kept apart from the base list.
    std::vector<QueuedItem> stageItems_;
};

}  // namespace morva::action::stage
