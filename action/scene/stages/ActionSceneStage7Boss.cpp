/*
 * Runs the shared boss fight setup, then sets the darkness, and builds stage data whose restart
 * point is (640, 526).
 */
#include "action/scene/stages/ActionSceneStage7Boss.h"

#include "action/stage/Stage7Boss.h"

namespace morva::action {

void ActionSceneStage7Boss::init()
{
    BossFightScene::init();
    darkness = DARKNESS;
}

std::unique_ptr<stage::StageData> ActionSceneStage7Boss::createStageData()
{
    auto made = std::make_unique<stage::Stage7Boss>(getWidth(), getHeight());
    made->restartX = 640;
    made->restartY = 526;
    return made;
}

}  // namespace morva::action
