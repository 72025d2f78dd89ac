#include "action/scene/stages/ActionSceneStage6.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage6.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "records/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage6::init()
{
    ActionScene::init();
    if (getPlayerData() != nullptr && getPlayerData()->Stage7) {
        showBanners = false;
    }
    kolt::sound::SoundManager* manager = getSoundManager();
    for (size_t i = 0; i < RUSH_MUSIC.size(); ++i) {
        rushSounds[i] = manager != nullptr ? manager->getBGM(RUSH_MUSIC[i]) : nullptr;
    }
    rushMusic = 0;
    ActionSceneStage6::onRestart();
}

void ActionSceneStage6::update(kolt::dxt::event::InputInterface* input)
{
    ActionScene::update(input);
    if (getObjectManager() != nullptr) {
        followRush();
    }
}

std::unique_ptr<stage::StageData> ActionSceneStage6::createStageData()
{
    auto made = std::make_unique<stage::Stage6>(getWidth(), getHeight());
    made->restartX = 32;
    made->restartY = 526;
    return made;
}

void ActionSceneStage6::onRestart()
{
    stop(getStageBgm());
    for (kolt::sound::ISound* sound : rushSounds) {
        stop(sound);
    }
    // Every music is silent now; a rush music still marked as playing would
    // keep the stage music off in its room after the restart.
    rushMusic = 0;
}

bool ActionSceneStage6::isCleared()
{
    if (!stages::isInRoom(*this, GOAL_ROOM) || stages::playerX(*this) < GOAL_X || !stages::isPlayerStanding(*this)) {
        return false;
    }
    nextLabel = getPlayerData() != nullptr && getPlayerData()->Stage7 ? STAGE_SELECT_LABEL : STORY_LABEL;
    return true;
}

int32_t ActionSceneStage6::rushOfRoom() const
{
    const int32_t room = stages::currentRoom(*this);
    for (size_t i = 0; i < RUSH_ROOMS.size(); ++i) {
        if (RUSH_ROOMS[i] == room) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

// A rush music plays on through the rooms after its own and gives way to
// the stage music only once its room has been emptied.
void ActionSceneStage6::followRush()
{
    const int32_t rush = rushOfRoom();
    if (rush == 0) {
        return;
    }
    if (!stages::hasNoEnemy(*this)) {
        if (rushMusic == 0) {
            stop(getStageBgm());
            playLooping(rushSounds[rush - 1]);
            rushMusic = rush;
        }
    } else if (rushMusic == rush) {
        stop(rushSounds[rush - 1]);
        playLooping(getStageBgm());
        rushMusic = 0;
    }
}

}  // namespace morva::action
