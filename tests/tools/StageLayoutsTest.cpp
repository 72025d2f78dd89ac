#include "platform/core/TextCodec.h"
#include "tools/datagen/EnemyBody.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/datagen/StoryScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace morva::datagen;

// A raised exit gets a ledge under it and a ramp of one-tile slopes down to
// the floor, so it can be reached on foot.
TEST(RoomPlan, ARaisedSideExitHasALedgeAndARamp)
{
    RoomPlan room(4, 25, 19);
    room.sideExit(true, 6, 9, 5);
    for (int32_t r = 6; r <= 9; ++r) {
        EXPECT_EQ(room.event(24, r), 5);
        EXPECT_EQ(room.asiba(24, r), 0) << "the wall opens where the exit is";
    }
    EXPECT_EQ(room.asiba(24, 5), 2);
    EXPECT_EQ(room.asiba(22, 10), 2) << "the ledge";
    // Rising to the right from the floor (row 18) to the ledge (row 10).
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(room.asiba(21 - k, 10 + k), 3) << k;
        EXPECT_EQ(room.asiba(21 - k, 17), k == 7 ? 3 : 2) << k;
    }
    room.sideExit(false, 6, 8, 3, false);
    EXPECT_EQ(room.asiba(2, 9), 2);
    EXPECT_EQ(room.asiba(3, 9), 0) << "no ramp: a way only dropped from";
}

TEST(RoomPlan, AnExitThroughTheCeilingHasFootholdsUpToIt)
{
    RoomPlan room(6, 25, 19);
    room.verticalExit(false, 10, 12, 5);
    EXPECT_EQ(room.event(11, 0), 5);
    int32_t footholds = 0;
    for (int32_t r = 1; r < 18; ++r) {
        footholds += room.asiba(11, r) == 1 ? 1 : 0;
    }
    EXPECT_GE(footholds, 4);
    room.verticalExit(true, 3, 5, 7);
    EXPECT_EQ(room.event(4, 18), 7);
    EXPECT_EQ(room.asiba(4, 18), 0) << "a hole in the floor";
}

TEST(RoomPlan, RefusesWhatAStageCouldNotUse)
{
    RoomPlan room(1, 25, 19);
    EXPECT_THROW(room.setEnemy(5, 16, 15), GeneratorError) << "no enemy class has id 15";
    EXPECT_NO_THROW(room.setEnemy(5, 16, placeableEnemyIds().front()));
    EXPECT_THROW(room.sideExit(true, 16, 18, 2), GeneratorError) << "an exit in the floor row";
    EXPECT_THROW(room.perch(3, 18), GeneratorError) << "an item in the ground";
    EXPECT_THROW(room.standingPoint(32, 800), GeneratorError) << "below the floor";
    room.standingPoint(160, 270);
    EXPECT_EQ(room.asiba(5, 10), 1) << "a foothold under the feet";
    // A block hanging over the point leaves no room to stand.
    RoomPlan low(2, 25, 19);
    low.wall(5, 14, 15);
    EXPECT_THROW(low.standingPoint(160, 526), GeneratorError);
}

TEST(StagePlans, EveryListHasItsRoomsAndOnlyKnownEnemies)
{
    const std::set<int32_t> known(placeableEnemyIds().begin(), placeableEnemyIds().end());
    ASSERT_EQ(stagePlans().size(), 16u);
    for (const StagePlan& plan : stagePlans()) {
        SCOPED_TRACE(plan.listPath);
        ASSERT_FALSE(plan.rooms.empty());
        EXPECT_EQ(plan.rooms.front().id(), 1);
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            const RoomPlan& room = plan.rooms[i];
            EXPECT_EQ(room.id(), static_cast<int32_t>(i) + 1);
            EXPECT_EQ(plan.roomPath(i).find("ID"), std::string::npos);
            for (int32_t c = 0; c < room.columns(); ++c) {
                for (int32_t r = 0; r < room.rows(); ++r) {
                    const int32_t id = room.enemy(c, r);
                    EXPECT_TRUE(id == 0 || known.count(id) == 1) << id;
                }
            }
            EXPECT_FALSE(encodeRoom(plan, i).empty());
        }
        for (const BoardSpec& board : plan.boards) {
            EXPECT_NE(plan.findRoom(board.areaId), nullptr) << "board " << board.id;
        }
        for (const TalkSpec& talk : plan.talks) {
            EXPECT_NE(plan.findRoom(talk.areaId), nullptr) << "talk " << talk.id;
        }
    }
    EXPECT_EQ(findStagePlan("data/stage4.dat")->rooms.size(), 20u);
    EXPECT_EQ(findStagePlan("data/none.dat"), nullptr);
}

