#include "tools/datagen/StageLayouts.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/LayoutCheck.h"
#include "tools/datagen/StageLooks.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace morva::datagen {

namespace {

constexpr int32_t TILE = 32;
// The lowest row the top foothold of a ladder up through a ceiling may lie in.
constexpr int32_t HIGHEST_LADDER_ROW = 3;
// Berferm and his shadow land at x 100 or 796 and sweep x 50 to 846 about
// the centre 448, whatever the room: their rooms are 896 pixels wide.
constexpr int32_t BERFERM_ARENA_COLUMNS = 28;
constexpr int32_t EMPTY = 0;
constexpr int32_t FOOTHOLD = 1;
constexpr int32_t SOLID = 2;
constexpr int32_t SLOPE_UP = 3;
constexpr int32_t SLOPE_DOWN = 4;
constexpr int32_t SLOPE_UP_LOWER = 5;
constexpr int32_t SLOPE_UP_UPPER = 6;
constexpr int32_t SLOPE_DOWN_UPPER = 7;
constexpr int32_t SLOPE_DOWN_LOWER = 8;
constexpr int32_t CEILING_DOWN = 9;
constexpr int32_t CEILING_UP = 10;
constexpr int32_t WATER = 15;
// The tile sheet's pictures beyond the collision codes' own: a sign post,
// scenery behind everything, a door, and solid ground under more ground
// (its face without the lit top, so that walls and deep ground show no
// seams).
constexpr int32_t SIGN_TILE = 11;
constexpr int32_t BURIED_TILE = 16;
constexpr int32_t TILE_COUNT = 17;
// The width of the ledge under a raised exit.
constexpr int32_t LEDGE_WIDTH = 3;

// Enemy ids of the classes the registry makes. A stage's rooms hold those of
// its own list that are here, so a class joins the rooms when it is added.
const std::vector<int32_t> kEnemyIds{1, 8, 10, 11, 2, 12, 13, 3, 5, 4, 14, 21, 22, 6, 7, 23, 24,
                                     9, 25, 26, 27, 28, 29, 30, 31, 32, 16, 17, 18, 19, 20};

// The enemy ids, as the game's factory numbers them.
constexpr int32_t SLIME1 = 1;
constexpr int32_t KILLER_BEE = 2;
constexpr int32_t SNAKE = 3;
constexpr int32_t CENTIPEDE = 4;
constexpr int32_t SNAKE_RED = 5;
constexpr int32_t MAGICIAN_MUD_MAN = 6;
constexpr int32_t MAGICIAN_MUD_MAN2 = 7;
constexpr int32_t SLIME2 = 8;
constexpr int32_t SLIME_YELLOW = 10;
constexpr int32_t SLIME_RED = 11;
constexpr int32_t KILLER_BEE_PURPLE = 12;
constexpr int32_t KILLER_BEE_RED = 13;
constexpr int32_t CENTIPEDE_BLUE = 14;
constexpr int32_t DUMMY_FLOWER = 9;
constexpr int32_t MAGICIAN_WIND = 16;
constexpr int32_t MAGICIAN_ICE = 17;
constexpr int32_t MAGICIAN_FIRE = 18;
constexpr int32_t MAGICIAN_LIGHT = 19;
constexpr int32_t MAGICIAN_DARK = 20;
constexpr int32_t WOLF = 21;
constexpr int32_t WOLF_DARK = 22;
constexpr int32_t MUD_MAN_SMALL = 23;
constexpr int32_t MUD_MAN_SMALL_BLUE = 24;
// The turrets by the direction of their shots, and the needle strips.
constexpr int32_t TRAP_UP_LEFT = 25;
constexpr int32_t TRAP_UP = 26;
constexpr int32_t TRAP_UP_RIGHT = 27;
constexpr int32_t TRAP_LEFT = 28;
constexpr int32_t TRAP_RIGHT = 29;
constexpr int32_t TRAP_DOWN = 30;
constexpr int32_t TRAP_NEEDLE = 31;
constexpr int32_t TRAP_NEEDLE_REVERSE = 32;
// Rows from the top that must hold nothing to stand on for a strip up there
// to lie out of the heroine's reach: from the highest footing left (row 13)
// her jump rises 150 pixels, to some 85 pixels below the lowest strike.
constexpr int32_t STRIP_CLEAR_ROWS = 13;
// How far from a room's right end the head-up frame can reach: the screen's
// width less the frame's.
constexpr int32_t HUD_REACH = 800 - 310;

// Half the heroine's width: her body reaches this far either side of her x.
constexpr int32_t HEROINE_HALF_WIDTH = 14;

// A still slime, which never fights, waits midway through each stage whose
// other foes would leave the flower short of once and a half full: its one
// big spirit fills the flower, so a player liberates about once a stage.
struct SpiritWell {
    const char* list;
    int32_t room;
    int32_t column;
};
constexpr SpiritWell SPIRIT_WELLS[] = {
    {"data/stage1.dat", 7, 8},   {"data/stage3.dat", 7, 8},   {"data/stage4.dat", 9, 8},
    {"data/stage6.dat", 8, 8},   {"data/stageEX1.dat", 7, 8}, {"data/stageEX3.dat", 8, 8},
};

// What a stage whose list names no class yet holds: the training's slimes.
const std::vector<int32_t> kFallbackIds{SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};

bool hasClass(int32_t id) { return std::find(kEnemyIds.begin(), kEnemyIds.end(), id) != kEnemyIds.end(); }

// The tile drawn for a collision code: the sheet's tiles 1..15 stand for the
// codes of the same number, so a room shows what it does.
int32_t tileOfCode(int32_t code) { return code > 0 && code < 16 ? tileSheetValue(code) : 0; }

}  // namespace

