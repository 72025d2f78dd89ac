#include "action/obj/CharaObject.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StoryPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::action::data::PlayerData;
using morva::test::Hold;
using morva::test::Moment;

namespace {

constexpr int kFrameLimit = 20000;

// An extra stage played from its first room with the progress of a player
// who has opened it: the story player finds its way through every room to
// the boss room, the stage's walk shuts it (or its talk), the boss fights
// and is beaten, the memory fragment a ghost leaves is taken, and the story
// goes on to the memory scene.
struct ExtraStage {
    const char* name;
    int label;
    int memory;
    // The way runs through the rooms numbered 1 to this, the boss room, but
    // for the side rooms (which the way passes by).
    int bossRoom;
    std::vector<int> sideRooms;
    std::string boss;
    bool PlayerData::*fragment;
    void (*prepare)(PlayerData&);
};

void PrintTo(const ExtraStage& stage, std::ostream* out) { *out << stage.name; }

// The progress each extra stage is entered with, as the extra route leaves
// it: the stage's stone read, its node entered on the map.
void beforeTheWhiteGhost(PlayerData& p)
{
    p.TraningStage = p.Stage1 = p.StageEx1 = true;
    p.RuziSkillJN = p.RuziSkillN = true;
    p.Stage2 = p.StageEx2 = true;
    p.NowStage = 102;
}

void beforeTheBlackGhost(PlayerData& p)
{
    beforeTheWhiteGhost(p);
    p.Stage3 = p.Kakera1 = true;
    p.Stage4 = p.StageEx3 = true;
    p.NowStage = 103;
}

void beforeMorva(PlayerData& p)
{
    beforeTheBlackGhost(p);
    p.Kakera2 = true;
    p.StageEx4 = true;
    p.NowStage = 104;
}

class ExtraStages : public morva::test::GameRun, public ::testing::WithParamInterface<ExtraStage> {};

TEST_P(ExtraStages, ArePlayedFromTheirFirstRoomThroughTheBossToTheMemory)
{
    const ExtraStage& stage = GetParam();
    firstLabel = stage.label;
    prepareProgress = stage.prepare;
    morva::test::StoryPlayer player;
    player.lowerBeside = stage.fragment != nullptr;
    bool ownedAtTheStart = false;
    bool started = false;
    bool fragmentAtTheEnd = false;
    play(
        [&](const Moment& moment) {
            if (stage.fragment != nullptr && progress != nullptr) {
                if (!started) {
                    ownedAtTheStart = progress->*stage.fragment;
                }
                fragmentAtTheEnd = progress->*stage.fragment;
            }
            started = true;
            if (moment.label == stage.memory) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* scene = dynamic_cast<ActionScene*>(moment.scene);
            morva::action::obj::ObjectManager* world = scene != nullptr ? scene->getObjectManager() : nullptr;
            if (moment.label == stage.label && world != nullptr && world->getPlayerChara() != nullptr) {
                // The run is the way and the fight, not the heroine's
                // endurance: she is healed whenever she is low.
                morva::action::obj::CharaObject& me = *world->getPlayerChara();
                if (me.hp > 0 && me.hp < me.maxHp / 2) {
                    me.hp = me.maxHp;
                }
            }
            return player(moment);
        },
        kFrameLimit);

    std::set<int> expectedRooms;
    for (int room = 1; room <= stage.bossRoom; ++room) {
        if (std::find(stage.sideRooms.begin(), stage.sideRooms.end(), room) == stage.sideRooms.end()) {
            expectedRooms.insert(room);
        }
    }
    std::set<int> entered = player.rooms[stage.label];
    for (int side : stage.sideRooms) {
        entered.erase(side);
    }
    // None past the boss room either: the stage ends there.
    EXPECT_EQ(entered, expectedRooms) << "every room of the way, from the first to the boss room";
    EXPECT_EQ(player.beaten, std::vector<std::string>{stage.boss});
    EXPECT_GT(player.lowered, 0);
    if (stage.fragment != nullptr) {
        EXPECT_FALSE(ownedAtTheStart);
        EXPECT_TRUE(fragmentAtTheEnd) << "the fragment taken";
    }
    EXPECT_EQ(trace, (std::vector<int>{stage.label, stage.memory}));
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Play, ExtraStages,
    ::testing::Values(ExtraStage{"EX4", morva::LABEL_STAGE_EX4, morva::LABEL_MEMORY3, 14, {}, "MorvaNoShoujo",
                                 nullptr, beforeMorva}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
