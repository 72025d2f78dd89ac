/*
 * Checks the collision and exit queries of StageMap against tables of points, bodies and steps.
 * Rooms are drawn as text art, turned into map file lines in memory and read through
 * StageMap::load, so the queries run on loaded data rather than on a hand-filled grid. Three fixed
 * rooms serve most tables: one for edges and exits, one for walls and ceilings, one for slopes and
 * footholds. Expected values are pixel coordinates, cell numbers or exit values, and -1 commonly
 * stands for no result. The last test asks the same kind of questions of a map that was never
 * loaded.
 */
#include "action/stage/StageMap.h"
#include "tests/action/MemoryLines.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using kolt::KString;
using morva::action::stage::BodyRect;
using morva::action::stage::StageMap;
using morva::datagen::MapFile;

namespace {

// Every room here has 32 x 32 tiles.
std::unique_ptr<StageMap> room(std::initializer_list<const char*> asiba, std::vector<std::vector<int32_t>> exits = {})
{
    // The size is read from the grid before it is moved into the layers below; afterwards the grid
    // must not be used.
    auto grid = morva::datagen::gridFromArt(asiba);
    const auto columns = static_cast<int32_t>(grid.front().size());
    const auto rows = static_cast<int32_t>(grid.size());
    auto map = std::make_unique<StageMap>(800, 600);
    morva::test::MemoryLines lines(
        morva::datagen::mapFileLines(morva::datagen::roomWithLayers(columns, rows, std::move(grid), std::move(exits))));
    map->load(lines, KString(u"data/test.txt"));
    return map;
}

// 6 x 5, map width 192, height 160. Exits: 9 in the top row, 5 at the left
// edge of row 1, a door 8 inside, 7 at the right edge of row 3, 4 in the
// bottom row.
std::unique_ptr<StageMap> edgeRoom()
{
    // Both tables are indexed by row, then column, so an exit's place in the second one is its
    // cell. The solid cell at column 0 of row 2 has no exit, which gives the left edge a blocked
    // row beside an open one.
    return room({"......",
                 "......",
                 "#.....",
                 "......",
                 "######"},
                {{0, 0, 9, 0, 0, 0},
                 {5, 0, 0, 0, 0, 0},
                 {0, 0, 8, 0, 0, 0},
                 {0, 0, 0, 0, 0, 7},
                 {0, 0, 0, 4, 0, 0}});
}

// 8 x 8, no exits: a wall at column 5 rows 2-3, a ceiling slope (10) at (1, 2),
// a floor slope (3) against a wall in row 5, a solid floor in rows 6-7.
std::unique_ptr<StageMap> wallRoom()
{
    // The slope in row 5 rises to the right and ends at a solid cell, the one spot where a body
    // moving right must be carried up instead of stopped.
    return room({"........",
                 "........",
                 ".a...#..",
                 ".....#..",
                 "........",
                 "....3#..",
                 "########",
                 "########"});
}

// 8 x 8: a foothold at columns 0-1 of row 3, slopes in rows 4 and 5 (a slope 4
// running over two rows at (3, 4) and (4, 5)), a foothold over the floor at
// columns 6-7 of row 5, a solid floor in rows 6-7.
std::unique_ptr<StageMap> groundRoom()
{
    // The slope 4 pair forms one surface across a tile corner: it leaves the first tile at y 159
    // and goes on in the next column and row at y 160.
    return room({"........",
                 "........",
                 "........",
                 "--......",
                 "...4.3..",
                 "..3.4.--",
                 "########",
                 "########"});
}

// --- slope surfaces -----------------------------------------------------

struct HeightCase {
    int32_t tileWidth, tileHeight;
    // The tile code, and the horizontal offset of the point from the tile's left side.
    int32_t code, a;
    // Distances from the tile top down to the surface. A code without a floor slope gives floor 0,
    // the flat top; one without a ceiling slope gives ceiling -1.
    int32_t floor, ceiling;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the type it prints.
void PrintTo(const HeightCase& c, std::ostream* os)
{
    *os << c.tileWidth << "x" << c.tileHeight << " code " << c.code << " a " << c.a;
}

class SlopeHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SlopeHeightTest, SurfaceBelowTheTileTop)
{
    const HeightCase& c = GetParam();
    MapFile file = morva::datagen::roomWithLayers(2, 2, {}, {});
    // The tile size must be set before the file is written out as lines, because the map learns it
    // only from those lines.
    file.tileWidth = c.tileWidth;
    file.tileHeight = c.tileHeight;
    StageMap map(800, 600);
    morva::test::MemoryLines lines(morva::datagen::mapFileLines(file));
    map.load(lines, KString(u"data/test.txt"));
    EXPECT_EQ(map.floorHeight(c.code, c.a), c.floor);
    EXPECT_EQ(map.ceilingHeight(c.code, c.a), c.ceiling);
}

// Samples the first, middle and last column of a tile. Code 5 falls short of a full rise: at
// offset 16 it gives 32 - 8 = 24. For a 32 x 16 tile, code 3 at offset 31 takes 31 * 16 / 32 = 15
// from 16 and leaves 1; dividing first would give 0 and lose the slope. Code 7 at -3 halves to -2,
// where truncation would give -1.
INSTANTIATE_TEST_SUITE_P(
    Table, SlopeHeightTest,
    ::testing::Values(
        // flat and non-slope codes
        HeightCase{32, 32, 0, 16, 0, -1}, HeightCase{32, 32, 1, 16, 0, -1}, HeightCase{32, 32, 2, 16, 0, -1},
        HeightCase{32, 32, 15, 16, 0, -1}, HeightCase{32, 32, -1, 16, 0, -1},
        // floor slopes (a full tile becomes one pixel less)
        HeightCase{32, 32, 3, 0, 31, -1}, HeightCase{32, 32, 3, 16, 16, -1}, HeightCase{32, 32, 3, 31, 1, -1},
        HeightCase{32, 32, 4, 0, 0, -1}, HeightCase{32, 32, 4, 16, 16, -1}, HeightCase{32, 32, 4, 31, 31, -1},
        HeightCase{32, 32, 5, 0, 31, -1}, HeightCase{32, 32, 5, 16, 24, -1}, HeightCase{32, 32, 5, 31, 17, -1},
        HeightCase{32, 32, 6, 0, 16, -1}, HeightCase{32, 32, 6, 16, 8, -1}, HeightCase{32, 32, 6, 31, 0, -1},
        HeightCase{32, 32, 7, 0, 0, -1}, HeightCase{32, 32, 7, 16, 8, -1}, HeightCase{32, 32, 7, 31, 15, -1},
        HeightCase{32, 32, 8, 0, 16, -1}, HeightCase{32, 32, 8, 16, 24, -1}, HeightCase{32, 32, 8, 31, 31, -1},
        // ceiling slopes (an underside on the top row becomes one pixel lower)
        HeightCase{32, 32, 9, 0, 0, 1}, HeightCase{32, 32, 9, 16, 0, 16}, HeightCase{32, 32, 9, 31, 0, 31},
        HeightCase{32, 32, 10, 0, 0, 32}, HeightCase{32, 32, 10, 16, 0, 16}, HeightCase{32, 32, 10, 31, 0, 1},
        HeightCase{32, 32, 11, 0, 0, 1}, HeightCase{32, 32, 11, 16, 0, 8}, HeightCase{32, 32, 11, 31, 0, 15},
        HeightCase{32, 32, 12, 0, 0, 16}, HeightCase{32, 32, 12, 16, 0, 24}, HeightCase{32, 32, 12, 31, 0, 31},
        HeightCase{32, 32, 13, 0, 0, 32}, HeightCase{32, 32, 13, 16, 0, 24}, HeightCase{32, 32, 13, 31, 0, 17},
        HeightCase{32, 32, 14, 0, 0, 16}, HeightCase{32, 32, 14, 16, 0, 8}, HeightCase{32, 32, 14, 31, 0, 1},
        // tiles that are not square: the product is formed before the division
        HeightCase{32, 16, 3, 0, 15, -1}, HeightCase{32, 16, 3, 31, 1, -1}, HeightCase{16, 32, 4, 15, 30, -1},
        HeightCase{32, 16, 10, 31, 0, 1}, HeightCase{48, 32, 9, 47, 0, 31},
        // a point left of the map: the offset keeps its sign, halving rounds down
        HeightCase{32, 32, 7, -3, -2, -1}, HeightCase{32, 32, 4, -3, -3, -1}),
    morva::test::RowName{});

// --- walls --------------------------------------------------------------

struct PointCase {
    int32_t x, y;
    bool wall;
};

void PrintTo(const PointCase& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ")";
}

class WallTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(WallTest, IsWall)
{
    const auto map = edgeRoom();
    EXPECT_EQ(map->isWall(GetParam().x, GetParam().y), GetParam().wall);
}

// Outside the room a point is a wall unless the edge cell of its row holds an exit. The right side
// starts one pixel late: x 192 equals the width and still counts as open, x 193 does not.
INSTANTIATE_TEST_SUITE_P(Table, WallTest,
                         ::testing::Values(PointCase{10, 70, true},    // solid cell
                                           PointCase{50, 140, true},   // solid floor
                                           PointCase{50, 10, false},   // empty cell
                                           PointCase{-1, 10, true},    // left edge, no exit in the row
                                           PointCase{-1, 40, false},   // left edge, exit 5 in column 0
                                           PointCase{-1, 70, true},    // column 0 is solid there
                                           PointCase{-40, 40, false},  // far left still uses column 0
                                           PointCase{192, 10, false},  // exactly the map width
                                           PointCase{193, 10, true},   // past it, no exit
                                           PointCase{193, 100, false}  // past it, exit 7 in the last column
                                           ),
                         morva::test::RowName{});

// Arguments are the cell's column and row, then the rectangle's left, top, width and height.
// Sharing an edge is no overlap: 150 + 10 = 160 only touches the cell, 150 + 11 = 161 enters it.
TEST(WallFaceTest, SolidOverlapsIsStrict)
{
    const auto map = wallRoom();
    // Column 5 spans x 160..191, row 2 spans y 64..95.
    EXPECT_TRUE(map->solidOverlaps(5, 2, 150, 70, 11, 10));
    EXPECT_FALSE(map->solidOverlaps(5, 2, 150, 70, 10, 10));  // right edge on 160
    EXPECT_FALSE(map->solidOverlaps(5, 2, 192, 70, 10, 10));  // left edge on 192
    EXPECT_FALSE(map->solidOverlaps(5, 2, 170, 54, 10, 10));  // bottom on 64
    EXPECT_TRUE(map->solidOverlaps(5, 2, 170, 55, 10, 10));
    // The rectangle does cover part of column 4, so the result is false because of the cell's
    // content, not its position.
    EXPECT_FALSE(map->solidOverlaps(4, 2, 120, 70, 40, 10));  // an empty cell
}

// --- horizontal clip ------------------------------------------------------

struct ClipCase {
    const char* what;
    int room;  // 0 edge room, 1 wall room
    BodyRect body;
    // The x the body wants to reach, and the step that takes it there; the sign of dx selects the
    // side that is checked.
    int32_t newX, dx;
    int32_t expected;
};

void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.what;
}

