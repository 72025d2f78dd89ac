#pragma once
#include "action/scene/ActionScene.h"

namespace morva::action {

// The second extra stage. The scripted walk into the boss room 16 ends by shutting
// the room and starting the battle; the stage is cleared by standing in
// room 16 with the memory fragment. When the fragment was already owned
// on entry the stage is a replay: no start banner, back to the stage select.
class ActionSceneStageEX3 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t BOSS_ROOM = 16;
    static constexpr int32_t STORY_LABEL = 36;

    void init() override;
    std::unique_ptr<stage::StageData> createStageData() override;
    bool isCleared() override;
    void onEventEnd() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapterEx2.kte"; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_ghost_black.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound/herb_stage.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss-ex.mid"; }

    bool replay = false;
};

}  // namespace morva::action
