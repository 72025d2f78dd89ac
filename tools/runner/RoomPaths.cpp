/*
 * Plans movement through a room as a graph search over the collision grid. A node is a ground cell
 * with room for a body above it, and the edges are walks, drops, jumps and departures worked out
 * afresh from the grid whenever a node is expanded. The cheapest-way searches return just the
 * first move, so the caller asks again as the heroine advances. Nothing is cached between calls:
 * the state is the map, held by reference and so needing to outlive this object, and the set of
 * footings to avoid, which must be set before a search to affect it.
 */
#include "tools/runner/RoomPaths.h"

#include "action/stage/StageMap.h"

#include <algorithm>
#include <climits>
#include <map>
#include <queue>
#include <tuple>

namespace morva::runner {

namespace {

// Codes from kFoothold to kLastFloorSlope bear feet; of these, kSolid alone also blocks a body, so
// the others can be jumped up through.
constexpr int kFoothold = 1;
constexpr int kSolid = 2;
constexpr int kLastFloorSlope = 8;
constexpr int kCeilingDown = 9;
constexpr int kCeilingUp = 10;
// A held jump rises some 150 pixels: four rows onto a foothold.
constexpr int kJumpRows = 4;
constexpr int kJumpColumns = 4;
// Across a gap at the speed of a walk.
constexpr int kLeapColumns = 4;
constexpr int kWalkCost = 1;
constexpr int kDropCost = 2;
constexpr int kJumpCost = 4;
// A leap rises too, onto whatever lies over it: only where no drop will do.
constexpr int kLeapCost = 10;
constexpr int kEmpty = 0;
constexpr int kWaterCode = 15;

// A jump that does not climb (across a gap) costs more than one that does.
int stepCost(const Move& move, Footing at)
{
    const bool leap = move.step == Step::Jump && move.to.row >= at.row;
    return move.step == Step::Walk ? kWalkCost : move.step == Step::Drop ? kDropCost : leap ? kLeapCost : kJumpCost;
}

}  // namespace

bool RoomPaths::ground(int column, int row) const
{
    const int code = map_.cell(column, row);
    return code >= kFoothold && code <= kLastFloorSlope;
}

// Above the top row there are no cells to read, so the space counts as open within the map's
// columns. That lets a jump from a high footing arc over the edge of the grid.
bool RoomPaths::passable(int column, int row) const
{
    if (row < 0) {
        return column >= 0 && column < map_.getColumns();
    }
    const int code = map_.cell(column, row);
    return code >= 0 && code != kSolid && code != kCeilingDown && code != kCeilingUp;
}

// A body takes up the two cells above its footing. Ground with less headroom is no node of the
// search.
bool RoomPaths::standable(int column, int row) const
{
    return ground(column, row) && passable(column, row - 1) && passable(column, row - 2);
}

bool RoomPaths::clearColumn(int column, int top, int bottom) const
{
    for (int r = top; r <= bottom; ++r) {
        if (!passable(column, r)) {
            return false;
        }
    }
    return true;
}

std::optional<int> RoomPaths::wayOn(int room, int wanted) const
{
    std::optional<int> best;
    for (int r = 0; r < map_.getRows(); ++r) {
        for (int c = 0; c < map_.getColumns(); ++c) {
            const int value = map_.event(c, r);
            if (value <= 0) {
                continue;
            }
            // With a wanted room only its own exit matches. Otherwise the lowest number above the
            // current one wins: in room 3 with exits to 2, 4 and 6, the result is 4.
            if (wanted > 0 ? value == wanted : value > room && (!best || value < *best)) {
                best = value;
            }
        }
    }
    return best;
}

std::optional<int> RoomPaths::exitColumn(int exit) const
{
    int sum = 0;
    int count = 0;
    for (int r = 0; r < map_.getRows(); ++r) {
        for (int c = 0; c < map_.getColumns(); ++c) {
            if (map_.event(c, r) == exit) {
                sum += c;
                ++count;
            }
        }
    }
    // The division rounds down, so cells in columns 10 and 11 give 10. Cells on both sides of a
    // room average to a column between them.
    return count > 0 ? std::optional<int>(sum / count) : std::nullopt;
}

// Looks at the two rows a body fills above the footing, in its own column and one to either side,
// so standing next to an exit already counts.
bool RoomPaths::reaches(Footing at, int exit) const
{
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = 1; dr <= 2; ++dr) {
            if (map_.event(at.column + dc, at.row - dr) == exit) {
                return true;
            }
        }
    }
    return false;
}

