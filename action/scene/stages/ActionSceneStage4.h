#pragma once
#include "action/scene/stages/BossRoomScene.h"
#include "records/data/PlayerData.h"

namespace morva::action {

// Chapter 4. The boss talk's end (event 1) shuts the boss room 17 and starts
// the battle; beating the boss clears it and opens the next chapter. Played again
// (Stage5 already set), it shows no start banner and clears as soon as the
// player reaches room 17, back to the stage select.
class ActionSceneStage4 : public BossRoomScene {
public:
    using BossRoomScene::BossRoomScene;

    static constexpr int32_t BOSS_ROOM = 17;
    static constexpr int32_t BOSS_TALK_END = 1;
    static constexpr int32_t STORY_LABEL = 27;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter4.kte"; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_blood.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage4.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss4.ogg"; }

protected:
    BossRoom getBossRoom() const override;
    ProgressFlag getOpenedFlag() const override { return &data::PlayerData::Stage5; }
    int32_t getStoryLabel() const override { return STORY_LABEL; }
};

}  // namespace morva::action
