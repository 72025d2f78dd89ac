#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// The training stage that a new game starts on: reaching room 7 returns to
// the stage select and opens chapter 1 and the first extra stage. Played
// again, it shows no start banner.
class NavigateScene : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t GOAL_ROOM = 7;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return u"image/\\action\\cmp\\start_chapter0.kte"; }
    const char16_t* getBgmPath() override { return u"sound/title.mid"; }
};

}  // namespace morva::action
