#include "action/scene/stages/ActionSceneStage3.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/Stage3.h"
#include "action/stage/StageData.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage3::init()
{
    ActionScene::init();
    if (getPlayerData() != nullptr && getPlayerData()->Stage4) {
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> ActionSceneStage3::createStageData()
{
    auto made = std::make_unique<stage::Stage3>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

// Once a label is chosen it stays: the fade-out asks again, and by then the
// progress it set would choose the other label.
bool ActionSceneStage3::isCleared()
{
    if (nextLabel != -1) {
        return true;
    }
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr) {
        return false;
    }
    const bool before = progress->Stage4;
    if (!stages::hasNoBoss(*this) && !(before && stages::isInRoom(*this, BOSS_ROOM))) {
        return false;
    }
    nextLabel = before ? STAGE_SELECT_LABEL : STORY_LABEL;
    progress->Stage4 = true;
    return true;
}

void ActionSceneStage3::onEvent(int32_t eventId)
{
    if (eventId != BOSS_TALK_END || getStageData() == nullptr) {
        return;
    }
    stages::closeLeftSide(*this, BOSS_ROOM, 0, stage::LAYER_BACK_BACK, 2);
    startBossBattle();
}

}  // namespace morva::action