bool RoomPaths::safeHop(Footing at, int direction, int columns, int exit) const
{
    for (int k = 1; k <= columns; ++k) {
        int leftBy = 0;
        // Only a column that falls into another room's exit spoils the hop. A wall, or a hole with
        // no exit value, leaves leftBy at 0 and passes.
        if (!landing(at.column + direction * k, at.row, leftBy) && leftBy != 0 && leftBy != exit) {
            return false;
        }
    }
    return true;
}

std::optional<Footing> RoomPaths::landing(int column, int row, int& leftBy) const
{
    leftBy = 0;
    for (int r = row; r < map_.getRows(); ++r) {
        // An exit value counts as a way out by falling only in the bottom row; higher up, the fall
        // goes on past it. The test comes before standable, so an exit there wins over ground in
        // the same cell.
        if (map_.event(column, r) > 0 && r == map_.getRows() - 1) {
            leftBy = map_.event(column, r);
            return std::nullopt;
        }
        if (standable(column, r)) {
            return Footing{column, r};
        }
        if (!passable(column, r)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void RoomPaths::neighbours(Footing at, int exit, std::vector<Move>& out) const
{
    const size_t before = out.size();
    allNeighbours(at, exit, out);
    if (avoid_.empty()) {
        return;
    }
    // A Leave carries a position outside the grid, not a footing, so it is kept. Only moves added
    // by this call are filtered; what the caller already had in out stays.
    const auto avoided = [this](const Move& move) { return move.step != Step::Leave && avoid_.count(move.to) != 0; };
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), avoided), out.end());
}

// A plain flood fill without costs, since only reachability matters. Footings enter seen when
// first found, so each is expanded at most once and loops in the room end.
bool RoomPaths::canReach(Footing from, Footing target) const
{
    if (from == target) {
        return true;
    }
    std::set<Footing> seen{from};
    std::vector<Footing> open{from};
    std::vector<Move> moves;
    while (!open.empty()) {
        const Footing at = open.back();
        open.pop_back();
        moves.clear();
        neighbours(at, -1, moves);
        for (const Move& move : moves) {
            if (move.step == Step::Leave || !seen.insert(move.to).second) {
                continue;
            }
            if (move.to == target) {
                return true;
            }
            open.push_back(move.to);
        }
    }
    return false;
}

void RoomPaths::allNeighbours(Footing at, int exit, std::vector<Move>& out) const
{
    const int rows = map_.getRows();
    for (int d : {-1, 1}) {
        const int c = at.column + d;
        if (standable(c, at.row)) {
            out.push_back({Step::Walk, {c, at.row}, c});
        } else if (map_.cell(c, at.row - 1) > kSolid && map_.cell(c, at.row - 1) <= kLastFloorSlope &&
                   standable(c, at.row - 1)) {
            out.push_back({Step::Walk, {c, at.row - 1}, c});  // up a slope
        } else if (passable(c, at.row - 1) && passable(c, at.row - 2) && !ground(c, at.row)) {
            int leftBy = 0;
            if (const std::optional<Footing> landed = landing(c, at.row, leftBy)) {
                out.push_back({Step::Drop, *landed, c});
            } else if (leftBy == exit) {
                // The row below the last one marks a way out downwards, as row -1 below marks one
                // upwards. The runner tells by the negative row that it must jump.
                out.push_back({Step::Leave, {c, rows}, c});
            }
        }
    }
    // Jumps up onto footing, or across a gap to footing no higher.
    for (int dr = -kJumpRows; dr <= kJumpRows; ++dr) {
        const int row = at.row - dr;
        const int reach = dr > 0 ? kJumpColumns : kLeapColumns;
        for (int dc = -reach; dc <= reach; ++dc) {
            // Level neighbours are left to walking, and a jump straight down is no jump.
            if ((dc == 0 && dr <= 0) || (std::abs(dc) <= 1 && dr == 0) || !standable(at.column + dc, row)) {
                continue;
            }
            // The highest row the arc needs free. From row 10 up to row 7 it is 7 - 3 = 4; a level
            // leap from row 10 needs one more row, 10 - 3 - 1 = 6.
            const int top = std::min(at.row, row) - 3 - (dr > 0 ? 0 : 1);
            bool clear = clearColumn(at.column, top, at.row - 1) && clearColumn(at.column + dc, top, row - 1);
            const int step = dc > 0 ? 1 : -1;
            for (int c = at.column + step; clear && c != at.column + dc; c += step) {
                clear = clearColumn(c, top, top + 1);
            }
            // A leap's rise must not end on a foothold over it.
            for (int c = std::min(at.column, at.column + dc);
                 clear && dr <= 0 && c <= std::max(at.column, at.column + dc); ++c) {
                for (int r = top; clear && r < std::min(at.row, row) - 2; ++r) {
                    const int code = map_.cell(c, r);
                    // Passable is not enough here: a foothold would let her through on the rise
                    // and then catch her. Only empty or water cells will do, and rows above the
                    // map count as empty.
                    clear = r < 0 || code == kEmpty || code == kWaterCode;
                }
            }
            if (clear) {
                out.push_back({Step::Jump, {at.column + dc, row}, at.column + dc});
            }
        }
    }
    // Up out of the room through an opening overhead.
    for (int dc = -1; dc <= 1; ++dc) {
        const int c = at.column + dc;
        // Row 7 is the lowest footing from which an opening in the top row is tried, and the whole
        // column up to it must be clear.
        if (at.row <= kJumpRows + 3 && map_.event(c, 0) == exit && clearColumn(c, 0, at.row - 1)) {
            out.push_back({Step::Leave, {c, -1}, c});
        }
    }
}

