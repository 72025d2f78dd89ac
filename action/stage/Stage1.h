#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 1: sweeps between rooms 3, 4, 7 and 8, the long scroll into the
// boss room 13, the souge scroll, the wind amulet, and two sign boards that
// open extra stages.
class Stage1 : public StageData {
public:
    Stage1(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    void onBoardRead(int32_t boardId) override;
    int32_t getStageNumber() const override { return 1; }
    const char16_t* getTalkFile() const override { return u"data\\stage1_talk.dat"; }
};

}  // namespace morva::action::stage
