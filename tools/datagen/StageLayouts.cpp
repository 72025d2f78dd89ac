#include "tools/datagen/StageLayouts.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/LayoutCheck.h"
#include "tools/datagen/StageCodes.h"
#include "tools/datagen/StageLooks.h"
#include "tools/datagen/stages/ChapterPlans.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace morva::datagen {

namespace {

// The lowest row the top foothold of a ladder up through a ceiling may lie in.
constexpr int32_t HIGHEST_LADDER_ROW = 3;
// The tile sheet's pictures beyond the collision codes' own: a sign post,
// scenery behind everything, a door, and solid ground under more ground
// (its face without the lit top, so that walls and deep ground show no
// seams).
constexpr int32_t SIGN_TILE = 11;
constexpr int32_t BURIED_TILE = 16;
constexpr int32_t TILE_COUNT = 17;

// Enemy ids of the classes the registry makes. A stage's rooms hold those of
// its own list that are here, so a class joins the rooms when it is added.
const std::vector<int32_t> kEnemyIds{1, 8, 10, 11, 2, 12, 13, 3, 5, 4, 14, 21, 22, 6, 7, 23, 24,
                                     9, 25, 26, 27, 28, 29, 30, 31, 32, 16, 17, 18, 19, 20};

// What a stage whose list names no class yet holds: the training's slimes.
const std::vector<int32_t> kFallbackIds{SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};

// The tile drawn for a collision code: the sheet's tiles 1..15 stand for the
// codes of the same number, so a room shows what it does.
int32_t tileOfCode(int32_t code) { return code > 0 && code < 16 ? tileSheetValue(code) : 0; }

// A room shows the place of its stage: the stage's backdrop behind it and
// the stage's tiles in every layer.
void showStageLook(MapFile& map, const StagePlan& stage)
{
    const StageLook* look = lookOfList(stage.listPath);
    if (look == nullptr) {
        throw GeneratorError("the stage list " + stage.listPath + " has no look");
    }
    map.background = platform::fromUtf8(look->backdrop);
    for (MapLayer& layer : map.layers) {
        layer.picture = platform::fromUtf8(look->tilePicture);
    }
}

std::vector<StagePlan> buildStagePlans()
{
    std::vector<StagePlan> plans;
    addTrainingPlans(plans);
    addExtraPlans(plans);
    addChapter1Plans(plans);
    addChapter2Plans(plans);
    addChapter3Plans(plans);
    addChapter4Plans(plans);
    addChapter5Plans(plans);
    addChapter6Plans(plans);
    addChapter7Plans(plans);
    return plans;
}

}  // namespace

const std::vector<int32_t>& placeableEnemyIds() { return kEnemyIds; }

bool isPlaceableEnemyId(int32_t id) { return std::find(kEnemyIds.begin(), kEnemyIds.end(), id) != kEnemyIds.end(); }

RoomPlan::RoomPlan(int32_t id, int32_t columns, int32_t rows, int32_t floorRow)
    : id_(id), columns_(columns), rows_(rows), floorRow_(floorRow < 0 ? rows - 1 : floorRow),
      asiba_(static_cast<size_t>(columns * rows), EMPTY), enemy_(asiba_.size(), 0), event_(asiba_.size(), 0)
{
    if (floorRow_ >= rows_ || floorRow_ < 1) {
        throw GeneratorError("room " + std::to_string(id_) + ": its ground row lies outside it");
    }
    for (int32_t r = floorRow_; r < rows_; ++r) {
        for (int32_t c = 0; c < columns_; ++c) {
            setAsiba(c, r, SOLID);
        }
    }
    for (int32_t r = 0; r < rows_; ++r) {
        setAsiba(0, r, SOLID);
        setAsiba(columns_ - 1, r, SOLID);
    }
}

int32_t RoomPlan::index(int32_t column, int32_t row) const { return row * columns_ + column; }

