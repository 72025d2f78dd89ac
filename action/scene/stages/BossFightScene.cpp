#include "action/scene/stages/BossFightScene.h"

#include "action/scene/stages/StageSceneSteps.h"

namespace morva::action {

void BossFightScene::init()
{
    ActionScene::init();
    bossStarted = false;
}

void BossFightScene::onRestart() { bossStarted = false; }

bool BossFightScene::isCleared()
{
    if (!bossStarted) {
        const BossPosition at = getBossPosition();
        stages::startBoss(*this, at.x, at.y);
        bossStarted = true;
    }
    if (!stages::hasNoBoss(*this)) {
        return false;
    }
    nextLabel = onBossBeaten();
    return true;
}

}  // namespace morva::action
