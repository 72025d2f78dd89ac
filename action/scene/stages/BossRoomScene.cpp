/*
 * Runs a boss room stage from one progress flag, read through a member pointer that the derived
 * scene supplies. The flag decides the banner on entry, the clear rule and the next label; the
 * talk's end event closes the room and starts the battle.
 */
#include "action/scene/stages/BossRoomScene.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "records/data/PlayerData.h"

namespace morva::action {

bool BossRoomScene::isReplay() const
{
    const data::PlayerData* progress = getPlayerData();
    return progress != nullptr && progress->*getOpenedFlag();
}

void BossRoomScene::init()
{
    ActionScene::init();
    if (isReplay()) {
        showBanners = false;
    }
}

// Once a label is chosen it stays: the fade-out asks again, and by then the
// progress it set would choose the other label.
bool BossRoomScene::isCleared()
{
    if (nextLabel != -1) {
        return true;
    }
    data::PlayerData* progress = getPlayerData();
    if (progress == nullptr) {
        return false;
    }
    // Read before the flag is set below, since a first win must still get the story label.
    const bool before = progress->*getOpenedFlag();
    if (!stages::hasNoBoss(*this) && !(before && stages::isInRoom(*this, getBossRoom().room))) {
        return false;
    }
    nextLabel = before ? STAGE_SELECT_LABEL : getStoryLabel();
    progress->*getOpenedFlag() = true;
    return true;
}

void BossRoomScene::onEvent(int32_t eventId)
{
    if (eventId != getBossRoom().talkEnd || getStageData() == nullptr) {
        return;
    }
    // Virtual, so a derived scene can shut more cells before the battle starts.
    closeBossRoom();
    startBossBattle();
}

void BossRoomScene::closeBossRoom()
{
    const BossRoom shut = getBossRoom();
    stages::closeLeftSide(*this, shut.room, shut.firstClosedRow, shut.graphicKind, shut.graphicValue);
}

}  // namespace morva::action
