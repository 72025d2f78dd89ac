/*
 * Turns a stage's declarations into finished rooms. Links, boards and talks change the plan as
 * they are called, while quiet, flat, keeper, stationary, foe and strip requests are only noted
 * for finish(). That call settles the start and the boss talks, then takes the rooms in the order
 * they were added: scenery first, then the enemies the stage asked for, then those drawn from its
 * list. Two shared sets tie the steps together: linked_ keeps chain() from joining a pair twice,
 * and taken_ keeps scenery and enemies off the columns of boards, talks and doors. A required
 * thing that finds no place throws GeneratorError.
 */
#include "tools/datagen/stages/StageBuilder.h"

#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/LayoutCheck.h"
#include "tools/datagen/StageCodes.h"

#include <algorithm>
#include <optional>

namespace morva::datagen {

namespace {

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
// The path must equal the plan's list path exactly, so renaming a stage's list file means changing
// it here too, or the stage loses its slime without an error.
constexpr SpiritWell SPIRIT_WELLS[] = {
    {"data/stage1.dat", 7, 8},   {"data/stage3.dat", 7, 8},   {"data/stage4.dat", 9, 8},
    {"data/stage6.dat", 8, 8},   {"data/stageEX1.dat", 7, 8}, {"data/stageEX3.dat", 8, 8},
};

}  // namespace

// The order of calls matters: the first room added is the one the heroine starts in, and a room's
// place in the order picks its scenery and enemies. Don't hold the returned reference across
// another add(), which may move the rooms.
RoomPlan& StageBuilder::add(int32_t id, int32_t columns, int32_t rows, int32_t floorRow)
{
    plan_.rooms.emplace_back(id, columns, rows, floorRow);
    return plan_.rooms.back();
}

void StageBuilder::addRange(int32_t first, int32_t last)
{
    for (int32_t id = first; id <= last; ++id) {
        add(id);
    }
}

RoomPlan& StageBuilder::room(int32_t id)
{
    for (RoomPlan& room : plan_.rooms) {
        if (room.id() == id) {
            return room;
        }
    }
    throw GeneratorError(plan_.listPath + ": no room " + std::to_string(id));
}

// Each room gets an opening on the edge facing the other; leftward_ swaps the edges. The pair is
// recorded but not checked, so linking it twice cuts both openings again.
void StageBuilder::link(int32_t a, int32_t b, int32_t first, int32_t last, int32_t valueInB, bool rampInB)
{
    RoomPlan& from = room(a);
    RoomPlan& to = room(b);
    // By default the opening is the four rows resting on the higher of the two floors, so that
    // neither floor blocks it: floors at rows 17 and 10 give rows 6 to 9. A `last` passed without
    // `first` is ignored.
    if (first < 0) {
        last = std::min(from.floorRow(), to.floorRow()) - 1;
        first = last - 3;
    }
    from.sideExit(!leftward_, first, last, b);
    to.sideExit(leftward_, first, last, valueInB != 0 ? valueInB : a, rampInB);
    linked_.insert({a, b});
}

void StageBuilder::dropInto(int32_t a, int32_t b, int32_t first, int32_t last)
{
    // The edges are fixed, right of `a` and left of `b`, whichever way the stage runs.
    room(a).sideExit(true, first, last, b);
    RoomPlan& ghostRoom = room(b);
    ghostRoom.sideExit(false, first, last, a, false);
    // The ledge lies right under the opening. With `last` at 9 it is row 10, and the steps hang at
    // rows 11 and 14, the lower one three columns further into the room.
    const int32_t ledgeTop = last + 1;
    ghostRoom.footholds(ledgeTop + 1, LEDGE_WIDTH, LEDGE_WIDTH + 5);
    ghostRoom.footholds(ledgeTop + 4, LEDGE_WIDTH + 3, LEDGE_WIDTH + 8);
    linked_.insert({a, b});
}

void StageBuilder::linkDown(int32_t upper, int32_t lower, int32_t first, int32_t lowerFirst)
{
    const int32_t below = lowerFirst < 0 ? first : lowerFirst;
    room(upper).verticalExit(true, first, first + 2, lower);
    room(lower).verticalExit(false, below, below + 2, upper);
    linked_.insert({upper, lower});
}

void StageBuilder::doorLink(int32_t a, int32_t columnA, int32_t b, int32_t columnB)
{
    room(a).door(columnA, b);
    room(b).door(columnB, a);
    linked_.insert({a, b});
    // Claims both door columns so that no board, talk, scenery or enemy placed later covers them.
    taken_.insert({a, columnA});
    taken_.insert({b, columnB});
}

void StageBuilder::chain(int32_t first, int32_t last)
{
    for (int32_t id = first; id < last; ++id) {
        // Pairs are looked up as (id, id + 1), so a link recorded with the higher id first would
        // not be found and the two rooms would be joined again.
        if (linked_.count({id, id + 1}) == 0) {
            link(id, id + 1);
        }
    }
}

void StageBuilder::keeper(int32_t id, int32_t enemyId)
{
    if (isPlaceableEnemyId(enemyId)) {
        keepers_[id] = enemyId;
    }
}

// Call once, after all other requests: a second run would raise the boss talks again from their
// own copies. Boss talks are fitted to the rooms before scenery goes in, and the spirit wells must
// be queued before the loop that places foes.
void StageBuilder::finish()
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
        // A keeper takes precedence over noEnemies(), and replaces the enemies from the stage's
        // list.
        if (const auto keeper = keepers_.find(room.id()); keeper != keepers_.end()) {
            placeKeeper(room, keeper->second);
        } else if (quiet_.count(room.id()) == 0) {
            populate(room, n);
        }
        // Comes last so that the check of the upper rows sees the scenery and enemies already
        // placed.
        if (strips_.count(room.id()) != 0) {
            placeStrips(room);
        }
        // Counts flat and quiet rooms too, so changing one room's flags leaves the others' scenery
        // and enemies as they were.
        ++n;
    }
}

