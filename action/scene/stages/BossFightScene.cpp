#include "action/scene/stages/BossFightScene.h"

#include "action/scene/stages/StageSceneSteps.h"

namespace morva::action {

void BossFightScene::init()
{
    ActionScene::init();
    bossStarted = false;
}

void BossFightScene::onRestart() { bossStarted = false; }

// A boss without its class was never built: the world says so once, no
// battle starts, and the missing boss counts as beaten, so the story goes on.
bool BossFightScene::isCleared()
{
    if (!bossStarted) {
        // Marked first: a placing that fails is not tried again every frame.
        bossStarted = true;
        const BossPosition at = getBossPosition();
        stages::startBoss(*this, at.x, at.y);
    }
    if (!stages::hasNoBoss(*this)) {
        return false;
    }
    nextLabel = onBossBeaten();
    return true;
}

}  // namespace morva::action
