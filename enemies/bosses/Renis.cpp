/*
 * Supplies what is particular to this boss: her definition, her level table, her own slash and
 * effect pictures and her magic circle. The fight itself runs in RenisFight, which receives the
 * definition and table through the constructor and the pictures as animation records.
 */
#include "enemies/bosses/Renis.h"

#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/bosses/RenisBody.h"

namespace morva::action::obj {
namespace {

constexpr enemy::EnemyDefinition renisDefinition()
{
    enemy::EnemyDefinition d;
    d.body = renisBody();
    d.pictures = renisPictures(u"image\\action\\renis\\renis_stand1.kte", u"image\\action\\renis\\renis_jump.kte",
                               u"image\\action\\renis\\renis_damage.kte", u"image\\action\\renis\\renis_dead.kte",
                               u"image\\action\\renis\\renis_magic.kte");
    // The attack picture is the stand picture, never shown: her slashes
    // bring their own.
    d.attack = d.pictures.stand;
    return d;
}

}  // namespace

const enemy::EnemyDefinition Renis::DEFINITION = renisDefinition();

// hp, waveSpeed, magicRange, windFadeStep, tornadoSpeed, tornadoMoveFrames,
// tornadoPower, cycloneFrames, cycloneHitInterval, cyclonePower,
// magicCooldownFrames.
const enemy::LevelTable<RenisParameters> Renis::LEVELS{{{
    {300, 5, 175, 5, 0, 30, 1, 60, 12, 1, 2400},
    {500, 7, 150, 10, 2, 30, 20, 60, 15, 2, 1800},
    {1300, 10, 110, 10, 5, 35, 25, 100, 10, 2, 1200},
    {2000, 12, 70, 15, 5, 45, 25, 120, 10, 3, 900},
    {3500, 15, 70, 20, 5, 50, 30, 120, 10, 4, 600},
}}};

Renis::Renis(int32_t level) : RenisFight(level, DEFINITION, LEVELS) {}

Renis::~Renis() = default;

void Renis::loadAttackTexture()
{
    // The slash sheets show every pixel.
    IPicture* sweepPicture = ownedPictures_.read(owner, SWEEP_PICTURE, false);
    // A picture that comes back null leaves its record empty, and the slash is then spawned with a
    // null pose.
    IPicture* thrustPicture = ownedPictures_.read(owner, THRUST_PICTURE, false);
    sweepAnimation = sweepPicture != nullptr ? std::make_unique<Animation>(sweepPicture) : nullptr;
    thrustAnimation = thrustPicture != nullptr ? std::make_unique<Animation>(thrustPicture) : nullptr;
}

void Renis::loadEffectTextures()
{
    // The order of EFFECT_PICTURES must be kept, since setEffectRecords assigns the pictures by
    // index alone.
    std::array<IPicture*, 7> pictures{};
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = ownedPictures_.read(owner, EFFECT_PICTURES[i]);
    }
    setEffectRecords(pictures);
}

std::unique_ptr<magic::IMagicalCircle> Renis::createMagicalCircle()
{
    // The circle's pictures are loaded through the owner, so without one there is no circle.
    if (owner == nullptr) {
        return nullptr;
    }
    return magic::ArmnadaCircle::load(owner, CIRCLE_IN, CIRCLE_OUT);
}

}  // namespace morva::action::obj
