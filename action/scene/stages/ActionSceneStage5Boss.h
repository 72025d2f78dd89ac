/*
 * Describes the chapter 5 boss fight to its base class through overrides, from the stage and the
 * boss's place to the result of victory.
 */
#pragma once
#include "action/scene/stages/BossFightScene.h"

namespace morva::action {

// The boss fight of chapter 5; beating the boss opens chapter 6.
class ActionSceneStage5Boss : public BossFightScene {
public:
    using BossFightScene::BossFightScene;

    static constexpr int32_t BOSS_X = 550;
    static constexpr int32_t BOSS_Y = 526;
    static constexpr int32_t STORY_LABEL = 29;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_berferm.kte"; }
    // The same track that ActionSceneStage5 names as its boss music.
    const char16_t* getBgmPath() override { return u"sound\\bgm_boss5.ogg"; }

protected:
    // Level with the restart point (y 526) and 454 to its right: 550 - 96.
    BossPosition getBossPosition() const override { return {BOSS_X, BOSS_Y}; }
    int32_t onBossBeaten() override;
};

}  // namespace morva::action