const std::vector<int32_t>& placeableEnemyIds() { return kEnemyIds; }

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
    if (!hasClass(id)) {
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
    std::copy_if(enemyIds.begin(), enemyIds.end(), std::back_inserter(placed), hasClass);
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

namespace {

// Builds one stage: rooms first, then the links between them, then what the
// stage's scripts need in them, then scenery and enemies in what is left.
class StageBuilder {
public:
    StageBuilder(StagePlan& plan, bool leftward = false) : plan_(plan), leftward_(leftward) {}

    RoomPlan& add(int32_t id, int32_t columns = 25, int32_t rows = 19, int32_t floorRow = -1)
    {
        plan_.rooms.emplace_back(id, columns, rows, floorRow);
        return plan_.rooms.back();
    }
    void addRange(int32_t first, int32_t last)
    {
        for (int32_t id = first; id <= last; ++id) {
            add(id);
        }
    }
    RoomPlan& room(int32_t id)
    {
        for (RoomPlan& room : plan_.rooms) {
            if (room.id() == id) {
                return room;
            }
        }
        throw GeneratorError(plan_.listPath + ": no room " + std::to_string(id));
    }

    // `a` is left of `b` (right of it in a stage that runs leftwards); both
    // edges hold the other's id in the same rows, or `valueInB` in b's. A
    // raised way into `b` has a ramp down from its ledge unless `rampInB` is
    // false.
    void link(int32_t a, int32_t b, int32_t first = -1, int32_t last = -1, int32_t valueInB = 0,
              bool rampInB = true)
    {
        RoomPlan& from = room(a);
        RoomPlan& to = room(b);
        if (first < 0) {
            last = std::min(from.floorRow(), to.floorRow()) - 1;
            first = last - 3;
        }
        from.sideExit(!leftward_, first, last, b);
        to.sideExit(leftward_, first, last, valueInB != 0 ? valueInB : a, rampInB);
        linked_.insert({a, b});
    }
    // The way into a ghost's room, `b`, high on its left edge: a ledge the
    // heroine drops from, with footholds stepping up to it instead of a
    // ramp. The ghost flies low through that corner and its fragment hangs
    // where it dies: no solid ground lies there, and the steps keep what
    // hangs over the ledge's foot within her reach.
    void dropInto(int32_t a, int32_t b, int32_t first, int32_t last)
    {
        room(a).sideExit(true, first, last, b);
        RoomPlan& ghostRoom = room(b);
        ghostRoom.sideExit(false, first, last, a, false);
        const int32_t ledgeTop = last + 1;
        ghostRoom.footholds(ledgeTop + 1, LEDGE_WIDTH, LEDGE_WIDTH + 5);
        ghostRoom.footholds(ledgeTop + 4, LEDGE_WIDTH + 3, LEDGE_WIDTH + 8);
        linked_.insert({a, b});
    }
    // `upper` drops into `lower` through columns first..first+2 of its
    // floor, into those of the lower room's ceiling (or lowerFirst..+2 there).
    // Column 11 keeps the ladder under the opening right of the head-up
    // frame.
    void linkDown(int32_t upper, int32_t lower, int32_t first = 11, int32_t lowerFirst = -1)
    {
        const int32_t below = lowerFirst < 0 ? first : lowerFirst;
        room(upper).verticalExit(true, first, first + 2, lower);
        room(lower).verticalExit(false, below, below + 2, upper);
        linked_.insert({upper, lower});
    }
    // A door in room `a` at `columnA` leading to one in room `b` at `columnB`.
    void doorLink(int32_t a, int32_t columnA, int32_t b, int32_t columnB)
    {
        room(a).door(columnA, b);
        room(b).door(columnB, a);
        linked_.insert({a, b});
        taken_.insert({a, columnA});
        taken_.insert({b, columnB});
    }
    // Links every room to the next id that no link joins yet.
    void chain(int32_t first, int32_t last)
    {
        for (int32_t id = first; id < last; ++id) {
            if (linked_.count({id, id + 1}) == 0) {
                link(id, id + 1);
            }
        }
    }
    // Exits the caller made itself.
    void linked(int32_t a, int32_t b) { linked_.insert({a, b}); }
    void noEnemies(std::initializer_list<int32_t> ids) { quiet_.insert(ids.begin(), ids.end()); }
    // Room `id` holds one enemy of `enemyId` alone, in its middle, once that
    // class exists; until then it is populated like the others.
    void keeper(int32_t id, int32_t enemyId)
    {
        if (hasClass(enemyId)) {
            keepers_[id] = enemyId;
        }
    }
    // Rooms whose floor the stage places characters on: no scenery.
    void flat(std::initializer_list<int32_t> ids) { flat_.insert(ids.begin(), ids.end()); }
    // Rooms where the stage's boss is fought.
    void bossRooms(std::initializer_list<int32_t> ids) { plan_.bossRooms.insert(plan_.bossRooms.end(), ids); }
    // A flower or a turret the stage places itself, on the floor near
    // `column` of room `id`; the room's own enemies go elsewhere.
    void stationary(int32_t id, int32_t column, int32_t enemyId) { stationary_.push_back({id, column, enemyId}); }
    // One enemy the stage places itself on the floor from `column` of room
    // `id` on, where its body fits.
    void foe(int32_t id, int32_t column, int32_t enemyId) { foes_.push_back({id, column, enemyId}); }
    // Two needle strips high in room `id`: one hanging under a piece of
    // ceiling, one upright on a shelf, where nothing lets the heroine climb
    // near their strikes.
    void strips(int32_t id) { strips_.insert(id); }

    // Scenery in every room, then enemies in every room but the quiet ones.
    void finish()
    {
        clearStart();
        replayBossTalks();
        raiseBossTalks();
        addSpiritWells();
        int32_t n = 0;
        for (RoomPlan& room : plan_.rooms) {
            if (flat_.count(room.id()) == 0) {
                decorate(room, n);
            }
            placeStationary(room);
            placeFoes(room);
            if (const auto keeper = keepers_.find(room.id()); keeper != keepers_.end()) {
                placeKeeper(room, keeper->second);
            } else if (quiet_.count(room.id()) == 0) {
                populate(room, n);
            }
            if (strips_.count(room.id()) != 0) {
                placeStrips(room);
            }
            ++n;
        }
    }

    // A standing cell for a board or a talk, near `column` of room `id`.
    std::pair<int32_t, int32_t> spot(int32_t id, int32_t column)
    {
        RoomPlan& r = room(id);
        for (int32_t c = column; c < r.columns() - 1; ++c) {
            if (r.isFreeStandingCell(c) && taken_.insert({id, c}).second) {
                return {c, r.standingRow()};
            }
        }
        for (int32_t c = column; c > 0; --c) {
            if (r.isFreeStandingCell(c) && taken_.insert({id, c}).second) {
                return {c, r.standingRow()};
            }
        }
        throw GeneratorError(plan_.listPath + ": no free floor in room " + std::to_string(id));
    }
    void board(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages)
    {
        const auto [c, r] = spot(room, column);
        plan_.boards.push_back({id, room, c, r, std::move(pages)});
    }
    // A board on the highest ground of its column, a ledge as well as the
    // floor: read in the cell of her middle, two rows over the ground.
    void boardOnTop(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages)
    {
        const RoomPlan& r = this->room(room);
        for (int32_t row = 2; row < r.rows(); ++row) {
            if (r.asiba(column, row) == SOLID && r.asiba(column, row - 1) == EMPTY &&
                r.asiba(column, row - 2) == EMPTY && taken_.insert({room, column}).second) {
                plan_.boards.push_back({id, room, column, row - 2, std::move(pages)});
                return;
            }
        }
        throw GeneratorError(plan_.listPath + ": no ground for board " + std::to_string(id));
    }
    void talk(TalkSpec talk, int32_t column)
    {
        const auto [c, r] = spot(talk.areaId, column);
        talk.posi = c;
        talk.posj = r;
        plan_.talks.push_back(std::move(talk));
    }

private:
    // The heroine starts beside the room's edge in most stages: her body
    // reaches into the edge's column there, and a wall in it would hold her
    // head down, so she could not jump. The room's edge holds her in
    // without one.
    void clearStart()
    {
        RoomPlan& first = plan_.rooms.front();
        const int32_t left = plan_.startX - HEROINE_HALF_WIDTH;
        const int32_t right = plan_.startX + HEROINE_HALF_WIDTH;
        for (const int32_t column : {0, first.columns() - 1}) {
            if (left < (column + 1) * TILE && right > column * TILE) {
                for (int32_t r = 0; r < first.floorRow(); ++r) {
                    if (first.event(column, r) == 0 && first.asiba(column, r) == SOLID) {
                        first.setAsiba(column, r, EMPTY);
                    }
                }
            }
        }
    }
    // A boss room's talk starts its fight as it ends. A death there undoes
    // the room's shutting, so the talk plays again after the restart:
    // played only once, the room would stay open and the fight never start.
    void replayBossTalks()
    {
        for (TalkSpec& talk : plan_.talks) {
            if (isBossRoom(talk.areaId)) {
                talk.deleteFlag = false;
            }
        }
    }
    bool isBossRoom(int32_t id) const
    {
        return std::find(plan_.bossRooms.begin(), plan_.bossRooms.end(), id) != plan_.bossRooms.end();
    }
    // A boss room's talk starts her fight, so the heroine may not pass it in
    // a jump: it stands in every cell of its column she can pass through,
    // from the floor up to the top of a jump from there.
    void raiseBossTalks()
    {
        std::vector<TalkSpec> raised;
        for (const TalkSpec& talk : plan_.talks) {
            raised.push_back(talk);
            if (!isBossRoom(talk.areaId)) {
                continue;
            }
            const RoomPlan& r = room(talk.areaId);
            const std::optional<int32_t> top = jumpTop(r, talk.posi, talk.posj + 2);
            if (!top) {
                throw GeneratorError(plan_.listPath + ": no floor under the talk of room " +
                                     std::to_string(talk.areaId));
            }
            for (int32_t row = talk.posj - 1; row >= 0 && row * TILE + TILE > *top; --row) {
                // She rises through footholds and water, not through ground.
                if (const int32_t code = r.asiba(talk.posi, row); code != EMPTY && code != FOOTHOLD && code != WATER) {
                    break;
                }
                TalkSpec above = talk;
                above.posj = row;
                raised.push_back(std::move(above));
            }
        }
        plan_.talks = std::move(raised);
    }
    void addSpiritWells()
    {
        for (const SpiritWell& well : SPIRIT_WELLS) {
            if (plan_.listPath == well.list) {
                foe(well.room, well.column, SLIME2);
            }
        }
    }

    // A free run of `width` floor cells, searched outwards from the middle.
    int32_t freeRun(const RoomPlan& room, int32_t width, int32_t from)
    {
        for (int32_t start = from; start + width < room.columns() - 1; ++start) {
            bool free = true;
            for (int32_t c = start; c < start + width && free; ++c) {
                free = room.isFreeStandingCell(c) && taken_.count({room.id(), c}) == 0;
            }
            if (free) {
                return start;
            }
        }
        return -1;
    }

    void decorate(RoomPlan& room, int32_t n)
    {
        const int32_t middle = room.columns() / 3;
        switch (n % 4) {
        case 0:
            if (const int32_t at = freeRun(room, 7, middle); at >= 0) {
                room.hill(at, 3);
            }
            break;
        case 1:
            // A puddle one row deep: her middle stays over it. In a pool
            // two rows deep she would stand with her reference point under
            // water, breathing it while she fights there until she drowns.
            if (const int32_t at = freeRun(room, 5, middle); at >= 0) {
                room.water(at, at + 4, room.floorRow() - 1, room.floorRow() - 1);
            }
            break;
        case 2:
            if (const int32_t at = freeRun(room, 6, middle); at >= 0) {
                room.footholds(room.floorRow() - 4, at, at + 5);
            }
            break;
        default:
            if (const int32_t at = freeRun(room, 6, middle); at >= 0) {
                bool clear = true;
                for (int32_t c = at; c < at + 6; ++c) {
                    clear = clear && room.event(c, 0) == 0;
                }
                if (clear) {
                    room.overhang(at, 6, 3);
                }
            }
            break;
        }
    }

    // Enemies taken in turn from the stage's list, so neighbouring rooms
    // hold different ones.
    void populate(RoomPlan& room, int32_t n)
    {
        const std::vector<int32_t> ids = plan_.placedEnemyIds();
        const int32_t count = room.columns() >= 40 ? 3 : 2;
        for (int32_t k = 1; k <= count; ++k) {
            placeNear(room, room.columns() * k / (count + 1), ids[static_cast<size_t>(n + k) % ids.size()]);
        }
    }

    void placeKeeper(RoomPlan& room, int32_t enemyId)
    {
        if (!placeNear(room, room.columns() / 2, enemyId)) {
            throw GeneratorError(plan_.listPath + ": no floor for the keeper of room " + std::to_string(room.id()));
        }
    }

    // Whether water she breathes lies within `reach` columns of `column`: a
    // heroine who stops there to fight a flower would drown before it falls.
    // A puddle under the standing row leaves her middle dry.
    static bool nearWater(const RoomPlan& room, int32_t column, int32_t reach)
    {
        for (int32_t c = std::max(0, column - reach); c <= std::min(room.columns() - 1, column + reach); ++c) {
            for (int32_t r = 0; r <= room.standingRow(); ++r) {
                if (room.asiba(c, r) == WATER) {
                    return true;
                }
            }
        }
        return false;
    }

    // Near the column asked for, else the first such floor of the room: free
    // floor with no water around.
    void placeStationary(RoomPlan& room)
    {
        for (const auto& [id, column, enemyId] : stationary_) {
            if (id != room.id()) {
                continue;
            }
            int32_t at = -1;
            for (int32_t c = column; c < room.columns() - 1 && at < 0; ++c) {
                at = canStand(room, c, enemyId) && !nearWater(room, c, 6) ? c : -1;
            }
            for (int32_t c = 1; c < column && at < 0; ++c) {
                at = canStand(room, c, enemyId) && !nearWater(room, c, 6) ? c : -1;
            }
            if (at < 0) {
                throw GeneratorError(plan_.listPath + ": no floor for enemy " + std::to_string(enemyId) + " in room " +
                                     std::to_string(id));
            }
            room.setEnemy(at, room.standingRow(), enemyId);
        }
    }

    void placeFoes(RoomPlan& room)
    {
        for (const auto& [id, column, enemyId] : foes_) {
            if (id == room.id() && !placeNear(room, column, enemyId)) {
                throw GeneratorError(plan_.listPath + ": no floor for enemy " + std::to_string(enemyId) +
                                     " in room " + std::to_string(id));
            }
        }
    }

    // Nothing to stand on, no exit and no enemy in the upper rows, walls
    // aside: there the strips' strikes cannot be reached.
    static bool upperRowsClear(const RoomPlan& room)
    {
        for (int32_t r = 0; r < STRIP_CLEAR_ROWS; ++r) {
            for (int32_t c = 1; c < room.columns() - 1; ++c) {
                if (room.asiba(c, r) != EMPTY || room.event(c, r) != 0 || room.enemy(c, r) != 0) {
                    return false;
                }
            }
        }
        return true;
    }

    void placeStrips(RoomPlan& room)
    {
        if (!upperRowsClear(room)) {
            throw GeneratorError(plan_.listPath + ": room " + std::to_string(room.id()) +
                                 " has footing too high for needle strips");
        }
        // The hanging strip right of where the head-up frame can reach.
        const int32_t hanging = std::max(room.columns() / 3, (room.columns() * TILE - HUD_REACH) / TILE + 1);
        const int32_t upright = room.columns() * 2 / 3;
        for (int32_t c = hanging - 1; c <= hanging + 1; ++c) {
            room.setAsiba(c, 0, SOLID);
        }
        room.setEnemy(hanging, 1, TRAP_NEEDLE_REVERSE);
        for (int32_t c = upright - 1; c <= upright + 1; ++c) {
            room.setAsiba(c, 3, SOLID);
        }
        room.setEnemy(upright, 2, TRAP_NEEDLE);
    }

    // Free floor no board or talk takes, where the enemy's body fits.
    bool canStand(const RoomPlan& room, int32_t column, int32_t enemyId) const
    {
        return room.isFreeStandingCell(column) && taken_.count({room.id(), column}) == 0 &&
               enemyMisfit(room, column, room.standingRow(), enemyId).empty() &&
               ambushAtAWayIn(plan_, room, column, room.standingRow(), enemyId).empty();
    }

    // The first free floor cell from `from` rightwards, else the nearest
    // one left of it.
    bool placeNear(RoomPlan& room, int32_t from, int32_t enemyId)
    {
        const auto placed = [&](int32_t c) {
            if (!canStand(room, c, enemyId)) {
                return false;
            }
            room.setEnemy(c, room.standingRow(), enemyId);
            return true;
        };
        for (int32_t c = from; c < room.columns() - 1; ++c) {
            if (placed(c)) {
                return true;
            }
        }
        for (int32_t c = std::min(from, room.columns() - 1) - 1; c > 0; --c) {
            if (placed(c)) {
                return true;
            }
        }
        return false;
    }

    StagePlan& plan_;
    bool leftward_;
    std::set<std::pair<int32_t, int32_t>> linked_;
    std::set<std::pair<int32_t, int32_t>> taken_;
    std::set<int32_t> quiet_;
    std::set<int32_t> flat_;
    std::map<int32_t, int32_t> keepers_;
    struct Stationary {
        int32_t id;
        int32_t column;
        int32_t enemyId;
    };
    std::vector<Stationary> stationary_;
    std::vector<Stationary> foes_;
    std::set<int32_t> strips_;
};

}  // namespace

namespace {

using Pages = std::vector<std::vector<std::u16string>>;

const char16_t* const RUZI_FACE_1 = u"image\\talk\\ruzi1.kte";
const char16_t* const RUZI_FACE_2 = u"image\\talk\\ruzi2.kte";

// A talk between the heroine (two faces) and one other (one face): the
// lines alternate, starting with the other side.
TalkSpec talkWith(int32_t id, int32_t room, const char16_t* face, std::vector<std::u16string> lines, bool once = true)
{
    TalkSpec talk;
    talk.id = id;
    talk.areaId = room;
    talk.deleteFlag = once;
    talk.playerFaces = {RUZI_FACE_1, RUZI_FACE_2};
    talk.enemyFaces = {face};
    for (size_t i = 0; i < lines.size(); ++i) {
        TalkMessageSpec message;
        message.playerSide = i % 2 == 1;
        message.faceNumber = message.playerSide && i % 4 == 3 ? 2 : 1;
        message.lines = {lines[i]};
        talk.messages.push_back(std::move(message));
    }
    return talk;
}

StagePlan stage(std::string list, std::string stem, std::string board = {}, std::string talk = {})
{
    StagePlan plan;
    plan.listPath = std::move(list);
    plan.roomStem = std::move(stem);
    plan.boardPath = std::move(board);
    plan.talkPath = std::move(talk);
    return plan;
}

// The training: a room for each new thing, each with a board before it that
// names its key. Room 1 walks, jumps, reads, dashes and pauses; room 2 slashes
// one slime and soaks a still one's spirit; room 3, on high ground, climbs
// footholds to the scroll of the first skill and tries it on a still slime;
// room 4 calls the partner, liberates on three slimes and has a door to a
// side room (8); room 5 wades through shallow water and drops through the
// floor into room 6, which holds a deep pool before the goal, room 7. A death
// restarts in room 1, so nothing here kills unseen: water shows from where
// she comes in, and only the gentlest slimes fight. A slime that fights
// walks to her from the moment she comes in, so it starts far enough from
// the board before it that she reads the board first; the boards of room 4
// stand on its ledge, above the three.
StagePlan navigateStage()
{
    StagePlan plan = stage("data/stage_navi.dat", "stage_navi", "data/stage_navi_board.dat");
    plan.enemyIds = {SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};
    plan.teaches = true;
    StageBuilder b(plan);
    b.addRange(1, 2);
    // The scroll lies in the room's top-left corner: with the ground high,
    // the view never leaves the room's top, and the scroll shows below the
    // head-up frame; its foothold lies two rows under it, so that she stands
    // there in sight and still reaches it.
    b.add(3, 25, 19, 10);
    b.addRange(4, 8);
    b.linkDown(5, 6, 16, 11);
    b.chain(1, 7);
    b.doorLink(4, 20, 8, 4);
    b.room(3).perch(9, 3, 2);
    b.room(1).footholds(15, 13, 16);
    b.room(1).footholds(12, 17, 19);
    b.room(5).water(6, 10, 16, 17);
    b.room(6).water(16, 21, 13, 17);
    b.noEnemies({1, 2, 3, 4, 5, 6, 7, 8});
    b.flat({1, 2, 3, 4, 5, 6, 7, 8});
    b.board(1, 1, 4,
            {{u"←→キーで　あるく。", u"Xキーで　とぶ。　長く押すと　高く　とぶ。"},
             {u"看板の前で　↑キーを押すと　読める。", u"Zキーか　Xキーで　次のページへ。"}});
    b.board(2, 1, 10,
            {{u"→を　すばやく　２回押すと　ダッシュ。", u"←でも　同じように　走れる。"},
             {u"右Ctrlキーで　ポーズ。", u"ポーズ中は　持ち物が　見られる。"}});
    b.board(3, 2, 3,
            {{u"Zキーで　斬る。", u"スライムを　斬って　たおそう。"},
             {u"敵に　ふれたり　攻撃を　受けると", u"左上の　HP（黄色の　ゲージ）が　へる。"}});
    b.board(4, 2, 9,
            {{u"敵を　たおすと　魂が　出てくる。", u"Vキーを　押し続けると　魂を　吸いこむ。"},
             {u"吸った　魂は　左上の　花に　たまる。", u"動かない　スライムは　大きな　魂を　出す。"}});
    b.board(5, 3, 3, {{u"足場には　下から　とびのれる。", u"↓を押しながら　Xキーで　下へ　おりる。"}});
    b.board(6, 3, 6,
            {{u"上の　巻物を　取ると　わざを　おぼえる。", u"Cキーで　わざを　出す。"},
             {u"わざは　SP（緑の　ゲージ）を　使う。", u"SPは　少しずつ　もどる。"}});
    b.boardOnTop(7, 4, 1,
                 {{u"Sキーで　カレンを　呼ぶ。", u"カレンが　魔法で　たすけてくれる。"},
                  {u"↑↓←→を　押しながら　呼ぶと", u"ちがう　魔法を　使う。"}});
    b.boardOnTop(8, 4, 2,
                 {{u"左上の　花が　満開になったら", u"立ったまま　Aキーで　解放！"},
                  {u"満開の　花は　点滅しつづける。", u"魂を　吸う　あいだも　点滅するが",
                   u"吸い終えて　止まれば　まだ　満開ではない。"},
                  {u"解放の　あいだは　攻撃が　速くなり", u"わざも　SPを　使わない。"}});
    b.board(9, 4, 19, {{u"扉の前で　↑キーを　押すと", u"扉の　むこうへ　行ける。"}});
    b.board(10, 5, 3,
            {{u"この先は　水。", u"水の中では　動きが　おそくなる。"},
             {u"もぐると　頭の上に　息の　ゲージが　出る。", u"なくなる前に　水から　出よう。"}});
    b.board(11, 5, 13, {{u"床の　穴から　下の　部屋へ　おりられる。", u"下の　部屋には　深い　水が　ある。"}});
    b.board(12, 6, 15, {{u"深い　水は　息が　続くうちに　わたろう。", u"水の中でも　Xキーで　うきあがれる。"}});
    b.board(13, 6, 23, {{u"この先が　ゴール。", u"おつかれさま！"}});
    b.board(14, 8, 8,
            {{u"ひみつの　部屋。", u"扉の前で　↑キーを押すと　もどれる。"},
             {u"巻物を　集めると　わざが　ふえる。", u"↑↓←→を　押しながら　Cキーで　出す。"}});
    // One slime that fights, then one that only waits to be cut; one that
    // waits for the skill; three for the partner and the liberation, clear of
    // the door she comes back through from the side room.
    b.foe(2, 10, SLIME1);
    b.foe(2, 12, SLIME2);
    b.foe(3, 19, SLIME2);
    for (const int32_t column : {12, 13, 14}) {
        b.foe(4, column, SLIME1);
    }
    b.finish();
    return plan;
}

// The herb garden: a drop from 3 into 4, the clear in room 13. Its rooms are
// text files.
StagePlan stageS1()
{
    StagePlan plan = stage("data/stageS1.dat", "stageS1", "data/stageS1_board.dat");
    plan.roomExtension = ".txt";
    plan.enemyIds = {SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};
    StageBuilder b(plan);
    b.addRange(1, 13);
    b.linkDown(3, 4);
    b.chain(1, 13);
    plan.startY = 334;
    b.room(1).standingPoint(plan.startX, plan.startY);
    // Where the stage restarts her past room 7: high on the left, above the
    // way in on the floor (a way in up there would lie under the head-up
    // frame).
    b.room(8).standingPoint(32, 142);
    b.noEnemies({1});
    // The garden's keeper holds the scroll the clear asks for.
    b.keeper(13, MAGICIAN_MUD_MAN);
    b.board(1, 1, 5, {{u"薬草の庭。", u"奥の部屋まで　すすもう。"}});
    b.board(2, 13, 8, {{u"敵を　すべて　たおすと", u"庭の奥へ　行ける。"}});
    // A flower to wake and a turret to pass on the way to the garden.
    b.stationary(2, 12, DUMMY_FLOWER);
    b.stationary(5, 14, TRAP_UP);
    b.finish();
    return plan;
}

StagePlan stageEX2()
{
    StagePlan plan = stage("data/stageEX1.dat", "stageEX1");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE, SNAKE, CENTIPEDE, MUD_MAN_SMALL, WOLF};
    StageBuilder b(plan);
    b.addRange(1, 11);
    // The scroll's room: its ground high, so the view stays at its top and
    // the scroll in the top-left corner shows beside the head-up frame, over
    // a foothold two rows down where she stands in sight.
    b.add(12, 25, 19, 10);
    b.add(13);
    b.add(14, 30);
    b.link(11, 13);
    b.linkDown(11, 12);
    b.dropInto(13, 14, 6, 9);
    b.chain(1, 11);
    b.room(10).standingPoint(160, 270);
    b.room(13).standingPoint(160, 142);
    b.room(12).perch(1, 3, 2);
    // The way up to room 11 climbs from the foothold on row 7 to the one on
    // row 3, which a jump straight up from where she lands on row 7 passes
    // beside: a step between, over where she stands.
    b.room(12).footholds(5, 11, 13);
    b.noEnemies({1, 14});
    b.flat({14});
    b.bossRooms({14});
    b.finish();
    return plan;
}

StagePlan stageEX3()
{
    StagePlan plan = stage("data/stageEX3.dat", "stageEX3");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE_PURPLE, SNAKE_RED, CENTIPEDE_BLUE, MUD_MAN_SMALL_BLUE, WOLF_DARK};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 25, 27);
    b.addRange(10, 15);
    b.add(16, 30);
    b.add(17);
    b.linkDown(8, 9);
    b.dropInto(15, 16, 6, 9);
    b.chain(1, 16);
    // The amulet's room lies beyond the ghost's, and only a door from the
    // room before the ghost's leads there: the ghost's room has no way out
    // but its way in, and no one comes into it from behind.
    b.doorLink(15, 6, 17, 8);
    b.room(17).perch(14, 1);
    b.noEnemies({1, 16});
    b.flat({16});
    b.bossRooms({16});
    b.finish();
    return plan;
}

