#include "enemies/bosses/GhostBlack.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/OmoideNoKakera2.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/GhostFlare.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"
#include "enemies/common/WorldSounds.h"

namespace morva::action::obj {

namespace {

constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t EFFECT_FRAMES = 16;
constexpr int32_t SLASH_CELL = 128;
constexpr int32_t SLASH_FRAMES = 8;
constexpr double FLARE_DRIFT = 0.5;
constexpr std::array<const char16_t*, 2> SLASH_SOUND_FILES{u"sound/zan1.wav", u"sound/zan2.wav"};

}  // namespace

GhostBlack::GhostBlack(int32_t level) : BossFight<Boss>(level)
{
    attackRangeX = -1;
    attackRangeY = -1;
    footRect = {0, 23, -18, 18, 0, 0};
    bodyRect = {0, 5, -18, 18, -18, 18};
    hitRects.push_back(bodyRect);
    walkSpeed = 1;
    jumpPower = -1;
    jumpHoldFrames = -1;
    gravitySuspended = true;
    gravity = 15;
    invulnerableAfterStun = true;
    invincibleFrames = 30;
    waitFrames = 30;
    attackLength = 10;
}

GhostBlack::~GhostBlack() = default;

// --- pictures ----------------------------------------------------------------------

void GhostBlack::loadPicture(const char16_t* path)
{
    loadTexture(kolt::KString(path), 0, 0, -1, false);
}

void GhostBlack::loadEffectTextures()
{
    using namespace ghost_pictures;
    loadTexture(kolt::KString(FLARE_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(SLASH_SPARK));
    loadTexture(kolt::KString(FLARE_BLUE));
    loadTexture(kolt::KString(FAN), SLASH_CELL, SLASH_CELL, SLASH_FRAMES);
    loadTexture(kolt::KString(SLASH), SLASH_CELL, SLASH_CELL, SLASH_FRAMES);
}

std::unique_ptr<Animation> GhostBlack::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

void GhostBlack::loadExtraAnimation1()
{
    using namespace ghost_pictures;
    flareSpark = recordOf(FLARE_SPARK);
    ghostSlashSpark = recordOf(SLASH_SPARK);
    ghostFlareRecord = recordOf(FLARE_BLUE);
    fanRecord = recordOf(FAN);
    slashRecord = recordOf(SLASH);
}

void GhostBlack::loadSounds()
{
    enemy::fetchSounds(owner, slashSounds, SLASH_SOUND_FILES);
}

void GhostBlack::applyLevel(int32_t level)
{
    const GhostLevel* row = GHOST_BLACK_LEVELS.find(level);
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    flareFallSpeed = row->flareFallSpeed;
    flarePersists = row->flarePersists;
    flareHitPeriod = row->flareHitPeriod;
    flarePower = row->flarePower;
    slashPower = row->slashPower;
}

// --- damage and death ----------------------------------------------------------------------

// Plain character damage: no spirits and no slowed world; the killing blow
// ends the fight at once.
void GhostBlack::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, ghostState, STATE_DEAD);
}

bool GhostBlack::selectAnimation(int32_t& flags)
{
    (void)flags;
    return ghostState != STATE_DEAD;
}

void GhostBlack::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

void GhostBlack::dropItem()
{
    if (owner == nullptr) {
        return;
    }
    auto fragment = std::make_unique<OmoideNoKakera2>();
    if (const data::PlayerData* progress = owner->getProgress();
        progress != nullptr && fragment->isOwnedIn(*progress)) {
        return;
    }
    fragment->x = x;
    fragment->y = y;
    fragment->owner = owner;
    fragment->setupImage();
    owner->addSpecialItem(std::move(fragment));
}

bool GhostBlack::fightFrame()
{
    return keepSuperArmour(*this);
}

bool GhostBlack::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

// --- the cycle ----------------------------------------------------------------------

void GhostBlack::show(Animation* shown)
{
    if (shown != nullptr) {
        setAnimation(shown);
    }
}

void GhostBlack::turnAround()
{
    movingRight = !movingRight;
    facingRight = movingRight;
}

void GhostBlack::startFight()
{
    movingRight = false;
    facingRight = false;
    ghostState = STATE_REST;
    mode = enemy::MODE_APPROACH;
    show(standAnimation.get());
}

void GhostBlack::approach(int32_t targetX, int32_t targetY)
{
    const int32_t c = ++stateCounter;
    switch (ghostState) {
    case STATE_REST: restStep(c); break;
    case STATE_RISE: riseStepOnce(c); break;
    case STATE_TOP: topStep(c); break;
    case STATE_DESCEND: descendStep(c, targetX, targetY); break;
    case STATE_FLOOR: floorStep(c); break;
    default: break;
    }
}

void GhostBlack::restStep(int32_t c)
{
    if (c >= REST_FRAMES) {
        ghostState = STATE_RISE;
        stateCounter = 0;
        riseStep = 1;
    }
}

void GhostBlack::riseStepOnce(int32_t c)
{
    x += movingRight ? RISE_DRIFT : -RISE_DRIFT;
    if (c % RISE_DOUBLING == 0) {
        riseStep *= 2;
    }
    y -= riseStep;
    if (c % RISE_FLARE_PERIOD == 0) {
        fireGhostFlare();
    }
    if (y <= TOP_Y) {
        y = TOP_Y;
        stateCounter = 0;
        riseStep = 0;
        turnAround();
        show(magicAnimation.get());
        ghostState = STATE_TOP;
    }
}

