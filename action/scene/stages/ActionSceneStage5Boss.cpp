#include "action/scene/stages/ActionSceneStage5Boss.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage5Boss.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage5Boss::init()
{
    ActionScene::init();
    bossStarted = false;
}

std::unique_ptr<stage::StageData> ActionSceneStage5Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage5Boss>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

void ActionSceneStage5Boss::onRestart() { bossStarted = false; }

bool ActionSceneStage5Boss::isCleared()
{
    if (!bossStarted) {
        stages::startBoss(*this, BOSS_X, BOSS_Y);
        bossStarted = true;
    }
    if (!stages::hasNoBoss(*this)) {
        return false;
    }
    nextLabel = STORY_LABEL;
    if (getPlayerData() != nullptr) {
        getPlayerData()->Stage6 = true;
    }
    return true;
}

}  // namespace morva::action
