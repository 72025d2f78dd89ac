#include "action/obj/ObjectManager.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/shift/EffectMapShifter.h"
#include "action/stage/shift/MapShifter.h"
#include "action/stage/shift/ShiftLink.h"
#include "action/stage/shift/ShifterChoice.h"
#include "adventure/effect/AlphaShiftEffect.h"
#include "adventure/effect/CurtainEffect.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/FileInfo.h"
#include "tests/action/StageTextFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/StageList.h"
#include "tools/datagen/StageTexts.h"

#include <gtest/gtest.h>

#include <typeinfo>

using morva::action::stage::StageData;
using morva::action::stage::StageMap;
using namespace morva::action::stage::shift;

namespace {

class FakeShiftLink : public ShiftLink {
public:
    void setActionState(int32_t state) override { state_ = state; }
    void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect) override
    {
        effects_.push_back(std::move(effect));
    }
    bool isShiftEffectRunning() const override { return running_; }
    void drawMapBack(const StageMap&, kolt::dxt::DirectGraphics&) override {}
    void drawMapFront(const StageMap&, kolt::dxt::DirectGraphics&) override {}

    int32_t state_ = ACTION_PLAY;
    bool running_ = false;
    std::vector<std::unique_ptr<kado::adv::effect::ShiftEffect>> effects_;
};

// Records the hooks a change of room runs.
class TestStage : public StageData {
public:
    TestStage() : StageData(160, 128) {}
    void setRestartPoint(int32_t from, int32_t to) override { restarts.emplace_back(from, to); }
    void onMapChanged(int32_t from, int32_t to) override
    {
        changes.emplace_back(from, to);
        shifterAtChange.push_back(getShifter() != nullptr);
    }
    std::vector<std::pair<int32_t, int32_t>> restarts;
    std::vector<std::pair<int32_t, int32_t>> changes;
    // The finished change's shifter is deleted only after the hook ran.
    std::vector<bool> shifterAtChange;
};

constexpr int32_t COLUMNS = 10;
constexpr int32_t ROWS = 8;
constexpr int32_t TILE = 32;

// Four rooms of 10 x 8 tiles on a 160 x 128 screen. Room 1: a run of exits
// to room 2 on its right edge (rows 2..4), one on its left edge (row 1)
// whose way back room 2 lacks, a run to room 4 on its top edge (columns
// 3..5), exits to a missing room 9 on its bottom edge and a door to room 3
// at (5, 5). Room 2 leads back to room 1 from its left edge (rows 4..6);
// room 3 holds its door back at (4, 2); room 4 leads back from its bottom
// edge (columns 6..8).
class StageDataTest : public morva::test::ScratchFolder {
protected:
    using Cells = std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>>;

