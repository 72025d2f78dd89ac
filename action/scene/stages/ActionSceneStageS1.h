#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// The secret stage: cleared in room 13 once every enemy is beaten and the
// TengeNoSho scroll is owned; it always leads back to the stage select and
// keeps the default end banner.
class ActionSceneStageS1 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t GOAL_ROOM = 13;

    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return nullptr; }
    const char16_t* getBgmPath() override { return u"sound/herb_stage.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound/bgm_battle.mid"; }
};

}  // namespace morva::action
