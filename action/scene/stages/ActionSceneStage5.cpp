/*
 * Runs chapter 5 without a boss-room base: it decides itself when the stage is cleared and which
 * label follows, both depending on Stage6.
 */
#include "action/scene/stages/ActionSceneStage5.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage5.h"
#include "records/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage5::init()
{
    ActionScene::init();
    // Comes after the base init, so nothing done there can turn the banners back on.
    if (getPlayerData() != nullptr && getPlayerData()->Stage6) {
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> ActionSceneStage5::createStageData()
{
    auto made = std::make_unique<stage::Stage5>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

bool ActionSceneStage5::isCleared()
{
    if (!stages::isInRoom(*this, GOAL_ROOM)) {
        return false;
    }
    // Missing player data counts as a first play.
    const bool before = getPlayerData() != nullptr && getPlayerData()->Stage6;
    // On a first play, x 714 or a player not standing keeps the stage running; a replay skips both
    // tests.
    if (!before && !(stages::playerX(*this) >= GOAL_X && stages::isPlayerStanding(*this))) {
        return false;
    }
    nextLabel = before ? STAGE_SELECT_LABEL : STORY_LABEL;
    return true;
}

}  // namespace morva::action
