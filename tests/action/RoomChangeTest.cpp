#include "action/obj/ObjectManager.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "adventure/ShiftLayer.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "tests/action/ActionSceneFixture.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using morva::action::ActionScene;
using morva::action::stage::StageData;

namespace {

constexpr int32_t COLUMNS = 25;
constexpr int32_t ROWS = 19;
constexpr int32_t TILE = 32;
constexpr int32_t WALK = 3;

enum class Hook { EnterRoom, MapEntered, MapChanged };

// A stage whose chosen hook fails on entering room 2, after queueing a
// walk, as a stage script that spawns an enemy without a class does.
class FailingStage : public StageData {
public:
    FailingStage(int32_t width, int32_t height, Hook failing) : StageData(width, height), failing_(failing)
    {
        restartX = 100;
        restartY = 500;
    }
    void placeQueuedItems() override
    {
        StageData::placeQueuedItems();
        failIf(Hook::EnterRoom);
    }
    void onMapEntered(int32_t) override { failIf(Hook::MapEntered); }
    void onMapChanged(int32_t, int32_t) override { failIf(Hook::MapChanged); }

    int calls = 0;

private:
    void failIf(Hook hook)
    {
        if (hook != failing_ || getCurrentMapId() != 2) {
            return;
        }
        calls += 1;
        walk(WALK, 1);
        throw kolt::excp::IllegalArgumentException(kolt::KString(u"不正な敵IDが指定されました。"));
    }

    Hook failing_;
};

// Two rooms: room 1 leads to room 2 through its right edge (rows 13..17)
// and a door at (5, 15); room 2 leads back through its left edge and a
// door at (4, 15).
class TwoRoomsTest : public morva::test::ActionSceneFixture {
protected:
    TwoRoomsTest() { writeRooms(); }

