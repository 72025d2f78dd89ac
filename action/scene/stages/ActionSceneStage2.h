#pragma once
#include "action/scene/stages/BossRoomScene.h"
#include "records/data/PlayerData.h"

namespace morva::action {

// Chapter 2. The boss talk's end (event 10) shuts the boss room 13 and starts
// the battle; beating the boss clears it and opens the next chapter. Played again
// (Stage3 already set), it shows no start banner and clears as soon as the
// player reaches room 13, back to the stage select.
class ActionSceneStage2 : public BossRoomScene {
public:
    using BossRoomScene::BossRoomScene;

    static constexpr int32_t BOSS_ROOM = 13;
    static constexpr int32_t BOSS_TALK_END = 10;
    static constexpr int32_t STORY_LABEL = 25;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter2.kte"; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_melmil.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage2.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss2.mid"; }

protected:
    BossRoom getBossRoom() const override;
    ProgressFlag getOpenedFlag() const override { return &data::PlayerData::Stage3; }
    int32_t getStoryLabel() const override { return STORY_LABEL; }
};

}  // namespace morva::action
