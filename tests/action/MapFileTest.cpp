/*
 * Feeds the lines of room files from memory into StageMap::load() and checks the grids, header
 * values and error boxes that come out. A test builds a MapFile, turns it into lines, in places
 * edits single lines, and hands them to the fixture's load(); boxTexts() then reads back the boxes
 * the run recorded. The later part is a table of damaged files, each paired with the result and
 * the boxes it must give: a load with or without a report, an IOException or a
 * NoSuchElementException. Edits go by line index, so they rely on the order header, ID,
 * background, layers.
 */
#include "action/stage/MapFileParser.h"
#include "action/stage/StageMap.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "tests/action/MemoryLines.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kolt::KString;
using morva::action::stage::MapFileParser;
using morva::action::stage::StageMap;
using morva::action::stage::TileGrid;
using morva::datagen::MapFile;
using morva::datagen::MapLayer;
using morva::test::MemoryLines;

namespace {

// kBadFiles calls mapIdBox() while it is being initialised, and that reads kPath and kMissing.
// Objects at namespace scope in one source file are initialised from top to bottom, so both must
// stay above the table.
const KString kPath(u"data/room.dat");
const std::u16string kMissing = u"NoSuchElementException::値が取得できません。";

class MapFileTest : public morva::test::HeadlessTest {
protected:
    // The reader lives only for this call, so the expectations on the map run after its source is
    // gone. The path is the name that ends the expected error messages.
    void load(StageMap& map, std::vector<std::u16string> lines)
    {
        MemoryLines source(std::move(lines));
        map.load(source, kPath);
    }

