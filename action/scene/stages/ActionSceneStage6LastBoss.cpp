#include "action/scene/stages/ActionSceneStage6LastBoss.h"

#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/Stage6LastBoss.h"
#include "shell/data/PlayerData.h"

namespace morva::action {

void ActionSceneStage6LastBoss::init()
{
    ActionScene::init();
    bossStarted = false;
}

std::unique_ptr<stage::StageData> ActionSceneStage6LastBoss::createStageData()
{
    auto made = std::make_unique<stage::Stage6LastBoss>(getWidth(), getHeight());
    made->restartX = 480;
    made->restartY = 526;
    return made;
}

void ActionSceneStage6LastBoss::onRestart() { bossStarted = false; }

bool ActionSceneStage6LastBoss::isCleared()
{
    if (!bossStarted) {
        stages::startBoss(*this, BOSS_X, BOSS_Y);
        bossStarted = true;
    }
    if (!stages::hasNoBoss(*this)) {
        return false;
    }
    data::PlayerData* progress = getPlayerData();
    const bool allFragments = progress != nullptr && progress->Kakera1 && progress->Kakera2 && progress->Kakera3;
    nextLabel = allFragments ? TRUE_STORY_LABEL : STORY_LABEL;
    if (allFragments) {
        progress->Stage7 = true;
    }
    return true;
}

}  // namespace morva::action
