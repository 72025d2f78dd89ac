/*
 * Fills a WorldFactories with makers, small functions that build an enemy or a boss for a given
 * level. The templates turn a class into such a maker, and the two register functions pair each
 * maker with its number. Registering builds nothing through these makers by itself; an object
 * comes into being when a stored maker is called.
 */
#include "enemies/EnemyRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/bosses/Arfild.h"
#include "enemies/bosses/ArfildTrue.h"
#include "enemies/bosses/Berferm.h"
#include "enemies/bosses/Blood.h"
#include "enemies/bosses/GhostBlack.h"
#include "enemies/bosses/GhostWhite.h"
#include "enemies/bosses/Grachia.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/KuroKaren.h"
#include "enemies/bosses/MorvaNoShoujo.h"
#include "enemies/bosses/Renis.h"
#include "enemies/bosses/ShadowBerferm.h"
#include "enemies/bosses/ShadowBlood.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "enemies/bosses/ShadowRenis.h"
#include "enemies/ordinary/Centipede.h"
#include "enemies/ordinary/CentipedeBlue.h"
#include "enemies/ordinary/DummyFlower.h"
#include "enemies/ordinary/KillerBee.h"
#include "enemies/ordinary/KillerBeePurple.h"
#include "enemies/ordinary/KillerBeeRed.h"
#include "enemies/ordinary/MagicianDark.h"
#include "enemies/ordinary/MagicianFire.h"
#include "enemies/ordinary/MagicianIce.h"
#include "enemies/ordinary/MagicianLight.h"
#include "enemies/ordinary/MagicianWind.h"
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
#include "enemies/ordinary/TrapGenerator.h"
#include "enemies/ordinary/TrapNeedle.h"
#include "enemies/ordinary/TrapNeedleR.h"
#include "enemies/ordinary/Wolf.h"
#include "enemies/ordinary/WolfDark.h"

