#include "action/obj/Boss.h"
#include "action/obj/Item.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "enemies/bosses/GhostBlack.h"
#include "enemies/bosses/GhostWhite.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/e2e/common/StageRunner.h"
#include "tests/e2e/common/StageShortcuts.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
using morva::test::standingBoss;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 15000;
// The ghost fights this long before its HP is lowered.
constexpr int kFightFrames = 300;
// The floor the ghosts rest on and tackle along.
constexpr int kGhostFloorY = 512;
// How near the heroine stands to the ghost to slash at it.
constexpr int kSlashReach = 50;
// How near she stands under the fragment before she jumps for it.
constexpr int kPickReach = 8;

obj::Item* fragmentIn(const obj::ObjectManager& world, int code)
{
    for (obj::Item* item : world.specialItemList) {
        if (item->code == code) {
            return item;
        }
    }
    return nullptr;
}

struct GhostStage {
    const char* name;
    int label;
    int after;
    int bossRoom;
    const std::type_info* ghost;
    bool morva::action::data::PlayerData::*fragment;
    int fragmentCode;
};

// An extra stage on the generated set, in the program's world, taken up
// again at the ledge below the way into its boss room: the runner walks in,
// the stage's own walk shuts the room, and the ghost fights. A player of the
// test's own goes after it along the floor (the runner keeps to the right
// and does not wait for a ghost to come down), and once it is beaten picks
// up the fragment it dropped, which clears the stage into the memory scene.
class GhostFight : public morva::test::ArenaFight, public ::testing::WithParamInterface<GhostStage> {
protected:
    GhostFight()
    {
        firstLabel = GetParam().label;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = progress.Stage2 = progress.Stage3 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }

    // Walks (or dashes, from afar) to a column; true once there.
    Hold goTo(const obj::CharaObject& me, int x, int reach, bool& there)
    {
        there = std::abs(x - me.x) <= reach;
        return there ? Hold{} : approach(me, x - me.x);
    }

    // Goes after the ghost while it is down on the floor and slashes at it
    // there; keeps away from the middle of the room while it is up.
    Hold fight(const obj::CharaObject& me, const obj::Boss& ghost)
    {
        bool there = false;
        if (ghost.y < kGhostFloorY - 40) {
            return Hold{};
        }
        Hold hold = goTo(me, ghost.x, kSlashReach, there);
        if (!there) {
            return hold;
        }
        if (me.facingRight != (ghost.x >= me.x)) {
            return morva::test::holdOf({ghost.x >= me.x ? Control::Right : Control::Left}, false);
        }
        slashTap_ = !slashTap_;
        return morva::test::holdOf(slashTap_ ? std::vector<Control>{Control::Attack} : std::vector<Control>{},
                                   false);
    }

    // Under the fragment, jumping for it when it hangs where the ghost died.
    Hold pickUp(const obj::CharaObject& me, const obj::Item& fragment)
    {
        bool there = false;
        Hold hold = goTo(me, fragment.x, kPickReach, there);
        if (!there || fragment.y >= me.y - 20) {
            return hold;
        }
        jumpTap_ = !jumpTap_ || me.has(obj::MS_JUMP);
        return morva::test::holdOf(jumpTap_ ? std::vector<Control>{Control::Jump} : std::vector<Control>{}, false);
    }

    bool slashTap_ = false;
    bool jumpTap_ = false;
};