StagePlan stageEX4()
{
    StagePlan plan = stage("data/stageEX4.dat", "stageEX4", {}, "data/stageEX4_talk.dat");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE_RED, SNAKE_RED, WOLF_DARK, MAGICIAN_MUD_MAN2, CENTIPEDE_BLUE};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 25, 21);
    b.addRange(10, 13);
    b.add(14, 30);
    b.linkDown(8, 9);
    b.link(13, 14, 6, 9);
    b.chain(1, 14);
    b.room(9).perch(2, 18);
    b.noEnemies({1, 14});
    b.flat({14});
    b.bossRooms({14});
    b.talk(talkWith(1, 14, u"image\\talk\\morva1.kte",
                    {u"……ここまで　来たのね。", u"あなたは　だれ？", u"わたしは　モルヴァ。", u"負けない！"}),
           12);
    b.finish();
    return plan;
}

StagePlan stage1()
{
    StagePlan plan = stage("data/stage1.dat", "stage1", "data/stage1_board.dat", "data/stage1_talk.dat");
    // Rooms take their foes from the list in turn, from its third on: the
    // first rooms hold the gentler ones, and the first mud man waits in room
    // 5, where Karen's talk warns of what comes.
    plan.enemyIds = {MUD_MAN_SMALL, SLIME1, KILLER_BEE, SNAKE, SLIME_YELLOW, MAGICIAN_WIND};
    StageBuilder b(plan);
    b.addRange(1, 13);
    b.add(14, 46);
    b.linkDown(4, 7, 16);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    // The scroll's room lies beyond the boss's, and only a door from the
    // room before the boss's leads there: the boss's room has no way out but
    // its way in, so she is beaten where she stands and no one comes in
    // from behind, with the boss between her and its talk.
    b.doorLink(12, 6, 14, 8);
    b.room(14).perch(43, 6);
    b.room(11).perch(6, 4);
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 1, 5, {{u"風の森。", u"森の奥に　レニスが　いるらしい。"}});
    b.board(9, 3, 5, {{u"古い石碑だ。", u"「白き影　庭の外れに　眠る」"}, {u"どこかで　道が　ひらけた　気がする。"}});
    b.board(13, 10, 5, {{u"二つの　かけらが　そろうとき", u"まだ見ぬ　道が　ひらく。"}});
    b.talk(talkWith(10, 13, u"image\\talk\\renis1.kte",
                    {u"ここから先へは　通さない。", u"どいて！　急いでいるの。", u"ならば　力ずくで　来なさい。",
                     u"……いくよ！"}),
           12);
    b.talk(talkWith(2, 5, u"image\\talk\\karen1.kte", {u"気をつけてね、ルジ。", u"うん、ありがとう。"}, false), 5);
    b.stationary(3, 8, DUMMY_FLOWER);
    b.stationary(6, 14, TRAP_UP);
    b.stationary(9, 12, TRAP_RIGHT);
    b.strips(2);
    b.finish();
    return plan;
}

