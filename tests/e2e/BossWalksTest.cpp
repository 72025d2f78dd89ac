#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/obj/Boss.h"
#include "action/obj/MotionState.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage5Boss.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStage6Boss.h"
#include "action/scene/stages/ActionSceneStage6LastBoss.h"
#include "action/scene/stages/ActionSceneStage7.h"
#include "action/scene/stages/ActionSceneStage7Boss.h"
#include "action/scene/stages/ActionSceneStage7Last.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/runner/Controls.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;
using Progress = morva::action::data::PlayerData;

namespace {

// How a boss room's fight starts, and what ends its stage.
enum class Kind {
    Talk,   // a talk in the room shuts it and starts the fight; beating the boss clears
    Walk,   // the stage's walk into the room shuts it and starts the fight; her fragment clears
    Goal,   // the boss is placed, but standing in the room clears
    Fight,  // one room, one fight from the first frame; beating the boss clears
};

struct BossRoom {
    const char* name;
    int label;
    Kind kind;
    // The stage list, whose first room the test makes over to lead straight
    // into the room before the boss's; null for a one-room fight.
    const char* list;
    int before;  // the room whose way on leads into the boss's
    int room;
    // Where the stage places the boss (a group's first member).
    int bossX;
    int bossY;
    bool Progress::*flag;    // what beating the boss sets; null for none
    bool leftward = false;   // the stage runs leftwards
    int goalLabel = -1;      // where a goal room's clear leads
};
void PrintTo(const BossRoom& row, std::ostream* out) { *out << row.name; }

const std::vector<BossRoom>& bossRooms()
{
    using morva::action::ActionSceneStage5Boss;
    using morva::action::ActionSceneStage6;
    using morva::action::ActionSceneStage6Boss;
    using morva::action::ActionSceneStage6LastBoss;
    using morva::action::ActionSceneStage7;
    using morva::action::ActionSceneStage7Boss;
    using morva::action::ActionSceneStage7Last;
    static const std::vector<BossRoom> rows{
        {"Stage1", morva::LABEL_STAGE1, Kind::Talk, "data/stage1.dat", 12, 13, 550, 526, &Progress::Stage2},
        {"Stage2", morva::LABEL_STAGE2, Kind::Talk, "data/stage2.dat", 12, 13, 550, 526, &Progress::Stage3},
        {"Stage3", morva::LABEL_STAGE3, Kind::Talk, "data/stage3.dat", 12, 13, 550, 526, &Progress::Stage4},
        {"Stage4", morva::LABEL_STAGE4, Kind::Talk, "data/stage4.dat", 16, 17, 550, 526, &Progress::Stage5},
        {"StageEX4", morva::LABEL_STAGE_EX4, Kind::Talk, "data/stageEX4.dat", 13, 14, 672, 512, &Progress::Kakera3},
        {"StageEX2", morva::LABEL_STAGE_EX2, Kind::Walk, "data/stageEX1.dat", 13, 14, 672, 512, &Progress::Kakera1},
        {"StageEX3", morva::LABEL_STAGE_EX3, Kind::Walk, "data/stageEX3.dat", 15, 16, 672, 512, &Progress::Kakera2},
        {"Stage6", morva::LABEL_STAGE6, Kind::Goal, "data/stage6.dat", 14, 15, 550, 526, nullptr, false,
         ActionSceneStage6::STORY_LABEL},
        {"Stage7", morva::LABEL_STAGE7, Kind::Goal, "data/stage7.dat", 16, 17, 128, 526, nullptr, true,
         ActionSceneStage7::STORY_LABEL},
        {"Stage5Boss", morva::LABEL_STAGE5_BOSS, Kind::Fight, nullptr, 0, 1, ActionSceneStage5Boss::BOSS_X,
         ActionSceneStage5Boss::BOSS_Y, &Progress::Stage6},
        {"Stage6Boss", morva::LABEL_STAGE6_BOSS, Kind::Fight, nullptr, 0, 1, ActionSceneStage6Boss::BOSS_X,
         ActionSceneStage6Boss::BOSS_Y, nullptr},
        {"Stage6LastBoss", morva::LABEL_STAGE6_LAST_BOSS, Kind::Fight, nullptr, 0, 1, ActionSceneStage6LastBoss::BOSS_X,
         ActionSceneStage6LastBoss::BOSS_Y, &Progress::Stage7},
        {"Stage7Boss", morva::LABEL_STAGE7_BOSS, Kind::Fight, nullptr, 0, 1, ActionSceneStage7Boss::BOSS_X,
         ActionSceneStage7Boss::BOSS_Y, nullptr},
        {"Stage7Last", morva::LABEL_STAGE7_LAST, Kind::Fight, nullptr, 0, 1, ActionSceneStage7Last::BOSS_X,
         ActionSceneStage7Last::BOSS_Y, nullptr},
    };
    return rows;
}

// The rows whose boss rooms a walk applies to.
std::vector<BossRoom> rowsOf(std::initializer_list<Kind> kinds)
{
    std::vector<BossRoom> rows;
    for (const BossRoom& row : bossRooms()) {
        if (std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A walk may take at most this many frames; one that never ends is stuck.
constexpr int kFrameLimit = 20000;
// A boss stands this near where she is placed on the first frame she is met.
constexpr int kPlaceSlack = 8;
// Frames spent in the room she went back to.
constexpr int kFramesOutside = 120;
// A boss kills a heroine who goes after her, striking nothing, within this
// many frames.
constexpr int kDeathFrames = 8000;
// Frames the heroine dashes on once she is in the boss's room.
constexpr int kDashFrames = 600;
// A dash's jump: pressed for `kJumpHeld` frames in every `kJumpPeriod`.
constexpr int kJumpPeriod = 24;
constexpr int kJumpHeld = 12;
// Frames she waits at the way in for the boss's blows.
constexpr int kWayInFrames = 900;
// How near the way in she waits: on its ledge, short of its edge.
constexpr int kShortOfTheWayIn = 48;
// Frames she waits at the far side of the room for the boss to come.
constexpr int kFarSideFrames = 600;

bool logging() { return std::getenv("MORVA_WALK_LOG") != nullptr; }

// The boss, or every member of the group.
std::vector<const obj::Boss*> bossesOf(const obj::ObjectManager& world)
{
    std::vector<const obj::Boss*> all;
    if (world.boss != nullptr) {
        all.push_back(world.boss.get());
    } else if (world.multiBoss != nullptr) {
        for (const auto& member : world.multiBoss->bossList) {
            all.push_back(member.get());
        }
    }
    return all;
}

bool isListed(const obj::ObjectManager& world, const obj::Boss* boss)
{
    const auto holds = [boss](const std::vector<obj::ObjectManager::EnemySlot>& list) {
        return std::any_of(list.begin(), list.end(), [boss](const auto& slot) { return slot.enemy == boss; });
    };
    return holds(world.enemyList) || holds(world.activeEnemyList);
}

Hold holding(std::initializer_list<Control> controls) { return morva::runner::holdOf(controls, false); }

// A boss room of the generated set, walked by the program's own heroine on
// the keys alone, the whole game running from the stage's scene: the stage's
// first room, made over, leads straight into the room before the boss's,
// and from there every room is the generated one. A walk is steps played in
// turn (each gives the frame's keys until it is done); every frame is
// watched: no clear, no progress flag and no box until the boss is beaten
// (she never is here); outside her room the boss is in no list and still in
// the world; whenever her room is entered (or a one-room fight starts) she
// stands in it at her place, whole; whenever her fight starts, she stands
// whole.
class BossWalks : public morva::test::GameRun, public ::testing::WithParamInterface<BossRoom> {
protected:
    // The frame's keys, or nullopt once the step is done (the next step
    // then gives this frame's).
    using Step = std::function<std::optional<Hold>(const ActionScene&)>;

    BossWalks() { firstLabel = GetParam().label; }

    void SetUp() override
    {
        if (GetParam().list != nullptr) {
            makeOverTheFirstRoom();
        }
    }

    const BossRoom& row() const { return GetParam(); }
    bool oneRoom() const { return row().kind == Kind::Fight; }
    Control inward() const { return row().leftward ? Control::Left : Control::Right; }
    Control outward() const { return row().leftward ? Control::Right : Control::Left; }

    // Room 1 leads straight into the room before the boss's, by the rows of
    // that room's way in.
    void makeOverTheFirstRoom()
    {
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan(row().list);
        ASSERT_NE(found, nullptr) << row().list;
        morva::datagen::StagePlan plan = *found;
        const morva::datagen::RoomPlan* before = plan.findRoom(row().before);
        ASSERT_NE(before, nullptr);
        const int32_t inColumn = row().leftward ? before->columns() - 1 : 0;
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t r = 0; r < before->rows(); ++r) {
            if (before->event(inColumn, r) != 0) {
                first = first < 0 ? r : first;
                last = r;
            }
        }
        ASSERT_GE(first, 0) << "room " << row().before << " has no way in";
        morva::datagen::RoomPlan& start = plan.rooms.front();
        ASSERT_EQ(start.id(), 1);
        start = morva::datagen::RoomPlan(1, start.columns(), start.rows());
        start.sideExit(!row().leftward, first, last, row().before);
        morva::datagen::writeDataFile((root() / plan.roomPath(0)).string(), morva::datagen::encodeRoom(plan, 0));
    }

    // --- reading the game --------------------------------------------------

    static int roomOf(const ActionScene& stage) { return morva::action::stages::currentRoom(stage); }
    static const obj::CharaObject& heroine(const ActionScene& stage)
    {
        return *stage.getObjectManager()->getPlayerChara();
    }
    static bool talking(const ActionScene& stage) { return (stage.stateFlags & ActionScene::ACTION_TALK) != 0; }
    static bool fighting(const ActionScene& stage) { return stage.getBossGaugeFrame()->isVisible(); }
    // The keys move her: no change of room, walk, fade or talk runs.
    static bool playing(const ActionScene& stage)
    {
        return stage.stateFlags == ActionScene::ACTION_PLAY && stage.getStageData()->getShifter() == nullptr &&
               stage.getObjectManager()->state == obj::STATE_PLAY && !stage.getObjectManager()->halted;
    }
    bool inTheBossRoom(const ActionScene& stage) const { return roomOf(stage) == row().room; }

    // --- the steps -----------------------------------------------------------

    // On by the rooms' ways into the boss's room, until the keys move her
    // there (the stage's walk in over). A goal room's clear ends it too.
    // Out of the room by another way than her way in, she comes back to the
    // room before the boss's by the rooms' ways, fighting the foes of the
    // way. Thrown straight back out as she comes in, she cannot get in (the
    // walk ends there).
    Step intoTheBossRoom()
    {
        auto entered = std::make_shared<bool>(false);
        return [this, entered](const ActionScene& stage) -> std::optional<Hold> {
            if (inTheBossRoom(stage) && (playing(stage) || stage.nextLabel != -1)) {
                return std::nullopt;
            }
            *entered = *entered || inTheBossRoom(stage);
            if (*entered && !inTheBossRoom(stage)) {
                thrownBack_ = true;
                return std::nullopt;
            }
            if (!playing(stage)) {
                return pageOn(stage);
            }
            const int room = roomOf(stage);
            if (room == 1 && entries_ == 0) {
                return approach_(stage);
            }
            morva::runner::StageRunner& runner = entries_ == 0 ? approach_ : returning_;
            if (room == row().before || room == row().room) {
                return runner(stage);
            }
            if (std::optional<int> door = doorTo(stage, row().before)) {
                return intoTheDoor(stage, *door);
            }
            runner.wantRoom(room, row().before);
            return runner(stage);
        };
    }
    // Until the fight starts. Where a talk starts it, on through the room
    // to the talk (back along the floor from the far side, where she went
    // over it), whose pages are turned.
    Step intoTheFight()
    {
        auto direction = std::make_shared<Control>(inward());
        return [this, direction](const ActionScene& stage) -> std::optional<Hold> {
            if (fighting(stage) && !talking(stage)) {
                return std::nullopt;
            }
            if (!playing(stage) || row().kind != Kind::Talk) {
                return pageOn(stage);
            }
            if (atTheSide(stage, *direction)) {
                *direction = *direction == Control::Left ? Control::Right : Control::Left;
            }
            return holding({*direction});
        };
    }
    // Back the way she came in, until another room plays.
    Step outTheWayIn()
    {
        return [this](const ActionScene& stage) -> std::optional<Hold> {
            if (!inTheBossRoom(stage) && playing(stage)) {
                return std::nullopt;
            }
            return holding({outward()});
        };
    }
    // `frames` frames with no key held.
    Step standStill(int frames)
    {
        auto left = std::make_shared<int>(frames);
        return [this, left](const ActionScene& stage) -> std::optional<Hold> {
            if (--*left < 0) {
                return std::nullopt;
            }
            return pageOn(stage);
        };
    }
    // After the boss, striking nothing, until her blows kill her, and until
    // the stage has started her again.
    Step dieAndRestart()
    {
        auto frames = std::make_shared<int>(0);
        auto dead = std::make_shared<bool>(false);
        return [this, frames, dead](const ActionScene& stage) -> std::optional<Hold> {
            *dead = *dead || heroine(stage).has(obj::MS_DEAD);
            if (*dead) {
                return heroine(stage).has(obj::MS_DEAD) || !playing(stage) ? pageOn(stage) : std::nullopt;
            }
            if (++*frames > kDeathFrames) {
                ADD_FAILURE() << "the boss never beat her, at " << heroine(stage).x << "," << heroine(stage).y;
                return std::nullopt;
            }
            return afterTheBoss(stage);
        };
    }
    // To the far side of the boss's room, where she stands taking the
    // boss's blows until they carry her out of the room; a boss that does
    // not come there she goes after. She dies, at the latest (then until
    // the stage has started her again).
    Step takeTheBlowsAtTheFarSide()
    {
        auto frames = std::make_shared<int>(0);
        auto there = std::make_shared<bool>(false);
        auto dead = std::make_shared<bool>(false);
        return [this, frames, there, dead](const ActionScene& stage) -> std::optional<Hold> {
            if (!inTheBossRoom(stage) && playing(stage)) {
                return std::nullopt;
            }
            *dead = *dead || heroine(stage).has(obj::MS_DEAD);
            if (*dead) {
                return heroine(stage).has(obj::MS_DEAD) || !playing(stage) ? pageOn(stage) : std::nullopt;
            }
            *there = *there || atTheSide(stage, inward());
            if (!*there) {
                return playing(stage) ? holding({inward()}) : pageOn(stage);
            }
            const int waited = (*frames)++;
            if (waited > kFarSideFrames + kDeathFrames) {
                ADD_FAILURE() << "neither out of the room nor dead, at " << heroine(stage).x << ","
                              << heroine(stage).y;
                return std::nullopt;
            }
            return waited < kFarSideFrames ? pageOn(stage) : afterTheBoss(stage);
        };
    }
    // Back to the foot of the way in, short of it, where she waits for the
    // boss's blows to carry her out before the talk (at most kWayInFrames).
    Step takeTheBlowsAtTheWayIn()
    {
        auto frames = std::make_shared<int>(0);
        auto there = std::make_shared<bool>(false);
        return [this, frames, there](const ActionScene& stage) -> std::optional<Hold> {
            if (!inTheBossRoom(stage)) {
                outBeforeTheTalk_ = true;
                return std::nullopt;
            }
            if (heroine(stage).has(obj::MS_DEAD)) {
                ADD_FAILURE() << "she died at the way in";
                return std::nullopt;
            }
            const int x = heroine(stage).x;
            const int fromTheWayIn = row().leftward ? stage.getStageData()->currentMap()->getMapWidth() - x : x;
            *there = *there || fromTheWayIn < kShortOfTheWayIn;
            if (!*there) {
                return playing(stage) ? holding({outward()}) : pageOn(stage);
            }
            if (++*frames > kWayInFrames || talking(stage)) {
                return std::nullopt;
            }
            return pageOn(stage);
        };
    }
    // Into the room at a dash (let go and pressed again while she walks),
    // jumping now and then, the jumps turning a talk's pages, until she is
    // out of the room or has dashed on for kDashFrames.
    Step dashOn()
    {
        auto frames = std::make_shared<int>(0);
        auto released = std::make_shared<bool>(false);
        return [this, frames, released](const ActionScene& stage) -> std::optional<Hold> {
            if (!inTheBossRoom(stage) && (playing(stage) || stage.nextLabel != -1)) {
                dashedOut_ = true;
                return std::nullopt;
            }
            const int k = (*frames)++;
            if (k > kDashFrames) {
                return std::nullopt;
            }
            const obj::CharaObject& me = heroine(stage);
            const bool walking = me.has(obj::MS_MOVE) && !me.has(obj::MS_DASH | obj::MS_JUMP);
            if (walking && !*released) {
                *released = true;
                return Hold{};
            }
            *released = false;
            if (k % kJumpPeriod < kJumpHeld) {
                return holding({inward(), Control::Jump});
            }
            return holding({inward()});
        };
    }
    // Where she went out: she waits there and comes back into the boss's
    // room, and where a talk starts the fight and has not played, on to it.
    void comeBack(std::vector<Step>& walk)
    {
        walk.push_back(standStill(kFramesOutside));
        walk.push_back(intoTheBossRoom());
    }

    // The room's door leading to `room`: its column; none when it has none.
    static std::optional<int> doorTo(const ActionScene& stage, int room)
    {
        const morva::action::stage::StageMap& map = *stage.getStageData()->currentMap();
        for (int c = 1; c < map.getColumns() - 1; ++c) {
            for (int r = 1; r < map.getRows() - 1; ++r) {
                if (map.event(c, r) == room) {
                    return c;
                }
            }
        }
        return std::nullopt;
    }
    // To the door's column, then up.
    static Hold intoTheDoor(const ActionScene& stage, int column)
    {
        const int dx = column * kTile + kTile / 2 - heroine(stage).x;
        if (std::abs(dx) > kTile / 4) {
            return holding({dx > 0 ? Control::Right : Control::Left});
        }
        return holding({Control::Up});
    }
    // Whether she has come to the room's side she heads for: near it, or
    // held where she is by a wall.
    bool atTheSide(const ActionScene& stage, Control heading)
    {
        const int x = heroine(stage).x;
        const int fromTheSide = heading == Control::Left ? x : stage.getStageData()->currentMap()->getMapWidth() - x;
        held_ = x == lastX_ ? held_ + 1 : 0;
        lastX_ = x;
        return fromTheSide < kNearTheSide || held_ > kHeldFrames;
    }
    // Up the room's footing toward the boss, striking nothing; still once
    // she stands as near her as it lets her.
    std::optional<Hold> afterTheBoss(const ActionScene& stage)
    {
        for (const obj::Boss* boss : bossesOf(*stage.getObjectManager())) {
            if (boss->hp > 0 && isListed(*stage.getObjectManager(), boss)) {
                if (std::optional<Hold> toward = approach_.climbToward(stage, *boss)) {
                    return toward;
                }
                break;
            }
        }
        return pageOn(stage);
    }

    // A talk's page turned by the jump key, pressed every other frame.
    std::optional<Hold> pageOn(const ActionScene& stage)
    {
        if (!talking(stage)) {
            return Hold{};
        }
        pagePressed_ = !pagePressed_;
        return pagePressed_ ? holding({Control::Jump}) : Hold{};
    }

    // --- the walk ------------------------------------------------------------

    // Plays the steps in turn, every frame watched, until the last is done.
    void walk(const std::vector<Step>& steps)
    {
        size_t next = 0;
        play(
            [&](const Moment& moment) -> Hold {
                auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
                if (moment.label != row().label || stage == nullptr) {
                    sceneLeft_ = moment.label;
                    Hold end;
                    end.quit = true;
                    return end;
                }
                if (stage->getObjectManager() == nullptr || stage->getObjectManager()->getPlayerChara() == nullptr) {
                    return Hold{};
                }
                watch(*stage);
                while (next < steps.size() && !thrownBack_) {
                    if (std::optional<Hold> hold = steps[next](*stage)) {
                        return *hold;
                    }
                    if (logging()) {
                        std::printf("step %zu done at frame %d\n", next, moment.frame);
                    }
                    ++next;
                }
                Hold end;
                end.quit = true;
                return end;
            },
            kFrameLimit);
        if (logging()) {
            std::printf("SUMMARY %s entries %d talks %d fights %d deaths %d leftTheFight %d thrownBack %d "
                        "outBeforeTheTalk %d dashedOut %d left to %d\n",
                        row().name, entries_, talks_, fights_, deaths_, leftTheFight_, thrownBack_, outBeforeTheTalk_,
                        dashedOut_, sceneLeft_);
        }
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        if (row().kind == Kind::Goal) {
            EXPECT_EQ(sceneLeft_, row().goalLabel) << "the goal's clear";
            return;
        }
        EXPECT_EQ(next, steps.size()) << "the walk stopped at its step";
        EXPECT_EQ(sceneLeft_, -1) << "the stage went on to another scene";
        EXPECT_FALSE(thrownBack_) << "thrown back out of her room as she came in";
    }

    void watch(const ActionScene& stage)
    {
        const obj::ObjectManager& world = *stage.getObjectManager();
        const int room = roomOf(stage);
        if (logging()) {
            log(stage);
        }
        if (stage.nextLabel != -1 && !cleared_) {
            cleared_ = true;
            if (row().kind != Kind::Goal) {
                ADD_FAILURE() << "the stage cleared (label " << stage.nextLabel << ") in room " << room;
            } else {
                EXPECT_EQ(room, row().room) << "a goal room's clear";
                expectWhole(world, bossesOf(world), "as the goal clears");
            }
        }
        if (row().flag != nullptr && progress != nullptr && progress->*row().flag && !flagged_) {
            flagged_ = true;
            ADD_FAILURE() << "the progress flag was set in room " << room;
        }
        const std::vector<const obj::Boss*> bosses = bossesOf(world);
        if (bosses.empty()) {
            if (!lost_) {
                lost_ = true;
                ADD_FAILURE() << "the boss left the world unbeaten, in room " << room;
            }
            return;
        }
        if (room != row().room) {
            for (const obj::Boss* boss : bosses) {
                if (isListed(world, boss) && !metOutside_) {
                    metOutside_ = true;
                    ADD_FAILURE() << "the boss is met in room " << room << " at " << boss->x << "," << boss->y;
                }
            }
        }
        if (lastRoom_ == row().room && room != row().room && fought_ && !dead_) {
            leftTheFight_ = true;
        }
        const bool entered = !oneRoom() && room == row().room && lastRoom_ != row().room;
        const bool fightStarts = fighting(stage) && !fought_;
        if (entered || (oneRoom() && fightStarts)) {
            ++entries_;
            expectAtHerPlace(world, bosses, "entering her room");
        }
        if (fightStarts) {
            ++fights_;
            expectWhole(world, bosses, "as the fight starts");
        }
        if (talking(stage) && !talked_ && room == row().room) {
            ++talks_;
        }
        if (heroine(stage).has(obj::MS_DEAD) && !dead_) {
            ++deaths_;
        }
        dead_ = heroine(stage).has(obj::MS_DEAD);
        talked_ = talking(stage);
        fought_ = fighting(stage);
        lastRoom_ = room;
    }

    void expectWhole(const obj::ObjectManager& world, const std::vector<const obj::Boss*>& bosses, const char* when)
    {
        for (const obj::Boss* boss : bosses) {
            EXPECT_TRUE(isListed(world, boss)) << when;
            EXPECT_EQ(boss->hp, boss->maxHp) << when;
            EXPECT_FALSE(boss->dead) << when;
        }
    }
    void expectAtHerPlace(const obj::ObjectManager& world, const std::vector<const obj::Boss*>& bosses,
                          const char* when)
    {
        expectWhole(world, bosses, when);
        int member = 0;
        for (const obj::Boss* boss : bosses) {
            EXPECT_NEAR(boss->x, row().bossX + obj::MultiBoss::MEMBER_SPACING * member, kPlaceSlack) << when;
            EXPECT_NEAR(boss->y, row().bossY, kPlaceSlack) << when;
            ++member;
        }
    }

    void log(const ActionScene& stage)
    {
        const obj::ObjectManager& world = *stage.getObjectManager();
        const obj::CharaObject& me = heroine(stage);
        std::string line = "room " + std::to_string(roomOf(stage)) + " me " + std::to_string(me.x) + "," +
                           std::to_string(me.y) + " hp " + std::to_string(me.hp) + (talking(stage) ? " talk" : "") +
                           (fighting(stage) ? " gauge" : "") + " state " + std::to_string(stage.stateFlags) +
                           " next " + std::to_string(stage.nextLabel);
        for (const obj::Boss* boss : bossesOf(world)) {
            line += " [" + std::to_string(boss->x) + "," + std::to_string(boss->y) + " hp " +
                    std::to_string(boss->hp) + (isListed(world, boss) ? " listed" : "") + "]";
        }
        if (line != lastLine_) {
            std::printf("%s\n", line.c_str());
            lastLine_ = line;
        }
    }

    static constexpr int kTile = 32;
    // Nearer than this to a side of the room she has reached it, or held by
    // a wall for this many frames.
    static constexpr int kNearTheSide = 64;
    static constexpr int kHeldFrames = 8;

    // Hops over the foes of the way in; fights those of the way back.
    morva::runner::StageRunner approach_ = morva::runner::StageRunner::wayFinder(false);
    morva::runner::StageRunner returning_ = morva::runner::StageRunner::wayFinder(false, true);
    bool thrownBack_ = false;
    // She left her room alive, her fight on.
    bool leftTheFight_ = false;
    int lastX_ = -1;
    int held_ = 0;
    int entries_ = 0;
    int fights_ = 0;
    int talks_ = 0;
    int deaths_ = 0;
    bool outBeforeTheTalk_ = false;
    bool dashedOut_ = false;
    int sceneLeft_ = -1;

private:
    int lastRoom_ = -1;
    bool fought_ = false;
    bool talked_ = false;
    bool dead_ = false;
    bool cleared_ = false;
    bool flagged_ = false;
    bool lost_ = false;
    bool metOutside_ = false;
    bool pagePressed_ = false;
    std::string lastLine_;
};

std::string rowName(const ::testing::TestParamInfo<BossRoom>& info) { return info.param.name; }

// She walks into the boss's room and straight back out by its way in before
// the talk, waits in the room before and walks in again: the boss stands at
// her place, whole, and the talk and the fight come. Before, the change of
// room carried the boss out of her room too, where she fell out of the map
// and the stage read her as beaten.
class OutBeforeTheTalk : public BossWalks {};

TEST_P(OutBeforeTheTalk, TheBossWaitsInHerRoom)
{
    std::vector<Step> steps{intoTheBossRoom(), outTheWayIn()};
    comeBack(steps);
    steps.push_back(intoTheFight());
    walk(steps);
    EXPECT_EQ(entries_, 2);
    EXPECT_EQ(talks_, 1);
    EXPECT_EQ(fights_, 1);
}

INSTANTIATE_TEST_SUITE_P(BossRooms, OutBeforeTheTalk, ::testing::ValuesIn(rowsOf({Kind::Talk})), rowName);

// Where a talk starts the fight, she first waits for the boss's blows at
// the foot of the way in, before the talk: where they carry her out by it,
// she comes back. Once her fight has started she goes to the far side of
// the room and takes the boss's blows there: they carry her out of the room
// where an exit lies there (then she comes back by the rooms' ways), or she
// dies (then she comes back from where the stage starts her again). The
// boss stands at her place, whole, each time her room is entered.
class KnockedOut : public BossWalks {};

TEST_P(KnockedOut, TheBossStandsAgainInHerRoom)
{
    std::vector<Step> steps{intoTheBossRoom()};
    if (row().kind == Kind::Talk) {
        steps.push_back(takeTheBlowsAtTheWayIn());
        comeBack(steps);
    }
    steps.push_back(intoTheFight());
    steps.push_back(takeTheBlowsAtTheFarSide());
    comeBack(steps);
    steps.push_back(intoTheFight());
    walk(steps);
    RecordProperty("beforeTheTalk", outBeforeTheTalk_ ? "knocked out" : "not reached");
    RecordProperty("inTheFight", leftTheFight_ ? "knocked out" : "dead in the room");
    // A boss room's only way is its way in, shut once the fight is on.
    EXPECT_FALSE(leftTheFight_) << "out of her fight by a way the data should not give";
    EXPECT_EQ(entries_, outBeforeTheTalk_ ? 3 : 2);
    EXPECT_GE(fights_, 1);
}

INSTANTIATE_TEST_SUITE_P(BossRooms, KnockedOut, ::testing::ValuesIn(rowsOf({Kind::Talk, Kind::Walk})), rowName);

// The boss beats her in her fight; the stage starts her again and she comes
// back: the boss stands at her place, whole, and (where a talk starts it)
// the talk comes again, and the fight.
class DeadInside : public BossWalks {};

TEST_P(DeadInside, TheTalkAndTheFightComeAgain)
{
    std::vector<Step> steps{intoTheBossRoom(), intoTheFight(), dieAndRestart()};
    if (!oneRoom()) {
        steps.push_back(intoTheBossRoom());
    }
    steps.push_back(intoTheFight());
    walk(steps);
    EXPECT_EQ(deaths_, 1);
    EXPECT_EQ(entries_, 2);
    EXPECT_EQ(fights_, 2);
    EXPECT_EQ(talks_, row().kind == Kind::Talk ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(BossRooms, DeadInside, ::testing::ValuesIn(rowsOf({Kind::Talk, Kind::Walk, Kind::Fight})),
                         rowName);

// She dashes into the boss's room and on, jumping now and then: over the
// talk where a jump carries her over it, and out by an exit beyond where
// one lies (then she comes back). Nothing she passes clears the stage;
// a goal room clears by its goal, its boss standing.
class DashedThrough : public BossWalks {};

TEST_P(DashedThrough, NothingButTheBossClears)
{
    std::vector<Step> steps{intoTheBossRoom(), dashOn()};
    comeBack(steps);
    steps.push_back(intoTheFight());
    walk(steps);
    RecordProperty("dashedOut", dashedOut_ ? "out of the room" : "held in it");
}

INSTANTIATE_TEST_SUITE_P(BossRooms, DashedThrough, ::testing::ValuesIn(rowsOf({Kind::Talk, Kind::Walk, Kind::Goal})),
                         rowName);

}  // namespace