    void writeRoom(const std::string& name, int32_t id, const Cells& exits)
    {
        auto grid = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        for (const auto& [cell, value] : exits) {
            grid[cell.second][cell.first] = value;
        }
        auto file = morva::datagen::roomWithLayers(COLUMNS, ROWS, {}, grid);
        file.id = id;
        writeBytes(root() / name, morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
    }
    std::u16string path(const std::string& name) const { return absolute(name); }
    void writeList(const std::vector<std::u16string>& lines)
    {
        writeBytes(root() / "stage.dat", morva::datagen::encodeStageList(lines, true));
    }
    void load()
    {
        writeBytes(root() / "empty.dat", morva::datagen::encodeStageList({}, true));
        stage.loadStage(nullptr, kolt::io::FileInfo(absolute("empty.dat")), kolt::io::FileInfo(absolute("stage.dat")));
        stage.sceneLink = &link;
    }
    void writeStage()
    {
        writeRoom("room1.txt", 1,
                  {{{9, 2}, 2}, {{9, 3}, 2}, {{9, 4}, 2}, {{0, 1}, 2}, {{1, 7}, 9}, {{5, 5}, 3}, {{3, 0}, 4},
                   {{4, 0}, 4}, {{5, 0}, 4}});
        writeRoom("room2.txt", 2, {{{0, 4}, 1}, {{0, 5}, 1}, {{0, 6}, 1}});
        writeRoom("room3.txt", 3, {{{4, 2}, 1}});
        writeRoom("room4.txt", 4, {{{6, 7}, 1}, {{7, 7}, 1}, {{8, 7}, 1}});
        writeList({path("room1.txt"), u"", path("missing.txt"), path("room2.txt"), path("room3.txt"),
                   path("room4.txt")});
        load();
    }

    TestStage stage;
    FakeShiftLink link;
};

TEST_F(StageDataTest, LoadsTheListedRoomsSkippingBlankAndMissingLines)
{
    writeStage();
    ASSERT_EQ(stage.getMaps().size(), 4U);
    EXPECT_EQ(stage.getCurrentMapId(), 1);
    EXPECT_EQ(stage.getMapWidth(), COLUMNS * TILE);
    EXPECT_EQ(stage.findMap(3), stage.getMaps()[2].get());
    EXPECT_EQ(stage.findMap(9), nullptr);
}

struct EdgeCase {
    const char* name;
    int32_t x;
    int32_t y;
    int32_t restartY;  // stands in for the player's height in the old view
    int32_t targetId;
    int32_t entryX;
    int32_t entryY;
    bool scrolls;
    int32_t fromRoom = 1;
    int32_t restartX = 32;  // stands in for the player's x in the old view
};

class ExitTest : public StageDataTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ExitTest, EntersTheTargetAtTheMatchingCell)
{
    const EdgeCase& c = GetParam();
    writeStage();
    stage.restartMapId = c.fromRoom;
    stage.enterMap();
    stage.restartX = c.restartX;
    stage.restartY = c.restartY;
    ASSERT_TRUE(stage.checkHitMoveEvent(c.x, c.y, false));
    Shifter* shifter = stage.getShifter();
    ASSERT_NE(shifter, nullptr);
    EXPECT_EQ(shifter->getNewMap()->getMapId(), c.targetId);
    EXPECT_EQ(shifter->entryX, c.entryX);
    EXPECT_EQ(shifter->entryY, c.entryY);
    EXPECT_EQ(shifter->isScrolling(), c.scrolls);
    if (c.scrolls && c.y == 0) {
        EXPECT_NE(dynamic_cast<UpMapShifter*>(shifter), nullptr);
    } else if (c.scrolls && c.y > ROWS * TILE) {
        EXPECT_NE(dynamic_cast<DownMapShifter*>(shifter), nullptr);
    }
    EXPECT_EQ(stage.restarts, (std::vector<std::pair<int32_t, int32_t>>{{c.fromRoom, c.targetId}}));
}

// Right exit at the third cell of the run from row 2, 5 pixels into the
// tile: the third cell of the run back (from row 4) at the same offset.
// The left exit's room has no run back, so the exit's own index is used.
const EdgeCase EDGE_CASES[] = {
    {"RightScrollsWhenTheViewStaysAtTheBottom", COLUMNS * TILE + 1, 4 * TILE + 5, 526, 2, 1, 6 * TILE + 5, true},
    {"RightCoversWhenTheViewWouldJump", COLUMNS * TILE + 1, 4 * TILE + 5, 0, 2, 1, 6 * TILE + 5, false},
    {"LeftWithoutWayBackKeepsItsIndex", 0, TILE + 3, 0, 2, COLUMNS * TILE - 1, TILE + 3, true},
    // Top exit at the second cell of the run from column 3, 7 pixels into
    // the tile: the second cell of room 4's run back (from column 6).
    {"TopScrollsWhenTheViewStaysInTheMiddle", 4 * TILE + 7, 0, 0, 4, 7 * TILE + 7, ROWS * TILE - 1, true, 1, 7 * TILE + 7},
    {"TopCoversWhenTheViewWouldJump", 4 * TILE + 7, 0, 0, 4, 7 * TILE + 7, ROWS * TILE - 1, false, 1, 32},
    // Bottom exit of room 4 at the third cell of its run: the third cell of
    // room 1's run back, 2 pixels in.
    {"BottomScrollsWhenTheViewStaysInTheMiddle", 8 * TILE + 2, ROWS * TILE + 1, 0, 1, 5 * TILE + 2, 1, true, 4, 5 * TILE + 2},
    {"BottomCoversWhenTheViewWouldJump", 8 * TILE + 2, ROWS * TILE + 1, 0, 1, 5 * TILE + 2, 1, false, 4, 0},
};
INSTANTIATE_TEST_SUITE_P(Edges, ExitTest, ::testing::ValuesIn(EDGE_CASES), morva::test::RowName());