    // Gives the texts in the order the boxes were recorded. A wrong caption fails the test but
    // does not stop the loop, so the list stays complete.
    std::vector<std::u16string> boxTexts()
    {
        std::vector<std::u16string> texts;
        for (const auto& record : headless().boxRecorder().records()) {
            EXPECT_EQ(record.request.caption, u"エラー");
            texts.push_back(record.request.text);
        }
        return texts;
    }
};

MapFile sampleRoom()
{
    MapFile map = morva::datagen::roomWithLayers(4, 3, morva::datagen::gridFromArt({"....", "-~3.", "####"}), {});
    // With these values the header holds 4, 3, 32, 16, 7 and 9. No two are equal, so a parser that
    // mixed up two fields would be noticed.
    map.tileWidth = 32;
    map.tileHeight = 16;
    map.field5 = 7;
    map.headerValue6 = 9;
    map.id = 3;
    map.background = u"image/back.png";
    // Layers are reached by position: 1 is the enemy grid, 2 the exit grid, 3 back-back, 5
    // front-back and 6 front-front. The two marked cells sit where swapping column and row would
    // read a 0.
    map.layers[1].rows = {{0, 18, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    map.layers[2].rows = {{0, 0, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}};
    MapLayer& backBack = map.layers[3];
    backBack.alpha = 128;
    backBack.tileCount = 24;
    backBack.rows = {{18, 5, 0, -1}, {morva::datagen::tileSheetValue(13), 0, 0, 0}, {0, 0, 0, 0}};
    // Both values lie outside 0 to 255 to test the limits of the picture alpha: 300 must come out
    // as 255 and -5 as 0.
    map.layers[5].alpha = 300;
    map.layers[6].alpha = -5;
    return map;
}

TEST_F(MapFileTest, ReadsSizesIdBackgroundAndLayers)
{
    StageMap map(800, 600);
    load(map, morva::datagen::mapFileLines(sampleRoom()));

    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(map.getColumns(), 4);
    EXPECT_EQ(map.getRows(), 3);
    EXPECT_EQ(map.getTileWidth(), 32);
    EXPECT_EQ(map.getTileHeight(), 16);
    // 4 columns of 32 pixels give 128, and 3 rows of 16 give 48.
    EXPECT_EQ(map.getMapWidth(), 128);
    EXPECT_EQ(map.getMapHeight(), 48);
    EXPECT_EQ(map.getHeaderValue6(), 9);
    EXPECT_EQ(map.getMapId(), 3);
    EXPECT_EQ(map.getBackgroundPath(), u"image/back.png");
    EXPECT_TRUE(map.getBackgroundFlag());
    EXPECT_TRUE(map.hasBackground());
    EXPECT_EQ(map.getBackground(), nullptr) << "no pictures are read without a device";
    // The file names a background, so hasBackground() holds, but with no picture read there is
    // nothing to draw.
    EXPECT_FALSE(map.drawsBackground());

    const auto& all = map.getAllGrids();
    for (int slot = 0; slot < StageMap::GRID_COUNT; ++slot) {
        // A missing grid must end the test here, because the following lines dereference the
        // pointer.
        ASSERT_NE(all[slot], nullptr) << slot;
        EXPECT_EQ(all[slot]->isGraphic(), slot >= StageMap::GRID_BACK_BACK) << slot;
        EXPECT_EQ(all[slot]->getColumns(), 4);
        EXPECT_EQ(all[slot]->getRows(), 3);
        EXPECT_EQ(all[slot]->getViewWidth(), 800);
        EXPECT_EQ(all[slot]->getViewHeight(), 600);
    }
    // These compare pointers: the back and front pairs must refer to the same grids as the slots,
    // not to copies.
    EXPECT_EQ(map.getBackGrids()[0], map.getGrid(StageMap::GRID_BACK_BACK));
    EXPECT_EQ(map.getBackGrids()[1], map.getGrid(StageMap::GRID_BACK_FRONT));
    EXPECT_EQ(map.getFrontGrids()[0], map.getGrid(StageMap::GRID_FRONT_BACK));
    EXPECT_EQ(map.getFrontGrids()[1], map.getGrid(StageMap::GRID_FRONT_FRONT));
    EXPECT_EQ(map.getGrid(morva::action::stage::LAYER_ASIBA), map.getAsiba());
    EXPECT_EQ(map.getGrid(morva::action::stage::LAYER_FRONT_FRONT), all[StageMap::GRID_FRONT_FRONT]);
    // The cast makes a kind that has no grid, and the lookup must answer null instead of a
    // neighbouring slot.
    EXPECT_EQ(map.getGrid(static_cast<morva::action::stage::GridLayerKind>(3)), nullptr);

    // Collision, enemy and exit values are kept as written.
    EXPECT_EQ(map.getAsiba()->get(0, 1), 1);
    // get() takes the column first and then the row. Row 1 was drawn as "-~3.", so column 1 holds
    // the '~', which is 15.
    EXPECT_EQ(map.getAsiba()->get(1, 1), 15);
    EXPECT_EQ(map.getAsiba()->get(2, 1), 3);
    EXPECT_EQ(map.getAsiba()->get(3, 2), 2);
    EXPECT_EQ(map.getEnemy()->get(1, 0), 18);
    EXPECT_EQ(map.getMoveEvent()->get(0, 1), 5);

    // Tile values address a sheet 8 tiles wide.
    const TileGrid* backBack = map.getGrid(StageMap::GRID_BACK_BACK);
    // File values count 16 to a sheet row, stored cells 8. So 18 = 1 * 16 + 2 becomes 1 * 8 + 2 =
    // 10, while 5 lies in the first row and stays 5.
    EXPECT_EQ(backBack->get(0, 0), 10);
    EXPECT_EQ(backBack->get(1, 0), 5);
    EXPECT_EQ(backBack->get(2, 0), 0);
    EXPECT_EQ(backBack->get(3, 0), -1);
    EXPECT_EQ(backBack->get(0, 1), 13);
    EXPECT_EQ(backBack->getTileCount(), 24);
    EXPECT_EQ(backBack->getTilePicturePath(), u"image/tiles.png");

    // No alpha was set for this layer, so 255 is what a layer line without that field gives.
    EXPECT_EQ(map.getAsiba()->getAlpha(), 255);
    EXPECT_EQ(backBack->getAlpha(), 128);
    EXPECT_EQ(backBack->getPictureAlpha(), 128);
    EXPECT_EQ(map.getGrid(StageMap::GRID_FRONT_BACK)->getPictureAlpha(), 255);
    EXPECT_EQ(map.getGrid(StageMap::GRID_FRONT_FRONT)->getPictureAlpha(), 0);
}

TEST_F(MapFileTest, GraphicValuesKeepTheirSign)
{
    struct Case {
        int32_t file;
        int32_t stored;
    };
    // The rows of 16 are rescaled to 8 and the remainder is kept, with division rounding towards
    // zero. -18 is -1 row and -2, giving -8 - 2 = -10; -15 holds no full row and stays as it is.
    // The last case is 55, which gives 3 * 8 + 7 = 31.
    const Case cases[] = {{18, 10}, {5, 5}, {0, 0}, {-1, -1}, {-15, -15}, {-16, -8}, {-18, -10}, {16 * 3 + 7, 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapFileParser::graphicCell(c.file), c.stored) << c.file;
    }
}

TEST_F(MapFileTest, NullBackgroundAndMissingBackgroundLineLeaveNone)
{
    for (bool line : {true, false}) {
        // The room comes with a background line that stands for none. The first pass keeps it, the
        // second clears the optional so that no such line is written, and both must end with an
        // empty path.
        MapFile file = morva::datagen::roomWithLayers(2, 2, {}, {});
        if (!line) {
            file.background.reset();
        }
        StageMap map(800, 600);
        load(map, morva::datagen::mapFileLines(file));
        EXPECT_FALSE(map.hasBackground());
        EXPECT_FALSE(map.drawsBackground());
        EXPECT_TRUE(map.getBackgroundPath().empty());
    }
}

TEST_F(MapFileTest, LayerNamesAndLineKindsMatchBySubstring)
{
    MapFile file = morva::datagen::roomWithLayers(2, 1, {{2, 2}}, {});
    file.layers[0].name = u"asiba2";
    file.layers[1].name = u"my_enemy";
    file.layers[1].rows = {{7, 0}};
    // "ID" anywhere makes an ID line: this layer and its rows are not read.
    file.layers[6].picture = u"image/ID/tiles.png";
    StageMap map(800, 600);
    load(map, morva::datagen::mapFileLinesUnchecked(file));

    EXPECT_EQ(map.getAsiba()->get(0, 0), 2);
    EXPECT_EQ(map.getEnemy()->get(0, 0), 7);
    // The lost layer is not one the room needs, so the slot stays null and the load succeeds. A
    // room without asiba or move_event is refused instead, as the table below shows.
    EXPECT_EQ(map.getGrid(StageMap::GRID_FRONT_FRONT), nullptr);
    EXPECT_EQ(map.getMapId(), 0);  // the second ':' field is "front-front"
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(MapFileTest, ExtraRowFieldsAndOtherLinesAreIgnored)
{
    std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 1, {}, {}));
    // This edit has to come before the inserts, which move the row down by two. The room is two
    // cells wide, so the fields 9,9 are surplus.
    lines[4] = KString(u"2,1,9,9");  // the asiba row
    lines.insert(lines.begin() + 1, KString(u"a comment"));
    // An empty line in the middle must not be taken for the end of the file.
    lines.insert(lines.begin() + 1, KString());
    StageMap map(800, 600);
    load(map, lines);
    EXPECT_EQ(map.getAsiba()->get(0, 0), 2);
    EXPECT_EQ(map.getAsiba()->get(1, 0), 1);
    EXPECT_TRUE(boxTexts().empty());
}

// --- bad files --------------------------------------------------------------

enum class Outcome { Loads, SizeRefused, LayersMissing, HeaderShort };

// lines is a function, so the file of a row is built when its test runs and not while the table is
// being initialised.
struct BadFile {
    const char* what;
    std::function<std::vector<std::u16string>()> lines;
    Outcome outcome;
    std::vector<std::u16string> boxes;  // texts of the "エラー" boxes, in order
};

std::vector<std::u16string> withHeader(const char16_t* header)
{
    std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 2, {}, {}));
    // The lines below the header still describe an intact 2 by 2 room, so what goes wrong comes
    // from the header alone.
    lines[0] = KString(header);
    return lines;
}

