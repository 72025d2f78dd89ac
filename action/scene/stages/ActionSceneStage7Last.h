#pragma once
#include "action/obj/ObjectIds.h"
#include "action/scene/ActionScene.h"

namespace morva::action {

// The last fight of the story. The boss is placed and
// its battle started on the first frame of play, and again after each
// restart; the stage music is the boss music, so the battle starts it over.
class ActionSceneStage7Last : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t BOSS_X = 128;
    static constexpr int32_t BOSS_Y = 526;
    static constexpr int32_t STORY_LABEL = 50;
    static constexpr int32_t PARTNER = obj::PARTNER_RUZI;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    void onRestart() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return nullptr; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_grachia.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_grachia.ogg"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_grachia.ogg"; }
    int32_t getPartnerCode() override { return PARTNER; }

    bool bossStarted = false;
};

}  // namespace morva::action
