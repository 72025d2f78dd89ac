#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// Chapter 5: cleared by standing still at the far right of room 23, where
// the story goes on to the boss fight; played again (Stage6 set), reaching
// room 23 is enough and leads back to the stage select.
class ActionSceneStage5 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t GOAL_ROOM = 23;
    static constexpr int32_t GOAL_X = 715;
    static constexpr int32_t STORY_LABEL = 28;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter5.kte"; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_berferm.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage5.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss5.ogg"; }
};

}  // namespace morva::action
