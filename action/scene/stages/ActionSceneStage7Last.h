/*
 * Gives BossFightScene the boss position, music, partner and next label of this fight; starting
 * the battle and checking for its end stay in the base.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/scene/stages/BossFightScene.h"

namespace morva::action {

// The last fight of the story.
class ActionSceneStage7Last : public BossFightScene {
public:
    using BossFightScene::BossFightScene;

    static constexpr int32_t BOSS_X = 128;
    static constexpr int32_t BOSS_Y = 526;
    static constexpr int32_t STORY_LABEL = 50;
    static constexpr int32_t PARTNER = obj::PARTNER_RUZI;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_grachia.kte"; }
    // Serves as the battle music too, because the base's getBossBgmPath returns this path.
    const char16_t* getBgmPath() override { return u"sound\\bgm_grachia.ogg"; }
    int32_t getPartnerCode() const override { return PARTNER; }

protected:
    BossPosition getBossPosition() const override { return {BOSS_X, BOSS_Y}; }
    // Changes no player data, only names the next label.
    int32_t onBossBeaten() override { return STORY_LABEL; }
};

}  // namespace morva::action
