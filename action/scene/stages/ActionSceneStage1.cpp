/*
 * Builds chapter 1's stage at the scene's own size and describes its boss room for the base class.
 */
#include "action/scene/stages/ActionSceneStage1.h"

#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage1.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage1::createStageData()
{
    auto made = std::make_unique<stage::Stage1>(getWidth(), getHeight());
    // The restart point is set before the return hands ownership to the caller.
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

ActionSceneStage1::BossRoom ActionSceneStage1::getBossRoom() const
{
    return {BOSS_ROOM, BOSS_TALK_END, 6, stage::LAYER_BACK_BACK, 1};
}

}  // namespace morva::action
