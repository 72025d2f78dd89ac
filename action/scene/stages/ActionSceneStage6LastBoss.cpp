/*
 * Builds the stage data for the last boss fight and chooses where the story goes once that boss is
 * beaten.
 */
#include "action/scene/stages/ActionSceneStage6LastBoss.h"

#include "action/stage/Stage6LastBoss.h"
#include "records/data/PlayerData.h"

namespace morva::action {

std::unique_ptr<stage::StageData> ActionSceneStage6LastBoss::createStageData()
{
    auto made = std::make_unique<stage::Stage6LastBoss>(getWidth(), getHeight());
    made->restartX = 480;
    made->restartY = 526;
    return made;
}

int32_t ActionSceneStage6LastBoss::onBossBeaten()
{
    data::PlayerData* progress = getPlayerData();
    // Without player data this is false, so label 41 is returned; only all three flags together
    // give 45.
    const bool allFragments = progress != nullptr && progress->Kakera1 && progress->Kakera2 && progress->Kakera3;
    if (allFragments) {
        progress->Stage7 = true;
    }
    return allFragments ? TRUE_STORY_LABEL : STORY_LABEL;
}

}  // namespace morva::action