StagePlan stage2()
{
    StagePlan plan = stage("data/stage2.dat", "stage2", "data/stage2_board.dat", "data/stage2_talk.dat");
    plan.enemyIds = {KILLER_BEE_PURPLE, CENTIPEDE_BLUE, MUD_MAN_SMALL_BLUE, SLIME2, MAGICIAN_ICE};
    StageBuilder b(plan);
    b.addRange(1, 4);
    // The lake: a shaft as wide as the screen, so nothing right of the
    // head-up frame ever goes under it; the way on climbs out of the water
    // up the ramp to the right edge.
    b.add(5, 25, 35);
    b.addRange(6, 13);
    b.linkDown(4, 5);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    RoomPlan& lake = b.room(5);
    lake.perch(16, 14);
    lake.water(3, 20, lake.floorRow() - 7, lake.floorRow() - 1);
    b.room(9).standingPoint(142, 270);
    b.room(12).standingPoint(224, 270);
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 1, 5, {{u"水の洞くつ。", u"水の中では　動きが　おそくなる。"}});
    b.board(2, 6, 5, {{u"この先に　ふたごの　魔法使いが　いる。"}});
    b.talk(talkWith(10, 13, u"image\\talk\\melfy1.kte",
                    {u"あら、お客さま？", u"二人とも　そこを　どいて！", u"わたしたち　二人に　勝てるかしら。",
                     u"やってみなきゃ　わからない！"}),
           12);
    b.stationary(7, 10, DUMMY_FLOWER);
    b.stationary(8, 12, TRAP_UP_LEFT);
    b.stationary(10, 14, TRAP_DOWN);
    b.strips(3);
    b.finish();
    return plan;
}

