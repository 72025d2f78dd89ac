#pragma once
#include <optional>
#include <set>
#include <vector>

namespace morva::action::stage {
class StageMap;
}

namespace morva::runner {

// Where the heroine can stand in a room: the cell of the ground under her
// feet (its column and row).
struct Footing {
    int column = 0;
    int row = 0;
    bool operator==(const Footing& other) const = default;
    bool operator<(const Footing& other) const
    {
        return column != other.column ? column < other.column : row < other.row;
    }
};

// How the next footing on a way is reached.
enum class Step { Walk, Drop, Jump, Leave };

struct Move {
    Step step = Step::Walk;
    Footing to;
    int towardColumn = 0;  // the column to head for
};

// Ways through one room read from its collision and exit grids, as a
// player who knows the room finds them: walks along the ground, drops off
// its edges and jumps (at most four rows up, a few columns across) onto
// footing, until her body stands in an exit of the wanted room. Coarse by
// the tile; the runner that follows a way steers by what really happens.
class RoomPaths {
public:
    static constexpr int kTile = 32;
    // The feet are this far below an object's y.
    static constexpr int kFeet = 50;

    explicit RoomPaths(const action::stage::StageMap& map) : map_(map) {}

    // The exit the way on leaves by: the one of the smallest room number
    // above `room` (the stages number their rooms along the way), or the
    // one to `wanted` when that is set; nullopt when the room has none.
    std::optional<int> wayOn(int room, int wanted = 0) const;
    // The first move of a shortest way from `from` to an exit to `exit`;
    // nullopt when none is open.
    std::optional<Move> firstMove(Footing from, int exit) const;
    // The mean column of the cells of an exit; nullopt for none.
    std::optional<int> exitColumn(int exit) const;
    // The first move of a shortest way to the footing nearest `target` that
    // can be reached (rows counting double); nullopt when that is `from`.
    std::optional<Move> firstMoveTo(Footing from, Footing target) const;
    // The footing under a point (the feet of an object at x, y).
    static Footing footingAt(int x, int y) { return {x / kTile, (y + kFeet) / kTile}; }
    // Whether a hop from `at` toward `direction` (+1 right, -1 left) can
    // come down over no hole that leaves the room by another exit than
    // `exit` within `columns`.
    bool safeHop(Footing at, int direction, int columns, int exit) const;
    // Whether a body standing on this cell's top has room.
    bool standable(int column, int row) const;
    // Whether a way leads from `from` to `target` itself.
    bool canReach(Footing from, Footing target) const;
    // Footings no way walks onto or lands on (a talk to be stepped over).
    void avoid(std::set<Footing> footings) { avoid_ = std::move(footings); }

private:
    bool ground(int column, int row) const;
    bool passable(int column, int row) const;
    bool reaches(Footing at, int exit) const;
    // Where a fall down a column from above `row` lands; nullopt for a hole
    // (or an exit: then `leftBy` is its value).
    std::optional<Footing> landing(int column, int row, int& leftBy) const;
    bool clearColumn(int column, int top, int bottom) const;
    void neighbours(Footing at, int exit, std::vector<Move>& out) const;
    void allNeighbours(Footing at, int exit, std::vector<Move>& out) const;

    const action::stage::StageMap& map_;
    std::set<Footing> avoid_;
};

}  // namespace morva::runner
