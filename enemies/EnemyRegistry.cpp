#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/ordinary/Centipede.h"
#include "enemies/ordinary/CentipedeBlue.h"
#include "enemies/ordinary/KillerBee.h"
#include "enemies/ordinary/KillerBeePurple.h"
#include "enemies/ordinary/KillerBeeRed.h"
#include "enemies/ordinary/MudMan.h"
#include "enemies/ordinary/MudManBlue.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "enemies/ordinary/MudManTypeS2.h"
#include "enemies/ordinary/RedSnake.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"
#include "enemies/ordinary/Snake.h"
#include "enemies/ordinary/Wolf.h"
#include "enemies/ordinary/WolfDark.h"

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
    (void)factories;
}

// One line a class, in the order the classes preload at stage start.
void registerEnemies(WorldFactories& factories)
{
    factories.registerEnemyClass(SLIME1, maker<Slime1>());
    factories.registerEnemyClass(SLIME2, maker<Slime2>());
    factories.registerEnemyClass(SLIME_YELLOW, maker<SlimeYellow>());
    factories.registerEnemyClass(SLIME_RED, maker<SlimeRed>());
    factories.registerEnemyClass(KILLER_BEE, maker<KillerBee>());
    factories.registerEnemyClass(KILLER_BEE_PURPLE, maker<KillerBeePurple>());
    factories.registerEnemyClass(KILLER_BEE_RED, maker<KillerBeeRed>());
    factories.registerEnemyClass(SNAKE, maker<Snake>());
    factories.registerEnemyClass(SNAKE_RED, maker<RedSnake>());
    factories.registerEnemyClass(CENTIPEDE, maker<Centipede>());
    factories.registerEnemyClass(CENTIPEDE_BLUE, maker<CentipedeBlue>());
    factories.registerEnemyClass(WOLF, maker<Wolf>());
    factories.registerEnemyClass(WOLF_DARK, maker<WolfDark>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN, maker<MudManTypeS>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN2, maker<MudManTypeS2>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN_small, maker<MudMan>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN_small_BLUE, maker<MudManBlue>());
}

}  // namespace morva::action::obj::enemy
