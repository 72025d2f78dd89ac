/*
 * Runs a turret that turns and fires on a timer. The type picks a row of TYPES for direction and
 * bounce, and the level picks a row of SHOT_LEVELS for the shot's behaviour and the firing
 * interval; both are kept in fields that fire() hands to each new shot. fixFrameHook() drives it
 * by counting coolDownCounter up to fireInterval, so the target's position plays no part.
 */
#include "enemies/ordinary/TrapGenerator.h"

#include "action/obj/AttackRelease.h"
#include "classlib/util/KMessageBox.h"
#include "enemies/attacks/Trap1.h"
#include "enemies/ordinary/StationaryDefinitions.h"

namespace morva::action::obj::enemy {

namespace {

struct TypeRow {
    bool facingRight;
    bool bounces;
    int32_t vx;
    int32_t vy;
};

// Indexed by type - 1, with negative vy upward. Type 3 reads {true, true, 5, -10}: right and up,
// bouncing.
constexpr TypeRow TYPES[] = {
    {false, true, -5, -10}, {false, false, 0, -5}, {true, true, 5, -10},
    {false, true, -5, 0},   {true, true, 5, 0},    {false, false, 0, 5},
};

struct ShotLevel {
    int32_t fadeDivisor = 0;
    int32_t hitInterval = 0;
    int32_t spin = 0;
    int32_t fireInterval = 0;
};

// Later rows fire sooner and spin faster: the interval falls from 180 updates to 80 while the spin
// rises from 15 to 35.
constexpr LevelTable<ShotLevel> SHOT_LEVELS{
    {{{60, 30, 15, 180}, {50, 20, 20, 150}, {40, 10, 25, 120}, {30, 5, 30, 100}, {25, 3, 35, 80}}}};

}  // namespace

TrapGenerator::TrapGenerator(int32_t level, int32_t type) : DefinedEnemy(level, TRAP_GENERATOR_DEFINITION)
{
    waitFrames = 0;
    // It hangs where it is placed, and no attack ever reaches it.
    gravitySuspended = true;
    noHit = true;
    initialize(type);
}

void TrapGenerator::initialize(int32_t type)
{
    // Guards the table index. On a bad type the shot fields keep what they held, which in the
    // constructor is their defaults.
    if (type < 1 || type > 6) {
        kolt::util::KMessageBox::getInstance()->showError(
            kolt::KString(u"TrapGenerator::initialize()"), kolt::KString(u"不正な値が指定されました。：").append(type));
        return;
    }
    const TypeRow& row = TYPES[type - 1];
    facingRight = row.facingRight;
    shotsBounce = row.bounces;
    shotVx = row.vx;
    shotVy = row.vy;
}

void TrapGenerator::applyLevelRow(int32_t level)
{
    // Without a row for the level the fields stay as they are; a fireInterval of 0 would fire on
    // each update.
    if (const ShotLevel* values = SHOT_LEVELS.find(level)) {
        shotFadeDivisor = values->fadeDivisor;
        shotHitInterval = values->hitInterval;
        shotSpin = values->spin;
        fireInterval = values->fireInterval;
    }
}

const char16_t* TrapGenerator::getDormantImage() { return TRAP_GENERATOR_IMAGE; }

void TrapGenerator::loadDormantTexture() { loadTexture(kolt::KString(TRAP_GENERATOR_IMAGE)); }

const char16_t* TrapGenerator::getShotImage() { return TRAP_SHOT_IMAGE; }

void TrapGenerator::loadExtraAnimation1()
{
    sparkAnimation = sharedAnimation(SLASH_SPARK_IMAGE);
    shotAnimation = sharedAnimation(getShotImage());
}

void TrapGenerator::onFixStart()
{
    motionFlags = MS_STAND;
    mode = MODE_WAIT;
}

void TrapGenerator::fixFrameHook()
{
    rotate(facingRight ? 1 : -1);
    coolDownCounter = coolDownCounter + 1 > COUNT_LIMIT ? 0 : coolDownCounter + 1;
    // At an interval of 180, a counter starting from 0 fires on the 180th call and starts over.
    if (coolDownCounter >= fireInterval) {
        fire();
        coolDownCounter = 0;
    }
}

void TrapGenerator::fire()
{
    auto shot = std::make_unique<attack::trap::Trap1>(shotsBounce, shotVx, shotVy, shotFadeDivisor,
                                                       shotHitInterval, shotSpin);
    shot->x = x;
    shot->y = y;
    shot->facingRight = facingRight;
    shot->power = SHOT_POWER;
    shot->knockbackX = 1;
    shot->knockbackY = -1;
    shot->stunFrames = 1;
    shot->setAnimation(shotAnimation.get());
    shot->setSparkAnimation(sparkAnimation.get());
    // The shot is moved out here, so it must be complete by now; the turret keeps ownership of
    // both animations.
    sendAttack(owner, std::move(shot));
}

}  // namespace morva::action::obj::enemy
