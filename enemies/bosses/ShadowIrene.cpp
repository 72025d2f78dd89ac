/*
 * Gives the shared Irene fight its shadow data: definition, level table, teleport points and
 * pictures. Effect pictures pass through the world's texture map in two steps, loadEffectTextures
 * putting them in and loadExtraAnimation1 looking them up by path, so the records need pictures
 * that are registered already. Both circle hooks name the same two images and need an owner.
 */
#include "enemies/bosses/ShadowIrene.h"

#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/bosses/IreneBody.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj {

const enemy::EnemyDefinition ShadowIrene::DEFINITION =
    ireneDefinition(u"image\\action\\shadow\\irene_stand.kte", u"image\\action\\shadow\\irene_damage.kte",
                    u"image\\action\\shadow\\irene_dead.kte", u"image\\action\\shadow\\irene_magic.kte",
                    u"image\\action\\shadow\\irene_magic2.kte");

// hp, lightningFrames, thunderInterval, lightningHitInterval, rowHitInterval,
// barrageHitInterval, rowCount, barrageCount, lightningChant, rowChant,
// barrageChant, flarePower, lightningPower, rowPower, barragePower.
const enemy::LevelTable<IreneParameters> ShadowIrene::LEVELS{{{
    {500, 30, 60, 5, 9, 5, 1, 4, 100, 120, 120, 3, 2, 10, 15},
    {800, 50, 50, 4, 8, 3, 2, 5, 90, 110, 110, 5, 2, 15, 20},
    {1700, 60, 40, 4, 4, 6, 3, 8, 80, 100, 100, 7, 3, 10, 20},
    {2500, 100, 20, 2, 2, 2, 4, 8, 70, 90, 90, 10, 3, 8, 13},
    {4000, 120, 15, 1, 1, 1, 5, 8, 60, 70, 70, 15, 4, 10, 15},
}}};

// The point (6, 6) stands twice, so she shows herself there twice as often.
const TeleportTiles ShadowIrene::TELEPORT_TILES{{
    {1, 2}, {10, 2}, {3, 3}, {8, 3}, {5, 4}, {11, 4}, {2, 5}, {6, 6}, {6, 6}, {4, 8}, {9, 8},
}};

ShadowIrene::ShadowIrene(int32_t level)
    : IreneFight(level, DEFINITION, LEVELS, TELEPORT_TILES, u"ShadowIrene::magic()")
{
}

ShadowIrene::~ShadowIrene() = default;

void ShadowIrene::loadEffectTextures()
{
    for (const PictureFile& file : EFFECT_PICTURES) {
        enemy::registerPicture(owner, file);
    }
}

void ShadowIrene::loadExtraAnimation1()
{
    // The array's size bounds the loop, and slot i holds the picture of EFFECT_PICTURES entry i.
    // setEffectRecords receives them in that order, so reordering the list would hand records the
    // wrong pictures.
    std::array<IPicture*, 8> pictures{};
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = enemy::registeredPicture(owner, EFFECT_PICTURES[i].path);
    }
    setEffectRecords(pictures);
}

std::unique_ptr<magic::IMagicalCircle> ShadowIrene::createMagicalCircle()
{
    // With no owner there is no world to load from, so the answer is a null circle.
    if (owner == nullptr) {
        return nullptr;
    }
    return magic::ArmnadaCircle::load(owner, IRENE_CIRCLE_IN, IRENE_CIRCLE_OUT);
}

void ShadowIrene::loadCircleImage()
{
    if (owner != nullptr) {
        magic::ArmnadaCircle::initFor(*this, IRENE_CIRCLE_IN, IRENE_CIRCLE_OUT);
    }
}

}  // namespace morva::action::obj
