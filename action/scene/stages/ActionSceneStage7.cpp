/*
 * Builds the chapter 7 stage, darkens it after the base setup and decides when it is cleared.
 */
#include "action/scene/stages/ActionSceneStage7.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage7.h"

namespace morva::action {

void ActionSceneStage7::init()
{
    ActionScene::init();
    darkness = DARKNESS;
}

std::unique_ptr<stage::StageData> ActionSceneStage7::createStageData()
{
    auto made = std::make_unique<stage::Stage7>(getWidth(), getHeight());
    made->restartX = 1344;
    made->restartY = 526;
    return made;
}

bool ActionSceneStage7::isCleared()
{
    // An x of 760 still passes and 761 does not. Without a player playerX gives 0, so the standing
    // test rejects that case.
    if (!stages::isInRoom(*this, GOAL_ROOM) || stages::playerX(*this) > GOAL_X || !stages::isPlayerStanding(*this)) {
        return false;
    }
    nextLabel = STORY_LABEL;
    return true;
}

}  // namespace morva::action
