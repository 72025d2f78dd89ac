#include "action/scene/stages/ActionSceneStage6Boss.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage6Boss.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage6Boss::init()
{
    ActionScene::init();
    bossStarted = false;
}

std::unique_ptr<stage::StageData> ActionSceneStage6Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage6Boss>(getWidth(), getHeight());
    made->restartX = 96;
    made->restartY = 526;
    return made;
}

void ActionSceneStage6Boss::onRestart() { bossStarted = false; }

bool ActionSceneStage6Boss::isCleared()
{
    if (!bossStarted) {
        stages::startBoss(*this, BOSS_X, BOSS_Y);
        bossStarted = true;
    }
    if (!stages::hasNoBoss(*this)) {
        return false;
    }
    nextLabel = STORY_LABEL;
    return true;
}

}  // namespace morva::action
