#include "action/obj/WorldFactories.h"
#include "player/characters/RuziParameters.h"
#include "action/obj/ObjectManager.h"
#include "action/stage/Stage4.h"
#include "action/stage/Stage6.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "action/stage/shift/ShiftLink.h"
#include "action/stage/shift/Shifter.h"
#include "adventure/effect/ShiftEffect.h"
#include "action/stage/data/BoardData.h"
#include "action/stage/data/TalkData.h"
#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneState.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/FileInfo.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/EnemyRegistry.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/DataSetCheck.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/StageLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using kolt::KString;
using morva::action::stage::StageData;
using morva::action::stage::StageMap;
using morva::datagen::StagePlan;

std::string slashed(const char16_t* gamePath)
{
    std::string path = KString(gamePath).toUtf8();
    for (char& c : path) {
        c = c == '\\' ? '/' : c;
    }
    return path;
}

// The generated set (only the parts a test reads) read back through the
// game's own readers: stage lists, rooms, boards and talks, and scripts
// played by the adventure scene.
class DataSetReaders : public morva::test::ScratchFolder {
protected:
    void generate(const std::function<bool(std::string_view)>& only)
    {
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = only;
        morva::datagen::generateDataSet(".", options);
        kolt::security::registerDataFileKeys();
        device = morva::test::makeDevice(headless().graphicsBackend());
    }
    void generateStages()
    {
        generate([](std::string_view path) {
            return path.starts_with("data/") || path.starts_with("image/map/") || path.starts_with("image/talk/");
        });
    }

    // Only the lists and rooms of the stages whose stem is given (grids only).
    void generateRoomsOf(std::vector<std::string> stems)
    {
        generate([stems](std::string_view path) {
            if (path == "data/empty.dat" || path.starts_with("image/map/") || path.starts_with("image/talk/")) {
                return true;
            }
            for (const std::string& stem : stems) {
                if (path.starts_with("data/" + stem) || path.starts_with("data/room/" + stem + "_")) {
                    return true;
                }
            }
            return false;
        });
    }

    // Every stage the scene table names, loaded as its scene loads it; only
    // the grids without `pictures` (no device, no boards), which is quicker.
    std::map<std::string, std::unique_ptr<StageData>> loadStages(bool pictures = false)
    {
        std::map<std::string, std::unique_ptr<StageData>> stages;
        for (const morva::SceneRow& row : morva::SceneTable::rows()) {
            if (row.kind != morva::SceneKind::ActionStage || stages.count(slashed(row.file)) != 0) {
                continue;
            }
            auto stage = std::make_unique<StageData>(800, 600);
            try {
                stage->loadStage(pictures ? device.get() : nullptr,
                                 kolt::io::FileInfo(pictures ? row.board : u"data/empty.dat"),
                                 kolt::io::FileInfo(row.file));
            } catch (const kolt::excp::Exception& error) {
                ADD_FAILURE() << slashed(row.file) << ": " << error.getMessage().toUtf8();
                continue;
            }
            stages[slashed(row.file)] = std::move(stage);
        }
        return stages;
    }

    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& record : headless().boxRecorder().records()) {
            out.push_back(KString(record.request.caption).toUtf8() + ": " + KString(record.request.text).toUtf8());
        }
        return out;
    }

    std::unique_ptr<platform::gfx::Device> device;
};

