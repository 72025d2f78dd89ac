#include "action/scene/stages/ActionSceneStage7Boss.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage7Boss.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage7Boss::init()
{
    ActionScene::init();
    darkness = DARKNESS;
    bossStarted = false;
}

std::unique_ptr<stage::StageData> ActionSceneStage7Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage7Boss>(getWidth(), getHeight());
    made->restartX = 640;
    made->restartY = 526;
    return made;
}

void ActionSceneStage7Boss::onRestart() { bossStarted = false; }

bool ActionSceneStage7Boss::isCleared()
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