StagePlan stage3()
{
    StagePlan plan = stage("data/stage3.dat", "stage3", "data/stage3_board.dat", "data/stage3_talk.dat");
    plan.enemyIds = {SNAKE, CENTIPEDE, MUD_MAN_SMALL, WOLF, SLIME_RED, MAGICIAN_LIGHT};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 28);
    b.addRange(10, 13);
    b.link(4, 5, 12, 15);
    b.linkDown(7, 9, 14);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    b.room(9).perch(23, 4);
    b.room(8).perch(4, 6);
    // The boss shows herself standing at eleven points of her room (tile
    // column, row); each stands on a foothold over a stack of footholds
    // three rows apart that the heroine climbs to reach her.
    static constexpr std::pair<int32_t, int32_t> BOSS_POINTS[] = {{2, 4}, {3, 2}, {6, 3}, {10, 3}, {4, 5}, {3, 6},
                                                                  {8, 6}, {10, 5}, {3, 8}, {6, 8}, {9, 8}};
    RoomPlan& bossRoom = b.room(13);
    for (const auto& [column, row] : BOSS_POINTS) {
        for (int32_t r = row + 2; r < bossRoom.floorRow() - 1; r += 3) {
            bossRoom.footholds(r, column - 1, column + 1);
        }
    }
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 2, 5, {{u"大地の　ほこらへ　つづく　道。"}, {u"石碑の　ことばが　光った。", u"新しい道が　ひらけたようだ。"}});
    b.board(2, 6, 5, {{u"坂道は　そのまま　のぼれる。"}});
    b.talk(talkWith(1, 13, u"image\\talk\\irene1.kte",
                    {u"大地の声が　聞こえる？", u"聞こえない。　でも　進むよ。", u"では　その力を　見せて。",
                     u"望むところ！"}),
           12);
    b.stationary(3, 10, DUMMY_FLOWER);
    b.stationary(6, 12, TRAP_UP_RIGHT);
    b.stationary(10, 14, TRAP_LEFT);
    b.strips(2);
    b.finish();
    return plan;
}