// The flowers, turrets and needle strips a stage places itself.
bool stationary(int32_t id) { return id == 9 || (id >= 25 && id <= 32); }
// The slime that never fights, which a stage may leave for its spirit.
constexpr int32_t STILL_SLIME = 8;

std::multiset<int32_t> stationaryIn(const StagePlan& plan)
{
    std::multiset<int32_t> ids;
    for (const RoomPlan& room : plan.rooms) {
        for (int32_t c = 0; c < room.columns(); ++c) {
            for (int32_t r = 0; r < room.rows(); ++r) {
                if (stationary(room.enemy(c, r))) {
                    ids.insert(room.enemy(c, r));
                }
            }
        }
    }
    return ids;
}

// Every story stage wakes a flower and passes needle strips, the turrets of
// all six types are met along the story, and the herb garden has a flower
// and a turret.
TEST(StagePlans, TheStoryStagesAndTheGardenPlaceFlowersTurretsAndStrips)
{
    std::set<int32_t> turrets;
    for (const char* story : {"data/stage1.dat", "data/stage2.dat", "data/stage3.dat", "data/stage4.dat",
                              "data/stage5.dat", "data/stage6.dat", "data/stage7.dat"}) {
        SCOPED_TRACE(story);
        const std::multiset<int32_t> ids = stationaryIn(*findStagePlan(story));
        EXPECT_GE(ids.count(9), 1u);
        EXPECT_GE(ids.count(31), 1u);
        EXPECT_GE(ids.count(32), 1u);
        for (int32_t type = 25; type <= 30; ++type) {
            if (ids.count(type) != 0) {
                turrets.insert(type);
            }
        }
    }
    EXPECT_EQ(turrets, (std::set<int32_t>{25, 26, 27, 28, 29, 30}));
    const std::multiset<int32_t> garden = stationaryIn(*findStagePlan("data/stageS1.dat"));
    EXPECT_EQ(garden.count(9), 1u);
    EXPECT_EQ(std::count_if(garden.begin(), garden.end(), [](int32_t id) { return id >= 25 && id <= 30; }), 1);
    EXPECT_EQ(std::count_if(garden.begin(), garden.end(), [](int32_t id) { return id == 31 || id == 32; }), 0);
}

