/*
 * Builds the stage data for this extra stage; entry, battle start and clearing are left to
 * FragmentStageScene.
 */
#include "action/scene/stages/ActionSceneStageEX2.h"

#include "action/stage/StageEX2.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStageEX2::createStageData()
{
    auto made = std::make_unique<stage::StageEX2>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

}  // namespace morva::action
