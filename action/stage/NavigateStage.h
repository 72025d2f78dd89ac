#pragma once
#include "action/stage/StageData.h"

namespace morva::action::stage {

// The training stage: the default changes of room, the restart point never
// moves from the start, and the renge scroll waits in room 3.
class NavigateStage : public StageData {
public:
    NavigateStage(int32_t screenWidth, int32_t screenHeight) : StageData(screenWidth, screenHeight) {}

    void placeSpecialItems(platform::gfx::Device* graphics) override;
    int32_t getStageNumber() const override { return 0; }
};

}  // namespace morva::action::stage
