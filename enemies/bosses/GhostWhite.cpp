#include "enemies/bosses/GhostWhite.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/OmoideNoKakera1.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/GhostFlare.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"
#include "enemies/common/WorldSounds.h"

namespace morva::action::obj {

namespace {

constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t EFFECT_FRAMES = 16;
constexpr double FLARE_DRIFT = 0.5;
constexpr std::array<const char16_t*, 2> SLASH_SOUND_FILES{u"sound/zan1.wav", u"sound/zan2.wav"};

}  // namespace

GhostWhite::GhostWhite(int32_t level) : BossFight<Boss>(level)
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

// The box belongs to the attack list: ending it is all the ghost may do.
GhostWhite::~GhostWhite()
{
    endChase();
}

// --- pictures ----------------------------------------------------------------------

void GhostWhite::loadPicture(const char16_t* path)
{
    loadTexture(kolt::KString(path), 0, 0, -1, false);
}

void GhostWhite::loadEffectTextures()
{
    using namespace ghost_pictures;
    loadTexture(kolt::KString(FLARE_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(CHASE_SPARK));
    loadTexture(kolt::KString(FLARE_WHITE));
}

std::unique_ptr<Animation> GhostWhite::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

void GhostWhite::loadExtraAnimation1()
{
    using namespace ghost_pictures;
    flareSpark = recordOf(FLARE_SPARK);
    chaseSpark = recordOf(CHASE_SPARK);
    ghostFlareRecord = recordOf(FLARE_WHITE);
}

void GhostWhite::loadSounds()
{
    enemy::fetchSounds(owner, slashSounds, SLASH_SOUND_FILES);
}

void GhostWhite::applyLevel(int32_t level)
{
    const GhostLevel* row = GHOST_WHITE_LEVELS.find(level);
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    flareFallSpeed = row->flareFallSpeed;
    flarePersists = row->flarePersists;
    flareHitPeriod = row->flareHitPeriod;
    flarePower = row->flarePower;
    chaseHitPeriod = row->chaseHitPeriod;
    chasePower = row->chasePower;
}

// --- damage and death ----------------------------------------------------------------------

// Plain character damage: no spirits and no slowed world; the killing blow
// ends the fight at once.
void GhostWhite::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, ghostState, STATE_DEAD);
    chaseObject.reset();
}

bool GhostWhite::selectAnimation(int32_t& flags)
{
    (void)flags;
    return ghostState != STATE_DEAD;
}

void GhostWhite::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

void GhostWhite::dropItem()
{
    if (owner == nullptr) {
        return;
    }
    auto fragment = std::make_unique<OmoideNoKakera1>();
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

bool GhostWhite::fightFrame()
{
    return keepSuperArmour(*this);
}

bool GhostWhite::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

// --- the cycle ----------------------------------------------------------------------

void GhostWhite::show(Animation* shown)
{
    if (shown != nullptr) {
        setAnimation(shown);
    }
}

bool GhostWhite::atFarEdge() const
{
    return movingRight ? x >= RIGHT_EDGE : x <= LEFT_EDGE;
}

// A restart can leave a tackle's box behind; it is ended through the
// list's own step like any other, never deleted here.
void GhostWhite::startFight()
{
    endChase();
    movingRight = false;
    facingRight = false;
    passCount = 0;
    ghostState = STATE_REST;
    mode = enemy::MODE_APPROACH;
    show(standAnimation.get());
}

void GhostWhite::approach(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    const int32_t c = ++stateCounter;
    switch (ghostState) {
    case STATE_REST: restStep(c); break;
    case STATE_RISE: riseStep(); break;
    case STATE_GLIDE: glideStep(c); break;
    case STATE_DESCEND: descendStep(); break;
    case STATE_TACKLE: tackleStep(c); break;
    default: break;
    }
}

void GhostWhite::restStep(int32_t c)
{
    if (c >= REST_FRAMES) {
        ghostState = STATE_RISE;
        stateCounter = 0;
    }
}

void GhostWhite::riseStep()
{
    y -= MOVE_STEP;
    if (y <= TOP_Y) {
        y = TOP_Y;
        ghostState = STATE_GLIDE;
        stateCounter = 0;
    }
}

void GhostWhite::glideStep(int32_t c)
{
    x += movingRight ? MOVE_STEP : -MOVE_STEP;
    if (c % FLARE_PERIOD == 0) {
        fireGhostFlare();
        show(magicAnimation.get());
    } else {
        show(attackAnimation.get());
    }
    if (atFarEdge()) {
        show(standAnimation.get());
        ghostState = STATE_DESCEND;
        stateCounter = 0;
    }
}

void GhostWhite::descendStep()
{
    y += MOVE_STEP;
    if (y >= FLOOR_Y) {
        stateCounter = 0;
        passCount = 0;
        y = FLOOR_Y;
        ghostState = STATE_TACKLE;
        movingRight = x < ROOM_MIDDLE;
        facingRight = movingRight;
    }
}

void GhostWhite::tackleStep(int32_t c)
{
    if (c < TACKLE_DELAY) {
        return;
    }
    if (c == TACKLE_DELAY) {
        startChase();
        show(attackAnimation.get());
    }
    x += movingRight ? TACKLE_STEP : -TACKLE_STEP;
    if (!atFarEdge()) {
        return;
    }
    if (++passCount >= TACKLES) {
        ghostState = STATE_REST;
        passCount = 0;
    }
    stateCounter = 0;
    movingRight = !movingRight;
    facingRight = movingRight;
    endChase();
    show(standAnimation.get());
}

// A box the hit pass has already deleted (a cancelled one) reads null here.
void GhostWhite::endChase()
{
    if (attack::ChaseObject* chase = chaseObject.get(); chase != nullptr) {
        chase->finish();
    }
    chaseObject.reset();
}

// --- attacks ----------------------------------------------------------------------

void GhostWhite::fireGhostFlare()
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
    flare->setHitRect(0, 0, -10, 10, -10, 10);
    flare->secondRect = flare->hitRects.front();
    if (owner != nullptr) {
        owner->addAttack(std::move(flare));
    }
}

void GhostWhite::startChase()
{
    endChase();
    auto chase = std::make_unique<attack::ChaseObject>(this, chaseHitPeriod);
    chase->x = x;
    chase->y = y;
    chase->power = chasePower;
    chase->knockbackX = 5;
    chase->knockbackY = -1;
    chase->stunFrames = 3;
    chase->setHitRect(0, 0, -25, 25, -25, 25);
    chase->secondRect = chase->hitRects.front();
    chase->setSparkAnimation(chaseSpark.get());
    chase->owner = owner;
    chase->persistent = true;
    chase->attribute = ATTRIBUTE_2;
    chaseObject = chase.get();
    if (owner != nullptr) {
        owner->addAttack(std::move(chase));
    }
}

}  // namespace morva::action::obj
