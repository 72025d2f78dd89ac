#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// The third extra stage. The boss talk's end (event 1) shuts the boss room 14 and starts
// the battle; beating the boss clears it and gives the last memory fragment. Played again
// (Kakera3 already set), it shows no start banner and clears as soon as the
// player reaches room 14, back to the stage select.
class ActionSceneStageEX4 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t BOSS_ROOM = 14;
    static constexpr int32_t BOSS_TALK_END = 1;
    static constexpr int32_t STORY_LABEL = 38;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    void onEvent(int32_t eventId) override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapterEx3.kte"; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_morva.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stageEX4.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss-morva.ogg"; }
};

}  // namespace morva::action
