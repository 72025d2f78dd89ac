/*
 * Gives stationary casters their shared cycle of waiting and chanting, and leaves the spell values
 * to subclasses. beginAttack enters the attack, attack starts the chant, and finishAttack goes
 * back to waiting with the count cleared. Pictures come from the look: loadEffectTextures
 * registers them, and loadExtraAnimation1 later finds them by path and wraps them in animations.
 */
#include "enemies/ordinary/Magician.h"

#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj::enemy {

EnemyDefinition Magician::definitionOf(const char16_t* body, const char16_t* damage, const char16_t* aura)
{
    EnemyDefinition d;
    d.body.footRect = {0, 31, -18, 18, 0, 0};
    d.body.hitRect = {0, 7, -18, 18, -24, 24};
    d.body.gravity = 15;
    d.body.walkSpeed = 1;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 300;
    d.body.searchRangeY = 250;
    d.pictures.stand = {body, 64, 64, 4};
    d.pictures.walk = d.pictures.stand;
    d.pictures.magic = d.pictures.stand;
    d.pictures.damage = {damage, 64, 64, 1};
    d.pictures.aura = aura;
    // The attack has no sheet of its own and reuses the standing one, which must already be set.
    d.attack = d.pictures.stand;
    d.levels = {{{{1}, {100}, {200}, {300}, {450}}}};
    d.itemPercent = 50;
    d.spiritValue = 30;
    return d;
}

// Only a reference to look is kept, so the MagicianLook has to outlive the magician; a temporary
// would leave look_ dangling.
Magician::Magician(int32_t level, const EnemyDefinition& definition, const MagicianLook& look)
    : DefinedEnemy(level, definition), look_(look)
{
    waitFrames = look.waitFrames;
    auraOffsetY = -16;
    wakePeriod = 3;
    waitPeriod = 3;
    holdFrames = 0;
    noticeRangeX = 0;
    noticeRangeY = 0;
}

Magician::~Magician() = default;

void Magician::onWaitEnd(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    mode = MODE_WAIT;
    // Clearing the count makes the next wait run from the start.
    waitCounter = 0;
}

void Magician::beginAttack()
{
    mode = MODE_ATTACK;
    period = ATTACK_PERIOD;
    coolDownCounter = 0;
    setFlags(MS_ATTACK);
}

bool Magician::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // The flag check keeps a chant that is already running from being started again on later
    // updates.
    if (!has(MS_MAGIC)) {
        startMagic(0, 0, CIRCLE_SPIN, CHANT);
        // Slows the period from 3 to 10 for the chant; finishAttack sets it back to 3.
        period = CHANT_PERIOD;
    }
    return false;
}

void Magician::finishAttack()
{
    clearFlags(MS_ATTACK);
    mode = MODE_WAIT;
    waitCounter = 0;
    period = ATTACK_PERIOD;
}

void Magician::loadEffectTextures()
{
    for (size_t i = 0; i < look_.effects.size(); ++i) {
        registerPicture(owner, look_.effects[i], look_.effectSeeThrough[i]);
    }
}

void Magician::loadExtraAnimation1()
{
    for (size_t i = 0; i < look_.effects.size(); ++i) {
        IPicture* picture = registeredPicture(owner, look_.effects[i].path);
        // A picture that is not registered leaves a null in its slot, so the other effects keep
        // their indexes and hitSpark can return null.
        effects[i] = picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
    }
}

std::unique_ptr<magic::IMagicalCircle> Magician::createMagicalCircle()
{
    if (owner == nullptr) {
        return nullptr;
    }
    return magic::ArmnadaCircle::load(owner, look_.circleIn, look_.circleOut);
}

void Magician::loadCircleImage()
{
    if (owner != nullptr) {
        magic::ArmnadaCircle::initFor(*this, look_.circleIn, look_.circleOut);
    }
}

}  // namespace morva::action::obj::enemy
