/*
 * Replays the keys of the extra stage's link and boils its moments down to a few facts: rooms
 * entered, hp at each try, and flags that stay true once seen. The callback narrows step by step,
 * from scene to stage to boss room to the girl herself, and returns as soon as one is absent, so
 * each fact is taken at the widest level where it can be read. The expectations after the replay
 * compare these facts.
 */
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStageEX4.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/bosses/MorvaNoShoujo.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

// The last extra stage as the true run's player played it, watched over the
// replay of its keys: every room of the stage entered, the talk of the boss
// room, the girl placed with her whole life at each try, out of reach at the
// top of the room until she dives, beaten by play, and the stage cleared
// into the third memory with the last fragment owned.
class MorvaInPlay : public morva::test::LinkReplay {};

TEST_F(MorvaInPlay, EveryRoomTheGirlBeatenByPlayAndTheLastFragmentOwned)
{
    constexpr int kBossRoom = morva::action::ActionSceneStageEX4::BOSS_ROOM;
    std::set<int> entered;
    std::set<int> rooms;
    std::vector<int> lifeAtEachTry;
    // True from the first moment the girl is found in the boss room until the room or the stage is
    // left, so each try adds one hp reading.
    bool inRoom = false;
    bool talked = false;
    bool dived = false;
    bool beaten = false;
    std::optional<bool> ownedAtTheStart;
    bool ownedAtTheMemory = false;
    int maxHp = 0;
    std::vector<int> labels;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", "5_ex4"), [&](const Moment& moment) {
            if (labels.empty() || labels.back() != moment.label) {
                labels.push_back(moment.label);
            }
            // Read again at each moment of the memory scene, so the last reading is judged.
            if (moment.label == morva::LABEL_MEMORY3 && progress != nullptr) {
                ownedAtTheMemory = progress->Kakera3;
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            // A world that is not null implies a stage that is not null, which makes the later
            // uses of stage valid.
            if (moment.label != morva::LABEL_STAGE_EX4 || world == nullptr || stage->getStageData() == nullptr) {
                inRoom = false;
                return;
            }
            if (rooms.empty()) {
                for (const auto& map : stage->getStageData()->getMaps()) {
                    rooms.insert(map->getMapId());
                }
            }
            // The test is whether a value is held, not what it is: a stored false also ends the
            // sampling, so the first reading stays.
            if (world->playerData != nullptr && !ownedAtTheStart) {
                ownedAtTheStart = world->playerData->Kakera3;
            }
            const int room = morva::action::stages::currentRoom(*stage);
            entered.insert(room);
            if (room != kBossRoom) {
                inRoom = false;
                return;
            }
            // Taken before the girl is looked up, so a talk counts even while she is not there.
            talked = talked || (stage->stateFlags & ActionScene::ACTION_TALK) != 0;
            const auto* girl = dynamic_cast<const obj::MorvaNoShoujo*>(world->boss.get());
            if (girl == nullptr) {
                return;
            }
            // Moments in the room before she exists leave inRoom false; her hp is read on the
            // first moment she is found.
            if (!inRoom) {
                inRoom = true;
                lifeAtEachTry.push_back(girl->hp);
                maxHp = girl->maxHp;
            }
            dived = dived || girl->bossState == obj::MorvaNoShoujo::STATE_DIVE;
            // Latched, so a later try with full hp does not undo it.
            beaten = beaten || girl->hp <= 0;
        });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_FALSE(rooms.empty());
    EXPECT_EQ(entered, rooms) << "every room of the stage";
    EXPECT_TRUE(talked) << "the talk in the boss room";
    // Without a try, both vectors in the next check would be empty and equal, so the test stops
    // here.
    ASSERT_FALSE(lifeAtEachTry.empty());
    // Three tries, for example, must give maxHp three times.
    EXPECT_EQ(lifeAtEachTry, std::vector<int>(lifeAtEachTry.size(), maxHp)) << "her whole life at each try";
    EXPECT_TRUE(dived) << "she came down from the top";
    EXPECT_TRUE(beaten);
    // A flag never sampled is an empty optional, which differs from false and fails.
    EXPECT_EQ(ownedAtTheStart, std::optional<bool>(false));
    EXPECT_TRUE(ownedAtTheMemory) << "the stage's clear gives the last fragment";
    // The memory may come anywhere after the stage's first entry; if the stage is missing, the
    // search starts at the end and fails.
    const auto ex4 = std::find(labels.begin(), labels.end(), morva::LABEL_STAGE_EX4);
    EXPECT_NE(std::find(ex4, labels.end(), morva::LABEL_MEMORY3), labels.end()) << "the story goes on to the memory";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
