/*
 * Builds the training stage, hides the banners once Stage1 is set, and on reaching the goal room
 * opens the next stages.
 */
#include "action/scene/stages/NavigateScene.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/NavigateStage.h"
#include "records/data/PlayerData.h"

namespace morva::action {

void NavigateScene::init()
{
    ActionScene::init();
    if (getPlayerData() != nullptr && getPlayerData()->Stage1) {
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> NavigateScene::createStageData()
{
    auto made = std::make_unique<stage::NavigateStage>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

bool NavigateScene::isCleared()
{
    if (!stages::isInRoom(*this, GOAL_ROOM)) {
        return false;
    }
    nextLabel = STAGE_SELECT_LABEL;
    // Without player data the stage still clears; only the unlocking is skipped. On a replay the
    // flags are simply set again.
    if (data::PlayerData* progress = getPlayerData()) {
        progress->Stage1 = true;
        progress->StageEx1 = true;
    }
    return true;
}

}  // namespace morva::action