// Dijkstra's search from the start. Beside each footing's cost, first keeps the opening move of
// the cheapest way there, handed on from footing to footing, so no path has to be walked back at
// the end.
std::optional<Move> RoomPaths::firstMove(Footing from, int exit) const
{
    std::map<Footing, int> cost;
    std::map<Footing, Move> first;
    using Entry = std::pair<int, Footing>;
    // priority_queue puts the largest element on top, so the comparison is reversed to take out
    // the cheapest entry first.
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    cost[from] = 0;
    open.push({0, from});
    std::vector<Move> moves;
    std::optional<Move> leaving;
    int leavingCost = INT_MAX;
    while (!open.empty()) {
        const auto [spent, at] = open.top();
        open.pop();
        // A footing is pushed again when a cheaper way to it turns up. The older, dearer entry
        // stays in the queue and is skipped here.
        if (spent != cost[at]) {
            continue;
        }
        // Entries come out in rising cost, so nothing still open can beat the departure already
        // found.
        if (leaving && spent >= leavingCost) {
            break;
        }
        if (reaches(at, exit)) {
            if (at == from) {
                // Already in it: on through the edge it lies at.
                const bool right = at.column >= map_.getColumns() / 2;
                // The column lies just outside the grid, so steering toward it carries her over
                // the edge. In a room 40 columns wide, column 20 or more heads for 40, the rest
                // for -1.
                return Move{Step::Leave, at, right ? map_.getColumns() : -1};
            }
            return first[at];
        }
        moves.clear();
        neighbours(at, exit, moves);
        for (const Move& move : moves) {
            const int price = spent + stepCost(move, at);
            if (move.step == Step::Leave) {
                if (price < leavingCost) {
                    leavingCost = price;
                    leaving = at == from ? move : first[at];
                }
                continue;
            }
            const auto known = cost.find(move.to);
            if (known == cost.end() || price < known->second) {
                cost[move.to] = price;
                first[move.to] = at == from ? move : first[at];
                open.push({price, move.to});
            }
        }
    }
    return leaving;
}

std::optional<Move> RoomPaths::firstMoveTo(Footing from, Footing target) const
{
    // landing gives 0 or a positive exit value, so no fall matches this and becomes a Leave.
    constexpr int kNoExit = -1;
    std::map<Footing, int> cost;
    std::map<Footing, Move> first;
    using Entry = std::pair<int, Footing>;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    cost[from] = 0;
    open.push({0, from});
    const auto distance = [&target](Footing at) {
        // Being one row off weighs as much as two columns, so a footing three columns away on the
        // target's row beats one two rows above it, 3 against 4.
        return std::abs(at.column - target.column) + 2 * std::abs(at.row - target.row);
    };
    Footing best = from;
    std::vector<Move> moves;
    while (!open.empty()) {
        const auto [spent, at] = open.top();
        open.pop();
        if (spent != cost[at]) {
            continue;
        }
        // The whole reachable area is searched, as the target itself may be out of reach. Only a
        // strictly nearer footing replaces the best, so among equals the cheapest to get to stays.
        if (distance(at) < distance(best)) {
            best = at;
        }
        moves.clear();
        neighbours(at, kNoExit, moves);
        for (const Move& move : moves) {
            if (move.step == Step::Leave) {
                continue;
            }
            const int price = spent + stepCost(move, at);
            const auto known = cost.find(move.to);
            if (known == cost.end() || price < known->second) {
                cost[move.to] = price;
                first[move.to] = at == from ? move : first[at];
                open.push({price, move.to});
            }
        }
    }
    // The start has no entry in first; looking it up would insert and return a default Move.
    if (best == from) {
        return std::nullopt;
    }
    return first[best];
}

}  // namespace morva::runner
