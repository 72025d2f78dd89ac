#pragma once
#include "action/obj/ObjectIds.h"
#include "action/scene/ActionScene.h"

namespace morva::action {

// Chapter 7, in the dark: cleared by standing still at the left of room 17,
// where the story goes on to the fight with Karen, who is not the partner
// here.
class ActionSceneStage7 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t GOAL_ROOM = 17;
    static constexpr int32_t GOAL_X = 760;
    static constexpr int32_t STORY_LABEL = 46;
    static constexpr int32_t DARKNESS = 110;
    static constexpr int32_t PARTNER = obj::PARTNER_ARMNADA;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter7.kte"; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_karen.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage7.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss-karen.ogg"; }
    int32_t getPartnerCode() const override { return PARTNER; }
};

}  // namespace morva::action
