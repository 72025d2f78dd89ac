#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"

namespace morva::action::obj::enemy {
namespace {

template <typename T>
WorldFactories::EnemyMaker maker()
{
    return [](int32_t level) -> std::unique_ptr<Enemy> { return std::make_unique<T>(level); };
}

}  // namespace

void registerEnemies(WorldFactories& factories)
{
    factories.registerEnemy(SLIME1, maker<Slime1>());
    factories.registerEnemy(SLIME2, maker<Slime2>());
    factories.registerEnemy(SLIME_YELLOW, maker<SlimeYellow>());
    factories.registerEnemy(SLIME_RED, maker<SlimeRed>());
}

}  // namespace morva::action::obj::enemy
