#include "action/scene/stages/ActionSceneStageEX4.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/StageData.h"
#include "action/stage/StageEX4.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStageEX4::init()
{
    ActionScene::init();
    if (getPlayerData() != nullptr && getPlayerData()->Kakera3) {
        showBanners = false;
    }
}

std::unique_ptr<stage::StageData> ActionSceneStageEX4::createStageData()
{
    auto made = std::make_unique<stage::StageEX4>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

// Once a label is chosen it stays: the fade-out asks again, and by then the
// progress it set would choose the other label.
bool ActionSceneStageEX4::isCleared()
{
    if (nextLabel != -1) {
        return true;
    }
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr) {
        return false;
    }
    const bool before = progress->Kakera3;
    if (!stages::hasNoBoss(*this) && !(before && stages::isInRoom(*this, BOSS_ROOM))) {
        return false;
    }
    nextLabel = before ? STAGE_SELECT_LABEL : STORY_LABEL;
    progress->Kakera3 = true;
    return true;
}

void ActionSceneStageEX4::onEvent(int32_t eventId)
{
    if (eventId != BOSS_TALK_END || getStageData() == nullptr) {
        return;
    }
    stages::closeLeftSide(*this, BOSS_ROOM, 0, stage::LAYER_BACK_BACK, 1);
    // The lower doorway's picture goes too, and its cell is solid.
    stage::StageData* data = getStageData();
    data->setCellLogged(stage::LAYER_FRONT_BACK, BOSS_ROOM, 0, 8, 0);
    data->setCellLogged(stage::LAYER_ASIBA, BOSS_ROOM, 0, 8, 2);
    startBossBattle();
}

}  // namespace morva::action