std::vector<std::u16string> withoutLayer(const char16_t* name)
{
    MapFile file = morva::datagen::roomWithLayers(2, 2, {}, {});
    // Dropping the MapLayer removes its layer line together with its rows, so no stray rows are
    // left for the layer before it.
    std::erase_if(file.layers, [name](const MapLayer& layer) { return layer.name == name; });
    return morva::datagen::mapFileLines(file);
}

std::vector<std::u16string> cutLastLayer(bool trailingEmptyLine)
{
    std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(3, 3, {}, {}));
    lines.resize(lines.size() - 2);  // front-front keeps one of its three rows
    // The file may stop right after the last row or with one more empty line. Both forms must give
    // the same report.
    if (trailingEmptyLine) {
        lines.emplace_back();
    }
    return lines;
}

// The second box of a line the room cannot take: its id, the reason, and
// the file the line is in.
std::u16string mapIdBox(int id)
{
    // Nothing separates the id from the reason, so the text begins "MapID =
    // 1NoSuchElementException::" and ends with the path.
    return KString(u"MapID = ").append(id).append(KString(kMissing)).append(u"：").append(kPath);
}

// 1000 * 1000 cells are still accepted, so 1000 * 1001 is refused. 100000 * 100000 is ten thousand
// million, beyond 32 bits, and so is the pixel width 100 * 100000000, although that room has just
// 200 cells. A line that cannot be used gives two boxes, first the line itself and then
// mapIdBox(), and the rest of the room still loads.
const BadFile kBadFiles[] = {
    {"tile width 0", [] { return withHeader(u"2,2,0,32,0,0"); }, Outcome::SizeRefused, {}},
    {"tile height 0", [] { return withHeader(u"2,2,32,0,0,0"); }, Outcome::SizeRefused, {}},
    {"negative tile size", [] { return withHeader(u"2,2,-32,32,0,0"); }, Outcome::SizeRefused, {}},
    {"no columns", [] { return withHeader(u"0,2,32,32,0,0"); }, Outcome::SizeRefused, {}},
    {"negative rows", [] { return withHeader(u"2,-3,32,32,0,0"); }, Outcome::SizeRefused, {}},
    {"a cell too many", [] { return withHeader(u"1000,1001,32,32,0,0"); }, Outcome::SizeRefused, {}},
    {"huge grid", [] { return withHeader(u"100000,100000,32,32,0,0"); }, Outcome::SizeRefused, {}},
    {"wider than a coordinate", [] { return withHeader(u"100,2,100000000,32,0,0"); }, Outcome::SizeRefused, {}},
    // The largest room passes the size test; this file then has no layers.
    {"largest room", [] { return std::vector<std::u16string>{KString(u"1000,1000,1,1,0,0")}; }, Outcome::LayersMissing, {}},
    {"header of five fields", [] { return withHeader(u"2,2,32,32,0"); }, Outcome::HeaderShort, {}},
    {"header of separators", [] { return withHeader(u",,,"); }, Outcome::HeaderShort, {}},
    {"empty file", [] { return std::vector<std::u16string>{}; }, Outcome::HeaderShort, {}},
    {"no asiba layer", [] { return withoutLayer(u"asiba"); }, Outcome::LayersMissing, {}},
    {"no move_event layer", [] { return withoutLayer(u"move_event"); }, Outcome::LayersMissing, {}},
    {"cut last layer (records)", [] { return cutLastLayer(false); }, Outcome::Loads,
     {u"layer:front-front:16:image/tiles.png", mapIdBox(1)}},
    {"cut last layer (text)", [] { return cutLastLayer(true); }, Outcome::Loads,
     {u"layer:front-front:16:image/tiles.png", mapIdBox(1)}},
    {"unknown layer",
     [] {
         std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 1, {}, {}));
         // The unknown layer goes in ahead of asiba, so the layers after it must still be read.
         // Its row 4,4 adds no box of its own.
         lines.insert(lines.begin() + 3, {KString(u"layer:middle:1:image/tiles.png"), KString(u"4,4")});
         return lines;
     },
     Outcome::Loads, {u"layer:middle:1:image/tiles.png", mapIdBox(1)}},
    {"short row",
     [] {
         std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(3, 2, {}, {}));
         lines[4] = KString(u"2,2,2");
         // The second asiba row stops after one of three cells. The box names the layer line, not
         // the short row.
         lines[5] = KString(u"2");
         return lines;
     },
     Outcome::Loads, {u"layer:asiba:1:image/tiles.png", mapIdBox(1)}},
    {"layer line without picture",
     [] {
         std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 1, {}, {}));
         // Although asiba is a layer the room needs, this counts as a reported line and not as a
         // missing layer.
         lines[3] = KString(u"layer:asiba:1");
         return lines;
     },
     Outcome::Loads, {u"layer:asiba:1", mapIdBox(1)}},
    {"ID line without value",
     [] {
         std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 1, {}, {}));
         // The line that fails is the one that would have set the id, so the second box shows 0.
         // In the other rows the ID line was read before the trouble, and they show 1.
         lines[1] = KString(u"ID:");
         return lines;
     },
     Outcome::Loads, {u"ID:", mapIdBox(0)}},
    {"background line without value",
     [] {
         std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(2, 1, {}, {}));
         lines[2] = KString(u"background");
         return lines;
     },
     Outcome::Loads, {u"background", mapIdBox(1)}},
};