namespace morva::action::obj::enemy {
namespace {

// Gives the maker for a class whose constructor takes the level alone. T must derive from Enemy
// for the pointer to convert, and each call builds a new object that the caller owns.
template <typename T>
WorldFactories::EnemyMaker maker()
{
    return [](int32_t level) -> std::unique_ptr<Enemy> { return std::make_unique<T>(level); };
}

// A turret of one type: the enemy numbers 25 to 30 are its six types.
WorldFactories::EnemyMaker trapMaker(int32_t type)
{
    // The type is captured by value because the maker is called after trapMaker has returned, when
    // a reference to the parameter would dangle.
    return [type](int32_t level) -> std::unique_ptr<Enemy> { return std::make_unique<TrapGenerator>(level, type); };
}

// A strip is built at the normal level whatever the stage's level.
template <typename T>
WorldFactories::EnemyMaker stripMaker()
{
    // The level is accepted and dropped so that strips fit the same EnemyMaker signature; T must
    // be constructible without arguments.
    return [](int32_t) -> std::unique_ptr<Enemy> { return std::make_unique<T>(); };
}

// Puts the boss in the first member of a BossBuild and leaves the second null. A class that
// belongs in the second member needs a lambda of its own.
template <typename T>
WorldFactories::BossMaker bossMaker()
{
    return [](int32_t level) { return BossBuild{std::make_unique<T>(level), nullptr}; };
}

}  // namespace

// The bosses with a class; a stage whose boss is not here says so in a box.
void registerBosses(WorldFactories& factories)
{
    factories.registerBoss(BOSS_RENIS, bossMaker<Renis>());
    // HartonSister is the one boss here that fills the second member of BossBuild, with the first
    // left null. Code that takes a BossBuild therefore has to check which of the two pointers is
    // set.
    factories.registerBoss(BOSS_HARTON_SISTER, [](int32_t level) {
        return BossBuild{nullptr, std::make_unique<HartonSister>(level)};
    });
    factories.registerBoss(BOSS_IRENE, bossMaker<Irene>());
    factories.registerBoss(BOSS_BLOOD, bossMaker<Blood>());
    factories.registerBoss(BOSS_BERFERM, bossMaker<Berferm>());
    factories.registerBoss(BOSS_ARFILD, bossMaker<Arfild>());
    factories.registerBoss(BOSS_ARFILD_TRUE, bossMaker<ArfildTrue>());
    factories.registerBoss(BOSS_GHOST_WHITE, bossMaker<GhostWhite>());
    factories.registerBoss(BOSS_GHOST_BLACK, bossMaker<GhostBlack>());
    factories.registerBoss(BOSS_MORVA_NO_SHOUJO, bossMaker<MorvaNoShoujo>());
    factories.registerBoss(BOSS_KURO_KAREN, bossMaker<KuroKaren>());
    factories.registerBoss(BOSS_GRACHIA, bossMaker<Grachia>());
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
    factories.registerEnemyClass(DUMMY_FLOWER, maker<DummyFlower>());
    factories.registerEnemyClass(MAGICIAN_WIND, maker<MagicianWind>());
    factories.registerEnemyClass(MAGICIAN_ICE, maker<MagicianIce>());
    factories.registerEnemyClass(MAGICIAN_FIRE, maker<MagicianFire>());
    factories.registerEnemyClass(MAGICIAN_LIGHT, maker<MagicianLight>());
    factories.registerEnemyClass(MAGICIAN_DARK, maker<MagicianDark>());
    // Constant and class names do not line up in this group: MAGICIAN_MUD_MAN builds MudManTypeS,
    // while the plain MudMan belongs to MAGICIAN_MUD_MAN_small. Go by the pairing, not by the
    // name.
    factories.registerEnemyClass(MAGICIAN_MUD_MAN, maker<MudManTypeS>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN2, maker<MudManTypeS2>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN_small, maker<MudMan>());
    factories.registerEnemyClass(MAGICIAN_MUD_MAN_small_BLUE, maker<MudManBlue>());
    // One turret of type 2 preloads the pictures every type shares.
    factories.registerEnemy(EID_TRAP_LU, trapMaker(EID_TRAP_LU - 24));
    // Subtracting 24 turns enemy numbers 25 to 30 into types 1 to 6; here 26 - 24 = 2. The other
    // five turrets call registerEnemy instead of registerEnemyClass, so the shared pictures are
    // not preloaded once per type.
    factories.registerEnemyClass(EID_TRAP_U, trapMaker(EID_TRAP_U - 24));
    factories.registerEnemy(EID_TRAP_RU, trapMaker(EID_TRAP_RU - 24));
    factories.registerEnemy(EID_TRAP_L, trapMaker(EID_TRAP_L - 24));
    factories.registerEnemy(EID_TRAP_, trapMaker(EID_TRAP_ - 24));
    factories.registerEnemy(EID_TRAP_D, trapMaker(EID_TRAP_D - 24));
    factories.registerEnemyClass(EID_TRAP_NEEDLE, stripMaker<TrapNeedle>());
    factories.registerEnemyClass(EID_TRAP_NEEDLE_REVERSE, stripMaker<TrapNeedleR>());
    // The shadow classes sit among the boss headers but are registered as enemies, so their makers
    // return a plain Enemy pointer and not a BossBuild.
    factories.registerEnemyClass(EID_SHADOW_RENIS, maker<ShadowRenis>());
    factories.registerEnemyClass(EID_SHADOW_MELFY, maker<ShadowMelfy>());
    factories.registerEnemyClass(EID_SHADOW_MILFY, maker<ShadowMilfy>());
    factories.registerEnemyClass(EID_SHADOW_IRENE, maker<ShadowIrene>());
    factories.registerEnemyClass(EID_SHADOW_BLOOD, maker<ShadowBlood>());
    factories.registerEnemyClass(EID_SHADOW_BERFERM, maker<ShadowBerferm>());
}

}  // namespace morva::action::obj::enemy
