#pragma once
#include "action/scene/stages/FragmentStageScene.h"
#include "records/data/PlayerData.h"

namespace morva::action {

// The first extra stage. The scripted walk into the boss room 14 ends by shutting
// the room and starting the battle; the stage is cleared by standing in
// room 14 with the memory fragment. When the fragment was already owned
// on entry the stage is a replay: no start banner, back to the stage select.
class ActionSceneStageEX2 : public FragmentStageScene {
public:
    using FragmentStageScene::FragmentStageScene;

    static constexpr int32_t BOSS_ROOM = 14;
    static constexpr int32_t STORY_LABEL = 34;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapterEx1.kte"; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_ghost_white.kte"; }
    const char16_t* getBgmPath() override { return u"sound/herb_stage.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss-ex.mid"; }

protected:
    int32_t getBossRoom() const override { return BOSS_ROOM; }
    ProgressFlag getFragmentFlag() const override { return &data::PlayerData::Kakera1; }
    int32_t getStoryLabel() const override { return STORY_LABEL; }
};

}  // namespace morva::action