    void writeRoom(const std::string& name, int32_t id, int32_t exitColumn, int32_t doorColumn, int32_t target)
    {
        auto asiba = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        for (auto& cell : asiba.back()) {
            cell = 1;
        }
        auto exits = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        for (int32_t row = 13; row <= 17; ++row) {
            exits[row][exitColumn] = target;
        }
        exits[15][doorColumn] = target;
        auto file = morva::datagen::roomWithLayers(COLUMNS, ROWS, asiba, exits);
        file.id = id;
        writeBytes(root() / name, morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
    }
    void writeRooms()
    {
        writeRoom("room1.txt", 1, COLUMNS - 1, 5, 2);
        writeRoom("room2.txt", 2, 0, 4, 1);
        writeBytes(root() / "stage.dat",
                   morva::datagen::encodeStageList({absolute("room1.txt"), absolute("room2.txt")}, true));
    }
    StageData& stage() { return *scene().getStageData(); }
    void leaveRoomOne(bool door)
    {
        ASSERT_TRUE(door ? stage().checkHitMoveEvent(5 * TILE + 10, 15 * TILE + 10, true)
                         : stage().checkHitMoveEvent(COLUMNS * TILE + 1, 15 * TILE + 10, false));
    }
    // Frames until the change of room has finished (at most 200).
    void finishChange(const std::function<void()>& eachFrame = {})
    {
        for (int frame = 0; stage().getShifter() != nullptr && frame < 200; ++frame) {
            this->frame();
            if (eachFrame) {
                eachFrame();
            }
        }
        EXPECT_EQ(stage().getShifter(), nullptr) << "the change of room has finished";
        EXPECT_EQ(stage().getCurrentMapId(), 2);
    }
};

// A boss's killing blow slows the world; the stage may play on after it
// (the extra stages' fragment is still to be picked up), so the slow motion
// ends with the boss's room: at the next room entry, as at a restart.
TEST_F(TwoRoomsTest, TheSlowMotionOfAKillingBlowLastsUntilTheNextRoomEntry)
{
    for (bool door : {false, true}) {
        SCOPED_TRACE(door ? "through a door" : "through an edge");
        play();
        morva::action::obj::ObjectManager& world = *scene().getObjectManager();
        world.startSlowMotion(7);
        frames(30);
        EXPECT_GE(world.slowCounter, 30) << "slow through the frames in the room";
        leaveRoomOne(door);
        finishChange();
        EXPECT_EQ(world.slowCounter, -1);
        EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_PLAY);
    }
}

// What a restart finds unfinished it gives up, leaving the stage as a fresh
// entry of its first room: a change of room through an edge or a door, a
// walk the stage queued and the stop at a walk's end. In play only a long
// scroll outlasts the fade-out; left over, a scroll went on under the
// fade-in and ended in room 2, and a covered change waited for good for an
// effect the scene no longer ran, so no way out opened again.
TEST_F(TwoRoomsTest, ARestartGivesUpTheChangeOfRoomAndTheWalkItFinds)
{
    for (bool door : {false, true}) {
        SCOPED_TRACE(door ? "through a door" : "through an edge");
        play();
        morva::action::obj::ObjectManager& world = *scene().getObjectManager();
        leaveRoomOne(door);
        frames(5);
        ASSERT_NE(stage().getShifter(), nullptr);
        world.queueEvents(239, 1, 1);
        world.halted = true;
        scene().restart();
        EXPECT_EQ(stage().getShifter(), nullptr);
        EXPECT_EQ(scene().getShiftLayer()->getEffect(), nullptr);
        EXPECT_EQ(stage().getCurrentMapId(), 1);
        EXPECT_TRUE(stage().findMap(2)->getBackgroundFlag()) << "room 2 shows its background when entered";
        EXPECT_TRUE(world.eventQueue.empty());
        EXPECT_EQ(world.state, morva::action::obj::STATE_PLAY);
        EXPECT_FALSE(world.halted);
        EXPECT_EQ(framesUntil(ActionScene::ACTION_PLAY), 51) << "the fade-in runs to its end";
        EXPECT_EQ(stage().getCurrentMapId(), 1);
        EXPECT_EQ(player->x, 100);
    }
}

// A stage that notes every change of room as it finishes.
class RecordingStage : public StageData {
public:
    using StageData::StageData;
    void onMapChanged(int32_t fromMapId, int32_t toMapId) override { finished.emplace_back(fromMapId, toMapId); }
    std::vector<std::pair<int32_t, int32_t>> finished;
};

// The player stands on the way back out as a covered change (a door's) ends:
// the way back is taken once that change has finished, so the stage still
// closes it (its walks and closings run) and only one change runs at a time.
TEST_F(TwoRoomsTest, AWayOutReachedAsACoveredChangeEndsIsTakenAfterIt)
{
    RecordingStage* recording = nullptr;
    scene().makeStage = [&recording](int32_t width, int32_t height) {
        auto made = std::make_unique<RecordingStage>(width, height);
        made->restartX = 100;
        made->restartY = 500;
        recording = made.get();
        return made;
    };
    play();
    leaveRoomOne(true);
    for (int frame = 0; frame < 200 && stage().getCurrentMapId() != 2; ++frame) {
        this->frame();
    }
    ASSERT_EQ(stage().getCurrentMapId(), 2);
    ASSERT_NE(stage().getShifter(), nullptr) << "the cover is still lifting";
    // Room 2's left edge leads back in rows 13 to 17.
    player->x = -1;
    player->y = 15 * TILE + 10;
    for (int frame = 0; frame < 400 && recording->finished.size() < 2; ++frame) {
        this->frame();
    }
    EXPECT_EQ(recording->finished, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}}));
    EXPECT_EQ(stage().getCurrentMapId(), 1);
}