TEST_F(StageDataTest, ScrollRunsTwentyFramesThenSwitchesRooms)
{
    writeStage();
    ASSERT_TRUE(stage.checkHitMoveEvent(COLUMNS * TILE + 1, 4 * TILE + 5, false));
    auto* scroll = dynamic_cast<RightMapShifter*>(stage.getShifter());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDx(), 160 / DEFAULT_SCROLL_STEPS);
    for (int frame = 1; frame < DEFAULT_SCROLL_STEPS; ++frame) {
        ASSERT_FALSE(stage.update()) << frame;
    }
    EXPECT_TRUE(stage.update());
    EXPECT_EQ(stage.getCurrentMapId(), 2);
    EXPECT_EQ(stage.getShifter(), nullptr);
    EXPECT_EQ(stage.changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_EQ(stage.shifterAtChange, std::vector<bool>{true});
}

TEST_F(StageDataTest, DoorUsesTheCurtainAndTheCellLeadingBack)
{
    writeStage();
    ASSERT_TRUE(stage.checkHitMoveEvent(5 * TILE + 10, 5 * TILE + 10, true));
    auto* cover = dynamic_cast<EffectMapShifter*>(stage.getShifter());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->entryX, 4 * TILE + TILE / 2);
    EXPECT_EQ(cover->entryY, 2 * TILE + TILE / 2);
    ASSERT_EQ(link.effects_.size(), 1U);
    EXPECT_NE(dynamic_cast<kado::adv::effect::CurtainEffect*>(link.effects_[0].get()), nullptr);

    link.running_ = true;
    EXPECT_FALSE(stage.update());
    link.running_ = false;
    EXPECT_FALSE(stage.update());  // rooms switched under the cover
    EXPECT_EQ(stage.getCurrentMapId(), 3);
    EXPECT_TRUE(stage.update());  // the in-effect has finished
    EXPECT_EQ(stage.getShifter(), nullptr);
    EXPECT_EQ(stage.changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(stage.shifterAtChange, std::vector<bool>{true});
}

TEST_F(StageDataTest, CoveredChangeEndsOnlyWhenTheInEffectHasFinished)
{
    writeStage();
    ASSERT_TRUE(stage.checkHitMoveEvent(5 * TILE + 10, 5 * TILE + 10, true));
    link.running_ = false;
    EXPECT_FALSE(stage.update());  // the out-effect is over: rooms switched
    EXPECT_EQ(stage.getCurrentMapId(), 3);
    link.running_ = true;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(stage.update());
    }
    EXPECT_TRUE(stage.changes.empty()) << "the hook waits for the in-effect";
    ASSERT_NE(stage.getShifter(), nullptr);
    link.running_ = false;
    EXPECT_TRUE(stage.update());
    EXPECT_EQ(stage.changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
}

TEST_F(StageDataTest, ExitToAMissingRoomRaisesBeforeAnythingChanges)
{
    writeStage();
    try {
        stage.checkHitMoveEvent(TILE + 3, ROWS * TILE + 1, false);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"指定されたマップIDのマップが見つかりませんでした。：9"));
    }
    EXPECT_EQ(stage.getShifter(), nullptr);
    EXPECT_TRUE(stage.restarts.empty());
}

TEST_F(StageDataTest, UnclassifiedExitIsNoExitAndToldOnce)
{
    expectBox(u"StageData::checkHitMoveEvent");
    writeStage();
    EXPECT_FALSE(stage.checkHitMoveEvent(-40, TILE + 3, false));
    EXPECT_FALSE(stage.checkHitMoveEvent(-40, TILE + 3, false));
    EXPECT_EQ(stage.getShifter(), nullptr);
    const auto& boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].request.caption, u"StageData::checkHitMoveEvent");
}