// A body 16 wide and 32 high around its reference point.
BodyRect bodyAt(int32_t x, int32_t y)
{
    // The last four values are the left, right, top and bottom offsets from the point, so expected
    // results differ from a wall or edge by 8 across and 16 down.
    return BodyRect{x, y, -8, 8, -16, 16};
}

class ClipHorizontalTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipHorizontalTest, XToUse)
{
    const ClipCase& c = GetParam();
    const auto map = c.room == 0 ? edgeRoom() : wallRoom();
    EXPECT_EQ(map->clipHorizontal(c.body, c.newX, c.body.y, c.dx), c.expected);
}

// A wall stops the body with its edge on the tile boundary: 160 - 8 = 152 from the left, 192 + 8 =
// 200 from the right. The room's right edge uses the last pixel instead, 191 - 8 = 183. With dx 0
// nothing is corrected, even for a body already inside the wall. On the slope the solid cell
// beside it must not block, or the body could never walk off the top.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipHorizontalTest,
    ::testing::Values(
        ClipCase{"left edge, no exit: left edge back on 0", 0, bodyAt(-2, 100), -2, -3, 8},
        ClipCase{"left edge, exit under the reference point: passes", 0, bodyAt(-2, 40), -2, -3, -2},
        ClipCase{"right edge, no exit: right edge on the last pixel", 0, bodyAt(188, 10), 188, 3, 183},
        ClipCase{"right edge, exit: passes", 0, bodyAt(188, 100), 188, 3, 188},
        ClipCase{"past the right edge, none beside it: clamped", 0, bodyAt(200, 10), 200, 3, 183},
        ClipCase{"past the right edge, exit beside it: passes", 0, bodyAt(200, 100), 200, 3, 200},
        ClipCase{"open floor", 1, bodyAt(100, 96), 100, 4, 100},
        ClipCase{"right into a wall: right edge on its left side", 1, bodyAt(155, 96), 155, 5, 152},
        ClipCase{"pushing on against the wall stays", 1, bodyAt(153, 96), 153, 1, 152},
        ClipCase{"touching the wall is not a hit", 1, bodyAt(152, 96), 152, 1, 152},
        ClipCase{"left into a wall: left edge on its right side", 1, bodyAt(198, 96), 198, -5, 200},
        ClipCase{"left, a one-tile body on a row boundary checks the row above", 1, bodyAt(198, 80), 198, -5, 198},
        ClipCase{"not moving", 1, bodyAt(175, 96), 175, 0, 175},
        ClipCase{"on a slope meeting a wall: carried, not stopped", 1, bodyAt(155, 160), 155, 5, 155}),
    morva::test::RowName{});