// Searches rightwards from `column`, then leftwards, keeping off both edge columns. The insert
// tests and claims the cell in one step, so two calls never share a column. It judges the room as
// it stands, so exits and footing should be made before boards and talks.
std::pair<int32_t, int32_t> StageBuilder::spot(int32_t id, int32_t column)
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

void StageBuilder::board(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages)
{
    const auto [c, r] = spot(room, column);
    plan_.boards.push_back({id, room, c, r, std::move(pages)});
}

void StageBuilder::boardOnTop(int32_t id, int32_t room, int32_t column, std::vector<std::vector<std::u16string>> pages)
{
    const RoomPlan& r = this->room(room);
    for (int32_t row = 2; row < r.rows(); ++row) {
        // Ground at row 10 needs rows 9 and 8 empty and puts the board in row 8. Columns are
        // claimed whole, so a column already taken ends in the error below even if it has other
        // ground.
        if (r.asiba(column, row) == SOLID && r.asiba(column, row - 1) == EMPTY &&
            r.asiba(column, row - 2) == EMPTY && taken_.insert({room, column}).second) {
            plan_.boards.push_back({id, room, column, row - 2, std::move(pages)});
            return;
        }
    }
    throw GeneratorError(plan_.listPath + ": no ground for board " + std::to_string(id));
}

void StageBuilder::talk(TalkSpec talk, int32_t column)
{
    const auto [c, r] = spot(talk.areaId, column);
    talk.posi = c;
    talk.posj = r;
    plan_.talks.push_back(std::move(talk));
}

void StageBuilder::clearStart()
{
    RoomPlan& first = plan_.rooms.front();
    const int32_t left = plan_.startX - HEROINE_HALF_WIDTH;
    const int32_t right = plan_.startX + HEROINE_HALF_WIDTH;
    for (const int32_t column : {0, first.columns() - 1}) {
        // True when her body overlaps the edge column: a start at x 40 spans 26 to 54 and touches
        // column 0, which ends at 32; one at x 96 spans 82 to 110 and does not.
        if (left < (column + 1) * TILE && right > column * TILE) {
            for (int32_t r = 0; r < first.floorRow(); ++r) {
                // Cells with an event are left alone, as are the rows from the floor down.
                if (first.event(column, r) == 0 && first.asiba(column, r) == SOLID) {
                    first.setAsiba(column, r, EMPTY);
                }
            }
        }
    }
}

void StageBuilder::replayBossTalks()
{
    for (TalkSpec& talk : plan_.talks) {
        if (isBossRoom(talk.areaId)) {
            talk.deleteFlag = false;
        }
    }
}