// A strip's strike kills at a touch: strips lie high in rooms where nothing
// from the fourth row to the thirteenth gives a foothold or an exit, under
// their piece of ceiling or on their shelf; flowers and turrets stand on
// the floor.
TEST(StagePlans, StripsLieOutOfReachAndTheOthersOnTheFloor)
{
    int32_t strips = 0;
    for (const StagePlan& plan : stagePlans()) {
        SCOPED_TRACE(plan.listPath);
        for (const RoomPlan& room : plan.rooms) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                for (int32_t r = 0; r < room.rows(); ++r) {
                    const int32_t id = room.enemy(c, r);
                    if (id == 9 || (id >= 25 && id <= 30)) {
                        EXPECT_EQ(r, room.standingRow()) << "room " << room.id();
                    }
                    if (id != 31 && id != 32) {
                        continue;
                    }
                    ++strips;
                    EXPECT_EQ(r, id == 32 ? 1 : 2) << "room " << room.id();
                    EXPECT_EQ(room.asiba(c, id == 32 ? 0 : 3), 2) << "room " << room.id();
                    for (int32_t row = 4; row < 13; ++row) {
                        for (int32_t column = 1; column < room.columns() - 1; ++column) {
                            EXPECT_EQ(room.asiba(column, row), 0) << "room " << room.id() << " " << column << "," << row;
                            EXPECT_EQ(room.event(column, row), 0) << "room " << room.id() << " " << column << "," << row;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(strips, 14);
}

// Each stage's rooms hold only enemies of its own list, the training keeps its
// slimes, and a stage whose list has no class yet falls back to them.
TEST(StagePlans, RoomsHoldTheirStagesOwnEnemies)
{
    const std::vector<int32_t> slimes{1, 8, 10, 11};
    EXPECT_EQ(findStagePlan("data/stage_navi.dat")->placedEnemyIds(), slimes);
    StagePlan none;
    none.enemyIds = {15};
    EXPECT_EQ(none.placedEnemyIds(), slimes);
    for (const char* story : {"data/stage1.dat", "data/stage2.dat", "data/stage3.dat", "data/stage4.dat",
                              "data/stage5.dat", "data/stage6.dat", "data/stage7.dat"}) {
        EXPECT_FALSE(findStagePlan(story)->enemyIds.empty()) << story;
    }
    for (const StagePlan& plan : stagePlans()) {
        SCOPED_TRACE(plan.listPath);
        const std::vector<int32_t> placed = plan.placedEnemyIds();
        const std::set<int32_t> own(placed.begin(), placed.end());
        for (const RoomPlan& room : plan.rooms) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                for (int32_t r = 0; r < room.rows(); ++r) {
                    const int32_t id = room.enemy(c, r);
                    EXPECT_TRUE(id == 0 || own.count(id) == 1 || id == 6 || id == STILL_SLIME || stationary(id))
                        << "room " << room.id() << ": " << id;
                }
            }
        }
    }
}

// The rooms reached from room 1 by way of exits and doors without entering
// any of `avoid`.
std::set<int32_t> reachedAvoiding(const StagePlan& plan, const std::set<int32_t>& avoid)
{
    std::set<int32_t> reached{1};
    std::vector<int32_t> next{1};
    while (!next.empty()) {
        const RoomPlan& room = *plan.findRoom(next.back());
        next.pop_back();
        for (int32_t c = 0; c < room.columns(); ++c) {
            for (int32_t r = 0; r < room.rows(); ++r) {
                const int32_t to = room.event(c, r);
                if (plan.findRoom(to) != nullptr && avoid.count(to) == 0 && reached.insert(to).second) {
                    next.push_back(to);
                }
            }
        }
    }
    return reached;
}

// Every room of a story stage but its boss's can be reached without
// passing the boss's room, so whatever lies in them can be had before the
// fight.
TEST(StagePlans, EveryRoomOfAStoryIsReachedBeforeItsBoss)
{
    for (const char* story : {"data/stage1.dat", "data/stage2.dat", "data/stage3.dat", "data/stage4.dat",
                              "data/stage5.dat", "data/stage6.dat", "data/stage7.dat", "data/stageEX1.dat",
                              "data/stageEX3.dat", "data/stageEX4.dat"}) {
        SCOPED_TRACE(story);
        const StagePlan& plan = *findStagePlan(story);
        const std::set<int32_t> bosses(plan.bossRooms.begin(), plan.bossRooms.end());
        const std::set<int32_t> reached = reachedAvoiding(plan, bosses);
        for (const RoomPlan& room : plan.rooms) {
            EXPECT_TRUE(bosses.count(room.id()) == 1 || reached.count(room.id()) == 1) << "room " << room.id();
        }
    }
}

// The rooms of a stage whose exits or doors lead into room `to`.
std::set<int32_t> waysInto(const StagePlan& plan, int32_t to)
{
    std::set<int32_t> from;
    for (const RoomPlan& room : plan.rooms) {
        for (int32_t c = 0; c < room.columns(); ++c) {
            for (int32_t r = 0; r < room.rows(); ++r) {
                if (room.event(c, r) == to) {
                    from.insert(room.id());
                }
            }
        }
    }
    return from;
}

// Stage 1's scroll room and the third extra stage's amulet room lie beyond
// their bosses' rooms: a door from the room before the boss's leads there,
// the only way in, and the boss's room is entered from that room only and
// leads nowhere else.
TEST(StagePlans, TheRoomsBeyondABossAreReachedByADoorBeforeIt)
{
    struct Beyond {
        const char* list;
        int32_t before;
        int32_t boss;
        int32_t beyond;
    };
    for (const Beyond& b : {Beyond{"data/stage1.dat", 12, 13, 14}, Beyond{"data/stageEX3.dat", 15, 16, 17}}) {
        SCOPED_TRACE(b.list);
        const StagePlan& plan = *findStagePlan(b.list);
        EXPECT_EQ(waysInto(plan, b.beyond), (std::set<int32_t>{b.before}));
        EXPECT_EQ(waysInto(plan, b.boss), (std::set<int32_t>{b.before}));
        const RoomPlan& boss = *plan.findRoom(b.boss);
        for (int32_t c = 0; c < boss.columns(); ++c) {
            for (int32_t r = 0; r < boss.rows(); ++r) {
                EXPECT_TRUE(boss.event(c, r) == 0 || boss.event(c, r) == b.before) << c << "," << r;
            }
        }
    }
}

// A board is read in the cell of her middle as she stands: two open cells
// over ground (the sign post shows in the lower one).
TEST(StagePlans, EveryBoardIsReadWhereSheStands)
{
    const auto isGround = [](int32_t code) { return code >= 1 && code <= 8; };
    for (const StagePlan& plan : stagePlans()) {
        for (const BoardSpec& board : plan.boards) {
            SCOPED_TRACE(plan.listPath + " board " + std::to_string(board.id));
            const RoomPlan* room = plan.findRoom(board.areaId);
            ASSERT_NE(room, nullptr);
            ASSERT_LT(board.posj + 2, room->rows());
            EXPECT_EQ(room->asiba(board.posi, board.posj), 0);
            EXPECT_EQ(room->asiba(board.posi, board.posj + 1), 0);
            EXPECT_TRUE(isGround(room->asiba(board.posi, board.posj + 2)));
        }
    }
}

// The shadow twins of stage 6's room 5 leap higher the further left they
// start. Their round is walled at its left end, so that no blow knocks a
// twin left of it, where her leap would pass through the foot of the door's
// wall: the cells left of the round are solid over its whole height.
TEST(StagePlans, TheShadowTwinsRoundIsWalledOnItsLeft)
{
    const StagePlan& plan = *findStagePlan("data/stage6.dat");
    const auto round = std::find_if(plan.openAreas.begin(), plan.openAreas.end(),
                                    [](const PixelArea& area) { return area.what == "the shadow twins' round"; });
    ASSERT_NE(round, plan.openAreas.end());
    const RoomPlan& room = *plan.findRoom(round->room);
    constexpr int32_t TILE = 32;
    ASSERT_EQ(round->left % TILE, 0);
    for (int32_t r = round->top / TILE; r < round->bottom / TILE; ++r) {
        EXPECT_EQ(room.asiba(round->left / TILE - 1, r), 2) << "row " << r;
    }
}

// A boss room's talk starts the fight as it ends; after a death there the
// room is open again, so the talk must play again, or no fight would start.
TEST(StagePlans, BossRoomTalksPlayAgainAfterARestart)
{
    std::set<std::pair<std::string, int32_t>> bossTalks;
    for (const StagePlan& plan : stagePlans()) {
        SCOPED_TRACE(plan.listPath);
        for (const TalkSpec& talk : plan.talks) {
            const bool boss =
                std::find(plan.bossRooms.begin(), plan.bossRooms.end(), talk.areaId) != plan.bossRooms.end();
            if (boss) {
                bossTalks.insert({plan.listPath, talk.id});
                EXPECT_EQ(talk.deleteFlag, std::optional<bool>(false)) << "talk " << talk.id;
            }
        }
    }
    EXPECT_EQ(bossTalks.size(), 5u) << "chapters 1 to 4 and the fourth extra stage";
}

// What the flower needs to fill, and what a stage's foes give when beaten:
// each stage but the training and the one-room fights gives the flower once
// and a half over, so that with some spirits lost a player still liberates
// about once a stage. Turrets and needle strips a player passes by.
TEST(StagePlans, EveryStagesFoesFillTheFlowerOnceAndAHalf)
{
    constexpr int32_t FLOWER_FULL = 1000;
    for (const StagePlan& plan : stagePlans()) {
        if (plan.teaches || plan.rooms.size() == 1) {
            continue;
        }
        int32_t units = 0;
        for (const RoomPlan& room : plan.rooms) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                for (int32_t r = 0; r < room.rows(); ++r) {
                    const int32_t id = room.enemy(c, r);
                    units += id != 0 && !stationary(id) ? enemySpirit(id) : 0;
                }
            }
        }
        EXPECT_GE(units, FLOWER_FULL * 3 / 2) << plan.listPath;
    }
}

