#pragma once
#include "tools/datagen/MapFile.h"
#include "tools/datagen/StageTexts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morva::datagen {

// The enemy ids rooms may hold: only those the enemy registry makes. A new
// enemy class adds its id here and the rooms of the stages whose lists name
// it start placing it.
const std::vector<int32_t>& placeableEnemyIds();
bool isPlaceableEnemyId(int32_t id);

// One room as the generator plans it: the collision, enemy and exit grids
// (row-major, row 0 first) and the drawn layers made from them.
class RoomPlan {
public:
    // A room whose ground is the top of `floorRow` (the last row unless
    // given), solid from there down.
    RoomPlan(int32_t id, int32_t columns, int32_t rows, int32_t floorRow = -1);

    int32_t id() const { return id_; }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    // The row whose top is the ground the heroine walks on.
    int32_t floorRow() const { return floorRow_; }
    // The row of the cell a character standing on the floor is in.
    int32_t standingRow() const { return floorRow() - 2; }

    int32_t asiba(int32_t column, int32_t row) const;
    int32_t enemy(int32_t column, int32_t row) const;
    int32_t event(int32_t column, int32_t row) const;
    void setAsiba(int32_t column, int32_t row, int32_t value);
    // Changes only an empty cell, so later features never cut earlier ones.
    void setAsibaIfEmpty(int32_t column, int32_t row, int32_t value);
    void setEnemy(int32_t column, int32_t row, int32_t id);
    void setEvent(int32_t column, int32_t row, int32_t value);

    // An exit on the left or right edge in rows first..last, opened in the
    // wall; a ledge under it when it is higher up, with a ramp to the floor
    // unless `ramp` is false (a way the heroine only drops from).
    void sideExit(bool right, int32_t first, int32_t last, int32_t value, bool ramp = true);
    // Exits stacked up one edge, the first on the floor and each next one six
    // rows higher, over a ledge of footholds; a ladder of footholds climbs to
    // the ledges. Returns the first row of each run, in the order given.
    std::vector<int32_t> exitTower(bool right, const std::vector<int32_t>& values);
    // An exit through the floor or the ceiling in columns first..last; one
    // through the ceiling gets a ladder of footholds below it.
    void verticalExit(bool bottom, int32_t first, int32_t last, int32_t value);
    // A door in `column` of the floor: the heroine stands in it and presses
    // up; coming the other way she enters at its upper cell.
    void door(int32_t column, int32_t value);
    // Solid ground under a point a character stands at (x, y as the stages
    // give them: the feet are 50 pixels below y).
    void standingPoint(int32_t x, int32_t y);
    // A foothold under a cell an item lies in, reached by footholds; `gap`
    // rows below the item's row (a foothold two rows down lets her take an
    // item high in the room with her middle lower than the head-up frame).
    void perch(int32_t column, int32_t row, int32_t gap = 1);
    void footholds(int32_t row, int32_t first, int32_t last);
    void water(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow);
    // A low hill of two-tile slopes with a flat top, starting at `column`.
    void hill(int32_t column, int32_t topWidth);
    // A block hanging from the ceiling with sloped corners below it.
    void overhang(int32_t column, int32_t width, int32_t depth);
    // Solid cells in one column, rows first..last (a door that a stage opens).
    void wall(int32_t column, int32_t first, int32_t last);
    // Whether a character can stand on the floor in `column` with nothing
    // around it: a place for an enemy, a board or a talk.
    bool isFreeStandingCell(int32_t column) const;
    // The cells items lie in (column, row).
    const std::vector<std::pair<int32_t, int32_t>>& items() const { return items_; }

    // The room's file without its pictures, which its stage gives.
    MapFile toMapFile() const;

private:
    int32_t index(int32_t column, int32_t row) const;
    bool inside(int32_t column, int32_t row) const;
    void ledge(bool right, int32_t row, bool ramp);

    int32_t id_;
    int32_t columns_;
    int32_t rows_;
    int32_t floorRow_;
    std::vector<int32_t> asiba_;
    std::vector<int32_t> enemy_;
    std::vector<int32_t> event_;
    // Cells items lie in, which scenery leaves free.
    std::vector<std::pair<int32_t, int32_t>> items_;
};

// A rectangle of a room in pixels, right and bottom edges excluded.
struct PixelArea {
    int32_t room = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // What moves there, for the findings.
    std::string what;
};

// One stage list, its rooms, and the sign boards and talks placed in them.
struct StagePlan {
    std::string listPath;   // the stage list, as on disk
    std::string roomStem;   // room files are data/room/<stem>_NN.<extension>
    std::string roomExtension = ".dat";
    std::vector<RoomPlan> rooms;
    std::string boardPath;  // empty when the stage shares another's board file
    std::vector<BoardSpec> boards;
    std::string talkPath;
    std::vector<TalkSpec> talks;
    // The enemies the stage's rooms hold, taken in turn; only those with a
    // class are placed.
    std::vector<int32_t> enemyIds;
    // The rooms where a boss is fought, with its gauge at the screen's top.
    std::vector<int32_t> bossRooms;
    // Where characters the stage itself places move about, which no ground
    // may block.
    std::vector<PixelArea> openAreas;
    // Where the heroine starts in the first room (x, y as the stage scenes
    // give them: the feet 50 pixels below y).
    int32_t startX = 32;
    int32_t startY = 526;
    // A stage for newcomers: whatever can kill shows from where one comes in.
    bool teaches = false;

    // The ids of `enemyIds` with a class, or the training's slimes when none
    // has one yet.
    std::vector<int32_t> placedEnemyIds() const;

    // The room file of the room at `index`, as the stage list names it.
    std::string roomPath(size_t index) const;
    const RoomPlan* findRoom(int32_t id) const;
};

// Every stage list of the game with its rooms; boards and talks with the
// list that owns the file. Built once.
const std::vector<StagePlan>& stagePlans();

// The plan a stage list or a room file belongs to; null for any other path.
const StagePlan* findStagePlan(std::string_view listPath);

// The bytes of one room file (its form by the file's extension).
std::string encodeRoom(const StagePlan& stage, size_t index);

}  // namespace morva::datagen
