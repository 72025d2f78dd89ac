#pragma once
#include "action/scene/stages/BossFightScene.h"

namespace morva::action {

// The last boss fight of chapter 6: with all three memory fragments the
// story goes on to chapter 7 and opens it, otherwise to its ending.
class ActionSceneStage6LastBoss : public BossFightScene {
public:
    using BossFightScene::BossFightScene;

    static constexpr int32_t BOSS_X = 800;
    static constexpr int32_t BOSS_Y = 480;
    static constexpr int32_t STORY_LABEL = 41;
    static constexpr int32_t TRUE_STORY_LABEL = 45;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_arfildTrue.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_boss6-2.ogg"; }

protected:
    BossPosition getBossPosition() const override { return {BOSS_X, BOSS_Y}; }
    int32_t onBossBeaten() override;
};

}  // namespace morva::action