// Water at her middle as she stands on the floor is water she breathes:
// after 400 frames in it she drowns, whatever she was fighting. Only the
// training's pools, which teach the breath, and chapter 2's lake hold such
// water; the scenery's puddles lie in the row over the floor, below her
// middle.
TEST(StagePlans, SheBreathesWaterOnlyWhereAStageMeansIt)
{
    constexpr int32_t WATER = 15;
    std::set<std::pair<std::string, int32_t>> deep;
    int32_t puddles = 0;
    for (const StagePlan& plan : stagePlans()) {
        for (const RoomPlan& room : plan.rooms) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                for (int32_t r = 0; r < room.rows(); ++r) {
                    if (room.asiba(c, r) != WATER) {
                        continue;
                    }
                    if (r <= room.standingRow()) {
                        deep.insert({plan.listPath, room.id()});
                    } else {
                        ++puddles;
                    }
                }
            }
        }
    }
    EXPECT_EQ(deep, (std::set<std::pair<std::string, int32_t>>{
                        {"data/stage_navi.dat", 5}, {"data/stage_navi.dat", 6}, {"data/stage2.dat", 5}}));
    EXPECT_GT(puddles, 0);
}

// A room whose ground is raised is solid below it, and its helpers build on
// that ground: a way in over the ground has no ledge, boards stand on it.
TEST(RoomPlan, ARaisedGroundIsWhatItsHelpersBuildOn)
{
    RoomPlan room(3, 25, 19, 10);
    EXPECT_EQ(room.floorRow(), 10);
    EXPECT_EQ(room.standingRow(), 8);
    for (int32_t r = 10; r < 19; ++r) {
        EXPECT_EQ(room.asiba(12, r), 2) << r;
    }
    EXPECT_EQ(room.asiba(12, 9), 0);
    EXPECT_TRUE(room.isFreeStandingCell(12));
    room.sideExit(false, 6, 9, 2);
    EXPECT_EQ(room.asiba(3, 9), 0) << "no ramp down to a lower floor";
    EXPECT_THROW(room.verticalExit(true, 10, 12, 4), GeneratorError) << "no way down through the rock";
    EXPECT_THROW(RoomPlan(1, 25, 19, 19), GeneratorError);
}