// --- ceiling clip --------------------------------------------------------

struct CeilingCase {
    const char* what;
    // The height the body wants to reach and its vertical speed; negative is upward.
    int32_t x, newY, vy;
    int32_t expected;
};

void PrintTo(const CeilingCase& c, std::ostream* os)
{
    *os << c.what;
}

class ClipCeilingTest : public ::testing::TestWithParam<CeilingCase> {};

TEST_P(ClipCeilingTest, YToUse)
{
    const CeilingCase& c = GetParam();
    const auto map = wallRoom();
    EXPECT_EQ(map->clipCeiling(c.x, c.newY, c.vy, bodyAt(c.x, c.newY)), c.expected);
}

// Only a rising body is clipped. At y 140 the top is at 124, inside the solid row that ends at
// 128, so y becomes 128 + 16 = 144. Under the slope at x 48 the offset in the tile is 16, the
// underside lies at 64 + 16 = 80, and y becomes 96. A top already below 80 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipCeilingTest,
    ::testing::Values(CeilingCase{"rising into a solid row: top on its bottom boundary", 173, 140, -6, 144},
                      CeilingCase{"falling is never clipped", 173, 140, 6, 140},
                      CeilingCase{"standing is never clipped", 173, 140, 0, 140},
                      CeilingCase{"rising in open air", 100, 140, -6, 140},
                      CeilingCase{"rising under a ceiling slope: top on its underside", 48, 84, -4, 96},
                      CeilingCase{"below the slope's underside already", 48, 100, -4, 100}),
    morva::test::RowName{});

