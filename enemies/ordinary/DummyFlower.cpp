/*
 * Runs a stationary enemy that answers a player in range with a thrown blade. The constructor sets
 * its ranges and periods, and the level's row sets the hold and the blade's hit interval. wait
 * switches to attack mode, beginAttack restarts the count, attack counts up to the throw, and
 * finishAttack returns to waiting.
 */
#include "enemies/ordinary/DummyFlower.h"

#include "action/obj/AttackRelease.h"
#include "enemies/attacks/RollBullet.h"
#include "enemies/ordinary/StationaryDefinitions.h"

namespace morva::action::obj::enemy {

namespace {

struct FlowerLevel {
    int32_t holdFrames = 0;
    int32_t bulletHitInterval = 0;
};

// How long the last pose is held, and the blades' beat (negative: used up
// by their first hit).
constexpr LevelTable<FlowerLevel> FLOWER_LEVELS{{{{120, -1}, {120, -1}, {60, 5}, {30, 2}, {30, 0}}}};

}  // namespace

DummyFlower::DummyFlower(int32_t level) : DefinedEnemy(level, DUMMY_FLOWER_DEFINITION)
{
    noticeRangeX = NOTICE_RANGE;
    noticeRangeY = NOTICE_RANGE;
    wakePeriod = WAKE_PERIOD;
    waitPeriod = WAIT_PERIOD;
    waitFrames = 0;
}

void DummyFlower::applyLevelRow(int32_t level)
{
    // A level without a row leaves both values as they were.
    if (const FlowerLevel* values = FLOWER_LEVELS.find(level)) {
        holdFrames = values->holdFrames;
        bulletHitInterval = values->bulletHitInterval;
    }
}

const char16_t* DummyFlower::getDormantImage() { return DUMMY_FLOWER_IMAGE; }

void DummyFlower::loadDormantTexture()
{
    loadTexture(kolt::KString(DUMMY_FLOWER_IMAGE), 64, 64, -1, sheetsSeeThrough());
}

void DummyFlower::loadExtraAnimation1()
{
    sparkAnimation = sharedAnimation(CROSS_WIND_SPARK_IMAGE);
    bladeAnimation = sharedAnimation(FLOWER_CUTTER_IMAGE);
}

// No wait: with the player in range the next swing starts at once.
bool DummyFlower::wait(int32_t targetX, int32_t targetY)
{
    if (!inSearchRange(targetX, targetY)) {
        return false;
    }
    mode = MODE_ATTACK;
    return true;
}

void DummyFlower::beginAttack()
{
    mode = MODE_ATTACK;
    period = ATTACK_PERIOD;
    coolDownCounter = 0;
    setFlags(MS_ATTACK);
}

void DummyFlower::finishAttack()
{
    mode = MODE_WAIT;
    clearFlags(MS_ATTACK);
}

bool DummyFlower::attack(int32_t targetX, int32_t targetY)
{
    // A hold in progress (0 or more) freezes the count, so no second blade leaves while the last
    // pose is shown.
    if (holdCounter >= 0) {
        return false;
    }
    // beginAttack sets the count to 0, so the throw falls on the 24th counted call. Going back to
    // 0 past the limit keeps a very long attack from overflowing the integer.
    coolDownCounter = coolDownCounter + 1 > COUNT_LIMIT ? 0 : coolDownCounter + 1;
    if (coolDownCounter == THROW_COUNT) {
        throwBlade(targetX, targetY);
    }
    return false;
}

void DummyFlower::throwBlade(int32_t targetX, int32_t targetY)
{
    auto blade = std::make_unique<RollBullet>(bulletHitInterval);
    // y grows downward, so the blade starts 15 pixels ahead of the flower and 15 below its centre
    // point.
    blade->x = facingRight ? x + BLADE_OFFSET : x - BLADE_OFFSET;
    blade->y = y + BLADE_OFFSET;
    blade->facingRight = facingRight;
    blade->power = BLADE_POWER;
    blade->knockbackX = 10;
    blade->knockbackY = -1;
    blade->stunFrames = 1;
    blade->setAnimation(bladeAnimation.get());
    blade->aim(targetX, targetY + AIM_BELOW, BLADE_SPEED);
    // The move gives the blade away, so its settings have to be made before this call.
    spawnAttack(owner, std::move(blade), sparkAnimation.get(), {0, 0, -8, 8, -8, 8});
}

}  // namespace morva::action::obj::enemy