// The way in of the training stage, in teaching order: every board names
// what it teaches by the key that does it, and a board stands before each
// new thing, in its room (they run rightwards) or in one before.
class TrainingStage : public ::testing::Test {
protected:
    const StagePlan& training = *findStagePlan("data/stage_navi.dat");

    std::u16string allText() const
    {
        std::u16string text;
        for (const BoardSpec& board : training.boards) {
            for (const auto& page : board.pages) {
                for (const std::u16string& line : page) {
                    text += line + u"\n";
                }
            }
        }
        return text;
    }
    const BoardSpec& board(int32_t id) const
    {
        for (const BoardSpec& b : training.boards) {
            if (b.id == id) {
                return b;
            }
        }
        throw GeneratorError("no board " + std::to_string(id));
    }
    // The first column of `room` holding a cell the test picks.
    int32_t firstColumn(int32_t room, const std::function<bool(const RoomPlan&, int32_t, int32_t)>& pick) const
    {
        const RoomPlan& plan = *training.findRoom(room);
        for (int32_t c = 0; c < plan.columns(); ++c) {
            for (int32_t r = 0; r < plan.rows(); ++r) {
                if (pick(plan, c, r)) {
                    return c;
                }
            }
        }
        return -1;
    }
};

// The goal room clears the stage as she enters it: a board there could
// never be read.
TEST_F(TrainingStage, NoBoardStandsInTheGoalRoom)
{
    constexpr int32_t GOAL_ROOM = 7;
    for (const BoardSpec& board : training.boards) {
        EXPECT_NE(board.areaId, GOAL_ROOM) << "board " << board.id;
    }
}