// --- ground ------------------------------------------------------------

struct GroundCase {
    const char* what;
    // The step runs from previousX to x and the feet from y0 to y1; equal y values mean the feet
    // did not move vertically.
    int32_t x, previousX, y0, y1;
    bool airborne;
    int32_t expected;
};

void PrintTo(const GroundCase& c, std::ostream* os)
{
    *os << c.what;
}

class FindGroundTest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(FindGroundTest, GroundY)
{
    const GroundCase& c = GetParam();
    const auto map = groundRoom();
    EXPECT_EQ(map->findGround(c.x, c.previousX, c.y0, c.y1, c.airborne), c.expected);
}

// A foothold holds only feet that start at or above its top: 90 to 100 lands on 96, 101 to 110
// does not. On a slope the ground is the tile top plus the surface height, as in 160 + 16 = 176 at
// x 80. A grounded step also follows the surface into a neighbouring row: from x 127 to 129 the
// feet go from 159 to 160 + 1 = 161. An airborne step does not, so a jump is not pulled onto the
// slope.
INSTANTIATE_TEST_SUITE_P(
    Table, FindGroundTest,
    ::testing::Values(
        GroundCase{"standing on the floor", 20, 20, 192, 192, false, 192},
        GroundCase{"falling onto the floor", 20, 20, 150, 200, true, 192},
        GroundCase{"falling, not there yet", 20, 20, 140, 150, true, -1},
        GroundCase{"falling onto a foothold", 20, 20, 90, 100, true, 96},
        GroundCase{"feet inside a foothold fall through", 20, 20, 101, 110, true, -1},
        GroundCase{"feet 5 inside a foothold land on the solid row below", 200, 200, 165, 200, true, 192},
        GroundCase{"walking on a slope", 80, 80, 176, 176, false, 176},
        GroundCase{"falling onto a slope's surface", 80, 80, 150, 180, true, 176},
        GroundCase{"falling, above the slope's surface yet", 80, 80, 150, 165, true, -1},
        GroundCase{"feet just left the top of a slope tile", 176, 176, 170, 170, false, 144},
        GroundCase{"walking down a slope into the row below", 129, 127, 159, 159, false, 161},
        GroundCase{"airborne does not follow the slope down", 129, 127, 159, 159, true, -1}),
    morva::test::RowName{});