TEST_F(StageDataTest, RestartRestoresEveryChangedCell)
{
    using morva::action::stage::LAYER_ASIBA;
    using morva::action::stage::LAYER_FRONT_BACK;
    writeStage();
    StageMap* room2 = stage.findMap(2);
    room2->getAsiba()->set(3, 3, 1);
    stage.setCellLogged(LAYER_ASIBA, 2, 3, 3, 2);
    stage.setCellLogged(LAYER_ASIBA, 2, 3, 3, 5);  // the same cell again
    stage.setCellLogged(LAYER_FRONT_BACK, 1, 0, 0, 7);
    stage.setCellLogged(LAYER_ASIBA, 2, 99, 0, 2);  // outside: not logged
    stage.setCellLogged(3, 2, 0, 0, 2);             // names no grid: not logged
    EXPECT_EQ(stage.getGridLog().size(), 3U);
    EXPECT_EQ(room2->getAsiba()->get(3, 3), 5);

    stage.enterMap();
    stage.enterMap();  // the log stays valid for every later restart
    EXPECT_EQ(room2->getAsiba()->get(3, 3), 1);
    EXPECT_EQ(stage.findMap(1)->getGrid(LAYER_FRONT_BACK)->get(0, 0), 0);
    EXPECT_EQ(stage.getCurrentMapId(), 1);
    EXPECT_EQ(stage.getGridLog().size(), 3U);
}

TEST_F(StageDataTest, UnknownGridEnemiesAreSkippedAndToldOnce)
{
    expectBox(u"ObjectManager::getEnemy");
    writeStage();
    morva::action::obj::ObjectManager world;
    stage.objectManager = &world;
    stage.findMap(1)->getEnemy()->set(2, 2, 15);
    stage.findMap(1)->getEnemy()->set(3, 2, 15);
    stage.enterMap();
    stage.enterMap();
    EXPECT_TRUE(world.areEnemyListsEmpty());
    EXPECT_EQ(headless().boxRecorder().records().size(), 1U);
}

struct ListCase {
    const char* name;
    bool withRoom2;
    bool withMissing;
};

class BadListTest : public StageDataTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(BadListTest, RaisesNoRoom)
{
    writeRoom("room2.txt", 2, {});
    std::vector<std::u16string> lines{u""};
    if (GetParam().withMissing) {
        lines.push_back(path("missing.txt"));
    }
    if (GetParam().withRoom2) {
        lines.push_back(path("room2.txt"));
    }
    writeList(lines);
    try {
        load();
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"StageData::load()###部屋がありません。：stage.dat"));
    }
}

const ListCase LIST_CASES[] = {
    {"NoLoadableRoom", false, true},
    {"NoRoomOne", true, false},
};
INSTANTIATE_TEST_SUITE_P(Lists, BadListTest, ::testing::ValuesIn(LIST_CASES), morva::test::RowName());

// A stage with its talk file in the working folder, keeping the boards read.
class LookupStage : public StageData {
public:
    LookupStage() : StageData(160, 128) {}
    const char16_t* getTalkFile() const override { return u"talk.dat"; }
    void onBoardRead(int32_t boardId) override { boardsRead.push_back(boardId); }
    std::vector<int32_t> boardsRead;
};

// Room 1 holds a foothold at (2, 3), water at (4, 3), board 7 at (2, 2), a
// talk told once (3) at (5, 2) and one told again (4) at (6, 2); room 2
// holds board 8 and talk 5 at (7, 1).
class StageLookupTest : public morva::test::StageTextFixture {
protected:
    void writeRoom(int32_t id, std::vector<std::vector<int32_t>> asiba)
    {
        auto file = morva::datagen::roomWithLayers(COLUMNS, ROWS, std::move(asiba), {});
        file.id = id;
        const std::string name = "room" + std::to_string(id) + ".txt";
        writeBytes(root() / name, morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
    }
    void load()
    {
        auto asiba = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        asiba[3][2] = 1;
        asiba[3][4] = 15;
        writeRoom(1, asiba);
        writeRoom(2, {});
        writeBytes(root() / "stage.dat",
                   morva::datagen::encodeStageList({absolute("room1.txt"), absolute("room2.txt")}, true));
        writeBytes(root() / "board.dat",
                   morva::datagen::encodeRecordLines(morva::datagen::boardFileLines(
                       {{7, 1, 2, 2, {{u"看板"}}}, {8, 2, 7, 1, {{u"別の部屋"}}}})));
        writePicture("face.png", 8, 8);
        std::filesystem::create_directories(root() / "image");
        writePicture("image/tiles.png", 8 * TILE, 2 * TILE);
        auto talk = [](int32_t id, int32_t area, int32_t column, int32_t row, bool once) {
            return morva::datagen::TalkSpec{id, area, column, row, once, {u"face.png"}, {}, {{true, u"null", 1, {u"やあ"}}}};
        };
        writeBytes(root() / "talk.dat", morva::datagen::encodeRecordLines(morva::datagen::talkFileLines(
                                            {talk(3, 1, 5, 2, true), talk(4, 1, 6, 2, false), talk(5, 2, 7, 1, false),
                                             talk(4, 1, 6, 1, false), talk(6, 1, 6, 0, false)})));
        try {
            stage.loadStage(device(), kolt::io::FileInfo(u"board.dat"), kolt::io::FileInfo(u"stage.dat"));
        } catch (const kolt::excp::Exception& e) {
            FAIL() << kolt::KString(e.getMessage()).toUtf8();
        }
    }

    LookupStage stage;
};

TEST_F(StageLookupTest, BoardsOfTheRoomInPlayAreFoundAndTold)
{
    load();
    auto* board = stage.findBoardAt(2 * TILE + 5, 2 * TILE + 30);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getId(), 7);
    EXPECT_EQ(stage.findBoardAt(3 * TILE, 2 * TILE), nullptr);
    EXPECT_EQ(stage.findBoardAt(7 * TILE, TILE), nullptr);  // room 2's
    EXPECT_EQ(stage.boardsRead, std::vector<int32_t>{7});
}