// The fire fortress: four hubs (4, 6, 9, 12), each with a tower of three
// exits up its right edge into the arenas (5, 7, 8, 11, 13, 20). An arena's
// way in is its left edge in rows 4 to 7, which shut behind the heroine, and
// holds the id the stage converts the way in to where several hubs share it
// (80 for 5, 81 for 8, 82 for 13, 83 for 20). The way on runs 3, 4, 5, 6, 7,
// 9, 11, 12, 13, 14 to the boss in 17; arenas 8 and 20 lead back to the way
// in of room 4 (where the stage searches 3). Room 10 lies behind a door of
// hub 12; 18 and 19 are a side way down from room 15.
struct FortressArena {
    int32_t id;
    int32_t wayIn;   // the value of the way-in cells
    int32_t wayOut;  // the room the right edge leads to
};

constexpr FortressArena FORTRESS_ARENAS[] = {
    {5, 80, 6}, {7, 6, 9}, {8, 81, 4}, {11, 9, 12}, {13, 82, 14}, {20, 83, 4},
};

struct FortressHub {
    int32_t id;
    int32_t wayIn;  // the room its left edge leads back to
    std::vector<int32_t> arenas;
};

const std::vector<FortressHub>& fortressHubs()
{
    static const std::vector<FortressHub> hubs{
        {4, 3, {5, 8, 20}}, {6, 5, {7, 8, 20}}, {9, 7, {11, 13, 20}}, {12, 11, {13, 5, 8}},
    };
    return hubs;
}