struct LedgeCase {
    const char* what;
    // left and right are offsets from x to the sides of the body, not coordinates.
    int32_t x, left, right, y0, y1;
    int32_t expected;
};

void PrintTo(const LedgeCase& c, std::ostream* os)
{
    *os << c.what;
}

class FindLedgeGroundTest : public ::testing::TestWithParam<LedgeCase> {};

TEST_P(FindLedgeGroundTest, GroundY)
{
    const LedgeCase& c = GetParam();
    const auto map = groundRoom();
    EXPECT_EQ(map->findLedgeGround(c.x, c.left, c.right, c.y0, c.y1), c.expected);
}

// Keeps a body up when its point has left the ledge but one side is still over it: at x 70 the
// left side is at 60, in column 1, whose foothold tops at 96. At x 80 the sides are 70 and 90,
// both in column 2, so nothing carries it. The feet must be on the top; at 100 they are already
// inside the foothold.
INSTANTIATE_TEST_SUITE_P(
    Table, FindLedgeGroundTest,
    ::testing::Values(LedgeCase{"left side still on the foothold", 70, -10, 10, 96, 96, 96},
                      LedgeCase{"right side still on the foothold", 180, -14, 14, 160, 160, 160},
                      LedgeCase{"reference point at the tile's middle", 80, -10, 10, 96, 96, -1},
                      LedgeCase{"reference column has its own ground", 20, -10, 10, 192, 192, -1},
                      LedgeCase{"probe on a cell boundary", 42, -10, 10, 96, 96, -1},
                      LedgeCase{"inside the foothold, not on it", 70, -10, 10, 100, 100, -1},
                      LedgeCase{"falling from inside the foothold", 70, -10, 10, 100, 130, -1},
                      LedgeCase{"on a slope", 75, -10, 10, 176, 176, -1},
                      LedgeCase{"nothing under the side", 120, -20, 20, 96, 96, -1}),
    morva::test::RowName{});

// Arguments are a point's x and the upper and lower foot lines; the result is a row number, or -1
// when the column has no match in that span.
TEST(GroundRowTest, RowsScannedBetweenTheFootLines)
{
    const auto map = groundRoom();
    EXPECT_EQ(map->firstGroundRow(20, 0, 250), 3);     // the foothold first
    EXPECT_EQ(map->firstGroundRow(100, 0, 250), 4);    // a slope at once
    EXPECT_EQ(map->firstGroundRow(140, 0, 250), 5);    // the slope's row, over the floor
    EXPECT_EQ(map->firstGroundRow(176, 160, 250), 6);  // the slope above the start is not looked at
    EXPECT_EQ(map->firstGroundRow(20, -500, -10), -1); // above the map
    EXPECT_EQ(map->firstGroundRow(-20, 0, 250), 3);    // truncates into column 0
    // -40 / 32 is -1, while -20 / 32 above is 0, so the first 31 pixels left of the map still read
    // column 0.
    EXPECT_EQ(map->firstGroundRow(-40, 0, 250), -1);   // column -1
    EXPECT_EQ(map->firstGroundRow(300, 0, 250), -1);   // right of the map
    // Solid rows count as well as footholds, so the whole span ends at row 7. Slopes do not count:
    // column 3 has only one down to y 180 and gives -1.
    EXPECT_EQ(map->lastFootholdRow(20, 0, 250), 7);
    EXPECT_EQ(map->lastFootholdRow(20, 0, 130), 3);
    EXPECT_EQ(map->lastFootholdRow(100, 0, 180), -1);
    EXPECT_TRUE(map->isEmptyOrWater(2, 0));
    EXPECT_FALSE(map->isEmptyOrWater(0, 3));
    // A cell outside the map is neither empty nor water, so a caller cannot mistake the outside
    // for free space.
    EXPECT_FALSE(map->isEmptyOrWater(-1, 0));
}

