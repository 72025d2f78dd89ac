/*
 * Sets up a floating ghost from its profile and gives the derived ghost the tools its cycle calls.
 * The load methods take pictures by path and later look up records under the same paths;
 * applyLevel copies the level's row into the flare fields, and fireGhostFlare reads both when it
 * builds a flare. ghostState ties the parts together: the derived class steps it, damage passes it
 * to the death step, and selectAnimation answers by it. Pictures and level must therefore be in
 * place before the first flare.
 */
#include "enemies/bosses/GhostBoss.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/SpecialItem.h"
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

GhostBoss::GhostBoss(int32_t level, const GhostProfile& profile)
    : PicturedEnemy(level, profile.pictures, false), profile_(profile)
{
    attackRangeX = -1;
    attackRangeY = -1;
    // The foot line sits on the body's lower edge: body offset 5 plus reach 18 gives the 23 here,
    // so change them together.
    footRect = {0, 23, -18, 18, 0, 0};
    bodyRect = {0, 5, -18, 18, -18, 18};
    // Pushed only once bodyRect is filled, because the list takes the rectangle as it is now.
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

GhostBoss::~GhostBoss() = default;

// --- pictures ----------------------------------------------------------------------

void GhostBoss::loadEffectTextures()
{
    loadTexture(kolt::KString(ghost_pictures::FLARE_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(profile_.floorSpark));
    loadTexture(kolt::KString(profile_.flarePicture));
}

std::unique_ptr<Animation> GhostBoss::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

void GhostBoss::loadExtraAnimation1()
{
    flareSpark = recordOf(ghost_pictures::FLARE_SPARK);
    ghostFlareRecord = recordOf(profile_.flarePicture);
}

void GhostBoss::loadSounds()
{
    enemy::fetchSounds(owner, slashSounds, SLASH_SOUND_FILES);
}

void GhostBoss::applyLevel(int32_t level)
{
    const GhostLevel* row = profile_.levels->find(level);
    // An unknown level changes nothing: HP, flare values and the derived ghost's own columns keep
    // what they had.
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    flareFallSpeed = row->flareFallSpeed;
    flarePersists = row->flarePersists;
    flareHitPeriod = row->flareHitPeriod;
    flarePower = row->flarePower;
    applyLevelRow(*row);
}

// --- damage and death ----------------------------------------------------------------------

// Plain character damage: no spirits and no slowed world; the killing blow
// ends the fight at once.
void GhostBoss::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, ghostState, STATE_DEAD);
}

bool GhostBoss::selectAnimation(int32_t& flags)
{
    (void)flags;
    return ghostState != STATE_DEAD;
}

void GhostBoss::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

void GhostBoss::dropFragment(std::unique_ptr<SpecialItem> fragment)
{
    if (owner == nullptr) {
        return;
    }
    // A missing progress record counts as not owned, so the fragment still drops. On either early
    // return the unique_ptr destroys the fragment.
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

bool GhostBoss::fightFrame()
{
    return keepSuperArmour(*this);
}

bool GhostBoss::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

void GhostBoss::show(Animation* shown)
{
    // Null leaves the current animation running, so a cycle step need not check its record first.
    if (shown != nullptr) {
        setAnimation(shown);
    }
}

// --- the flare ----------------------------------------------------------------------

void GhostBoss::fireGhostFlare()
{
    // The flare turns its drift to the facing it is given; a signed drift
    // here would turn it twice.
    auto flare = std::make_unique<attack::ghost::GhostFlare>(facingRight, flarePersists, flareHitPeriod,
                                                             FLARE_DRIFT, flareFallSpeed);
    flare->power = flarePower;
    flare->knockbackX = 0;
    flare->knockbackY = -1;
    flare->stunFrames = 1;
    flare->sparkDrawMode = DRAW_ADD;
    flare->setup(ghostFlareRecord.get(), x, y);
    // The half size spreads both ways from the centre: the black ghost's 15 gives a box from -15
    // to 15, the white one's 10 from -10 to 10.
    const int32_t half = profile_.flareHalfSize;
    spawnAttack(owner, std::move(flare), flareSpark.get(), {0, 0, -half, half, -half, half});
}

}  // namespace morva::action::obj