StagePlan stage4()
{
    StagePlan plan = stage("data/stage4.dat", "stage4", "data/stage4_board.dat", "data/stage4_talk.dat");
    plan.enemyIds = {KILLER_BEE_RED, SNAKE_RED, WOLF, MUD_MAN_SMALL_BLUE, MAGICIAN_FIRE};
    StageBuilder b(plan);
    for (int32_t id = 1; id <= 20; ++id) {
        const bool hub = std::any_of(fortressHubs().begin(), fortressHubs().end(),
                                     [id](const FortressHub& h) { return h.id == id; });
        b.add(id, hub ? 30 : 25);
    }
    b.link(1, 2);
    b.link(2, 3);
    b.link(3, 4, 6, 9);
    for (const FortressHub& hub : fortressHubs()) {
        b.room(hub.id).exitTower(true, hub.arenas);
        for (int32_t arena : hub.arenas) {
            b.linked(hub.id, arena);
        }
    }
    for (const FortressArena& arena : FORTRESS_ARENAS) {
        RoomPlan& room = b.room(arena.id);
        room.sideExit(false, 4, 7, arena.wayIn);
        if (arena.wayOut == 4) {
            // Back to the fortress's way in: no way back from there.
            room.sideExit(true, 14, 17, arena.wayOut);
            b.linked(arena.id, arena.wayOut);
        } else {
            const int32_t first = arena.wayOut == 14 ? 6 : 14;
            b.link(arena.id, arena.wayOut, first, first + 3);
        }
    }
    b.doorLink(12, 6, 10, 12);
    b.link(14, 15);
    b.link(15, 16);
    b.link(16, 17, 6, 9);
    b.linkDown(15, 18);
    b.link(18, 19);
    b.room(16).standingPoint(416, 398);
    b.room(19).perch(6, 6);
    b.room(10).perch(3, 7);
    b.noEnemies({1, 17});
    b.flat({17});
    b.bossRooms({17});
    b.board(1, 1, 5, {{u"炎の　とりで。", u"闘技場の　扉は　入ると　閉まる。"}});
    b.board(2, 9, 5, {{u"この先は　ブラッドの　部屋。"}});
    b.talk(talkWith(1, 17, u"image\\talk\\blood1.kte",
                    {u"よく　ここまで　来たな。", u"あなたを　たおして　先へ行く！", u"燃えつきるがいい！",
                     u"負けるもんか！"}),
           12);
    b.stationary(2, 10, DUMMY_FLOWER);
    b.stationary(3, 14, TRAP_DOWN);
    // Room 15's floor is crossed by the way up from room 18 in its middle:
    // none of it lies a screen-quarter from every way in, so the turret
    // stands in the room before.
    b.stationary(14, 12, TRAP_UP_RIGHT);
    b.strips(15);
    b.finish();
    return plan;
}

StagePlan stage5()
{
    StagePlan plan = stage("data/stage5.dat", "stage5", "data/stage5_board.dat", "data/stage5_talk.dat");
    plan.enemyIds = {WOLF_DARK, MAGICIAN_MUD_MAN2, KILLER_BEE_PURPLE, CENTIPEDE_BLUE, MAGICIAN_DARK};
    StageBuilder b(plan);
    b.addRange(1, 22);
    b.add(23, 30);
    b.linkDown(2, 3);
    b.linkDown(3, 4, 14);
    b.linkDown(7, 8);
    b.linkDown(1, 7, 16);
    b.link(13, 14, 6, 9);
    b.chain(1, 23);
    b.room(7).perch(4, 4);
    b.room(22).standingPoint(288, 526);
    b.noEnemies({1, 23});
    b.flat({22, 23});
    b.board(1, 1, 5, {{u"闇の　塔。", u"塔の　いちばん上に　ベルファームが　いる。"}});
    b.talk(talkWith(2, 2, u"image\\talk\\berferm1.kte", {u"引き返すなら　今のうちだ。", u"引き返さない！"}), 6);
    b.stationary(5, 10, DUMMY_FLOWER);
    b.stationary(10, 12, TRAP_LEFT);
    b.stationary(16, 14, TRAP_RIGHT);
    b.strips(11);
    b.finish();
    return plan;
}

// The rush: rooms 3, 5, 7, 9 and 11 hold a shadow each behind a door in
// column 12 (13 in room 11) that opens once the shadow is beaten; the way on
// is a walk above the floor through that door, out by the right edge in rows
// 6 to 8, below what the head-up frame covers of the next room's left edge.
constexpr int32_t RUSH_EXIT_TOP = 6;
constexpr int32_t TWINS_ROOM = 5;
constexpr int32_t TWINS_WALK_GAP = 4;
// Where the twins walk left (to x 150) and leap right (from x 410 or less
// to x 680) about their bodies' 17 pixels either side, under the walk. The
// round is walled at its left end: a twin knocked back against that wall
// leaps from x 145, as high as from 150 and under the door's wall; from the
// foot of the way in's ledge, further left, her leap would be higher and
// pass through the foot of that wall.
constexpr int32_t TWINS_LEFT = 128;
constexpr int32_t TWINS_RIGHT = 712;