// Arguments are the foot lines before and after the step, the offset in the tile, the row, the
// tile code and the strict flag. Without the flag the surface height is returned even if the feet
// have not come down to it. With it, row 5 starts at 160 and the surface is at 176, so feet at 165
// get -1 and feet at 176 get 16.
TEST(GroundRowTest, StrictSurfaceOnlyWhenReachedThisStep)
{
    const auto map = groundRoom();
    // code 4 at a = 16: the surface lies 16 below the tile top.
    EXPECT_EQ(map->surfaceInRange(150, 165, 16, 5, 4, false), 16);
    EXPECT_EQ(map->surfaceInRange(150, 165, 16, 5, 4, true), -1);  // feet reached 5 into row 5
    EXPECT_EQ(map->surfaceInRange(150, 176, 16, 5, 4, true), 16);  // exactly reached
    EXPECT_EQ(map->surfaceInRange(150, 200, 16, 5, 4, true), 16);  // passed the whole row
    EXPECT_EQ(map->surfaceInRange(176, 176, 16, 5, 4, true), 16);  // started on it
    EXPECT_EQ(map->surfaceInRange(150, 165, 16, 5, 2, true), 0);   // a flat top is always reached
}

// --- wall faces ---------------------------------------------------------

struct FaceCase {
    const char* what;
    // In the rows below, flag 1 looks up, 2 down, 4 left and 8 right, and they can be added
    // together. The offset is added to the coordinate found.
    int32_t x, y, flags, offset;
    int32_t expected;
};

void PrintTo(const FaceCase& c, std::ostream* os)
{
    *os << c.what;
}

class FindWallFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FindWallFaceTest, Coordinate)
{
    const FaceCase& c = GetParam();
    const auto map = wallRoom();
    EXPECT_EQ(map->findWallFace(c.x, c.y, c.flags, c.offset), c.expected);
}

// The result is the left or top side of the first open cell plus the offset. From column 5, row 3,
// the left search runs along row 2 to column 4: 128 + 8 = 136; the right search gives 192 + 8 =
// 200. Vertical searches run in the column to the left, so from (100, 240) the upward one passes
// rows 7 and 6 and stops at row 5, at 160. A run that reaches the border without an open cell
// gives -1.
INSTANTIATE_TEST_SUITE_P(
    Table, FindWallFaceTest,
    ::testing::Values(FaceCase{"not inside a wall", 100, 100, 4, 8, -1},
                      FaceCase{"left: first open column of the row above", 170, 100, 4, 8, 136},
                      FaceCase{"right: first open column of the row above", 170, 100, 8, 8, 200},
                      FaceCase{"left wins over right", 170, 100, 12, 8, 136},
                      FaceCase{"up: column to the left open at once", 170, 100, 1, 16, 112},
                      FaceCase{"down: column to the left open at once", 170, 100, 2, 16, 112},
                      FaceCase{"left: the run reaches column 0", 100, 240, 4, 0, -1},
                      FaceCase{"right: the run reaches the last column", 100, 240, 8, 0, -1},
                      FaceCase{"up: walks the column to the left", 100, 240, 1, 0, 160},
                      FaceCase{"down: the run reaches the last row", 100, 240, 2, 0, -1},
                      FaceCase{"vertical result over the horizontal one", 100, 240, 5, 0, 160},
                      FaceCase{"left: row above open at once", 170, 70, 4, 3, 163}),
    morva::test::RowName{});

// --- exits ---------------------------------------------------------------

struct ExitCase {
    const char* what;
    int32_t x, y;
    bool door;
    int32_t value, column, row;
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.what;
}

class MoveEventTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(MoveEventTest, ExitValueAndCell)
{
    const ExitCase& c = GetParam();
    const auto map = edgeRoom();
    // Start values that no query returns, so an output left unwritten fails the checks below.
    int32_t column = -99;
    int32_t row = -99;
    EXPECT_EQ(map->moveEventAt(c.x, c.y, c.door, column, row), c.value);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
}

// Just past an edge the cell is pulled back into the room: x 200 is column 6 but reports column 5
// and its exit 7. Farther out, at 230, the value is -1, which differs from 0 for a cell without a
// usable exit. An inner exit needs the door flag, an edge exit does not. With value 0 the reported
// cell can lie outside: (40, 165) gives row 5 in a room whose last row is 4.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveEventTest,
    ::testing::Values(ExitCase{"door", 80, 80, true, 8, 2, 2},
                      ExitCase{"door cell without the door flag", 80, 80, false, 0, 2, 2},
                      ExitCase{"inner cell without an exit", 112, 80, true, 0, 3, 2},
                      ExitCase{"past the right edge", 200, 100, false, 7, 5, 3},
                      ExitCase{"far past the right edge", 230, 100, false, -1, 5, 3},
                      ExitCase{"on the left edge", 0, 40, false, 5, 0, 1},
                      ExitCase{"door flag on the left edge", 0, 40, true, 5, 0, 1},
                      ExitCase{"left edge without an exit", -5, 100, false, 0, 0, 3},
                      ExitCase{"on the top edge", 80, 0, false, 9, 2, 0},
                      ExitCase{"past the bottom edge", 100, 165, false, 4, 3, 4},
                      ExitCase{"bottom edge, another column", 40, 165, false, 0, 1, 5}),
    morva::test::RowName{});

TEST(MoveEventLookupTest, EdgesAndCells)
{
    const auto map = edgeRoom();
    EXPECT_TRUE(map->hasMoveEvent(10, 40));
    EXPECT_TRUE(map->hasMoveEvent(80, 80));
    EXPECT_FALSE(map->hasMoveEvent(100, 100));
    EXPECT_FALSE(map->hasMoveEvent(-40, 40));
    EXPECT_FALSE(map->hasMoveEvent(300, 100));

    // The first argument names the edge: 2 left, 3 right, 4 top, 5 bottom. The result is the
    // exit's row on the left and right edges and its column on the top and bottom ones. Other edge
    // numbers, or a value not on that edge, give -1.
    EXPECT_EQ(map->findEdgeEvent(2, 5), 1);
    EXPECT_EQ(map->findEdgeEvent(3, 7), 3);
    EXPECT_EQ(map->findEdgeEvent(4, 9), 2);
    EXPECT_EQ(map->findEdgeEvent(5, 4), 3);
    EXPECT_EQ(map->findEdgeEvent(4, 5), -1);
    EXPECT_EQ(map->findEdgeEvent(1, 5), -1);
    EXPECT_EQ(map->findEdgeEvent(6, 0), -1);

    int32_t column = -1;
    int32_t row = -1;
    map->findEventCell(8, column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 2);
    map->findEventCell(7, column, row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 3);
    // An unknown value overwrites both outputs with 0 instead of keeping the last cell. The result
    // looks the same as a hit in cell (0, 0), so a caller cannot tell the two apart from the
    // outputs.
    map->findEventCell(99, column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
}

// A room that was never loaded has no cells: every point lies outside it.
TEST(UnloadedRoomTest, QueriesSeeOnlyCellsOutside)
{
    const StageMap map(800, 600);
    // Without cells every point counts as a wall, yet the searches below still end with no result:
    // there is no ground, no ledge and no wall face, and the ceiling clip returns the wanted y of
    // 20 unchanged.
    EXPECT_TRUE(map.isWall(10, 10));
    EXPECT_TRUE(map.isWall(-1, 10));
    EXPECT_EQ(map.findGround(10, 10, 0, 50, true), -1);
    EXPECT_EQ(map.findLedgeGround(10, -5, 5, 0, 50), -1);
    EXPECT_EQ(map.clipCeiling(10, 20, -5, bodyAt(10, 20)), 20);
    EXPECT_EQ(map.findWallFace(10, 10, 4, 0), -1);
    EXPECT_FALSE(map.hasMoveEvent(0, 0));
}

}  // namespace
