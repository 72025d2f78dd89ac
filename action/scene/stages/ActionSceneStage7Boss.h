/*
 * Fills in what BossFightScene leaves open: the base places the boss at the position given here
 * and asks for the next label once no boss is left.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/scene/stages/BossFightScene.h"

namespace morva::action {

// The fight with Karen, in the dark.
class ActionSceneStage7Boss : public BossFightScene {
public:
    using BossFightScene::BossFightScene;

    // The restart point is x 640, so the boss starts 512 to its left.
    static constexpr int32_t BOSS_X = 128;
    static constexpr int32_t BOSS_Y = 526;
    static constexpr int32_t STORY_LABEL = 48;
    static constexpr int32_t DARKNESS = 110;
    static constexpr int32_t PARTNER = obj::PARTNER_ARMNADA;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_karen.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_boss-karen.ogg"; }
    int32_t getPartnerCode() const override { return PARTNER; }

protected:
    BossPosition getBossPosition() const override { return {BOSS_X, BOSS_Y}; }
    // Sets no progress flag; the label is its whole result.
    int32_t onBossBeaten() override { return STORY_LABEL; }
};

}  // namespace morva::action
