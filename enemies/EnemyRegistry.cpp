#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/bosses/Berferm.h"
#include "enemies/bosses/Blood.h"
#include "enemies/bosses/ShadowBerferm.h"
#include "enemies/bosses/ShadowBlood.h"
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

template <typename T>
WorldFactories::BossMaker bossMaker()
{
    return [](int32_t level) { return BossBuild{std::make_unique<T>(level), nullptr}; };
}

}  // namespace

// The bosses built so far; a stage whose boss is not here says so in a box.
void registerBosses(WorldFactories& factories)
{
    factories.registerBoss(BOSS_BLOOD, bossMaker<Blood>());
    factories.registerBoss(BOSS_BERFERM, bossMaker<Berferm>());
}

// One line a class, in the order the classes preload at stage start.
void registerEnemies(WorldFactories& factories)
{
    factories.registerEnemyClass(SLIME1, maker<Slime1>());
    factories.registerEnemyClass(SLIME2, maker<Slime2>());
    factories.registerEnemyClass(SLIME_YELLOW, maker<SlimeYellow>());
    factories.registerEnemyClass(SLIME_RED, maker<SlimeRed>());
    factories.registerEnemyClass(EID_SHADOW_BLOOD, maker<ShadowBlood>());
    factories.registerEnemyClass(EID_SHADOW_BERFERM, maker<ShadowBerferm>());
}

}  // namespace morva::action::obj::enemy
