/*
 * Gives the shared Renis fight its shadow definition, level table and pictures. Slashes and
 * effects load in two steps: the texture hooks register pictures with the world, then the
 * animation hooks look them up by path and build records. The look-ups depend on that
 * registration, whether made by this copy or by an earlier preload.
 */
#include "enemies/bosses/ShadowRenis.h"

#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/bosses/RenisBody.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj {
namespace {

constexpr enemy::EnemyDefinition shadowRenisDefinition()
{
    enemy::EnemyDefinition d;
    d.body = renisBody();
    d.pictures = renisPictures(u"image\\action\\shadow\\renis_stand1.kte", u"image\\action\\shadow\\renis_jump.kte",
                               u"image\\action\\shadow\\renis_damage.kte", u"image\\action\\shadow\\renis_dead.kte",
                               u"image\\action\\shadow\\renis_magic.kte");
    // The two slashes have pictures of their own, so the definition's single attack picture is
    // just the standing one again.
    d.attack = d.pictures.stand;
    return d;
}

std::unique_ptr<Animation> recordOf(IObjectWorld* owner, const char16_t* path)
{
    // An unregistered path gives no record, so the animation pointer stays empty instead of
    // wrapping a null picture.
    IPicture* picture = enemy::registeredPicture(owner, path);
    return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
}

}  // namespace

const enemy::EnemyDefinition ShadowRenis::DEFINITION = shadowRenisDefinition();

// hp, waveSpeed, magicRange, windFadeStep, tornadoSpeed, tornadoMoveFrames,
// tornadoPower, cycloneFrames, cycloneHitInterval, cyclonePower,
// magicCooldownFrames.
const enemy::LevelTable<RenisParameters> ShadowRenis::LEVELS{{{
    {300, 10, 175, 5, 0, 30, 20, 60, 12, 5, 3000},
    {500, 12, 150, 10, 2, 30, 20, 60, 15, 5, 1500},
    {1300, 15, 110, 10, 5, 35, 25, 100, 10, 4, 600},
    {2000, 20, 70, 15, 7, 45, 25, 120, 10, 4, 300},
    {3500, 30, 70, 20, 10, 50, 30, 120, 6, 3, 120},
}}};

// The bases keep references to DEFINITION and LEVELS, not copies, so both must outlive her; as
// statics they do.
ShadowRenis::ShadowRenis(int32_t level) : RenisFight(level, DEFINITION, LEVELS) {}

ShadowRenis::~ShadowRenis() = default;

void ShadowRenis::loadAttackTexture()
{
    enemy::registerPicture(owner, SWEEP_PICTURE, false);
    enemy::registerPicture(owner, THRUST_PICTURE, false);
}

void ShadowRenis::loadAttackAnimation()
{
    // The base loader runs first, so the two assignments after it decide the slash views.
    RenisFight::loadAttackAnimation();
    sweepAnimation = recordOf(owner, SWEEP_PICTURE.path);
    thrustAnimation = recordOf(owner, THRUST_PICTURE.path);
}

void ShadowRenis::loadEffectTextures()
{
    for (const PictureFile& file : EFFECT_PICTURES) {
        enemy::registerPicture(owner, file);
    }
}

void ShadowRenis::loadExtraAnimation1()
{
    // Seven slots in EFFECT_PICTURES' order, the order setEffectRecords expects.
    std::array<IPicture*, 7> pictures{};
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = enemy::registeredPicture(owner, EFFECT_PICTURES[i].path);
    }
    setEffectRecords(pictures);
}

std::unique_ptr<magic::IMagicalCircle> ShadowRenis::createMagicalCircle()
{
    if (owner == nullptr) {
        return nullptr;
    }
    return magic::ArmnadaCircle::load(owner, CIRCLE_IN, CIRCLE_OUT);
}

void ShadowRenis::loadCircleImage()
{
    if (owner != nullptr) {
        magic::ArmnadaCircle::initFor(*this, CIRCLE_IN, CIRCLE_OUT);
    }
}

}  // namespace morva::action::obj
