#pragma once
#include "action/scene/stages/BossRoomScene.h"
#include "records/data/PlayerData.h"

namespace morva::action {

// Chapter 1. The boss talk's end (event 10) shuts the boss room 13 and starts
// the battle; beating the boss clears it and opens the next chapter. Played again
// (Stage2 already set), it shows no start banner and clears as soon as the
// player reaches room 13, back to the stage select.
class ActionSceneStage1 : public BossRoomScene {
public:
    using BossRoomScene::BossRoomScene;

    static constexpr int32_t BOSS_ROOM = 13;
    static constexpr int32_t BOSS_TALK_END = 10;
    static constexpr int32_t STORY_LABEL = 24;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter1.kte"; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_renis.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage1.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_battle.mid"; }

protected:
    BossRoom getBossRoom() const override;
    ProgressFlag getOpenedFlag() const override { return &data::PlayerData::Stage2; }
    int32_t getStoryLabel() const override { return STORY_LABEL; }
};

}  // namespace morva::action
