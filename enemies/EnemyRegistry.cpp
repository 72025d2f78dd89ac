#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/Renis.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowRenis.h"
#include "enemies/ordinary/MagicianDark.h"
#include "enemies/ordinary/MagicianFire.h"
#include "enemies/ordinary/MagicianIce.h"
#include "enemies/ordinary/MagicianLight.h"
#include "enemies/ordinary/MagicianWind.h"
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
    factories.registerBoss(BOSS_RENIS, bossMaker<Renis>());
    factories.registerBoss(BOSS_IRENE, bossMaker<Irene>());
}

// One line a class, in the order the classes preload at stage start.
void registerEnemies(WorldFactories& factories)
{
    factories.registerEnemyClass(SLIME1, maker<Slime1>());
    factories.registerEnemyClass(SLIME2, maker<Slime2>());
    factories.registerEnemyClass(SLIME_YELLOW, maker<SlimeYellow>());
    factories.registerEnemyClass(SLIME_RED, maker<SlimeRed>());
    factories.registerEnemyClass(MAGICIAN_WIND, maker<MagicianWind>());
    factories.registerEnemyClass(MAGICIAN_ICE, maker<MagicianIce>());
    factories.registerEnemyClass(MAGICIAN_FIRE, maker<MagicianFire>());
    factories.registerEnemyClass(MAGICIAN_LIGHT, maker<MagicianLight>());
    factories.registerEnemyClass(MAGICIAN_DARK, maker<MagicianDark>());
    factories.registerEnemyClass(EID_SHADOW_RENIS, maker<ShadowRenis>());
    factories.registerEnemyClass(EID_SHADOW_IRENE, maker<ShadowIrene>());
}

}  // namespace morva::action::obj::enemy
