/*
 * Checks which tiles a TileGrid reports for a view and camera, how it treats cells outside its
 * bounds, and how StageMap limits the camera it hands to its grids. The grid tests fill cells with
 * set, place the camera, then compare visibleWindow or the tiles from visitVisibleTiles with
 * positions worked out for 32 pixel tiles. The camera tests load a generated map first, because
 * the limits depend on its size in pixels.
 */
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "tests/action/MemoryLines.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <vector>

using kolt::KString;
using morva::action::stage::StageMap;
using morva::action::stage::TileGrid;
using morva::action::stage::TilePlacement;

namespace morva::action::stage {
inline void PrintTo(const TilePlacement& t, std::ostream* os)
{
    *os << "(" << t.column << "," << t.row << " frame " << t.frame << " at " << t.screenX << "," << t.screenY
        << ")";
}
}  // namespace morva::action::stage

namespace {

// Keeps the tiles in the order they were visited, so comparing the result checks that order too.
std::vector<TilePlacement> visible(const TileGrid& grid, int32_t w, int32_t h)
{
    std::vector<TilePlacement> out;
    grid.visitVisibleTiles(w, h, [&out](const TilePlacement& tile) { out.push_back(tile); });
    return out;
}

TEST(TileGridTest, OutsideReadsMinusOneAndRefusesWrites)
{
    TileGrid grid(false, 800, 600, 4, 3);
    EXPECT_EQ(grid.get(0, 0), 0);
    EXPECT_EQ(grid.get(4, 0), -1);
    EXPECT_EQ(grid.get(0, -1), -1);
    EXPECT_EQ(grid.get(-1, 0), -1);
    EXPECT_EQ(grid.get(0, 3), -1);
    grid.set(3, 2, 7);
    EXPECT_EQ(grid.get(3, 2), 7);

    struct Bad {
        int32_t column, row;
        const char16_t* message;
    };
    // The second row is wrong in both values and expects the column's message, which fixes that
    // the column is checked before the row.
    const Bad bad[] = {{4, 0, u"iの値が範囲外です。：4"},
                       {-1, 9, u"iの値が範囲外です。：-1"},
                       {0, 3, u"jの値が範囲外です。：3"},
                       {0, -2, u"jの値が範囲外です。：-2"}};
    for (const Bad& b : bad) {
        try {
            grid.set(b.column, b.row, 1);
            ADD_FAILURE() << b.column << "," << b.row;
        } catch (const kolt::excp::IllegalArgumentException& error) {
            EXPECT_EQ(error.getMessage(), KString(b.message));
        }
    }
}

TEST(TileGridTest, ScrolledViewStartsPartWayIntoAColumn)
{
    TileGrid grid(true, 64, 32, 10, 4);
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 4; ++r) {
            grid.set(c, r, 1 + c);
        }
    }
    // 40 is one whole tile of 32 plus 8, so column 1 comes first and is drawn at 32 - 40 = -8.
    grid.setCamera(40, 0);
    const auto window = grid.visibleWindow(32, 32);
    EXPECT_EQ(window.firstColumn, 1);
    EXPECT_EQ(window.offsetX, 8);
    EXPECT_EQ(window.endColumn, 4);  // (64 + 40) / 32 + 1
    EXPECT_EQ(window.firstRow, 0);
    EXPECT_EQ(window.endRow, 2);

    const std::vector<TilePlacement> expected = {
        {1, 0, 2, -8, 0}, {2, 0, 3, 24, 0}, {3, 0, 4, 56, 0},
        {1, 1, 2, -8, 32}, {2, 1, 3, 24, 32}, {3, 1, 4, 56, 32},
    };
    EXPECT_EQ(visible(grid, 32, 32), expected);
}

TEST(TileGridTest, EndsAtTheGridsLastColumnAndRow)
{
    // An 800 x 600 view has room for 800 / 32 + 1 = 26 columns and 19 rows, so the ends asserted
    // here come from the grid's own size.
    TileGrid grid(true, 800, 600, 3, 2);
    grid.setCamera(0, 0);
    const auto window = grid.visibleWindow(32, 32);
    EXPECT_EQ(window.endColumn, 3);
    EXPECT_EQ(window.endRow, 2);
}

