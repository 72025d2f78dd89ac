#pragma once
#include "action/obj/ObjectSteps.h"
#include "action/obj/enemy/Enemy.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/MemoryLines.h"
#include "tests/attacks/AttackSteps.h"
#include "tools/datagen/MapFile.h"

#include <memory>
#include <vector>

namespace morva::test {

// A room of 25 x 19 tiles, 800 x 608, whose bottom row is floor (its top at
// y 576): the stationary enemies stand on it or hang over it.
inline std::unique_ptr<morva::action::stage::StageMap> floorRoom()
{
    constexpr int32_t columns = 25;
    constexpr int32_t rows = 19;
    std::vector<std::vector<int32_t>> grid(rows, std::vector<int32_t>(columns, 0));
    grid.back().assign(columns, 2);
    auto map = std::make_unique<morva::action::stage::StageMap>(800, 600);
    MemoryLines lines(morva::datagen::mapFileLines(morva::datagen::roomWithLayers(columns, rows, std::move(grid), {})));
    map->load(lines, kolt::KString(u"data/test.txt"));
    return map;
}

// The world's update for one enemy and the enemy attacks it released: the
// thinking at the target, the character step, then each attack's step,
// finished ones removed.
class StationaryWorld : public FakeWorld {
public:
    StationaryWorld()
    {
        map = floorRoom();
        mapWidth = 800;
        mapHeight = 608;
    }

    // Loaded and started where the world places it.
    void place(morva::action::obj::enemy::Enemy& e, int32_t atX, int32_t atY)
    {
        e.owner = this;
        e.gravityFactor = 2.0F;
        e.x = atX;
        e.y = atY;
        e.loadAll();
        e.onReset();
    }
    void step(morva::action::obj::enemy::Enemy& e, int32_t targetX, int32_t targetY)
    {
        e.think(targetX, targetY);
        morva::action::obj::ObjectSteps::updateChara(e);
        stepAttacks();
    }
    void stepAttacks()
    {
        std::erase_if(enemyAttacks,
                      [](const auto& attack) { return morva::action::obj::ObjectSteps::updateAttackObject(*attack); });
    }
};

}  // namespace morva::test
