#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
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

// The bosses built so far; a stage whose boss is not here says so in a box.
void registerBosses(WorldFactories& factories)
{
    factories.registerBoss(BOSS_HARTON_SISTER, [](int32_t level) {
        return BossBuild{nullptr, std::make_unique<HartonSister>(level)};
    });
}

// One line a class, in the order the classes preload at stage start.
void registerEnemies(WorldFactories& factories)
{
    factories.registerEnemyClass(SLIME1, maker<Slime1>());
    factories.registerEnemyClass(SLIME2, maker<Slime2>());
    factories.registerEnemyClass(SLIME_YELLOW, maker<SlimeYellow>());
    factories.registerEnemyClass(SLIME_RED, maker<SlimeRed>());
    factories.registerEnemyClass(EID_SHADOW_MELFY, maker<ShadowMelfy>());
    factories.registerEnemyClass(EID_SHADOW_MILFY, maker<ShadowMilfy>());
}

}  // namespace morva::action::obj::enemy