bool StageBuilder::isBossRoom(int32_t id) const
{
    return std::find(plan_.bossRooms.begin(), plan_.bossRooms.end(), id) != plan_.bossRooms.end();
}

void StageBuilder::raiseBossTalks()
{
    // Copies go to a new list because adding to plan_.talks while looping over it could invalidate
    // the loop.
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
        // Goes up while a cell's lower edge is still below the top of the jump. With 32-pixel
        // cells and a top at y 300, row 9 (lower edge 320) gets a copy and row 8 (288) does not.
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

void StageBuilder::addSpiritWells()
{
    for (const SpiritWell& well : SPIRIT_WELLS) {
        if (plan_.listPath == well.list) {
            foe(well.room, well.column, SLIME2);
        }
    }
}

// Scans rightwards from `from` and returns the first column of the run, or -1. The bound leaves a
// spare column before the right edge: in 25 columns, a run of 7 starts at column 16 at the latest
// and ends at 22.
int32_t StageBuilder::freeRun(const RoomPlan& room, int32_t width, int32_t from)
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

// The scenery cycles through four kinds by the room's place in the stage, starting a third of the
// way in. A room without a long enough free run simply stays bare.
void StageBuilder::decorate(RoomPlan& room, int32_t n)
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
                // An event in the ceiling row above the run cancels the overhang; no other run is
                // tried.
                clear = clear && room.event(c, 0) == 0;
            }
            if (clear) {
                room.overhang(at, 6, 3);
            }
        }
        break;
    }
}

// Spreads the enemies evenly: 25 columns aim at 8 and 16, 48 columns at 12, 24 and 36. Each room
// starts one id further along the list than the room before. The list must not be empty, since its
// size is the divisor, and an enemy that fits nowhere is left out without an error.
void StageBuilder::populate(RoomPlan& room, int32_t n)
{
    const std::vector<int32_t> ids = plan_.placedEnemyIds();
    const int32_t count = room.columns() >= 40 ? 3 : 2;
    for (int32_t k = 1; k <= count; ++k) {
        placeNear(room, room.columns() * k / (count + 1), ids[static_cast<size_t>(n + k) % ids.size()]);
    }
}

void StageBuilder::placeKeeper(RoomPlan& room, int32_t enemyId)
{
    if (!placeNear(room, room.columns() / 2, enemyId)) {
        throw GeneratorError(plan_.listPath + ": no floor for the keeper of room " + std::to_string(room.id()));
    }
}

bool StageBuilder::nearWater(const RoomPlan& room, int32_t column, int32_t reach)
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

void StageBuilder::placeStationary(RoomPlan& room)
{
    for (const auto& [id, column, enemyId] : stationary_) {
        if (id != room.id()) {
            continue;
        }
        int32_t at = -1;
        for (int32_t c = column; c < room.columns() - 1 && at < 0; ++c) {
            at = canStand(room, c, enemyId) && !nearWater(room, c, 6) ? c : -1;
        }
        // The fallback starts at the left edge, not at the nearest column as in placeNear().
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

void StageBuilder::placeFoes(RoomPlan& room)
{
    for (const auto& [id, column, enemyId] : foes_) {
        if (id == room.id() && !placeNear(room, column, enemyId)) {
            throw GeneratorError(plan_.listPath + ": no floor for enemy " + std::to_string(enemyId) +
                                 " in room " + std::to_string(id));
        }
    }
}

bool StageBuilder::upperRowsClear(const RoomPlan& room)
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

void StageBuilder::placeStrips(RoomPlan& room)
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

// The two layout checks return an empty result when they have no objection, so the cell must be
// free, unclaimed and pass both.
bool StageBuilder::canStand(const RoomPlan& room, int32_t column, int32_t enemyId) const
{
    return room.isFreeStandingCell(column) && taken_.count({room.id(), column}) == 0 &&
           enemyMisfit(room, column, room.standingRow(), enemyId).empty() &&
           ambushAtAWayIn(plan_, room, column, room.standingRow(), enemyId).empty();
}

bool StageBuilder::placeNear(RoomPlan& room, int32_t from, int32_t enemyId)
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
    // The clamp lets `from` lie beyond the room: 60 in a room of 25 columns starts at column 23.
    for (int32_t c = std::min(from, room.columns() - 1) - 1; c > 0; --c) {
        if (placed(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace morva::datagen
