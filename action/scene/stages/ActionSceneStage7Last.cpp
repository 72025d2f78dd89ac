/*
 * Builds the stage data for this fight at the scene's size, with its restart point at (640, 526).
 */
#include "action/scene/stages/ActionSceneStage7Last.h"

#include "action/stage/Stage7Last.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage7Last::createStageData()
{
    auto made = std::make_unique<stage::Stage7Last>(getWidth(), getHeight());
    made->restartX = 640;
    made->restartY = 526;
    return made;
}

}  // namespace morva::action
