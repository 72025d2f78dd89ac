#include "tools/datagen/LayoutCheck.h"

#include "tools/datagen/EnemyBody.h"
#include "tools/datagen/GeneratorError.h"

#include <algorithm>
#include <optional>

namespace morva::datagen {

namespace {

constexpr int32_t TILE = 32;
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;

// The collision codes of a room's cells.
constexpr int32_t EMPTY = 0;
constexpr int32_t SOLID = 2;
constexpr int32_t FIRST_SLOPE = 3;
constexpr int32_t LAST_SLOPE = 8;
constexpr int32_t FIRST_CEILING = 9;
constexpr int32_t LAST_CEILING = 14;
constexpr int32_t WATER = 15;

// The heroine about her reference point: her feet, the top of her body, and
// how far a held jump lifts her.
constexpr int32_t FEET = 50;
constexpr int32_t HEAD = 19;
constexpr int32_t JUMP_RISE = 150;
// How far a jump must still lift her once she is through a ceiling: she
// comes into the room above at its bottom pixel, and her feet must rise over
// the top of its floor's last row.
constexpr int32_t CLIMB_OUT = FEET + TILE - 1;
// A screen-quarter: how far from a way in a foe that ambushes must stand.
constexpr int32_t AMBUSH_DISTANCE = SCREEN_WIDTH / 4;
// A special item's body about the centre of its cell.
constexpr int32_t ITEM_HALF = 11;
// How far a body's edge may reach into what it stands on or leans against.
constexpr int32_t TOUCH = 2;

// Pixels, right and bottom edges excluded.
struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The head-up frame and a boss's gauge, on the screen.
constexpr Box HUD_FRAME{0, 0, 310, 100};
constexpr Box BOSS_GAUGE{SCREEN_WIDTH - 320, 0, SCREEN_WIDTH, 100};
// Her body about her reference point (she is as wide facing either way).
constexpr Box HEROINE_BODY{-14, 15 - 34, 14, 15 + 34};

bool overlaps(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box cellBox(int32_t column, int32_t row) { return {column * TILE, row * TILE, (column + 1) * TILE, (row + 1) * TILE}; }

bool isGround(int32_t code) { return code > EMPTY && code <= LAST_SLOPE; }
bool isSlope(int32_t code) { return code >= FIRST_SLOPE && code <= LAST_SLOPE; }
bool isOpen(int32_t code) { return code == EMPTY || code == WATER; }
bool blocks(int32_t code) { return code == SOLID || (code >= FIRST_CEILING && code <= LAST_CEILING) || code < 0; }

std::string cellName(int32_t column, int32_t row) { return std::to_string(column) + "," + std::to_string(row); }

// The view's top-left corner as the camera centres it on a point, kept
// inside the room.
int32_t viewLeft(const RoomPlan& room, int32_t x)
{
    return std::min(std::max(x - SCREEN_WIDTH / 2, 0), room.columns() * TILE - SCREEN_WIDTH);
}

int32_t viewTop(const RoomPlan& room, int32_t y)
{
    return std::min(std::max(y - SCREEN_HEIGHT / 2, 0), room.rows() * TILE - SCREEN_HEIGHT);
}

// Where the heroine comes into a room: at each exit cell (the ways in are
// the ways out), through an edge no lower than she stands on the footing
// below it; and at the start in the first room.
std::vector<std::pair<int32_t, int32_t>> wayInPoints(const StagePlan& stage, const RoomPlan& room)
{
    std::vector<std::pair<int32_t, int32_t>> points;
    const int32_t width = room.columns() * TILE;
    const int32_t height = room.rows() * TILE;
    for (int32_t r = 0; r < room.rows(); ++r) {
        for (int32_t c = 0; c < room.columns(); ++c) {
            if (room.event(c, r) == 0) {
                continue;
            }
            int32_t x = c * TILE + TILE / 2;
            int32_t y = r * TILE + TILE / 2;
            if (c == 0 || c == room.columns() - 1) {
                x = c == 0 ? 1 : width - 1;
                for (int32_t below = r + 1; below < room.rows(); ++below) {
                    if (isGround(room.asiba(c, below))) {
                        y = std::min(y, below * TILE - FEET);
                        break;
                    }
                }
            } else if (r == 0 || r == room.rows() - 1) {
                y = r == 0 ? 1 : height - 1;
            }
            points.emplace_back(x, y);
        }
    }
    if (&room == &stage.rooms.front()) {
        points.emplace_back(stage.startX, stage.startY);
    }
    return points;
}

// The ranges of reference points the heroine can have in a room: over each
// footing her body fits on, from standing there up to the top of her jump
// (or the ceiling); and each way in.
std::vector<Box> heroinePlaces(const StagePlan& stage, const RoomPlan& room)
{
    std::vector<Box> places;
    for (int32_t c = 0; c < room.columns(); ++c) {
        for (int32_t r = 2; r < room.rows(); ++r) {
            if (!isGround(room.asiba(c, r)) || !isOpen(room.asiba(c, r - 1)) || blocks(room.asiba(c, r - 2))) {
                continue;
            }
            const int32_t standing = r * TILE + (isSlope(room.asiba(c, r)) ? TILE / 2 : 0) - FEET;
            int32_t highest = standing - JUMP_RISE;
            for (int32_t above = r - 1; above >= 0 && above * TILE + TILE > highest - HEAD; --above) {
                if (blocks(room.asiba(c, above))) {
                    highest = std::max(highest, (above + 1) * TILE + HEAD);
                    break;
                }
            }
            places.push_back({c * TILE, highest, (c + 1) * TILE, standing + 1});
        }
    }
    for (const auto& [x, y] : wayInPoints(stage, room)) {
        places.push_back({x, y, x + 1, y + 1});
    }
    return places;
}

// The pixels of the room a part of the screen covers, over every view of a
// range of the heroine's places.
Box coveredBy(const RoomPlan& room, const Box& place, const Box& part)
{
    const int32_t left = viewLeft(room, place.left);
    const int32_t right = viewLeft(room, place.right - 1);
    const int32_t top = viewTop(room, place.top);
    const int32_t bottom = viewTop(room, place.bottom - 1);
    return {left + part.left, top + part.top, right + part.right, bottom + part.bottom};
}

// Her body standing in the middle of footing at (column, row), when it fits
// there.
std::optional<Box> standingBody(const RoomPlan& room, int32_t column, int32_t row)
{
    if (row < 2 || blocks(room.asiba(column, row - 2))) {
        return std::nullopt;
    }
    const int32_t x = column * TILE + TILE / 2;
    const int32_t y = row * TILE + (isSlope(room.asiba(column, row)) ? TILE / 2 : 0) - FEET;
    return Box{x + HEROINE_BODY.left, y + HEROINE_BODY.top, x + HEROINE_BODY.right, y + HEROINE_BODY.bottom};
}

// Whether the head-up frame hides her while she stands in a body box, its
// middle under the frame of the view that follows her (a head that only
// touches the frame's edge still shows her).
bool coversHeroine(const RoomPlan& room, const Box& body)
{
    const int32_t x = (body.left + body.right) / 2;
    const int32_t y = body.top - HEROINE_BODY.top;
    const int32_t middle = (body.top + body.bottom) / 2;
    return overlaps(coveredBy(room, {x, y, x + 1, y + 1}, HUD_FRAME), {x, middle, x + 1, middle + 1});
}

Box bodyBox(const BodyRect& body, int32_t x, int32_t y, bool facingRight)
{
    const int32_t centre = x + (facingRight ? -body.offsetX : body.offsetX);
    return {centre + body.left, y + body.offsetY + body.top, centre + body.right, y + body.offsetY + body.bottom};
}

// A body that only touches a wall or the ground at its edges fits.
Box shrunk(const Box& box)
{
    return {box.left + TOUCH, box.top + TOUCH, box.right - TOUCH, box.bottom - TOUCH};
}

// The first cell that blocks inside a box, if any.
std::optional<std::pair<int32_t, int32_t>> blockingCell(const RoomPlan& room, const Box& box)
{
    for (int32_t r = std::max(0, box.top / TILE); r * TILE < box.bottom && r < room.rows(); ++r) {
        for (int32_t c = box.left / TILE - (box.left < 0 ? 1 : 0); c * TILE < box.right; ++c) {
            if (blocks(room.asiba(c, r))) {
                return std::pair{c, r};
            }
        }
    }
    return std::nullopt;
}

// Where an enemy placed in a cell comes to rest: its reference point once it
// has fallen to the ground below its feet (a solid cell its feet start in
// lifts it onto its top; a foothold they start in lets them through), or
// none when there is no ground.
std::optional<std::pair<int32_t, int32_t>> restingPoint(const RoomPlan& room, int32_t column, int32_t row,
                                                        const EnemyBody& enemy)
{
    const int32_t x = column * TILE + TILE / 2;
    const int32_t y = row * TILE + TILE / 2;
    if (!enemy.falls) {
        return std::pair{x, y};
    }
    const int32_t footX = x + enemy.foot.offsetX;
    const int32_t footY = y + enemy.foot.offsetY + enemy.foot.bottom;
    const int32_t footColumn = footX / TILE;
    int32_t start = footY / TILE;
    std::optional<int32_t> ground;
    if (footY % TILE != 0) {
        const int32_t code = room.asiba(footColumn, start);
        if (code == SOLID || isSlope(code)) {
            ground = start * TILE + (isSlope(code) ? TILE / 2 : 0);
        }
        ++start;
    }
    for (int32_t r = start; !ground && r < room.rows(); ++r) {
        const int32_t code = room.asiba(footColumn, r);
        if (isGround(code)) {
            ground = r * TILE + (isSlope(code) ? TILE / 2 : 0);
        }
    }
    if (!ground) {
        return std::nullopt;
    }
    return std::pair{x, *ground - enemy.foot.offsetY - enemy.foot.bottom};
}

}  // namespace

std::string enemyMisfit(const RoomPlan& room, int32_t column, int32_t row, int32_t id)
{
    const EnemyBody* enemy = enemyBody(id);
    if (enemy == nullptr) {
        return "has no body known";
    }
    const auto rest = restingPoint(room, column, row, *enemy);
    if (!rest) {
        return "has no ground under it";
    }
    for (const bool facingRight : {false, true}) {
        if (const auto wall = blockingCell(room, shrunk(bodyBox(enemy->body, rest->first, rest->second, facingRight)))) {
            return "stands inside the wall at " + cellName(wall->first, wall->second);
        }
    }
    return {};
}

std::string ambushAtAWayIn(const StagePlan& stage, const RoomPlan& room, int32_t column, int32_t row, int32_t id)
{
    const EnemyBody* enemy = enemyBody(id);
    if (enemy == nullptr || !enemy->ambushes) {
        return {};
    }
    const auto rest = restingPoint(room, column, row, *enemy);
    if (!rest) {
        return {};
    }
    for (const auto& [x, y] : wayInPoints(stage, room)) {
        const int64_t dx = rest->first - x;
        const int64_t dy = rest->second - y;
        if (dx * dx + dy * dy < int64_t{AMBUSH_DISTANCE} * AMBUSH_DISTANCE) {
            return "ambushes her within " + std::to_string(AMBUSH_DISTANCE) + " pixels of the way in at " +
                   std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

std::string LayoutCheck::where(const RoomPlan& room) const
{
    return stage_.listPath + " room " + std::to_string(room.id()) + ": ";
}

std::vector<std::string> LayoutCheck::hiddenUnderHud() const
{
    std::vector<std::string> found;
    for (const RoomPlan& room : stage_.rooms) {
        const std::vector<Box> places = heroinePlaces(stage_, room);
        const bool boss =
            std::find(stage_.bossRooms.begin(), stage_.bossRooms.end(), room.id()) != stage_.bossRooms.end();
        const auto hidden = [&](const Box& thing) -> const char* {
            for (const Box& place : places) {
                if (overlaps(coveredBy(room, place, HUD_FRAME), thing)) {
                    return "the head-up frame";
                }
                if (boss && overlaps(coveredBy(room, place, BOSS_GAUGE), thing)) {
                    return "the boss gauge";
                }
            }
            return nullptr;
        };
        const auto check = [&](const Box& thing, const std::string& what) {
            if (const char* cover = hidden(thing)) {
                found.push_back(where(room) + what + " under " + cover);
            }
        };
        for (int32_t r = 0; r < room.rows(); ++r) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                if (room.event(c, r) != 0) {
                    check(cellBox(c, r), "the exit to room " + std::to_string(room.event(c, r)) + " at " + cellName(c, r));
                }
                if (r > 0 && isGround(room.asiba(c, r)) && isOpen(room.asiba(c, r - 1))) {
                    check(cellBox(c, r), "footing at " + cellName(c, r));
                    // A boss room's footing lies under the points its boss
                    // stands at, which the stage fixes.
                    if (const auto standing = standingBody(room, c, r);
                        !boss && standing && coversHeroine(room, *standing)) {
                        found.push_back(where(room) + "her body on the footing at " + cellName(c, r) +
                                        " under the head-up frame");
                    }
                }
                const EnemyBody* enemy = room.enemy(c, r) > 0 ? enemyBody(room.enemy(c, r)) : nullptr;
                if (enemy == nullptr) {
                    continue;
                }
                if (const auto rest = restingPoint(room, c, r, *enemy)) {
                    check(bodyBox(enemy->body, rest->first, rest->second, false),
                          "enemy " + std::to_string(enemy->id) + " from " + cellName(c, r));
                }
            }
        }
        for (const auto& [c, r] : room.items()) {
            const int32_t x = c * TILE + TILE / 2;
            const int32_t y = r * TILE + TILE / 2;
            check({x - ITEM_HALF, y - ITEM_HALF, x + ITEM_HALF + 1, y + ITEM_HALF + 1}, "the item at " + cellName(c, r));
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::unseenDangers() const
{
    std::vector<std::string> found;
    if (!stage_.teaches) {
        return found;
    }
    for (const RoomPlan& room : stage_.rooms) {
        std::vector<std::pair<Box, std::string>> dangers;
        for (int32_t r = 0; r < room.rows(); ++r) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                const bool pit = r == room.rows() - 1 && isOpen(room.asiba(c, r)) && room.event(c, r) == 0;
                if (room.asiba(c, r) == WATER || pit) {
                    dangers.emplace_back(cellBox(c, r), (pit ? "a hole at " : "water at ") + cellName(c, r));
                }
            }
        }
        for (const auto& [x, y] : wayInPoints(stage_, room)) {
            const int32_t left = viewLeft(room, x);
            const int32_t top = viewTop(room, y);
            const Box screen{left, top, left + SCREEN_WIDTH, top + SCREEN_HEIGHT};
            for (const auto& [box, what] : dangers) {
                const bool whole = box.left >= screen.left && box.right <= screen.right && box.top >= screen.top &&
                                   box.bottom <= screen.bottom;
                if (!whole) {
                    found.push_back(where(room) + what + " is out of sight from " + std::to_string(x) + "," +
                                    std::to_string(y));
                    break;
                }
            }
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::misplacedEnemies() const
{
    std::vector<std::string> found;
    for (const RoomPlan& room : stage_.rooms) {
        for (int32_t r = 0; r < room.rows(); ++r) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                const int32_t id = room.enemy(c, r);
                if (id == 0) {
                    continue;
                }
                if (const std::string problem = enemyMisfit(room, c, r, id); !problem.empty()) {
                    found.push_back(where(room) + "enemy " + std::to_string(id) + " at " + cellName(c, r) + " " + problem);
                }
            }
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::blockedAreas() const
{
    std::vector<std::string> found;
    for (const PixelArea& area : stage_.openAreas) {
        const RoomPlan* room = stage_.findRoom(area.room);
        if (room == nullptr) {
            found.push_back(stage_.listPath + ": no room " + std::to_string(area.room) + " for " + area.what);
            continue;
        }
        for (int32_t r = std::max(0, area.top / TILE); r * TILE < area.bottom && r < room->rows(); ++r) {
            for (int32_t c = std::max(0, area.left / TILE); c * TILE < area.right && c < room->columns(); ++c) {
                if (blocks(room->asiba(c, r)) || isSlope(room->asiba(c, r))) {
                    found.push_back(where(*room) + "ground at " + cellName(c, r) + " in the way of " + area.what);
                }
            }
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::blockedStart() const
{
    std::vector<std::string> found;
    if (stage_.rooms.empty()) {
        return found;
    }
    const RoomPlan& room = stage_.rooms.front();
    const int32_t x = stage_.startX;
    const int32_t y = stage_.startY;
    // Her body where she stands, and above it as far as a jump lifts it.
    const Box reach{x + HEROINE_BODY.left, y + HEROINE_BODY.top - JUMP_RISE, x + HEROINE_BODY.right,
                    y + HEROINE_BODY.bottom};
    if (const auto wall = blockingCell(room, reach)) {
        found.push_back(where(room) + "the start at " + std::to_string(x) + "," + std::to_string(y) +
                        " has the wall at " + cellName(wall->first, wall->second) + " in her body or her jump");
    }
    return found;
}

// The highest her reference point gets in a jump from footing at (column,
// row), or none when her body does not fit standing there.
std::optional<int32_t> jumpTop(const RoomPlan& room, int32_t column, int32_t row)
{
    if (row < 2 || !isGround(room.asiba(column, row)) || !isOpen(room.asiba(column, row - 1)) ||
        blocks(room.asiba(column, row - 2))) {
        return std::nullopt;
    }
    const int32_t standing = row * TILE + (isSlope(room.asiba(column, row)) ? TILE / 2 : 0) - FEET;
    int32_t highest = standing - JUMP_RISE;
    for (int32_t above = row - 1; above >= 0 && above * TILE + TILE > highest - HEAD; --above) {
        if (blocks(room.asiba(column, above))) {
            return std::max(highest, (above + 1) * TILE + HEAD);
        }
    }
    return highest;
}

// Whether some footing under the opening in columns first..last (or a column
// beside it) gives a jump that goes on far enough past the top.
bool jumpsOut(const RoomPlan& room, int32_t first, int32_t last)
{
    for (int32_t c = std::max(0, first - 1); c <= std::min(room.columns() - 1, last + 1); ++c) {
        for (int32_t r = 2; r < room.rows(); ++r) {
            if (const auto top = jumpTop(room, c, r); top && -*top >= CLIMB_OUT) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> LayoutCheck::unjumpableCeilings() const
{
    std::vector<std::string> found;
    for (const RoomPlan& room : stage_.rooms) {
        for (int32_t c = 1; c < room.columns() - 1; ++c) {
            if (room.event(c, 0) <= 0 || room.event(c - 1, 0) == room.event(c, 0)) {
                continue;
            }
            int32_t last = c;
            while (last + 1 < room.columns() - 1 && room.event(last + 1, 0) == room.event(c, 0)) {
                ++last;
            }
            if (!jumpsOut(room, c, last)) {
                found.push_back(where(room) + "the way up at " + cellName(c, 0) +
                                " has no footing a jump from carries her out");
            }
        }
    }
    return found;
}

namespace {

// The exits of a room, each a run of neighbouring exit cells leading to the
// same room: its value and one of its cells.
std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> exitsOf(const RoomPlan& room)
{
    std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> exits;
    std::vector<bool> seen(static_cast<size_t>(room.columns() * room.rows()), false);
    const auto index = [&](int32_t c, int32_t r) { return static_cast<size_t>(r * room.columns() + c); };
    for (int32_t r = 0; r < room.rows(); ++r) {
        for (int32_t c = 0; c < room.columns(); ++c) {
            const int32_t value = room.event(c, r);
            if (value == 0 || seen[index(c, r)]) {
                continue;
            }
            exits.push_back({value, {c, r}});
            std::vector<std::pair<int32_t, int32_t>> next{{c, r}};
            seen[index(c, r)] = true;
            while (!next.empty()) {
                const auto [nc, nr] = next.back();
                next.pop_back();
                for (const auto& [sc, sr] : {std::pair{nc - 1, nr}, {nc + 1, nr}, {nc, nr - 1}, {nc, nr + 1}}) {
                    if (room.event(sc, sr) == value && !seen[index(sc, sr)]) {
                        seen[index(sc, sr)] = true;
                        next.emplace_back(sc, sr);
                    }
                }
            }
        }
    }
    return exits;
}

}  // namespace

std::vector<std::string> LayoutCheck::bossRoomExits() const
{
    std::vector<std::string> found;
    for (const int32_t id : stage_.bossRooms) {
        const RoomPlan* room = stage_.findRoom(id);
        if (room == nullptr) {
            continue;
        }
        const auto exits = exitsOf(*room);
        for (size_t i = 1; i < exits.size(); ++i) {
            const auto& [value, cell] = exits[i];
            found.push_back(where(*room) + "the boss room has a second exit, to room " + std::to_string(value) +
                            " at " + cellName(cell.first, cell.second));
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::ambushesAtWaysIn() const
{
    std::vector<std::string> found;
    for (const RoomPlan& room : stage_.rooms) {
        for (int32_t r = 0; r < room.rows(); ++r) {
            for (int32_t c = 0; c < room.columns(); ++c) {
                const int32_t id = room.enemy(c, r);
                if (const std::string problem = id != 0 ? ambushAtAWayIn(stage_, room, c, r, id) : std::string();
                    !problem.empty()) {
                    found.push_back(where(room) + "enemy " + std::to_string(id) + " at " + cellName(c, r) + " " +
                                    problem);
                }
            }
        }
    }
    return found;
}

std::vector<std::string> LayoutCheck::findings() const
{
    std::vector<std::string> all = hiddenUnderHud();
    for (auto part : {unseenDangers(), misplacedEnemies(), blockedAreas(), blockedStart(), unjumpableCeilings(),
                      bossRoomExits(), ambushesAtWaysIn()}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

void checkStageLayouts()
{
    std::string message;
    for (const StagePlan& stage : stagePlans()) {
        for (const std::string& finding : LayoutCheck(stage).findings()) {
            message += "\n  " + finding;
        }
    }
    if (!message.empty()) {
        throw GeneratorError("rooms that would mislead a player:" + message);
    }
}

}  // namespace morva::datagen