TEST_F(TrainingStage, ItsBoardsNameEveryKeyAndWhatWaterDoes)
{
    const std::u16string text = allText();
    for (const char16_t* words : {u"←→キーで", u"Xキーで　とぶ", u"↑キーを押すと", u"２回押すと　ダッシュ", u"右Ctrlキーで　ポーズ",
                                  u"Zキーで　斬る", u"Vキーを　押し続けると", u"Aキーで　解放", u"↓を押しながら　Xキーで",
                                  u"Cキーで　わざ", u"Sキーで　カレンを　呼ぶ", u"扉の前で　↑キーを", u"動きが　おそくなる",
                                  u"息の　ゲージ", u"↑↓←→を　押しながら　呼ぶと", u"↑↓←→を　押しながら　Cキーで"}) {
        EXPECT_NE(text.find(words), std::u16string::npos) << platform::toUtf8(words);
    }
}

TEST_F(TrainingStage, ABoardStandsBeforeEachNewThing)
{
    const auto enemy = [](int32_t id) {
        return [id](const RoomPlan& room, int32_t c, int32_t r) { return room.enemy(c, r) == id; };
    };
    const auto water = [](const RoomPlan& room, int32_t c, int32_t r) { return room.asiba(c, r) == 15; };
    const auto hole = [](const RoomPlan& room, int32_t c, int32_t r) {
        return r == room.rows() - 1 && room.event(c, r) != 0;
    };
    const auto door = [](const RoomPlan& room, int32_t c, int32_t r) {
        return c > 0 && c < room.columns() - 1 && r < room.rows() - 1 && room.event(c, r) != 0;
    };
    struct Lesson {
        const char* what;
        int32_t room;
        std::function<bool(const RoomPlan&, int32_t, int32_t)> thing;
        int32_t board;
    };
    const std::vector<Lesson> lessons{
        {"the first slime", 2, enemy(1), 3},
        {"the still slime and its spirit", 2, enemy(8), 4},
        {"the footholds", 3, [](const RoomPlan& room, int32_t c, int32_t r) { return r < 9 && room.asiba(c, r) == 1; }, 5},
        {"the door", 4, door, 9},
        {"the three slimes, for the partner and the liberation", 4, enemy(1), 7},
        {"the shallow water", 5, water, 10},
        {"the hole down", 5, hole, 11},
        {"the deep water", 6, water, 12},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.what);
        const BoardSpec& b = board(lesson.board);
        EXPECT_EQ(b.areaId, lesson.room);
        const int32_t thing = firstColumn(lesson.room, lesson.thing);
        ASSERT_GE(thing, 0);
        EXPECT_LT(b.posi, thing);
    }
    // The scroll's board before the footholds up to it.
    EXPECT_EQ(board(6).areaId, 3);
    EXPECT_EQ(training.findRoom(3)->items(), (std::vector<std::pair<int32_t, int32_t>>{{9, 3}}));
}

