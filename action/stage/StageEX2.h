#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The first extra stage: sweeps between rooms 2, 3, 4, 11 and 13, the long
// scroll into the boss room 14 and the kyokuge scroll.
class StageEX2 : public StageData {
public:
    StageEX2(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    void placeQueuedItems() override;
    int32_t getStageNumber() const override { return 8; }
    const char16_t* getTalkFile() const override { return u"data\\empty.dat"; }

private:
    // The stage's special items, kept apart from the base list.
    std::vector<QueuedItem> stageItems_;
};

}  // namespace morva::action::stage
