/*
 * Builds the stage data for this extra stage at the scene's size, with its restart point at (96,
 * 526).
 */
#include "action/scene/stages/ActionSceneStageEX3.h"

#include "action/stage/StageEX3.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStageEX3::createStageData()
{
    auto made = std::make_unique<stage::StageEX3>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

}  // namespace morva::action
