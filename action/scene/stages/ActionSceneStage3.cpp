/*
 * Builds chapter 3's stage at the scene's size and gives the base class its boss room.
 */
#include "action/scene/stages/ActionSceneStage3.h"

#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage3.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage3::createStageData()
{
    // Held by its concrete type here; the return converts it to StageData and passes ownership on.
    auto made = std::make_unique<stage::Stage3>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

ActionSceneStage3::BossRoom ActionSceneStage3::getBossRoom() const
{
    return {BOSS_ROOM, BOSS_TALK_END, 0, stage::LAYER_BACK_BACK, 2};
}

}  // namespace morva::action
