/*
 * Supplies the data and the few hooks that turn the shared fight of IreneFight into one concrete
 * boss. The constructor hands the tables below to the base, which keeps them by reference, and the
 * overrides read the effect pictures and make the casting circle.
 */
#include "enemies/bosses/Irene.h"

#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/bosses/IreneBody.h"

namespace morva::action::obj {

const enemy::EnemyDefinition Irene::DEFINITION =
    ireneDefinition(u"image\\action\\irene\\irene_stand.kte", u"image\\action\\irene\\irene_damage.kte",
                    u"image\\action\\irene\\irene_dead.kte", u"image\\action\\irene\\irene_magic.kte",
                    u"image\\action\\irene\\irene_magic2.kte");

// hp, lightningFrames, thunderInterval, lightningHitInterval, rowHitInterval,
// barrageHitInterval, rowCount, barrageCount, lightningChant, rowChant,
// barrageChant, flarePower, lightningPower, rowPower, barragePower.
const enemy::LevelTable<IreneParameters> Irene::LEVELS{{{
    {500, 30, 60, 5, 9, 5, 1, 4, 100, 120, 120, 3, 2, 10, 15},
    {800, 50, 50, 4, 4, 6, 2, 5, 90, 110, 110, 3, 2, 10, 12},
    {1700, 60, 40, 4, 4, 6, 3, 8, 80, 100, 100, 7, 3, 20, 25},
    {2500, 100, 20, 4, 4, 6, 4, 8, 70, 90, 90, 10, 5, 30, 36},
    {4000, 120, 15, 4, 4, 6, 5, 8, 60, 70, 70, 14, 6, 40, 50},
}}};

// The type fixes the count at eleven: a list with fewer entries would still compile, and the rest
// would become tile {0, 0}.
const TeleportTiles Irene::TELEPORT_TILES{{
    {2, 4}, {3, 2}, {6, 3}, {10, 3}, {4, 5}, {3, 6}, {8, 6}, {10, 5}, {3, 8}, {6, 8}, {9, 8},
}};

Irene::Irene(int32_t level) : IreneFight(level, DEFINITION, LEVELS, TELEPORT_TILES, u"Irene::magic()") {}

Irene::~Irene() = default;

void Irene::startFight()
{
    IreneFight::startFight();
    // The base start leaves noHit alone, so a start made while she is faded out would otherwise
    // keep her unhittable until her next appearance.
    noHit = false;
}

void Irene::loadEffectTextures()
{
    std::array<IPicture*, 8> pictures{};
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The order of EFFECT_PICTURES must be kept, since setEffectRecords assigns by index.
        pictures[i] = ownedPictures_.read(owner, EFFECT_PICTURES[i]);
    }
    setEffectRecords(pictures);
}

std::unique_ptr<magic::IMagicalCircle> Irene::createMagicalCircle()
{
    if (owner == nullptr) {
        return nullptr;
    }
    return magic::ArmnadaCircle::load(owner, IRENE_CIRCLE_IN, IRENE_CIRCLE_OUT);
}

}  // namespace morva::action::obj