// A door opens to up held, and the player comes out standing in the door
// back: up held on from the first door opens nothing, a new press does.
TEST_F(TwoRoomsTest, UpHeldOnThroughADoorOpensTheDoorBackOnlyWhenPressedAgain)
{
    RecordingStage* recording = nullptr;
    scene().makeStage = [&recording](int32_t width, int32_t height) {
        auto made = std::make_unique<RecordingStage>(width, height);
        recording = made.get();
        return made;
    };
    play();
    // In room 1's door, at (5, 15), holding up.
    player->x = 5 * TILE + 10;
    player->y = 15 * TILE + 10;
    for (int frame = 0; frame < 300 && stage().getCurrentMapId() == 1; ++frame) {
        this->frame({}, kolt::dxt::event::BUTTON_UP);
    }
    // Standing in room 2's door, at (4, 15), up still held.
    player->x = 4 * TILE + 10;
    player->y = 15 * TILE + 10;
    for (int frame = 0; frame < 300; ++frame) {
        this->frame({}, kolt::dxt::event::BUTTON_UP);
    }
    EXPECT_EQ(recording->finished, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_EQ(stage().getCurrentMapId(), 2);
    // Let go, then pressed again in the door.
    this->frame();
    player->x = 4 * TILE + 10;
    player->y = 15 * TILE + 10;
    for (int frame = 0; frame < 300 && recording->finished.size() < 2; ++frame) {
        this->frame({}, kolt::dxt::event::BUTTON_UP);
    }
    EXPECT_EQ(recording->finished, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}}));
    EXPECT_EQ(stage().getCurrentMapId(), 1);
}

// A stage whose boss waits in room 2, placed there as the room is entered.
class BossRoomStage : public StageData {
public:
    static constexpr int32_t BOSS_X = 300;
    static constexpr int32_t BOSS_Y = 500;

    BossRoomStage(int32_t width, int32_t height) : StageData(width, height)
    {
        restartX = 100;
        restartY = 500;
    }
    int32_t getStageNumber() const override { return 1; }
    void onMapEntered(int32_t mapId) override
    {
        if (mapId == 2) {
            placeBossAt(BOSS_X, BOSS_Y);
        }
    }
};

class BossInTwoRooms : public TwoRoomsTest {
protected:
    BossInTwoRooms()
    {
        world_.registerBoss(1, [this](int32_t level) {
            auto made = std::make_unique<morva::test::TestBoss>(nullptr, "boss", level);
            boss = made.get();
            return morva::action::obj::BossBuild{std::move(made), nullptr};
        });
        scene().makeStage = [](int32_t width, int32_t height) { return std::make_unique<BossRoomStage>(width, height); };
    }

    morva::action::obj::ObjectManager& world() { return *scene().getObjectManager(); }
    bool bossListed()
    {
        const auto holds = [this](const std::vector<morva::action::obj::ObjectManager::EnemySlot>& list) {
            return std::any_of(list.begin(), list.end(), [this](const auto& slot) { return slot.enemy == boss; });
        };
        return holds(world().enemyList) || holds(world().activeEnemyList);
    }
    // Back from room 2 to room 1 by its left edge or its door.
    void leaveRoomTwo(bool door)
    {
        this->frame();  // up let go, so that the door opens to a press
        for (int frame = 0; frame < 300 && stage().getCurrentMapId() == 2; ++frame) {
            player->x = door ? 4 * TILE + 10 : -1;
            player->y = 15 * TILE + 10;
            this->frame({}, door ? kolt::dxt::event::BUTTON_UP : 0);
        }
        for (int frame = 0; frame < 200 && stage().getShifter() != nullptr; ++frame) {
            this->frame();
        }
        ASSERT_EQ(stage().getCurrentMapId(), 1);
        ASSERT_EQ(stage().getShifter(), nullptr);
    }

    morva::test::TestBoss* boss = nullptr;
};

