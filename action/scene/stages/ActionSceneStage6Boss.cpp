/*
 * Builds the stage data for this boss fight at the scene's size, with its restart point at (96,
 * 526).
 */
#include "action/scene/stages/ActionSceneStage6Boss.h"

#include "action/stage/Stage6Boss.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage6Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage6Boss>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

}  // namespace morva::action
