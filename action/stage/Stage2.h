/*
 * Declares a stage that changes StageData only through overridden hooks and keeps no state of its
 * own.
 */
#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 2: the long scroll into the boss room 13 and the water amulet.
class Stage2 : public StageData {
public:
    Stage2(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    // Starts a walk only on the way from room 12 to 13.
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    // The room pair and the position decide the result; the screen size is not used.
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    // Looks only at the room entered, so the boss is placed whichever room came before.
    void onMapEntered(int32_t mapId) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    int32_t getStageNumber() const override { return 2; }
    const char16_t* getTalkFile() const override { return u"data\\stage2_talk.dat"; }
};

}  // namespace morva::action::stage
