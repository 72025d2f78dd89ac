#pragma once
#include "action/scene/ActionScene.h"

#include <array>

namespace morva::action {

// Chapter 6: a boss rush through rooms 3, 5, 7, 9 and 11, each with its own
// boss music while an enemy is left in it, then cleared by standing still in
// room 15, where the story goes on to the boss fights.
class ActionSceneStage6 : public ActionScene {
public:
    using ActionScene::ActionScene;

    static constexpr int32_t GOAL_ROOM = 15;
    static constexpr int32_t GOAL_X = 50;
    static constexpr int32_t STORY_LABEL = 30;
    static constexpr std::array<int32_t, 5> RUSH_ROOMS{3, 5, 7, 9, 11};
    static constexpr std::array<const char16_t*, 5> RUSH_MUSIC{
        u"sound\\bgm_boss1.mid", u"sound\\bgm_boss2.mid", u"sound\\bgm_boss3.ogg", u"sound\\bgm_boss4.ogg",
        u"sound\\bgm_boss5.ogg"};

    void init() override;
    void update(kolt::dxt::event::InputInterface* input) override;
    std::unique_ptr<stage::StageData> createStageData() override;
    void onRestart() override;
    bool isCleared() override;
    const char16_t* getStartImage() override { return u"image\\action\\cmp\\start_chapter6.kte"; }
    const char16_t* getEndImage() override { return nullptr; }
    const char16_t* getBossNameImage() override { return u"image\\action\\cmp\\gauge_boss_arfild.kte"; }
    const char16_t* getBossGaugeCoverImage() override { return u"image\\action\\cmp\\gauge_boss_cover.kte"; }
    const char16_t* getBgmPath() override { return u"sound\\bgm_stage6.mid"; }
    const char16_t* getBossBgmPath() override { return u"sound\\bgm_boss6-1.ogg"; }

    // 0 while the stage music plays, else which rush music (1 to 5).
    int32_t rushMusic = 0;
    std::array<kolt::sound::ISound*, 5> rushSounds{};

private:
    // Which rush music belongs to the room the player is in; 0 outside the
    // rush rooms.
    int32_t rushOfRoom() const;
    void followRush();
};

}  // namespace morva::action
