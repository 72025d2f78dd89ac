#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 4: hub rooms and arenas. Walking into an arena closes its entrance
// behind the player (at once, or when the walk ends); going back to a hub
// reopens every door closed so far. The arenas share hub exits, so the ids
// searched on the way in are the arenas' own.
class Stage4 : public StageData {
public:
    Stage4(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void placeSpecialItems(platform::gfx::Device* graphics) override;
    int32_t convertMapID(int32_t fromMapId, int32_t toMapId) override;
    void onEventEnd() override;
    int32_t getStageNumber() const override { return 4; }
    const char16_t* getTalkFile() const override { return u"data\\stage4_talk.dat"; }

private:
    // Shuts rows 3 to 7 of column 0 of the room.
    void closeEntrance(int32_t room) { closeColumn(room, 0, 3, 7); }
};

}  // namespace morva::action::stage
