/*
 * Builds the stage data and tells BossRoomScene which room to shut and how, adding one more
 * doorway to the closing.
 */
#include "action/scene/stages/ActionSceneStageEX4.h"

#include "action/stage/GridLayerKind.h"
#include "action/stage/StageData.h"
#include "action/stage/StageEX4.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStageEX4::createStageData()
{
    auto made = std::make_unique<stage::StageEX4>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

ActionSceneStageEX4::BossRoom ActionSceneStageEX4::getBossRoom() const
{
    // First row 0 makes the base shut rows 0 to 9.
    return {BOSS_ROOM, BOSS_TALK_END, 0, stage::LAYER_BACK_BACK, 1};
}

void ActionSceneStageEX4::closeBossRoom()
{
    // The stage data needs no null test below, as onEvent checks it before calling this.
    BossRoomScene::closeBossRoom();
    // The lower doorway's picture goes too, and its cell is solid.
    stage::StageData* data = getStageData();
    data->setCellLogged(stage::LAYER_FRONT_BACK, BOSS_ROOM, 0, 8, 0);
    data->setCellLogged(stage::LAYER_ASIBA, BOSS_ROOM, 0, 8, 2);
}

}  // namespace morva::action