TEST_P(GhostFight, TheGhostFightsIsBeatenAndItsFragmentLeadsToTheMemory)
{
    const GhostStage& row = GetParam();
    morva::test::StageRunner runner(false, false);
    bool movedOn = false;
    bool walkedIn = false;
    bool stood = false;
    bool lowered = false;
    bool beaten = false;
    bool dropped = false;
    bool taken = false;
    bool cleared = false;
    bool fragmentAtTheEnd = false;
    bool ownedAtTheStart = true;
    int bossFrames = 0;
    int highest = kGhostFloorY;

    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == row.after) {
                fragmentAtTheEnd = progress != nullptr && progress->*row.fragment;
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label != row.label || world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            morva::action::stage::StageData& data = *stage->getStageData();
            if (!movedOn) {
                ownedAtTheStart = progress != nullptr && progress->*row.fragment;
                if (stage->stateFlags != ActionScene::ACTION_PLAY) {
                    return Hold{};
                }
                morva::test::restartBefore(*stage, row.bossRoom);
                movedOn = true;
                return Hold{};
            }
            if (!morva::action::stages::isInRoom(*stage, row.bossRoom) || data.getShifter() != nullptr) {
                return runner(*stage);
            }
            walkedIn = walkedIn || world->state == obj::STATE_SCRIPTED_WALK;
            cleared = cleared || (stage->stateFlags & ActionScene::ACTION_FADE_OUT) != 0;
            obj::CharaObject& me = *world->getPlayerChara();
            // The fight is the ghost's, not the heroine's endurance: she is
            // healed whenever she is low.
            if (me.hp > 0 && me.hp < me.maxHp / 2) {
                me.hp = me.maxHp;
            }
            if (world->boss != nullptr && stood && world->boss->hp <= 0) {
                beaten = true;
            }
            // Dropped where she stands, it may be taken in the same frame.
            taken = taken || (beaten && progress != nullptr && progress->*row.fragment);
            if (obj::Item* fragment = fragmentIn(*world, row.fragmentCode)) {
                dropped = true;
                return pickUp(me, *fragment);
            }
            obj::Boss* ghost = standingBoss(*stage);
            if (ghost == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY ||
                world->state != obj::STATE_PLAY) {
                return Hold{};
            }
            stood = stood || typeid(*ghost) == *row.ghost;
            highest = std::min(highest, ghost->y);
            // Its last hit point goes once it is down on the floor beside
            // her, so that the fragment falls where she stands.
            if (++bossFrames >= kFightFrames && ghost->hp > 1 && ghost->y == kGhostFloorY &&
                std::abs(ghost->x - me.x) <= kSlashReach) {
                ghost->hp = 1;
                lowered = true;
            }
            return fight(me, *ghost);
        },
        kFrameLimit);

    EXPECT_FALSE(ownedAtTheStart);
    EXPECT_TRUE(walkedIn) << "the stage's walk into the boss room";
    EXPECT_TRUE(stood) << "the ghost stood in the fight";
    EXPECT_LE(highest, obj::GhostBlack::TOP_Y) << "it went up and came down again";
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(beaten);
    EXPECT_TRUE(dropped || taken) << "the fragment it dropped";
    EXPECT_TRUE(taken) << "and the heroine took";
    EXPECT_TRUE(cleared) << "the stage cleared";
    EXPECT_TRUE(fragmentAtTheEnd) << "the fragment's byte set";
    EXPECT_NE(std::find(trace.begin(), trace.end(), row.after), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GhostFight,
    ::testing::Values(GhostStage{"white", morva::LABEL_STAGE_EX2, morva::LABEL_MEMORY1, 14, &typeid(obj::GhostWhite),
                                 &morva::action::data::PlayerData::Kakera1, obj::ITEM_OMOIDE_NO_KAKERA1}),
    morva::test::RowName());

class BlackGhostInPlay : public morva::test::LinkReplay {};

// The black ghost as the true run's player fought it, watched over the
// replay of its keys: each time its room places it, it stands with its
// whole life, goes up and comes down again, and is beaten by play at last;
// the fragment it leaves is taken, and the stage clears into the memory.
TEST_F(BlackGhostInPlay, StandsWithItsWholeLifeAtEachTryAndIsBeatenByPlay)
{
    constexpr int kBossRoom = 16;
    std::vector<int> lifeAtEachTry;
    bool inRoom = false;
    bool beaten = false;
    bool dropped = false;
    bool taken = false;
    int highest = kGhostFloorY;
    int maxHp = 0;
    std::vector<int> labels;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", "3_ex3"), [&](const Moment& moment) {
            if (labels.empty() || labels.back() != moment.label) {
                labels.push_back(moment.label);
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label == morva::LABEL_STAGE_EX3 && world != nullptr && world->playerData != nullptr) {
                taken = taken || (dropped && world->playerData->Kakera2);
            }
            const bool here = moment.label == morva::LABEL_STAGE_EX3 && world != nullptr &&
                              morva::action::stages::isInRoom(*stage, kBossRoom);
            if (!here) {
                inRoom = false;
                return;
            }
            const auto* ghost = dynamic_cast<const obj::GhostBlack*>(world->boss.get());
            if (ghost == nullptr) {
                return;
            }
            if (!inRoom) {
                inRoom = true;
                lifeAtEachTry.push_back(ghost->hp);
                maxHp = ghost->maxHp;
            }
            highest = std::min(highest, ghost->y);
            beaten = beaten || ghost->hp <= 0;
            dropped = dropped || fragmentIn(*world, obj::ITEM_OMOIDE_NO_KAKERA2) != nullptr;
        });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    // The normal level's life, the whole of it at every try.
    EXPECT_EQ(maxHp, 1000);
    ASSERT_FALSE(lifeAtEachTry.empty());
    EXPECT_EQ(lifeAtEachTry, std::vector<int>(lifeAtEachTry.size(), 1000));
    EXPECT_LE(highest, obj::GhostBlack::TOP_Y) << "it went up and came down again";
    EXPECT_TRUE(beaten);
    EXPECT_TRUE(dropped) << "the fragment it dropped";
    EXPECT_TRUE(taken) << "and the heroine took";
    const auto ex3 = std::find(labels.begin(), labels.end(), morva::LABEL_STAGE_EX3);
    EXPECT_NE(std::find(ex3, labels.end(), morva::LABEL_MEMORY2), labels.end()) << "the stage cleared into the memory";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
