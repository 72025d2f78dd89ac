/*
 * Builds chapter 4's stage, sized to the scene and given its restart point, and describes the boss
 * room for the base class.
 */
#include "action/scene/stages/ActionSceneStage4.h"

#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage4.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage4::createStageData()
{
    auto made = std::make_unique<stage::Stage4>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

ActionSceneStage4::BossRoom ActionSceneStage4::getBossRoom() const
{
    // Matched by position: a swapped pair of numbers would still compile.
    return {BOSS_ROOM, BOSS_TALK_END, 0, stage::LAYER_BACK_BACK, 1};
}

}  // namespace morva::action