bool RoomPlan::inside(int32_t column, int32_t row) const
{
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

int32_t RoomPlan::asiba(int32_t column, int32_t row) const
{
    return inside(column, row) ? asiba_[index(column, row)] : -1;
}

int32_t RoomPlan::enemy(int32_t column, int32_t row) const
{
    return inside(column, row) ? enemy_[index(column, row)] : -1;
}

int32_t RoomPlan::event(int32_t column, int32_t row) const
{
    return inside(column, row) ? event_[index(column, row)] : -1;
}

void RoomPlan::setAsiba(int32_t column, int32_t row, int32_t value)
{
    if (!inside(column, row)) {
        throw GeneratorError("room " + std::to_string(id_) + ": cell " + std::to_string(column) + "," +
                             std::to_string(row) + " is outside");
    }
    asiba_[index(column, row)] = value;
}

void RoomPlan::setAsibaIfEmpty(int32_t column, int32_t row, int32_t value)
{
    if (std::find(items_.begin(), items_.end(), std::pair{column, row}) != items_.end()) {
        return;
    }
    if (inside(column, row) && asiba_[index(column, row)] == EMPTY && event_[index(column, row)] == 0) {
        asiba_[index(column, row)] = value;
    }
}

void RoomPlan::setEnemy(int32_t column, int32_t row, int32_t id)
{
    if (!isPlaceableEnemyId(id)) {
        throw GeneratorError("no enemy class has the id " + std::to_string(id));
    }
    if (!inside(column, row)) {
        throw GeneratorError("an enemy outside room " + std::to_string(id_));
    }
    enemy_[index(column, row)] = id;
}

void RoomPlan::setEvent(int32_t column, int32_t row, int32_t value)
{
    if (!inside(column, row)) {
        throw GeneratorError("an exit outside room " + std::to_string(id_));
    }
    event_[index(column, row)] = value;
}

void RoomPlan::ledge(bool right, int32_t row, bool ramp)
{
    // The ledge stands on a solid pedestal; a ramp of one-tile slopes joins
    // it to the floor, so the exit can be reached and left on foot.
    const int32_t height = floorRow() - row;
    for (int32_t w = 0; w < LEDGE_WIDTH; ++w) {
        const int32_t column = right ? columns_ - 1 - w : w;
        for (int32_t r = row; r < floorRow(); ++r) {
            setAsiba(column, r, SOLID);
        }
    }
    for (int32_t k = 0; ramp && k < height; ++k) {
        const int32_t column = right ? columns_ - 1 - LEDGE_WIDTH - k : LEDGE_WIDTH + k;
        const int32_t slopeRow = row + k;
        setAsiba(column, slopeRow, right ? SLOPE_UP : SLOPE_DOWN);
        for (int32_t r = slopeRow + 1; r < floorRow(); ++r) {
            setAsiba(column, r, SOLID);
        }
    }
}

void RoomPlan::sideExit(bool right, int32_t first, int32_t last, int32_t value, bool ramp)
{
    if (first < 0 || last >= floorRow() || first > last) {
        throw GeneratorError("room " + std::to_string(id_) + ": an exit's rows must lie above the floor");
    }
    const int32_t column = right ? columns_ - 1 : 0;
    for (int32_t r = first; r <= last; ++r) {
        setEvent(column, r, value);
        setAsiba(column, r, EMPTY);
    }
    if (last + 1 < floorRow()) {
        ledge(right, last + 1, ramp);
    }
}

std::vector<int32_t> RoomPlan::exitTower(bool right, const std::vector<int32_t>& values)
{
    // Runs of four rows, six apart: a jump of three rows reaches the ladder's
    // next rung, two rungs the next ledge.
    constexpr int32_t RUN = 4;
    constexpr int32_t SPACING = 6;
    constexpr int32_t LEDGE = 6;
    const int32_t count = static_cast<int32_t>(values.size());
    if (floorRow() - SPACING * (count - 1) - RUN < 0 || columns_ < LEDGE + 6) {
        throw GeneratorError("room " + std::to_string(id_) + ": no room for " + std::to_string(count) +
                             " exits up one edge");
    }
    // Columns counted from the edge, inwards.
    const auto inwards = [&](int32_t k) { return right ? columns_ - 1 - k : k; };
    std::vector<int32_t> firstRows;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t last = floorRow() - 1 - SPACING * k;
        const int32_t first = last - RUN + 1;
        for (int32_t r = first; r <= last; ++r) {
            setEvent(inwards(0), r, values[static_cast<size_t>(k)]);
            setAsiba(inwards(0), r, EMPTY);
        }
        firstRows.push_back(first);
        if (k == 0) {
            continue;
        }
        const int32_t ledgeRow = last + 1;
        for (int32_t c = 1; c <= LEDGE; ++c) {
            setAsiba(inwards(c), ledgeRow, FOOTHOLD);
        }
        // The rung between this ledge and the one below, overlapping both.
        const int32_t rung = ledgeRow + 3;
        for (int32_t c = LEDGE - 1; c <= LEDGE + 3; ++c) {
            setAsiba(inwards(c), rung, FOOTHOLD);
        }
    }
    return firstRows;
}

