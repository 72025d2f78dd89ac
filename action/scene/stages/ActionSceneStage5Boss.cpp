/*
 * Builds the stage of the chapter 5 boss fight and records the victory in the player data.
 */
#include "action/scene/stages/ActionSceneStage5Boss.h"

#include "action/stage/Stage5Boss.h"
#include "records/data/PlayerData.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage5Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage5Boss>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

int32_t ActionSceneStage5Boss::onBossBeaten()
{
    // ActionSceneStage5 reads this flag to recognise a replay; without player data only the label
    // is returned.
    if (getPlayerData() != nullptr) {
        getPlayerData()->Stage6 = true;
    }
    return STORY_LABEL;
}

}  // namespace morva::action
