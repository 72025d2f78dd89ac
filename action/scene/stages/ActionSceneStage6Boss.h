#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// The first boss fight of chapter 6. The boss is placed and
// its battle started on the first frame of play, and again after each
// restart; the stage music is the boss music, so the battle starts it over.
class ActionSceneStage6Boss : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t BOSS_X = 550;
    static constexpr int32_t BOSS_Y = 526;
    static constexpr int32_t STORY_LABEL = 31;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    void onRestart() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return nullptr; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_arfild.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_boss6-1.ogg"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss6-1.ogg"; }

    bool bossStarted = false;
};

}  // namespace morva::action