// One slime that fights before three; shallow water, which only slows her,
// before deep water, which she must cross on her breath; nothing else that
// fights.
TEST_F(TrainingStage, ANewcomerMeetsOneSlimeBeforeThreeAndShallowWaterBeforeDeep)
{
    std::vector<int32_t> fighters;
    std::vector<int32_t> depths;
    for (const RoomPlan& room : training.rooms) {
        int32_t count = 0;
        int32_t depth = 0;
        for (int32_t c = 0; c < room.columns(); ++c) {
            int32_t column = 0;
            for (int32_t r = 0; r < room.rows(); ++r) {
                count += room.enemy(c, r) == 1 ? 1 : 0;
                EXPECT_TRUE(room.enemy(c, r) == 0 || room.enemy(c, r) == 1 || room.enemy(c, r) == 8)
                    << "room " << room.id() << ": " << room.enemy(c, r);
                column += room.asiba(c, r) == 15 ? 1 : 0;
            }
            depth = std::max(depth, column);
        }
        fighters.push_back(count);
        depths.push_back(depth);
    }
    EXPECT_EQ(fighters, (std::vector<int32_t>{0, 1, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(depths, (std::vector<int32_t>{0, 0, 0, 0, 2, 5, 0, 0}));
}

// A slime that fights walks to her from the moment she comes into its room
// (1 pixel a frame) and leaps once she is within 70 pixels of it; she walks
// in from the room's left edge at 3 pixels a frame, and the world stands
// still while she reads. She reaches the boards that teach the slash, the
// partner and the liberation while the slimes they are for are still out of
// reach, and coming back through a door she meets none at once.
TEST_F(TrainingStage, ItsSlimesReachHerOnlyAfterTheBoardsForThem)
{
    constexpr int32_t TILE = 32;
    constexpr int32_t WALK = 3;
    constexpr int32_t SLIME_WALK = 1;
    constexpr int32_t REACH = 70;
    constexpr int32_t FIGHTING_SLIME = 1;
    const auto centre = [](int32_t column) { return column * TILE + TILE / 2; };
    for (const int32_t id : {3, 7, 8}) {
        const BoardSpec& b = board(id);
        const RoomPlan& room = *training.findRoom(b.areaId);
        const int32_t arrival = (centre(b.posi) - 1) / WALK;
        for (int32_t c = 0; c < room.columns(); ++c) {
            for (int32_t r = 0; r < room.rows(); ++r) {
                if (room.enemy(c, r) == FIGHTING_SLIME) {
                    EXPECT_GT(centre(c) - SLIME_WALK * arrival - centre(b.posi), REACH)
                        << "board " << id << ", the slime from column " << c;
                }
            }
        }
    }
    for (const RoomPlan& room : training.rooms) {
        for (int32_t door = 1; door < room.columns() - 1; ++door) {
            for (int32_t r = 1; r < room.rows() - 1; ++r) {
                if (room.event(door, r) == 0) {
                    continue;
                }
                for (int32_t c = 0; c < room.columns(); ++c) {
                    for (int32_t e = 0; e < room.rows(); ++e) {
                        if (room.enemy(c, e) == FIGHTING_SLIME) {
                            EXPECT_GT(std::abs(centre(c) - centre(door)), REACH)
                                << "room " << room.id() << ": the door at " << door << ", the slime at " << c;
                        }
                    }
                }
            }
        }
    }
}

// Across the scripts every command runs, every script ends with "end", and
// every line is lower case where it is ASCII (the scene lower-cases them).
TEST(StoryScripts, RunEveryCommandAndEnd)
{
    const char* const paths[]{
        "script/00.prologue.dat",       "script/01.renis_after.dat",   "script/02.melfy-milfy.dat",
        "script/03.irene_after.dat",    "script/04.blood_after.dat",   "script/05.berferm_before.dat",
        "script/05.berferm_after.dat",  "script/06-1.arfild_before.dat", "script/06-2.arfild_true_before.dat",
        "script/ED_normal.dat",         "script/ED_normal_epilogue.dat", "script/ex1.omoide.dat",
        "script/ex2.omoide.dat",        "script/ex3.omoide.dat",       "script/07-1.start_true.dat",
        "script/07-2.kurokaren_before.dat", "script/07-3.grachia_before.dat", "script/ED_true.dat",
        "script/ED_true_epilogue.dat",
    };
    std::set<std::u16string> used;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const std::vector<std::u16string> lines = storyScript(path);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), u"end");
        for (const std::u16string& line : lines) {
            used.insert(line.substr(0, line.find_first_of(u": ,")));
            for (char16_t c : line) {
                EXPECT_FALSE(c >= u'A' && c <= u'Z') << "upper case in a script line";
            }
        }
    }
    for (const std::u16string& command : scriptCommands()) {
        EXPECT_EQ(used.count(command), 1u) << std::string(command.begin(), command.end());
    }
    EXPECT_TRUE(storyScript("script/none.dat").empty());
}

}  // namespace
