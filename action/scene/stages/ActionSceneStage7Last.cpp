#include "action/scene/stages/ActionSceneStage7Last.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage7Last.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage7Last::init()
{
    ActionScene::init();
    bossStarted = false;
}

std::unique_ptr<stage::StageData> ActionSceneStage7Last::createStageData()
{
    auto made = std::make_unique<stage::Stage7Last>(getWidth(), getHeight());
    made->restartX = 640;
    made->restartY = 526;
    return made;
}

void ActionSceneStage7Last::onRestart() { bossStarted = false; }

bool ActionSceneStage7Last::isCleared()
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