TEST_F(StageLookupTest, FootholdOnlyRightAboveItsCell)
{
    load();
    EXPECT_TRUE(stage.isFootholdCell(2 * TILE + 3, 3 * TILE - 1));
    EXPECT_FALSE(stage.isFootholdCell(2 * TILE + 3, 3 * TILE));
    EXPECT_FALSE(stage.isFootholdCell(2 * TILE + 3, 3 * TILE - 2));
    EXPECT_FALSE(stage.isFootholdCell(3 * TILE + 3, 3 * TILE - 1));
}

TEST_F(StageLookupTest, WaterCellsSlowTheFall)
{
    load();
    EXPECT_TRUE(stage.isWater(4 * TILE + 1, 3 * TILE + 31));
    EXPECT_EQ(stage.gravityFactorAt(4 * TILE + 1, 3 * TILE + 31), 1.5F);
    EXPECT_FALSE(stage.isWater(4 * TILE + 1, 2 * TILE + 31));
    EXPECT_EQ(stage.gravityFactorAt(4 * TILE + 1, 2 * TILE + 31), 2.0F);
    EXPECT_FALSE(stage.isWater(2 * TILE + 1, 3 * TILE + 1));  // a foothold is no water
}

TEST_F(StageLookupTest, TalksPlayOnceOrAgainAfterARestart)
{
    load();
    auto* once = stage.findTalkAt(5 * TILE + 1, 2 * TILE + 1);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->getId(), 3);
    once->setShown(true);
    EXPECT_EQ(stage.findTalkAt(5 * TILE + 1, 2 * TILE + 1), nullptr);
    auto* again = stage.findTalkAt(6 * TILE + 1, 2 * TILE + 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getId(), 4);
    again->setShown(true);
    EXPECT_EQ(stage.findTalkAt(7 * TILE + 1, TILE + 1), nullptr);  // room 2's

    stage.enterMap();
    EXPECT_EQ(stage.findTalkAt(5 * TILE + 1, 2 * TILE + 1), nullptr);
    EXPECT_EQ(stage.findTalkAt(6 * TILE + 1, 2 * TILE + 1), again);
}

// Talk 4 stands in two cells of its column, so that no jump passes over it:
// played in one, it is played in both until the restart, and another talk
// of the column still plays.
TEST_F(StageLookupTest, TheCellsOfOneTalkPlayItOnce)
{
    load();
    auto* lower = stage.findTalkAt(6 * TILE + 1, 2 * TILE + 1);
    auto* upper = stage.findTalkAt(6 * TILE + 1, TILE + 1);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, upper);
    lower->setShown(true);
    EXPECT_EQ(stage.findTalkAt(6 * TILE + 1, TILE + 1), nullptr);
    ASSERT_NE(stage.findTalkAt(6 * TILE + 1, 1), nullptr);
    EXPECT_EQ(stage.findTalkAt(6 * TILE + 1, 1)->getId(), 6);

    stage.enterMap();
    EXPECT_EQ(stage.findTalkAt(6 * TILE + 1, TILE + 1), upper);
}

}  // namespace
