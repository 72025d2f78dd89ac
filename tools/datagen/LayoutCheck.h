#pragma once
#include "tools/datagen/StageLayouts.h"

#include <optional>
#include <string>
#include <vector>

namespace morva::datagen {

// What a stage's rooms would do to a player: things the head-up display
// hides, dangers that come out of sight, enemies that do not fit where they
// are put, ground in the way of what the stage moves about. Each finding is
// one line naming the stage list, the room and the cell.
class LayoutCheck {
public:
    explicit LayoutCheck(const StagePlan& stage) : stage_(stage) {}

    // Exits, items, footing and enemies that the head-up frame (the top-left
    // 310 x 100 pixels of the screen) covers, wherever the view follows the
    // heroine as she stands, jumps or comes in; in a boss room also those
    // under the boss's gauge (the top-right 320 x 100).
    std::vector<std::string> hiddenUnderHud() const;
    // In a stage that teaches: water and holes out of the room that are not
    // on the screen when she comes in by a way in (or starts).
    std::vector<std::string> unseenDangers() const;
    // Enemies whose bodies do not fit where they are placed: those that fall
    // to the ground below them and find none, or stand inside a wall there
    // (facing either way); those that stay where they are put, inside one.
    std::vector<std::string> misplacedEnemies() const;
    // Walls or slopes in the areas the stage keeps open: footholds, which
    // bodies rise through, may lie there.
    std::vector<std::string> blockedAreas() const;
    // A start where her body, or the room a jump lifts it through, meets a
    // wall: she could not jump from where the stage puts her.
    std::vector<std::string> blockedStart() const;
    // A way out through the ceiling with no footing below it high enough
    // that a jump carries her through and onto the floor of the room above:
    // she comes up in its floor's opening and falls back.
    std::vector<std::string> unjumpableCeilings() const;
    // A boss room with more than one way out: the boss must be beaten where
    // she stands, so the way in is the room's only exit (what lies beyond is
    // reached by another way, or opened by the stage once she is beaten).
    std::vector<std::string> bossRoomExits() const;
    // A foe that rises out of the ground under her or strikes from afar as
    // soon as she is in sight, placed within a screen-quarter of a way in:
    // she would be hit before she has seen it.
    std::vector<std::string> ambushesAtWaysIn() const;

    std::vector<std::string> findings() const;

private:
    std::string where(const RoomPlan& room) const;

    const StagePlan& stage_;
};

// Why an enemy of `id` placed in a cell would not fit there (as
// LayoutCheck::misplacedEnemies tells it), or empty when it fits.
std::string enemyMisfit(const RoomPlan& room, int32_t column, int32_t row, int32_t id);

// Why a foe of `id` placed in a cell of a stage's room would ambush her at a
// way in (as LayoutCheck::ambushesAtWaysIn tells it), or empty.
std::string ambushAtAWayIn(const StagePlan& stage, const RoomPlan& room, int32_t column, int32_t row, int32_t id);

// The highest her reference point gets in a jump from footing at (column,
// row), a ceiling over her cutting it short; none when her body does not fit
// standing there.
std::optional<int32_t> jumpTop(const RoomPlan& room, int32_t column, int32_t row);

// Raises GeneratorError listing every finding of every stage plan.
void checkStageLayouts();

}  // namespace morva::datagen