// gtest finds this by argument-dependent lookup and prints the row's label; without it a failing
// row would be shown as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os)
{
    *os << bad.what;
}

class BadMapFileTest : public MapFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMapFileTest, RefusedOrReported)
{
    // Called for each row, also for those that expect no box; the comparison at the end tells them
    // apart.
    expectBox(u"エラー");
    const BadFile& bad = GetParam();
    SCOPED_TRACE(bad.what);
    StageMap map(800, 600);
    switch (bad.outcome) {
    case Outcome::Loads:
        EXPECT_NO_THROW(load(map, bad.lines()));
        break;
    case Outcome::SizeRefused:
    case Outcome::LayersMissing:
        // EXPECT_THROW could not look at the message, and the message is what separates the two
        // refusals. An exception of another type leaves the body, and gtest reports it as a
        // failure.
        try {
            load(map, bad.lines());
            ADD_FAILURE() << "loaded";
        } catch (const kolt::excp::IOException& error) {
            const char16_t* reason = bad.outcome == Outcome::SizeRefused
                                         ? u"StageMap::load()###マップの大きさが不正です。："
                                         : u"StageMap::load()###必要なレイヤがありません。：";
            EXPECT_EQ(error.getMessage(), KString(reason).append(kPath));
        }
        break;
    case Outcome::HeaderShort:
        EXPECT_THROW(load(map, bad.lines()), kolt::excp::NoSuchElementException);
        break;
    }
    // Refused files are compared too: they must throw without having shown a box.
    EXPECT_EQ(boxTexts(), bad.boxes);
}

INSTANTIATE_TEST_SUITE_P(Table, BadMapFileTest, ::testing::ValuesIn(kBadFiles), morva::test::RowName{});

TEST_F(MapFileTest, CellsALayerDidNotReadAreEmpty)
{
    expectBox(u"エラー");
    // The asiba cells are all 2 in the intact file, so a 0 found later marks a cell that was not
    // read.
    std::vector<std::u16string> lines = morva::datagen::mapFileLines(morva::datagen::roomWithLayers(3, 2, {{2, 2, 2}, {2, 2, 2}}, {}));
    lines[5] = KString(u"2");  // asiba row 1 stops after one cell
    StageMap map(800, 600);
    load(map, lines);
    EXPECT_EQ(map.getAsiba()->get(0, 0), 2);
    EXPECT_EQ(map.getAsiba()->get(0, 1), 2);
    EXPECT_EQ(map.getAsiba()->get(1, 1), 0);
    EXPECT_EQ(map.getAsiba()->get(2, 1), 0);
    // One box for the asiba layer line and one for the map id, as for the short row in the table.
    EXPECT_EQ(boxTexts().size(), 2u);
}

}  // namespace