void RoomPlan::verticalExit(bool bottom, int32_t first, int32_t last, int32_t value)
{
    if (bottom && floorRow_ != rows_ - 1) {
        throw GeneratorError("room " + std::to_string(id_) + ": no way down through its raised ground");
    }
    const int32_t row = bottom ? rows_ - 1 : 0;
    for (int32_t c = first; c <= last; ++c) {
        setEvent(c, row, value);
        setAsiba(c, row, EMPTY);
    }
    if (!bottom) {
        // Footholds three rows apart up to the opening, alternating sides.
        // A jump from the highest must carry her on past the top, onto the
        // floor of the room above: from the fourth row it brings her up in
        // that floor's opening and drops her back, so the last one lies no
        // lower than the third.
        int32_t step = 0;
        for (int32_t r = floorRow() - 3; r >= 2; r -= 3, ++step) {
            const int32_t shift = step % 2 == 0 ? -1 : 1;
            const int32_t at = r - 3 < 2 ? std::min(r, HIGHEST_LADDER_ROW) : r;
            footholds(at, first + shift, last + shift);
        }
    }
}

void RoomPlan::door(int32_t column, int32_t value)
{
    if (!isFreeStandingCell(column)) {
        throw GeneratorError("room " + std::to_string(id_) + ": no floor for a door in column " +
                             std::to_string(column));
    }
    setEvent(column, standingRow() - 1, value);
    setEvent(column, standingRow(), value);
}

void RoomPlan::standingPoint(int32_t x, int32_t y)
{
    const int32_t column = x / TILE;
    const int32_t row = (y + 50) / TILE;
    if (row > floorRow() || column <= 0 || column >= columns_ - 1) {
        throw GeneratorError("room " + std::to_string(id_) + ": no floor under " + std::to_string(x) + "," +
                             std::to_string(y));
    }
    for (int32_t r = row - 3; r < row; ++r) {
        if (asiba(column, r) == SOLID) {
            throw GeneratorError("room " + std::to_string(id_) + ": a wall over the point " + std::to_string(x) +
                                 "," + std::to_string(y));
        }
    }
    if (row < floorRow()) {
        // A foothold, so that the way through under it stays open.
        footholds(row, column - 2, column + 2);
    }
}

void RoomPlan::perch(int32_t column, int32_t row, int32_t gap)
{
    if (asiba(column, row) != EMPTY) {
        throw GeneratorError("room " + std::to_string(id_) + ": an item inside the ground");
    }
    items_.emplace_back(column, row);
    if (row + gap >= floorRow()) {
        return;
    }
    footholds(row + gap, column - 2, column + 2);
    int32_t step = 0;
    for (int32_t r = row + gap + 3; r < floorRow() - 1; r += 3, ++step) {
        const int32_t shift = step % 2 == 0 ? 3 : -3;
        footholds(r, column - 2 + shift, column + 2 + shift);
    }
}

void RoomPlan::footholds(int32_t row, int32_t first, int32_t last)
{
    for (int32_t c = std::max(1, first); c <= std::min(columns_ - 2, last); ++c) {
        setAsibaIfEmpty(c, row, FOOTHOLD);
    }
}

void RoomPlan::water(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow)
{
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        for (int32_t c = std::max(1, firstColumn); c <= std::min(columns_ - 2, lastColumn); ++c) {
            setAsibaIfEmpty(c, r, WATER);
        }
    }
}

void RoomPlan::hill(int32_t column, int32_t topWidth)
{
    const int32_t row = floorRow() - 1;
    setAsibaIfEmpty(column, row, SLOPE_UP_LOWER);
    setAsibaIfEmpty(column + 1, row, SLOPE_UP_UPPER);
    for (int32_t w = 0; w < topWidth; ++w) {
        setAsibaIfEmpty(column + 2 + w, row, SOLID);
    }
    setAsibaIfEmpty(column + 2 + topWidth, row, SLOPE_DOWN_UPPER);
    setAsibaIfEmpty(column + 3 + topWidth, row, SLOPE_DOWN_LOWER);
}

void RoomPlan::overhang(int32_t column, int32_t width, int32_t depth)
{
    for (int32_t r = 0; r < depth; ++r) {
        for (int32_t c = column; c < column + width; ++c) {
            setAsibaIfEmpty(c, r, SOLID);
        }
    }
    setAsibaIfEmpty(column, depth, CEILING_DOWN);
    for (int32_t c = column + 1; c < column + width - 1; ++c) {
        setAsibaIfEmpty(c, depth, SOLID);
    }
    setAsibaIfEmpty(column + width - 1, depth, CEILING_UP);
}

void RoomPlan::wall(int32_t column, int32_t first, int32_t last)
{
    for (int32_t r = first; r <= last; ++r) {
        setAsiba(column, r, SOLID);
    }
}

