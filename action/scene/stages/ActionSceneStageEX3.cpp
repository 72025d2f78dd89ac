#include "action/scene/stages/ActionSceneStageEX3.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/StageEX3.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStageEX3::init()
{
    ActionScene::init();
    replay = false;
    if (getPlayerData() != nullptr && getPlayerData()->Kakera2) {
        replay = true;
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> ActionSceneStageEX3::createStageData()
{
    auto made = std::make_unique<stage::StageEX3>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

bool ActionSceneStageEX3::isCleared()
{
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr || !progress->Kakera2 || !stages::isInRoom(*this, BOSS_ROOM)) {
        return false;
    }
    nextLabel = replay ? STAGE_SELECT_LABEL : STORY_LABEL;
    progress->Kakera2 = true;
    return true;
}

void ActionSceneStageEX3::onEventEnd()
{
    if (!stages::isInRoom(*this, BOSS_ROOM)) {
        return;
    }
    stages::closeLeftSide(*this, BOSS_ROOM, 0, stage::LAYER_BACK_BACK, 1);
    startBossBattle();
}

}  // namespace morva::action
