#pragma once
#include "action/scene/stages/BossRoomScene.h"
#include "records/data/PlayerData.h"

namespace morva::action {

// The third extra stage. The boss talk's end (event 1) shuts the boss room 14 and starts
// the battle; beating the boss clears it and gives the last memory fragment. Played again
// (Kakera3 already set), it shows no start banner and clears as soon as the
// player reaches room 14, back to the stage select.
class ActionSceneStageEX4 : public BossRoomScene {
public:
    using BossRoomScene::BossRoomScene;

    static constexpr int32_t BOSS_ROOM = 14;
    static constexpr int32_t BOSS_TALK_END = 1;
    static constexpr int32_t STORY_LABEL = 38;

    std::unique_ptr<stage::StageData> createStageData() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapterEx3.kte"; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_morva.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stageEX4.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss-morva.ogg"; }

protected:
    BossRoom getBossRoom() const override;
    ProgressFlag getOpenedFlag() const override { return &data::PlayerData::Kakera3; }
    int32_t getStoryLabel() const override { return STORY_LABEL; }
    void closeBossRoom() override;
};

}  // namespace morva::action