TEST_F(DataSetReaders, EveryStageListLoadsItsRoomsBoardsAndTalks)
{
    generateStages();
    const auto stages = loadStages(true);
    EXPECT_EQ(stages.size(), morva::datagen::stagePlans().size());
    for (const auto& [list, stage] : stages) {
        SCOPED_TRACE(list);
        const StagePlan* plan = morva::datagen::findStagePlan(list);
        ASSERT_NE(plan, nullptr);
        ASSERT_EQ(stage->getMaps().size(), plan->rooms.size());
        std::set<int32_t> ids;
        for (const auto& map : stage->getMaps()) {
            ids.insert(map->getMapId());
            EXPECT_GE(map->getColumns(), 25);
            EXPECT_GE(map->getRows(), 19);
            EXPECT_NE(map->getBackground(), nullptr);
        }
        // Rooms 1 to N, each once; the first listed is room 1.
        EXPECT_EQ(ids.size(), plan->rooms.size());
        EXPECT_EQ(*ids.begin(), 1);
        EXPECT_EQ(*ids.rbegin(), static_cast<int32_t>(plan->rooms.size()));
        EXPECT_EQ(stage->getCurrentMapId(), 1);
        for (const auto& board : stage->getBoards()) {
            EXPECT_TRUE(board->canOpen()) << "board " << board->getId();
            EXPECT_NE(stage->findMap(board->getAreaId()), nullptr) << "board " << board->getId();
        }
    }
    // The talks and boards the stage scripts act on lie where the heroine
    // walks.
    struct Event {
        const char* list;
        const char* talkFile;  // null: a board of the stage's board file
        int32_t id;
        int32_t room;
    };
    const Event events[]{
        {"data/stage1.dat", "data/stage1_talk.dat", 10, 13}, {"data/stage2.dat", "data/stage2_talk.dat", 10, 13},
        {"data/stage3.dat", "data/stage3_talk.dat", 1, 13},  {"data/stage4.dat", "data/stage4_talk.dat", 1, 17},
        {"data/stageEX4.dat", "data/stageEX4_talk.dat", 1, 14}, {"data/stage1.dat", nullptr, 9, 0},
        {"data/stage1.dat", nullptr, 13, 0},                 {"data/stage3.dat", nullptr, 1, 0},
    };
    for (const Event& event : events) {
        SCOPED_TRACE(std::string(event.list) + " " + std::to_string(event.id));
        StageData& stage = *stages.at(event.list);
        int32_t room = 0;
        int32_t column = 0;
        int32_t row = 0;
        if (event.talkFile != nullptr) {
            stage.readTalkData(device.get(), kolt::io::FileInfo(KString::fromUtf8(event.talkFile)));
            // A boss room's talk stands in several cells of its column: the
            // lowest is where she walks.
            for (const auto& talk : stage.getTalks()) {
                if (talk->getId() == event.id && talk->getPosj() > row) {
                    room = talk->getAreaId();
                    column = talk->getPosi();
                    row = talk->getPosj();
                }
            }
            EXPECT_EQ(room, event.room);
        } else {
            for (const auto& board : stage.getBoards()) {
                if (board->getId() == event.id) {
                    room = board->getAreaId();
                    column = board->getPosi();
                    row = board->getPosj();
                }
            }
        }
        const StageMap* map = stage.findMap(room);
        ASSERT_NE(map, nullptr);
        // A character standing on the floor is in the row two above it.
        EXPECT_EQ(map->getAsiba()->get(column, row + 2), 2);
        EXPECT_EQ(map->getAsiba()->get(column, row), 0);
    }
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

TEST_F(DataSetReaders, TalksLoadWithTheirFacesAndMessages)
{
    generateStages();
    // A boss room's talk once for each cell of its column she passes
    // through: the floor's and the five above it, up to the top of a jump.
    const std::vector<int32_t> ten(6, 10);
    const std::vector<int32_t> one(6, 1);
    const std::map<std::string, std::vector<int32_t>> expected{
        {"data/stage1_talk.dat", {10, 10, 10, 10, 10, 10, 2}},
        {"data/stage2_talk.dat", ten},
        {"data/stage3_talk.dat", one},
        {"data/stage4_talk.dat", one},
        {"data/stage5_talk.dat", {2}},
        {"data/stage6_talk.dat", {2}},
        {"data/stageEX4_talk.dat", one},
        {"data/empty.dat", {}},
    };
    for (const auto& [file, ids] : expected) {
        SCOPED_TRACE(file);
        const auto talks = morva::action::stage::data::readTalkFile(device.get(), kolt::io::FileInfo(KString::fromUtf8(file)));
        std::vector<int32_t> read;
        for (const auto& talk : talks) {
            read.push_back(talk->getId());
            EXPECT_NE(talk->getPlayerPortrait(0), nullptr);
            EXPECT_NE(talk->getEnemyPortrait(0), nullptr);
            EXPECT_GE(talk->getMessages().size(), 2u);
            for (const auto& message : talk->getMessages()) {
                EXPECT_TRUE(message->getFaceNumber() == 1 || message->getFaceNumber() == 2);
                EXPECT_NE(message->getText(), nullptr);
            }
        }
        EXPECT_EQ(read, ids);
    }
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// A boss room's talk starts its fight: a heroine who jumps over its column
// must still meet it. Every cell of the column her reference point can pass
// through, from where she stands on the floor up to the top of a held jump
// (150 pixels), holds a talk of that id; no other talk stands in the column.
TEST_F(DataSetReaders, ABossRoomsTalkCannotBeJumpedOver)
{
    constexpr int32_t kFeet = 50;
    constexpr int32_t kJumpRise = 150;
    generateStages();
    const auto stages = loadStages();
    int32_t bossTalks = 0;
    for (const StagePlan& plan : morva::datagen::stagePlans()) {
        if (plan.talkPath.empty()) {
            continue;
        }
        SCOPED_TRACE(plan.listPath);
        StageData& stage = *stages.at(plan.listPath);
        stage.readTalkData(device.get(), kolt::io::FileInfo(KString::fromUtf8(plan.talkPath)));
        std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> rows;  // (room, column) -> rows
        std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> ids;
        for (const auto& talk : stage.getTalks()) {
            const std::pair<int32_t, int32_t> column{talk->getAreaId(), talk->getPosi()};
            rows[column].insert(talk->getPosj());
            ids[column].insert(talk->getId());
        }
        for (const auto& [where, talkRows] : rows) {
            const auto& [room, column] = where;
            if (std::find(plan.bossRooms.begin(), plan.bossRooms.end(), room) == plan.bossRooms.end()) {
                continue;
            }
            ++bossTalks;
            SCOPED_TRACE("room " + std::to_string(room) + " column " + std::to_string(column));
            EXPECT_EQ(ids[where].size(), 1u);
            const StageMap* map = stage.findMap(room);
            ASSERT_NE(map, nullptr);
            const int32_t tile = map->getTileHeight();
            int32_t floor = *talkRows.rbegin() + 1;
            while (floor < map->getRows() && map->cell(column, floor) != 2) {
                ++floor;
            }
            ASSERT_LT(floor, map->getRows()) << "no floor under the talk";
            const int32_t standing = floor * tile - kFeet;
            for (int32_t y = standing; y >= standing - kJumpRise && y >= 0; --y) {
                const int32_t row = y / tile;
                const int32_t cell = map->cell(column, row);
                if (cell != 0 && cell != 1 && cell != 15) {
                    break;
                }
                EXPECT_EQ(talkRows.count(row), 1u) << "row " << row << " holds no talk";
            }
        }
    }
    EXPECT_EQ(bossTalks, 5) << "chapters 1 to 4 and the fourth extra stage";
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// Every exit names a room of its stage, and that room's facing edge leads
// back (or holds the id the fire fortress converts the way in to, or is open
// where she comes in by a way that leads one way only); a door inside a room
// leads to a door back.
TEST_F(DataSetReaders, ExitsLeadToRoomsThatLeadBack)
{
    generateStages();
    const std::set<int32_t> converted{3, 80, 81, 82, 83};
    int32_t doors = 0;
    int32_t oneWay = 0;
    for (const auto& [list, stage] : loadStages()) {
        SCOPED_TRACE(list);
        int32_t exits = 0;
        for (const auto& map : stage->getMaps()) {
            SCOPED_TRACE("room " + std::to_string(map->getMapId()));
            const int32_t columns = map->getColumns();
            const int32_t rows = map->getRows();
            const auto* events = map->getMoveEvent();
            for (int32_t c = 0; c < columns; ++c) {
                for (int32_t r = 0; r < rows; ++r) {
                    const int32_t value = events->get(c, r);
                    if (value <= 0) {
                        continue;
                    }
                    // Every exit lies on the room's edge, over no wall.
                    const bool left = c == 0;
                    const bool right = c == columns - 1;
                    const bool top = r == 0;
                    const bool bottom = r == rows - 1;
                    EXPECT_NE(map->getAsiba()->get(c, r), 2) << c << "," << r;
                    const StageMap* target = stage->findMap(value);
                    if (!(left || right || top || bottom)) {
                        ASSERT_NE(target, nullptr) << "a door to " << value;
                        int32_t column = -1;
                        int32_t row = -1;
                        target->findEventCell(map->getMapId(), column, row);
                        EXPECT_GT(column, 0) << "no door back from " << value;
                        EXPECT_GT(row, 0) << "no door back from " << value;
                        ++doors;
                        continue;
                    }
                    if (target == nullptr) {
                        EXPECT_TRUE(list == "data/stage4.dat" && converted.count(value) != 0) << value;
                        continue;
                    }
                    ++exits;
                    const int32_t facing = left ? 3 : right ? 2 : top ? 5 : 4;
                    const bool back = target->findEdgeEvent(facing, map->getMapId()) >= 0;
                    bool convertedBack = false;
                    for (int32_t id : converted) {
                        convertedBack = convertedBack || (list == "data/stage4.dat" && target->findEdgeEvent(facing, id) >= 0);
                    }
                    // A way in one way only: she comes in at the same run
                    // of the facing edge, which must be open.
                    const int32_t inColumn = left ? target->getColumns() - 1 : right ? 0 : c;
                    const int32_t inRow = top ? target->getRows() - 1 : bottom ? 0 : r;
                    const bool openWhereSheComesIn = target->getAsiba()->contains(inColumn, inRow) &&
                                                     target->getAsiba()->get(inColumn, inRow) != 2;
                    oneWay += back || convertedBack ? 0 : 1;
                    EXPECT_TRUE(back || convertedBack || openWhereSheComesIn) << "to " << value;
                }
            }
        }
        EXPECT_GE(exits + doors, 2 * (static_cast<int32_t>(stage->getMaps().size()) - 1));
    }
    EXPECT_GT(doors, 0);
    // The rooms beyond a boss's are reached by their doors only: a boss
    // room leads nowhere but back, and no exit of the set leads one way.
    EXPECT_EQ(oneWay, 0);
}

class FakeShiftLink : public morva::action::stage::shift::ShiftLink {
public:
    void setActionState(int32_t) override {}
    void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect>) override {}
    bool isShiftEffectRunning() const override { return false; }
    void drawMapBack(const StageMap&, kolt::dxt::DirectGraphics&) override {}
    void drawMapFront(const StageMap&, kolt::dxt::DirectGraphics&) override {}
};

// A stage (the plain one, or a stage's script) whose room in play the test
// sets, as a change of room would.
template <typename Base>
class RoomChanges : public Base {
public:
    RoomChanges() : Base(800, 600) {}
    void standIn(StageMap* map)
    {
        this->currentMap_ = map;
        this->mapWidth = map->getMapWidth();
        this->mapHeight = map->getMapHeight();
        this->shifter.reset();
    }
    void standIn(int32_t room) { standIn(this->findMap(room)); }
    void load(const std::string& list, platform::gfx::Device* device)
    {
        try {
            this->loadStage(device, kolt::io::FileInfo(u"data/empty.dat"),
                            kolt::io::FileInfo(KString::fromUtf8(list)));
        } catch (const kolt::excp::Exception& error) {
            ADD_FAILURE() << list << ": " << error.getMessage().toUtf8();
        }
    }
};

// The point just past an edge exit cell (or in a door), as the heroine
// reaches it.
std::pair<int32_t, int32_t> leavingPoint(const StageMap& map, int32_t c, int32_t r, bool door)
{
    if (door) {
        return {c * 32 + 16, r * 32 + 16};
    }
    const int32_t columns = map.getColumns();
    const int32_t x = c == 0 ? 0 : c == columns - 1 ? map.getMapWidth() + 1 : c * 32 + 16;
    const int32_t y = c == 0 || c == columns - 1 ? r * 32 + 16 : r == 0 ? 0 : map.getMapHeight() + 1;
    return {x, y};
}

// Every exit of every room, left as the stage's change of room does; the
// fire fortress with its own script, which converts the ids searched on the
// way in.
template <typename Stage>
int32_t changeThroughEveryExit(const StagePlan& plan, morva::action::stage::shift::ShiftLink& link,
                               platform::gfx::Device* device)
{
    RoomChanges<Stage> stage;
    stage.load(plan.listPath, device);
    stage.sceneLink = &link;
    int32_t changes = 0;
    for (const auto& map : stage.getMaps()) {
        const int32_t columns = map->getColumns();
        const int32_t rows = map->getRows();
        for (int32_t c = 0; c < columns; ++c) {
            for (int32_t r = 0; r < rows; ++r) {
                const int32_t value = map->event(c, r);
                if (value <= 0 || stage.findMap(value) == nullptr) {
                    continue;
                }
                SCOPED_TRACE("room " + std::to_string(map->getMapId()) + " cell " + std::to_string(c) + "," +
                             std::to_string(r));
                const bool door = c > 0 && c < columns - 1 && r > 0 && r < rows - 1;
                const auto [x, y] = leavingPoint(*map, c, r, door);
                stage.standIn(map.get());
                EXPECT_TRUE(stage.checkHitMoveEvent(x, y, door));
                const auto* shifter = stage.getShifter();
                if (shifter == nullptr) {
                    ADD_FAILURE() << "no change of room";
                    continue;
                }
                const StageMap* target = shifter->getNewMap();
                EXPECT_EQ(target->getMapId(), value);
                EXPECT_GE(shifter->entryX, 0);
                EXPECT_LE(shifter->entryX, target->getMapWidth());
                EXPECT_GE(shifter->entryY, 0);
                EXPECT_LE(shifter->entryY, target->getMapHeight());
                const int32_t entryColumn = std::min(shifter->entryX / 32, target->getColumns() - 1);
                const int32_t entryRow = std::min(shifter->entryY / 32, target->getRows() - 1);
                EXPECT_NE(target->cell(entryColumn, entryRow), 2)
                    << "enters room " << value << " at " << shifter->entryX << "," << shifter->entryY;
                ++changes;
            }
        }
    }
    return changes;
}

// Leaving every room through each of its exits, as the stage's change of
// room does: the way leads to the room the exit names, and the heroine comes
// in there inside the room and out of any wall.
TEST_F(DataSetReaders, EveryExitChangesToItsRoom)
{
    generateStages();
    FakeShiftLink link;
    int32_t changes = 0;
    for (const StagePlan& plan : morva::datagen::stagePlans()) {
        SCOPED_TRACE(plan.listPath);
        changes += plan.listPath == "data/stage4.dat"
                       ? changeThroughEveryExit<morva::action::stage::Stage4>(plan, link, device.get())
                       : changeThroughEveryExit<StageData>(plan, link, nullptr);
    }
    EXPECT_GT(changes, 700);
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// The room change below a room tests the heroine's reference point alone:
// every column that point can be in while her body drops through a gap in
// the floor row must lead on, or she falls out of the room instead.
TEST_F(DataSetReaders, EveryGapInAFloorRowLeadsOnWhereverTheHeroineDropsThroughIt)
{
    generateStages();
    constexpr auto body = morva::action::obj::RuziBody::BODY_RECT;
    int32_t gaps = 0;
    for (const auto& [list, stage] : loadStages()) {
        for (const auto& map : stage->getMaps()) {
            const int32_t w = map->getTileWidth();
            const int32_t row = map->getRows() - 1;
            for (int32_t first = 0; first < map->getColumns(); ++first) {
                if (map->cell(first, row) == 2) {
                    continue;
                }
                int32_t last = first;
                while (last + 1 < map->getColumns() && map->cell(last + 1, row) != 2) {
                    ++last;
                }
                ++gaps;
                // Between the walls either side the body fits from its left
                // edge on the gap's first pixel to its right edge on the last.
                const int32_t fromX = first * w - body.left - body.offsetX;
                const int32_t toX = (last + 1) * w - 1 - body.right - body.offsetX;
                for (int32_t x = fromX; x <= toX; ++x) {
                    EXPECT_GT(map->event(x / w, row), 0)
                        << list << " room " << map->getMapId() << ": x " << x << " over the gap " << first << ".."
                        << last;
                }
                first = last;
            }
        }
    }
    EXPECT_GT(gaps, 5);
}

TEST_F(DataSetReaders, RoomsHoldOnlyEnemiesTheRegistryMakes)
{
    generateStages();
    morva::action::obj::WorldFactories factories;
    morva::action::obj::enemy::registerEnemies(factories);
    int32_t placed = 0;
    for (const auto& [list, stage] : loadStages()) {
        for (const auto& map : stage->getMaps()) {
            const auto* enemies = map->getEnemy();
            for (int32_t c = 0; c < map->getColumns(); ++c) {
                for (int32_t r = 0; r < map->getRows(); ++r) {
                    const int32_t id = enemies->get(c, r);
                    if (id != 0) {
                        ++placed;
                        EXPECT_EQ(factories.enemies.count(id), 1u) << list << " room " << map->getMapId() << ": " << id;
                    }
                }
            }
        }
    }
    EXPECT_GT(placed, 100);
}

// The points the stage scripts place the heroine, the bosses and the items
// at: on the ground with room above, or (items) in an open cell.
TEST_F(DataSetReaders, TheStagesScriptedPointsStandOnGround)
{
    generateStages();
    const auto stages = loadStages();
    struct Point {
        const char* list;
        int32_t room;
        int32_t x;
        int32_t y;
    };
    const Point standing[]{
        {"data/stage_navi.dat", 1, 32, 526},  {"data/stageS1.dat", 1, 32, 334},    {"data/stageS1.dat", 8, 32, 142},
        {"data/stageS1.dat", 12, 32, 526},    {"data/stageEX1.dat", 1, 96, 526},   {"data/stageEX1.dat", 4, 32, 526},
        {"data/stageEX1.dat", 10, 160, 270},  {"data/stageEX1.dat", 13, 160, 142}, {"data/stageEX1.dat", 14, 672, 512},
        {"data/stageEX3.dat", 1, 96, 526},    {"data/stageEX3.dat", 5, 32, 526},   {"data/stageEX3.dat", 9, 160, 782},
        {"data/stageEX3.dat", 15, 96, 526},   {"data/stageEX3.dat", 16, 672, 512}, {"data/stageEX4.dat", 8, 96, 526},
        {"data/stageEX4.dat", 13, 416, 526},  {"data/stageEX4.dat", 14, 672, 512}, {"data/stage1.dat", 8, 32, 526},
        {"data/stage1.dat", 12, 416, 526},    {"data/stage1.dat", 13, 550, 526},   {"data/stage2.dat", 5, 32, 1038},
        {"data/stage2.dat", 9, 142, 270},     {"data/stage2.dat", 12, 224, 270},   {"data/stage2.dat", 13, 550, 526},
        {"data/stage3.dat", 5, 32, 462},      {"data/stage3.dat", 10, 160, 526},   {"data/stage3.dat", 12, 96, 526},
        {"data/stage3.dat", 13, 550, 526},    {"data/stage4.dat", 4, 32, 270},     {"data/stage4.dat", 14, 32, 270},
        {"data/stage4.dat", 16, 416, 398},    {"data/stage4.dat", 17, 550, 526},   {"data/stage5.dat", 14, 32, 270},
        {"data/stage5.dat", 22, 288, 526},    {"data/stage5.dat", 23, 715, 526},   {"data/stage5_boss.dat", 1, 96, 526},
        {"data/stage5_boss.dat", 1, 550, 526}, {"data/stage6.dat", 4, 160, 526},   {"data/stage6.dat", 8, 160, 334},
        {"data/stage6.dat", 3, 736, 526},     {"data/stage6.dat", 5, 350, 526},    {"data/stage6.dat", 5, 400, 526},
        {"data/stage6.dat", 15, 550, 526},    {"data/stage6_boss.dat", 1, 96, 526}, {"data/stage6_boss.dat", 1, 550, 526},
        {"data/stage6_last.dat", 1, 480, 526}, {"data/stage6_last.dat", 1, 800, 480}, {"data/stage7.dat", 1, 1344, 526},
        {"data/stage7.dat", 9, 1408, 718},    {"data/stage7.dat", 17, 160, 526},   {"data/stage7.dat", 17, 128, 526},
        {"data/stage7_boss.dat", 1, 640, 526}, {"data/stage7_boss.dat", 1, 128, 526},
    };
    for (const Point& point : standing) {
        SCOPED_TRACE(std::string(point.list) + " room " + std::to_string(point.room) + " at " +
                     std::to_string(point.x) + "," + std::to_string(point.y));
        const StageMap* map = stages.at(point.list)->findMap(point.room);
        ASSERT_NE(map, nullptr);
        const int32_t column = point.x / 32;
        const int32_t feet = (point.y + 50) / 32;
        // Bosses are placed a little above the floor and land on it.
        int32_t ground = 0;
        for (int32_t r = feet; r <= feet + 2 && ground == 0; ++r) {
            ground = map->cell(column, r);
        }
        EXPECT_TRUE(ground == 1 || ground == 2) << ground;
        for (int32_t r = feet - 3; r < feet; ++r) {
            EXPECT_NE(map->cell(column, r), 2) << "row " << r;
        }
    }
    struct Item {
        const char* list;
        int32_t room;
        int32_t column;
        int32_t row;
    };
    const Item items[]{
        {"data/stage_navi.dat", 3, 9, 3}, {"data/stage1.dat", 14, 43, 6}, {"data/stage1.dat", 11, 6, 4},
        {"data/stage2.dat", 5, 16, 14},   {"data/stage3.dat", 9, 23, 4},  {"data/stage3.dat", 8, 4, 6},
        {"data/stage4.dat", 19, 6, 6},    {"data/stage4.dat", 10, 3, 7},  {"data/stage5.dat", 7, 4, 4},
        {"data/stageEX1.dat", 12, 1, 3},  {"data/stageEX3.dat", 17, 14, 1}, {"data/stageEX4.dat", 9, 2, 18},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(std::string(item.list) + " room " + std::to_string(item.room));
        const StageMap* map = stages.at(item.list)->findMap(item.room);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->cell(item.column, item.row), 0);
    }
}

// Where a stage closes the way behind the heroine (column 0 of a boss room
// or an arena), every way in through that edge lies in the closed rows.
TEST_F(DataSetReaders, ClosedEntrancesShutTheWholeWayIn)
{
    generateStages();
    const auto stages = loadStages();
    struct Closing {
        const char* list;
        int32_t room;
        int32_t first;
        int32_t last;
    };
    const Closing closings[]{
        {"data/stage1.dat", 13, 6, 9},  {"data/stage2.dat", 13, 0, 9},   {"data/stage3.dat", 13, 0, 9},
        {"data/stage4.dat", 5, 3, 7},   {"data/stage4.dat", 7, 3, 7},    {"data/stage4.dat", 8, 3, 7},
        {"data/stage4.dat", 11, 3, 7},  {"data/stage4.dat", 13, 3, 7},   {"data/stage4.dat", 20, 3, 7},
        {"data/stage4.dat", 17, 0, 9},  {"data/stageEX1.dat", 14, 0, 9}, {"data/stageEX3.dat", 16, 0, 9},
        {"data/stageEX4.dat", 14, 0, 9}, {"data/stage6.dat", 3, 0, 9},   {"data/stage6.dat", 5, 0, 9},
        {"data/stage6.dat", 7, 0, 9},   {"data/stage6.dat", 9, 0, 9},    {"data/stage6.dat", 11, 0, 9},
        {"data/stage6.dat", 4, 6, 9},   {"data/stage6.dat", 6, 5, 9},    {"data/stage6.dat", 8, 1, 6},
        {"data/stage6.dat", 10, 3, 9},  {"data/stage6.dat", 12, 2, 9},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(std::string(closing.list) + " room " + std::to_string(closing.room));
        const StageMap* map = stages.at(closing.list)->findMap(closing.room);
        ASSERT_NE(map, nullptr);
        int32_t open = 0;
        for (int32_t r = 0; r < map->getRows(); ++r) {
            if (map->event(0, r) > 0) {
                ++open;
                EXPECT_TRUE(r >= closing.first && r <= closing.last) << "row " << r;
            }
        }
        EXPECT_GT(open, 0);
    }
    // The rush rooms' doors: a wall in column 12 (13 in room 11) down to
    // row 8, and beyond it the way out in rows 6 to 8 (so the next room's
    // way in lies below the head-up frame).
    const std::map<int32_t, int32_t> doorTop{{3, 6}, {5, 5}, {7, 4}, {9, 3}, {11, 2}};
    for (const auto& [room, top] : doorTop) {
        const StageMap* map = stages.at("data/stage6.dat")->findMap(room);
        ASSERT_NE(map, nullptr);
        const int32_t door = room == 11 ? 13 : 12;
        for (int32_t r = top; r <= 8; ++r) {
            EXPECT_EQ(map->cell(door, r), 2) << "room " << room << " row " << r;
            EXPECT_EQ(map->event(map->getColumns() - 1, r), r >= 6 ? room + 1 : 0) << "room " << room << " row " << r;
        }
        // Past the door the walk is out of reach from the floor: solid, but
        // for the first cells of room 5's, footholds the twins leap up
        // through.
        for (int32_t c = door + 1; c < map->getColumns() - 1; ++c) {
            EXPECT_EQ(map->cell(c, 9), room == 5 && c < door + 4 ? 1 : 2) << "room " << room << " column " << c;
        }
    }
}

using morva::action::stage::Stage4;
using morva::action::stage::Stage6;

// The fire fortress's ways between rooms as its script expects them: each
// edge exit of a room leads to the room named, and the heroine comes in on
// the run that holds the id the script searches (a hub's arenas share their
// ways in, and two arenas lead back to the fortress's way in). The ways from
// a hub into an arena come in where the arena shuts behind her.
TEST_F(DataSetReaders, FortressExitsLeadWhereTheStageLooks)
{
    generateRoomsOf({"stage4"});
    struct Way {
        int32_t from;
        int32_t to;
        int32_t searched;
        bool intoArena;
    };
    const Way ways[]{
        // hubs into arenas, and the ids the script converts them to
        {4, 5, 80, true}, {4, 8, 81, true}, {4, 20, 83, true}, {6, 7, 6, true}, {6, 8, 81, true},
        {6, 20, 83, true}, {9, 11, 9, true}, {9, 13, 82, true}, {9, 20, 83, true}, {12, 5, 80, true},
        {12, 8, 81, true}, {12, 13, 82, true},
        // arenas on to the next hub, or back to the way in of room 4
        {5, 6, 5, false}, {7, 9, 7, false}, {11, 12, 11, false}, {13, 14, 13, false}, {8, 4, 3, false},
        {20, 4, 3, false},
        // back into an arena from the room after it (it shuts at once)
        {6, 5, 6, false}, {9, 7, 9, false}, {12, 11, 12, false}, {14, 13, 14, false},
        // the rest of the way
        {1, 2, 1, false}, {2, 1, 2, false}, {2, 3, 2, false}, {3, 2, 3, false}, {3, 4, 3, false},
        {4, 3, 4, false}, {14, 15, 14, false}, {15, 14, 15, false}, {15, 16, 15, false}, {16, 15, 16, false},
        {16, 17, 16, false}, {17, 16, 17, false}, {18, 19, 18, false}, {19, 18, 19, false},
    };
    const std::set<int32_t> arenas{5, 7, 8, 11, 13, 20};
    FakeShiftLink link;
    RoomChanges<Stage4> stage;
    stage.load("data/stage4.dat", device.get());
    stage.sceneLink = &link;
    for (const Way& way : ways) {
        SCOPED_TRACE(std::to_string(way.from) + " to " + std::to_string(way.to));
        StageMap* from = stage.findMap(way.from);
        ASSERT_NE(from, nullptr);
        int32_t cells = 0;
        for (const int32_t c : {0, from->getColumns() - 1}) {
            for (int32_t r = 0; r < from->getRows(); ++r) {
                if (from->event(c, r) != way.to) {
                    continue;
                }
                SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                ++cells;
                const auto [x, y] = leavingPoint(*from, c, r, false);
                stage.standIn(from);
                ASSERT_TRUE(stage.checkHitMoveEvent(x, y, false));
                ASSERT_NE(stage.getShifter(), nullptr);
                const StageMap* target = stage.getShifter()->getNewMap();
                ASSERT_EQ(target->getMapId(), way.to);
                const int32_t entryColumn = std::min(stage.getShifter()->entryX / 32, target->getColumns() - 1);
                const int32_t entryRow = stage.getShifter()->entryY / 32;
                EXPECT_EQ(entryColumn, c == 0 ? target->getColumns() - 1 : 0);
                EXPECT_EQ(target->event(entryColumn, entryRow), way.searched) << "row " << entryRow;
                EXPECT_EQ(target->cell(entryColumn, entryRow), 0) << "row " << entryRow;
                if (way.intoArena) {
                    EXPECT_TRUE(entryRow >= 3 && entryRow <= 7) << "row " << entryRow;
                }
            }
        }
        EXPECT_EQ(cells, 4);
    }
    // No edge exit the script does not know of, but an arena's way in.
    for (const auto& map : stage.getMaps()) {
        const int32_t id = map->getMapId();
        for (const int32_t c : {0, map->getColumns() - 1}) {
            for (int32_t r = 0; r < map->getRows(); ++r) {
                const int32_t value = map->event(c, r);
                if (value <= 0 || (c == 0 && arenas.count(id) != 0 && r >= 3 && r <= 7)) {
                    continue;
                }
                const bool known = std::any_of(std::begin(ways), std::end(ways),
                                               [&](const Way& way) { return way.from == id && way.to == value; });
                EXPECT_TRUE(known) << "room " << id << " cell " << c << "," << r << " leads to " << value;
            }
        }
    }
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// Every way through column 0 of the room is shut (solid) once the script
// closed it.
void expectWayInShut(const StageMap& map)
{
    for (int32_t r = 0; r < map.getRows(); ++r) {
        if (map.event(0, r) > 0) {
            EXPECT_EQ(map.cell(0, r), 2) << "room " << map.getMapId() << " row " << r << " left open";
        }
    }
}

// The stage scripts' closings and openings run on the generated rooms: each
// cell they change is there (a change outside a room is dropped, so the log
// shows it), the ways they shut are shut, the doors they open open the way on,
// and going back to a hub reopens the fortress's arenas.
TEST_F(DataSetReaders, StageScriptsChangeCellsTheirRoomsHold)
{
    generateRoomsOf({"stage4", "stage6"});
    {
        SCOPED_TRACE("stage 4");
        RoomChanges<Stage4> stage;
        stage.load("data/stage4.dat", device.get());
        const std::vector<int32_t> rooms{4, 5, 7, 8, 11, 13, 20};
        std::map<int32_t, std::vector<int32_t>> before;
        for (const int32_t room : rooms) {
            const StageMap& map = *stage.findMap(room);
            for (int32_t r = 0; r < map.getRows(); ++r) {
                before[room].push_back(map.cell(0, r));
            }
        }
        // The walk in ends: the way in shuts (rows 3 to 7, two grids).
        for (const int32_t arena : {5, 7, 8, 11, 13, 20}) {
            SCOPED_TRACE("arena " + std::to_string(arena));
            stage.standIn(arena);
            const size_t logged = stage.getGridLog().size();
            stage.onEventEnd();
            EXPECT_EQ(stage.getGridLog().size(), logged + 10);
            expectWayInShut(*stage.findMap(arena));
        }
        // Coming back into an arena from the room after it shuts it at once.
        const std::pair<int32_t, int32_t> atOnce[]{{6, 5}, {9, 7}, {12, 11}, {14, 13}};
        for (const auto& [from, arena] : atOnce) {
            stage.standIn(arena);
            const size_t logged = stage.getGridLog().size();
            stage.onMapChanged(from, arena);
            EXPECT_EQ(stage.getGridLog().size(), logged + 10) << from << " to " << arena;
        }
        // Out of an arena back into a hub: every arena opens again.
        stage.standIn(4);
        stage.onMapChanged(8, 4);
        for (const int32_t room : rooms) {
            const StageMap& map = *stage.findMap(room);
            for (int32_t r = 0; r < map.getRows(); ++r) {
                EXPECT_EQ(map.cell(0, r), before[room][static_cast<size_t>(r)]) << "room " << room << " row " << r;
            }
        }
    }
    {
        SCOPED_TRACE("stage 6");
        RoomChanges<Stage6> stage;
        stage.load("data/stage6.dat", device.get());
        // After a restart past a rush room, the way back shuts.
        struct Behind {
            int32_t room;
            int32_t first;
            int32_t last;
        };
        const Behind behind[]{{4, 6, 9}, {6, 5, 9}, {8, 1, 6}, {10, 3, 9}, {12, 2, 9}};
        for (const auto& [room, first, last] : behind) {
            stage.standIn(room);
            const size_t logged = stage.getGridLog().size();
            stage.afterEnterMap();
            EXPECT_EQ(stage.getGridLog().size(), logged + static_cast<size_t>(2 * (last - first + 1))) << "room " << room;
            expectWayInShut(*stage.findMap(room));
        }
        // A rush room: the walk in ends and the way in shuts; its shadow
        // beaten (no enemy left), the door opens onto the way out.
        morva::action::obj::ObjectManager world;
        const std::pair<int32_t, int32_t> doorTop[]{{3, 6}, {5, 5}, {7, 4}, {9, 3}, {11, 2}};
        for (const auto& [room, top] : doorTop) {
            SCOPED_TRACE("rush room " + std::to_string(room));
            stage.standIn(room);
            size_t logged = stage.getGridLog().size();
            stage.onEventEnd();
            EXPECT_EQ(stage.getGridLog().size(), logged + 20);
            const StageMap& map = *stage.findMap(room);
            expectWayInShut(map);
            logged = stage.getGridLog().size();
            stage.objectManager = &world;
            stage.onFrame();
            stage.objectManager = nullptr;
            EXPECT_EQ(stage.getGridLog().size(), logged + static_cast<size_t>(2 * (9 - top) + 1));
            const int32_t door = room == 11 ? 13 : 12;
            for (int32_t r = top; r <= 8; ++r) {
                EXPECT_NE(map.cell(door, r), 2) << "the door, row " << r;
            }
            // The walk past it, as high as the heroine on it, to the way out.
            for (int32_t r = 6; r <= 8; ++r) {
                for (int32_t c = door; c < map.getColumns(); ++c) {
                    EXPECT_NE(map.cell(c, r), 2) << "column " << c << " row " << r;
                }
                EXPECT_EQ(map.event(map.getColumns() - 1, r), room + 1) << "row " << r;
            }
        }
    }
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
}

// Each script the scene table names plays to its end on its own (the
// player reading along), with no error box.
TEST_F(DataSetReaders, EveryScriptPlaysToItsEnd)
{
    generate([](std::string_view path) {
        return path.starts_with("script/") || path.starts_with("image/adv/") || path == "image/talk_area.kte" ||
               path.starts_with("sound/");
    });
    auto sounds = std::make_unique<kolt::sound::SoundManager>();
    sounds->createAudio(nullptr);
    int scripts = 0;
    for (const morva::SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind != morva::SceneKind::Adventure) {
            continue;
        }
        SCOPED_TRACE(slashed(row.file));
        ++scripts;
        kado::adv::AdventureScene scene(nullptr, row.talkArea, row.file, row.nextLabel);
        scene.setSoundManager(sounds.get());
        kolt::util::RepeatedBoxGuard::newVisit();
        scene.init();
        scene.setState(kolt::dxt::SCENE_STAY);
        ASSERT_TRUE(scene.create(nullptr, device.get()));
        // The decide key, pressed every other frame.
        class Reader : public kolt::dxt::event::InputInterface {
        public:
            void setRepeat(int, int, int, int, int) override {}
            bool setup(platform::InputDevices*, platform::Window*) override { return true; }
            int poll() override { return (++frames % 2) == 0 ? 0x10 : 0; }
            kolt::dxt::event::ButtonState getState(int) override { return kolt::dxt::event::BUTTON_NONE; }
            void update() override {}
            int frames = 0;
        } reader;
        int updates = 0;
        while (scene.getState() == kolt::dxt::SCENE_STAY && updates < 6000) {
            scene.update(&reader);
            ++updates;
        }
        EXPECT_NE(scene.getState(), kolt::dxt::SCENE_STAY) << "still playing after " << updates << " frames";
        EXPECT_EQ(scene.getNextSceneCode(), row.nextLabel);
        scene.release();
    }
    EXPECT_EQ(scripts, 19);
    EXPECT_TRUE(boxes().empty()) << ::testing::PrintToString(boxes());
    sounds.reset();
}

}  // namespace