// The scroll of a change of room carries every active enemy, the boss too.
// Left listed in room 1, the boss stood at her old place less the room's
// width, with no ground under her: she fell out of the map, was deleted as
// finished, and the stage read her as beaten. She waits unlisted outside
// her room instead, and stands again at her place, whole, as it is entered.
TEST_F(BossInTwoRooms, TheBossLeavesTheListsWithHerRoomAndStandsAgainWhenItIsEntered)
{
    for (bool door : {false, true}) {
        SCOPED_TRACE(door ? "through the doors" : "through the edges");
        play();
        leaveRoomOne(door);
        finishChange();
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(bossListed()) << "placed as her room is entered";
        frames(10);
        boss->hp = 40;

        ASSERT_NO_FATAL_FAILURE(leaveRoomTwo(door));
        frames(120);
        ASSERT_NE(world().boss, nullptr) << "not beaten";
        EXPECT_FALSE(bossListed()) << "not met outside her room";

        leaveRoomOne(door);
        finishChange();
        ASSERT_TRUE(bossListed());
        EXPECT_EQ(boss->x, BossRoomStage::BOSS_X);
        EXPECT_EQ(boss->hp, boss->maxHp) << "whole again";
        scene().restart();
        frames(60);
    }
}

// With up held she crosses room 1's right edge into room 2 and stands in
// its door, up held on: an edge is no door, so the door opens at once. Only
// a door's own change waits for a new press (the test above).
TEST_F(TwoRoomsTest, UpHeldAcrossAnEdgeOpensTheNextDoor)
{
    RecordingStage* recording = nullptr;
    scene().makeStage = [&recording](int32_t width, int32_t height) {
        auto made = std::make_unique<RecordingStage>(width, height);
        recording = made.get();
        return made;
    };
    play();
    for (int frame = 0; frame < 300 && stage().getCurrentMapId() == 1; ++frame) {
        player->x = COLUMNS * TILE + 1;
        player->y = 15 * TILE + 10;
        this->frame({}, kolt::dxt::event::BUTTON_UP);
    }
    ASSERT_EQ(stage().getCurrentMapId(), 2);
    for (int frame = 0; frame < 300 && recording->finished.size() < 2; ++frame) {
        player->x = 4 * TILE + 10;
        player->y = 15 * TILE + 10;
        this->frame({}, kolt::dxt::event::BUTTON_UP);
    }
    EXPECT_EQ(recording->finished, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}}));
}

struct HookCase {
    const char* name;
    Hook hook;
    bool door;  // a door changes rooms under a cover, an edge exit scrolls
};

class RoomChangeHookTest : public TwoRoomsTest, public ::testing::WithParamInterface<HookCase> {
protected:
    RoomChangeHookTest()
    {
        scene().makeStage = [this](int32_t width, int32_t height) {
            auto made = std::make_unique<FailingStage>(width, height, GetParam().hook);
            failing = made.get();
            return made;
        };
    }

    FailingStage* failing = nullptr;
};

// Before, the shifter stayed: the hook ran again on every frame, the walk
// grew without end and play never came back.
TEST_P(RoomChangeHookTest, TheChangeCompletesTheBoxShowsOnceAndPlayGoesOn)
{
    expectBox(u"ActionScene::update()");
    play();
    leaveRoomOne(GetParam().door);
    const auto& walk = scene().getObjectManager()->eventQueue;
    size_t longestWalk = 0;
    finishChange([&] { longestWalk = std::max(longestWalk, walk.size()); });
    EXPECT_EQ(failing->calls, 1);
    EXPECT_LE(longestWalk, static_cast<size_t>(WALK)) << "the walk as the hook left it";
    EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_PLAY);
    frames(60);
    EXPECT_EQ(failing->calls, 1);
    EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_PLAY);
    EXPECT_TRUE(walk.empty()) << "the walk has been played";
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"ActionScene::update() / 不正な敵IDが指定されました。"});
}

INSTANTIATE_TEST_SUITE_P(Hooks, RoomChangeHookTest,
                         ::testing::Values(HookCase{"EnteringTheRoomScrolling", Hook::EnterRoom, false},
                                           HookCase{"EnteringTheRoomCovered", Hook::EnterRoom, true},
                                           HookCase{"RoomEnteredScrolling", Hook::MapEntered, false},
                                           HookCase{"RoomEnteredCovered", Hook::MapEntered, true},
                                           HookCase{"ChangeFinishedScrolling", Hook::MapChanged, false},
                                           HookCase{"ChangeFinishedCovered", Hook::MapChanged, true}),
                         morva::test::RowName());

}  // namespace