bool RoomPlan::isFreeStandingCell(int32_t column) const
{
    if (column <= 0 || column >= columns_ - 1) {
        return false;
    }
    for (int32_t r = standingRow() - 1; r < floorRow(); ++r) {
        if (asiba(column, r) != EMPTY || enemy(column, r) != 0) {
            return false;
        }
    }
    return asiba(column, floorRow()) == SOLID;
}

MapFile RoomPlan::toMapFile() const
{
    std::vector<std::vector<int32_t>> asiba(static_cast<size_t>(rows_));
    std::vector<std::vector<int32_t>> enemies(static_cast<size_t>(rows_));
    std::vector<std::vector<int32_t>> events(static_cast<size_t>(rows_));
    std::vector<std::vector<int32_t>> ground(static_cast<size_t>(rows_));
    std::vector<std::vector<int32_t>> waterTiles(static_cast<size_t>(rows_));
    std::vector<std::vector<int32_t>> scenery(static_cast<size_t>(rows_));
    for (int32_t r = 0; r < rows_; ++r) {
        for (int32_t c = 0; c < columns_; ++c) {
            const int32_t code = asiba_[index(c, r)];
            asiba[r].push_back(code);
            enemies[r].push_back(enemy_[index(c, r)]);
            events[r].push_back(event_[index(c, r)]);
            const bool door = event_[index(c, r)] > 0 && c > 0 && c < columns_ - 1 && r > 0 && r < rows_ - 1;
            const bool buried = code == SOLID && r > 0 && asiba_[index(c, r - 1)] == SOLID;
            ground[r].push_back(door     ? tileSheetValue(13)
                                : buried ? tileSheetValue(BURIED_TILE)
                                : code == WATER ? 0
                                                : tileOfCode(code));
            waterTiles[r].push_back(code == WATER ? tileOfCode(WATER) : 0);
            // A sparse pattern behind everything, so scrolling shows.
            scenery[r].push_back(code == EMPTY && (c * 7 + r * 3) % 11 == 0 ? tileSheetValue(12) : 0);
        }
    }
    MapFile map = roomWithLayers(columns_, rows_, asiba, events);
    map.id = id_;
    for (MapLayer& layer : map.layers) {
        layer.tileCount = TILE_COUNT;
        if (layer.name == u"enemy") {
            layer.rows = enemies;
        } else if (layer.name == u"back-back") {
            layer.rows = scenery;
            layer.alpha = 160;
        } else if (layer.name == u"back-front") {
            layer.rows = ground;
        } else if (layer.name == u"front-front") {
            layer.rows = waterTiles;
            layer.alpha = 128;
        }
    }
    return map;
}

std::string StagePlan::roomPath(size_t index) const
{
    char number[16];
    std::snprintf(number, sizeof number, "_%02d", rooms.at(index).id());
    return "data/room/" + roomStem + number + roomExtension;
}

std::vector<int32_t> StagePlan::placedEnemyIds() const
{
    std::vector<int32_t> placed;
    std::copy_if(enemyIds.begin(), enemyIds.end(), std::back_inserter(placed), isPlaceableEnemyId);
    return placed.empty() ? kFallbackIds : placed;
}

const RoomPlan* StagePlan::findRoom(int32_t id) const
{
    for (const RoomPlan& room : rooms) {
        if (room.id() == id) {
            return &room;
        }
    }
    return nullptr;
}

const std::vector<StagePlan>& stagePlans()
{
    static const std::vector<StagePlan> plans = buildStagePlans();
    return plans;
}

const StagePlan* findStagePlan(std::string_view listPath)
{
    for (const StagePlan& plan : stagePlans()) {
        if (plan.listPath == listPath) {
            return &plan;
        }
    }
    return nullptr;
}

std::string encodeRoom(const StagePlan& stage, size_t index)
{
    const RoomPlan& room = stage.rooms.at(index);
    MapFile map = room.toMapFile();
    showStageLook(map, stage);
    // A sign post shows where each board of the room is read: on the ground
    // in the cell below the one the heroine stands in to read it.
    for (MapLayer& layer : map.layers) {
        if (layer.name != u"back-front") {
            continue;
        }
        for (const BoardSpec& board : stage.boards) {
            const int32_t row = board.posj + 1;
            if (board.areaId == room.id() && row < room.rows() && board.posi < room.columns() &&
                layer.rows[static_cast<size_t>(row)][static_cast<size_t>(board.posi)] == 0) {
                layer.rows[static_cast<size_t>(row)][static_cast<size_t>(board.posi)] = tileSheetValue(SIGN_TILE);
            }
        }
    }
    return encodeMapFile(mapFileLines(map), stage.roomExtension == ".dat");
}

}  // namespace morva::datagen
