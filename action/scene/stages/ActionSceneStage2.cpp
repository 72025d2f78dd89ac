/*
 * Builds chapter 2's stage at the scene's size, with its restart point, and describes the boss
 * room for the base class.
 */
#include "action/scene/stages/ActionSceneStage2.h"

#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage2.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage2::createStageData()
{
    auto made = std::make_unique<stage::Stage2>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

ActionSceneStage2::BossRoom ActionSceneStage2::getBossRoom() const
{
    // The values are matched by position, so their order must follow BossRoom.
    return {BOSS_ROOM, BOSS_TALK_END, 0, stage::LAYER_FRONT_BACK, 2};
}

}  // namespace morva::action
