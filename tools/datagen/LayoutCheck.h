#pragma once
#include "tools/datagen/StageLayouts.h"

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

    std::vector<std::string> findings() const;

private:
    std::string where(const RoomPlan& room) const;

    const StagePlan& stage_;
};

// Why an enemy of `id` placed in a cell would not fit there (as
// LayoutCheck::misplacedEnemies tells it), or empty when it fits.
std::string enemyMisfit(const RoomPlan& room, int32_t column, int32_t row, int32_t id);

// Raises GeneratorError listing every finding of every stage plan.
void checkStageLayouts();

}  // namespace morva::datagen