StagePlan stage6()
{
    StagePlan plan = stage("data/stage6.dat", "stage6", "data/stage6_board.dat", "data/stage6_talk.dat");
    plan.enemyIds = {WOLF_DARK, KILLER_BEE_RED, MAGICIAN_MUD_MAN2, SNAKE_RED, MAGICIAN_LIGHT, MAGICIAN_ICE};
    StageBuilder b(plan);
    b.addRange(1, 10);
    b.add(11, BERFERM_ARENA_COLUMNS);
    b.addRange(12, 15);
    const std::map<int32_t, int32_t> doorTop{{3, 6}, {5, 5}, {7, 4}, {9, 3}, {11, 2}};
    for (const auto& [rush, top] : doorTop) {
        // The shadow twins of room 5 walk left as far as x 150 and leap
        // right from there: a ramp down from the way in would carry them up
        // to leap into the door's wall, so the heroine drops from its ledge.
        b.link(rush - 1, rush, 6, 9, 0, rush != TWINS_ROOM);
        RoomPlan& room = b.room(rush);
        const int32_t door = rush == 11 ? 13 : 12;
        const int32_t last = room.columns() - 1;
        for (int32_t r = RUSH_EXIT_TOP; r <= 8; ++r) {
            room.setEvent(last, r, rush + 1);
            room.setAsiba(last, r, EMPTY);
        }
        room.wall(door, 0, 8);
        // Footholds up to the door; beyond it a solid walk too high to reach
        // from the floor, so the way out is through the door only. The twins
        // leap up under the door: the walk begins with footholds they rise
        // through until it is high enough above their heads.
        room.footholds(9, door - 3, door);
        for (int32_t c = door + 1; c < last; ++c) {
            const bool underLeap = rush == TWINS_ROOM && c < door + TWINS_WALK_GAP;
            room.setAsiba(c, 9, underLeap ? FOOTHOLD : SOLID);
        }
        room.footholds(12, door - 5, door - 2);
        room.footholds(15, door - 8, door - 5);
        // The way back is closed after a restart (in room 8 only rows 1 to 6,
        // so its way in lies two rows higher, and she comes in two rows
        // higher onto its ledge); the heroine drops from the ledge to where
        // she restarts.
        const int32_t wayInTop = rush == 7 ? RUSH_EXIT_TOP - 2 : RUSH_EXIT_TOP;
        b.room(rush + 1).sideExit(false, wayInTop, wayInTop + 8 - RUSH_EXIT_TOP, rush, false);
        b.linked(rush, rush + 1);
    }
    b.chain(1, 15);
    {
        // Under the walk, the round's height; the way in's ledge widened to
        // wall its left end.
        constexpr int32_t top = 10;
        RoomPlan& twins = b.room(TWINS_ROOM);
        for (int32_t r = top; r < twins.floorRow(); ++r) {
            twins.setAsiba(TWINS_LEFT / TILE - 1, r, SOLID);
        }
        plan.openAreas.push_back({TWINS_ROOM, TWINS_LEFT, top * TILE, TWINS_RIGHT, twins.floorRow() * TILE,
                                  "the shadow twins' round"});
    }
    b.room(8).standingPoint(160, 334);
    b.noEnemies({1, 3, 5, 7, 9, 11, 15});
    b.flat({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});
    b.bossRooms({15});
    b.board(1, 1, 5, {{u"はじまりの　城。", u"五つの　影が　待っている。"}});
    b.talk(talkWith(2, 2, u"image\\talk\\arfild1.kte", {u"影を　すべて　越えて　来い。", u"待ってて！"}), 6);
    b.stationary(2, 16, DUMMY_FLOWER);
    b.stationary(13, 12, TRAP_UP);
    b.strips(13);
    b.finish();
    return plan;
}

// The last chapter runs leftwards, from the right end of room 1.
StagePlan stage7()
{
    StagePlan plan = stage("data/stage7.dat", "stage7");
    plan.startX = 1344;
    plan.enemyIds = {KILLER_BEE, KILLER_BEE_PURPLE, KILLER_BEE_RED, SNAKE_RED, CENTIPEDE_BLUE, WOLF_DARK, MAGICIAN_MUD_MAN2,
                     MAGICIAN_DARK, MAGICIAN_FIRE};
    StageBuilder b(plan, true);
    b.add(1, 48);
    b.addRange(2, 8);
    b.add(9, 46, 25);
    b.addRange(10, 17);
    b.linkDown(1, 2, 20);
    b.linkDown(8, 9, 11, 32);
    b.chain(2, 17);
    b.noEnemies({1, 17});
    b.flat({1, 9, 17});
    b.bossRooms({17});
    b.stationary(3, 10, DUMMY_FLOWER);
    b.stationary(5, 12, TRAP_UP_LEFT);
    b.stationary(11, 14, TRAP_DOWN);
    b.strips(6);
    b.finish();
    return plan;
}

// One room for a fight: the start (at `startX`) and the boss on the floor.
StagePlan arena(std::string list, std::string stem, int32_t columns, int32_t startX)
{
    StagePlan plan = stage(std::move(list), std::move(stem));
    plan.startX = startX;
    StageBuilder b(plan);
    b.add(1, columns);
    b.noEnemies({1});
    b.flat({1});
    b.bossRooms({1});
    b.finish();
    return plan;
}

std::vector<StagePlan> buildStagePlans()
{
    std::vector<StagePlan> plans;
    plans.push_back(navigateStage());
    plans.push_back(stageS1());
    plans.push_back(stageEX2());
    plans.push_back(stageEX3());
    plans.push_back(stageEX4());
    plans.push_back(stage1());
    plans.push_back(stage2());
    plans.push_back(stage3());
    plans.push_back(stage4());
    plans.push_back(stage5());
    plans.push_back(arena("data/stage5_boss.dat", "stage5_boss", BERFERM_ARENA_COLUMNS, 96));
    plans.push_back(stage6());
    plans.push_back(arena("data/stage6_boss.dat", "stage6_boss", 25, 96));
    plans.push_back(arena("data/stage6_last.dat", "stage6_last", 30, 480));
    plans.push_back(stage7());
    plans.push_back(arena("data/stage7_boss.dat", "stage7_boss", 25, 640));
    return plans;
}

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

}  // namespace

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