TEST(TileGridTest, NegativeValuesEndTheRowAndSkipRows)
{
    TileGrid grid(true, 96, 160, 3, 5);
    // row 0: 1 -1 9     -> one tile, the 9 is never reached
    // row 1: 2 -3 9     -> one tile, then rows 2 and 3 are skipped
    // row 4: 0 3 4
    const int32_t cells[5][3] = {{1, -1, 9}, {2, -3, 9}, {9, 9, 9}, {9, 9, 9}, {0, 3, 4}};
    // Both negative cells fit one rule: -n in row r ends that row and goes on at row r + n, so 0 +
    // 1 = 1 and 1 + 3 = 4. The 0 in row 4 is merely left undrawn, and the tiles after it still
    // appear.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            grid.set(c, r, cells[r][c]);
        }
    }
    const std::vector<TilePlacement> expected = {
        {0, 0, 1, 0, 0}, {0, 1, 2, 0, 32}, {1, 4, 3, 32, 128}, {2, 4, 4, 64, 128}};
    EXPECT_EQ(visible(grid, 32, 32), expected);
}

TEST(TileGridTest, ViewLargerThanTheMapDrawsItOffset)
{
    TileGrid grid(true, 800, 600, 2, 2);
    grid.set(0, 0, 1);
    grid.set(1, 1, 2);
    // A negative camera pushes the map down the screen: row 0 lands at 0 + 120 and row 1 at 32 +
    // 120 = 152.
    grid.setCamera(0, -120);
    const std::vector<TilePlacement> expected = {{0, 0, 1, 0, 120}, {1, 1, 2, 32, 152}};
    EXPECT_EQ(visible(grid, 32, 32), expected);
}

TEST(TileGridTest, CollisionAndExitGridsAreNeverDrawn)
{
    TileGrid grid(false, 800, 600, 2, 2);
    grid.set(0, 0, 2);
    EXPECT_TRUE(visible(grid, 32, 32).empty());
}

// --- camera -------------------------------------------------------------

struct CameraCase {
    int32_t x, y;
    bool clamped;
    int32_t cameraX, cameraY;
};

void PrintTo(const CameraCase& c, std::ostream* os)
{
    *os << (c.clamped ? "setCamera(" : "setCameraUnclamped(") << c.x << ", " << c.y << ")";
}

class CameraTest : public morva::test::HeadlessTest, public ::testing::WithParamInterface<CameraCase> {};

// A 1280 x 480 room (40 x 15 tiles of 32) seen through an 800 x 600 view.
TEST_P(CameraTest, ClampsToTheMap)
{
    const CameraCase& c = GetParam();
    StageMap map(800, 600);
    morva::test::MemoryLines lines(morva::datagen::mapFileLines(morva::datagen::roomWithLayers(40, 15, {}, {})));
    map.load(lines, KString(u"data/wide.txt"));
    ASSERT_EQ(map.getMapWidth(), 1280);
    ASSERT_EQ(map.getMapHeight(), 480);

    if (c.clamped) {
        map.setCamera(c.x, c.y);
    } else {
        map.setCameraUnclamped(c.x, c.y);
    }
    EXPECT_EQ(map.getCameraX(), c.cameraX);
    EXPECT_EQ(map.getCameraY(), c.cameraY);
    // The grids hold camera values of their own, so the map has to pass each change on to them.
    for (const TileGrid* grid : map.getAllGrids()) {
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getCameraX(), c.cameraX);
        EXPECT_EQ(grid->getCameraY(), c.cameraY);
    }
}

// Across, the limit is 1280 - 800 = 480. Down, the room is shorter than the view, so the limit is
// 480 - 600 = -120, and it wins over 0: even y = 0 ends at -120. The last row shows that the
// unclamped call stores its values as given.
INSTANTIATE_TEST_SUITE_P(Table, CameraTest,
                         ::testing::Values(CameraCase{-50, 9999, true, 0, -120},  // upper bound first
                                           CameraCase{300, 0, true, 300, -120},
                                           CameraCase{480, 5, true, 480, -120},
                                           CameraCase{481, -5, true, 480, -120},
                                           CameraCase{-1, 0, true, 0, -120},
                                           CameraCase{-50, 9999, false, -50, 9999}),
                         morva::test::RowName{});

TEST(CameraClampTest, ClampsBothWaysInARoomLargerThanTheView)
{
    StageMap map(100, 100);
    morva::test::MemoryLines lines(morva::datagen::mapFileLines(morva::datagen::roomWithLayers(10, 10, {}, {})));
    map.load(lines, KString(u"data/big.txt"));
    // The room is 10 x 32 = 320 pixels each way, so the limit is 320 - 100 = 220; 60 and 70 lie
    // inside it and stay.
    map.setCamera(-5, 500);
    EXPECT_EQ(map.getCameraX(), 0);
    EXPECT_EQ(map.getCameraY(), 220);
    map.setCamera(60, 70);
    EXPECT_EQ(map.getCameraX(), 60);
    EXPECT_EQ(map.getCameraY(), 70);
}

}  // namespace
