#include "action/scene/stages/ActionSceneStage1.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage1.h"
#include "action/stage/StageData.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage1::init()
{
    ActionScene::init();
    if (getPlayerData() != nullptr && getPlayerData()->Stage2) {
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> ActionSceneStage1::createStageData()
{
    auto made = std::make_unique<stage::Stage1>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

// Once a label is chosen it stays: the fade-out asks again, and by then the
// progress it set would choose the other label.
bool ActionSceneStage1::isCleared()
{
    if (nextLabel != -1) {
        return true;
    }
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr) {
        return false;
    }
    const bool before = progress->Stage2;
    if (!stages::hasNoBoss(*this) && !(before && stages::isInRoom(*this, BOSS_ROOM))) {
        return false;
    }
    nextLabel = before ? STAGE_SELECT_LABEL : STORY_LABEL;
    progress->Stage2 = true;
    return true;
}

void ActionSceneStage1::onEvent(int32_t eventId)
{
    if (eventId != BOSS_TALK_END || getStageData() == nullptr) {
        return;
    }
    stages::closeLeftSide(*this, BOSS_ROOM, 6, stage::LAYER_BACK_BACK, 1);
    startBossBattle();
}

}  // namespace morva::action