void GhostBlack::topStep(int32_t c)
{
    if (c == 1) {
        fireGhostFlare();
    }
    if (stateCounter >= TOP_FRAMES) {
        show(magicAnimation.get());
        ghostState = STATE_DESCEND;
        stateCounter = 0;
    }
}

void GhostBlack::descendStep(int32_t c, int32_t targetX, int32_t targetY)
{
    if (strikePause) {
        if (c >= STRIKE_PAUSE) {
            strikePause = false;
            stateCounter = 0;
            slashAtTarget(targetX, targetY);
        }
        return;
    }
    if (movingRight && x < LEFT_WALL + 1) {
        x = LEFT_WALL;
    } else if (!movingRight && x > RIGHT_WALL - 1) {
        x = RIGHT_WALL;
    }
    y += DESCENT_STEP;
    if (y >= FLOOR_Y) {
        y = FLOOR_Y;
        ghostState = STATE_FLOOR;
        strikePause = false;
        stateCounter = 0;
        movingRight = x < ROOM_MIDDLE;
        facingRight = movingRight;
    }
    if (stateCounter >= DESCENT_MOVE) {
        strikePause = true;
        stateCounter = 0;
    }
}

void GhostBlack::floorStep(int32_t c)
{
    if (c == 1) {
        spreadFan();
        show(magicAnimation.get());
    }
    if (stateCounter >= FLOOR_FRAMES) {
        show(standAnimation.get());
        ghostState = STATE_REST;
        stateCounter = 0;
    }
}

// --- attacks ----------------------------------------------------------------------

void GhostBlack::fireGhostFlare()
{
    // The flare turns its drift to the facing it is given; a signed drift
    // here would turn it twice.
    auto flare = std::make_unique<attack::ghost::GhostFlare>(facingRight, flarePersists, flareHitPeriod,
                                                             FLARE_DRIFT, flareFallSpeed);
    flare->power = flarePower;
    flare->knockbackX = 0;
    flare->knockbackY = -1;
    flare->stunFrames = 1;
    flare->setSparkAnimation(flareSpark.get());
    flare->sparkDrawMode = DRAW_ADD;
    flare->setup(ghostFlareRecord.get(), x, y);
    flare->owner = owner;
    flare->setHitRect(0, 0, -15, 15, -15, 15);
    flare->secondRect = flare->hitRects.front();
    if (owner != nullptr) {
        owner->addAttack(std::move(flare));
    }
}

void GhostBlack::slashAtTarget(int32_t targetX, int32_t targetY)
{
    auto slash = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, 2, 10, 1);
    slash->facingRight = facingRight;
    if (slashRecord != nullptr) {
        slash->setAnimation(slashRecord.get());
    }
    slash->setSparkAnimation(ghostSlashSpark.get());
    slash->x = slash->baseX = targetX;
    slash->y = slash->baseY = targetY;
    slash->setHitRect(0, 0, -50, 50, -5, 5);
    slash->secondRect = slash->hitRects.front();
    slash->knockbackX = 10;
    slash->knockbackY = -3;
    slash->stunFrames = 10;
    slash->power = slashPower;
    slash->drawMode = DRAW_SUBTRACT;
    slash->sparkDrawMode = DRAW_SUBTRACT;
    slash->persistent = false;
    slash->attribute = ATTRIBUTE_1;
    slash->owner = owner;
    if (owner != nullptr) {
        owner->addAttack(std::move(slash));
    }
}

// The fan spreads forward from behind the ghost; at each point a
// left-facing slash shows 10 updates before a right-facing one.
void GhostBlack::spreadFan()
{
    for (int32_t k = 0; k < FAN_STEPS; ++k) {
        const int32_t forward = -FAN_BEHIND + FAN_SPACING * k;
        const int32_t offset = facingRight ? forward : -forward;
        fanUnit(false, offset, 5 + 10 * k);
        fanUnit(true, offset, 15 + 10 * k);
    }
}

void GhostBlack::fanUnit(bool unitFacingRight, int32_t offset, int32_t delay)
{
    auto unit = std::make_unique<attack::AnimationAttack>(KIND_ENEMY_ATTACK, 3, delay, 1);
    unit->facingRight = unitFacingRight;
    if (fanRecord != nullptr) {
        unit->setAnimation(fanRecord.get());
    }
    unit->setSparkAnimation(ghostSlashSpark.get());
    unit->x = unit->baseX = x + offset;
    unit->y = unit->baseY = y;
    unit->setHitRect(0, 0, -35, 35, -35, 35);
    unit->secondRect = unit->hitRects.front();
    unit->knockbackX = 5;
    unit->knockbackY = -5;
    unit->stunFrames = 10;
    unit->power = slashPower;
    unit->drawMode = DRAW_SUBTRACT;
    unit->sparkDrawMode = DRAW_SUBTRACT;
    unit->persistent = false;
    unit->attribute = ATTRIBUTE_1;
    unit->owner = owner;
    if (owner != nullptr) {
        owner->addAttack(std::move(unit));
    }
}

}  // namespace morva::action::obj
