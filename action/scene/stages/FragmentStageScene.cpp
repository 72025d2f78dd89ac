/*
 * Runs an extra stage around one fragment flag: init notes whether it was already owned, the end
 * of an event in the boss room starts the battle, and isCleared waits for the flag.
 */
#include "action/scene/stages/FragmentStageScene.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/GridLayerKind.h"
#include "records/data/PlayerData.h"

namespace morva::action {

void FragmentStageScene::init()
{
    ActionScene::init();
    replay = false;
    if (getPlayerData() != nullptr && getPlayerData()->*getFragmentFlag()) {
        replay = true;
        showBanners = false;
    }
}

bool FragmentStageScene::isCleared()
{
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr || !(progress->*getFragmentFlag()) || !stages::isInRoom(*this, getBossRoom())) {
        return false;
    }
    // The flag is true by now on a first play too, so only the value noted in init can tell the
    // two apart.
    nextLabel = replay ? STAGE_SELECT_LABEL : getStoryLabel();
    progress->*getFragmentFlag() = true;
    return true;
}

void FragmentStageScene::onEventEnd()
{
    if (!stages::isInRoom(*this, getBossRoom())) {
        return;
    }
    stages::closeLeftSide(*this, getBossRoom(), 0, stage::LAYER_BACK_BACK, 1);
    startBossBattle();
}

}  // namespace morva::action
