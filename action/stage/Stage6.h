#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// Chapter 6: the shadow rush. Each of the rooms 3, 5, 7, 9 and 11 holds
// shadow bosses; the player walks in, the entrance shuts, and the way on
// opens once the room is empty. After a restart the rush room behind the
// restart room stays shut.
class Stage6 : public StageData {
public:
    Stage6(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void setRestartPoint(int32_t fromMapId, int32_t toMapId) override;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override;
    std::unique_ptr<shift::Shifter> createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                     const shift::ScreenSize& screen, int32_t position) override;
    void onMapEntered(int32_t mapId) override;
    void onFrame() override;
    void onEventEnd() override;
    void afterEnterMap() override;
    int32_t getStageNumber() const override { return 6; }
    const char16_t* getTalkFile() const override { return u"data\\stage6_talk.dat"; }

private:
    // The shadow bosses of a rush room.
    void spawnShadows(int32_t room);
};

}  // namespace morva::action::stage
