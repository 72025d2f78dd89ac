/*
 * Builds the secret stage and clears it when room, enemies and the RuziSkillJN flag all agree.
 */
#include "action/scene/stages/ActionSceneStageS1.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageS1.h"
#include "records/data/PlayerData.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStageS1::createStageData()
{
    auto made = std::make_unique<stage::StageS1>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 334;
    return made;
}

bool ActionSceneStageS1::isCleared()
{
    const data::PlayerData* progress = getPlayerData();
    // Without an object manager hasNoEnemy is false, so a world that is not there does not count
    // as a beaten one.
    if (!stages::isInRoom(*this, GOAL_ROOM) || !stages::hasNoEnemy(*this) || progress == nullptr ||
        !progress->RuziSkillJN) {
        return false;
    }
    nextLabel = STAGE_SELECT_LABEL;
    return true;
}

}  // namespace morva::action
