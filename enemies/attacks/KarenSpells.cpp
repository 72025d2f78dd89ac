/*
 * Turns a KarenSpell, the caster's description of a cast, into attack objects and hands them to
 * the world. Each release function builds one attack, copies place, power, sound and picture into
 * it, sets its own blow and attribute, and gives up ownership on sending it. The fire shots are
 * the exception: one call makes the whole series at once, and growing delays spread it over time.
 */
#include "enemies/attacks/KarenSpells.h"

#include "action/obj/Animation.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/attacks/WindWall.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace morva::action::obj::attack {

namespace {

// Builds one shot of the ring. The angle is used twice: to turn the picture and, split by cosine
// and sine, to give the velocity; at 90 degrees nearly all of the speed of 3 goes into y.
void releaseFireShot(const KarenSpell& spell, int32_t angle, int32_t delay)
{
    auto shot = std::make_unique<AnimationAttack>(spell.kind, 3, delay, FireRing::SHOT_HIT_INTERVAL);
    shot->angle = angle;
    // Without a picture the shot is still sent, just with no animation set.
    if (spell.picture != nullptr) {
        shot->setAnimation(spell.picture);
    }
    shot->sound = spell.sound;
    // The position and the base point must start out equal.
    shot->x = shot->baseX = spell.x;
    shot->y = shot->baseY = spell.y;
    shot->knockbackX = -1;
    shot->knockbackY = -1;
    shot->stunFrames = 5;
    shot->persistent = false;
    shot->power = spell.power;
    shot->attribute = ATTRIBUTE_16;
    const double radians = angle * std::numbers::pi / 180.0;
    shot->velocityX = static_cast<float>(FireRing::SHOT_SPEED * std::cos(radians));
    shot->velocityY = static_cast<float>(FireRing::SHOT_SPEED * std::sin(radians));
    spawnAttack(spell.world, std::move(shot), spell.spark, {0, 0, -15, 15, -15, 15});
}

}  // namespace

// Unlike the other releases, this one passes no hit box on sending: start works it out from the
// wall itself. Position, facing and power therefore have to be filled in before that call.
void releaseWindWall(const KarenSpell& spell, int32_t riseDelay)
{
    auto wall = std::make_unique<WindWall>(spell.kind, riseDelay);
    wall->persistent = true;
    wall->attribute = ATTRIBUTE_64;
    wall->facingRight = spell.facingRight;
    if (spell.picture != nullptr) {
        wall->setAnimation(spell.picture);
    }
    wall->setSparkAnimation(spell.spark);
    wall->sound = spell.sound;
    wall->x = spell.x;
    wall->y = spell.y;
    wall->power = spell.power;
    // Its box and blow, once it is placed.
    wall->start();
    sendAttack(spell.world, std::move(wall));
}

void releaseThunderWave(const KarenSpell& spell, int32_t animationPeriod, int32_t delay, int32_t hitInterval)
{
    auto wave = std::make_unique<Raikouha>(spell.kind, animationPeriod, delay, hitInterval);
    wave->growth = 1.0F;
    wave->persistent = true;
    wave->attribute = ATTRIBUTE_128;
    wave->drawMode = DRAW_ADD;
    if (spell.picture != nullptr) {
        wave->setAnimation(spell.picture);
    }
    wave->sound = spell.sound;
    wave->x = wave->baseX = spell.x;
    wave->y = wave->baseY = spell.y;
    wave->knockbackX = -1;
    wave->knockbackY = -2;
    wave->stunFrames = 5;
    wave->power = spell.power;
    spawnAttack(spell.world, std::move(wave), spell.spark, {0, 0, -20, 20, -20, 20});
}

void releaseFireWheel(const KarenSpell& spell, int32_t delay, int32_t hitInterval)
{
    auto wheel = std::make_unique<AnimationAttack>(spell.kind, 1, delay, hitInterval);
    if (spell.picture != nullptr) {
        // This dims the spell's own picture, not a copy, so it must come before setAnimation, and
        // the picture keeps the lower alpha after the wheel is gone.
        spell.picture->setAlpha(FireRing::WHEEL_ALPHA);
        wheel->setAnimation(spell.picture);
    }
    wheel->facingRight = spell.facingRight;
    wheel->sound = spell.sound;
    wheel->scale = FireRing::WHEEL_SCALE;
    wheel->x = wheel->baseX = spell.x;
    wheel->y = wheel->baseY = spell.y;
    wheel->drawMode = DRAW_ADD;
    // The wheel neither pushes nor stuns, so its repeated hits leave the target where it stands.
    wheel->knockbackX = 0;
    wheel->knockbackY = 0;
    wheel->stunFrames = 0;
    wheel->power = spell.power;
    wheel->persistent = true;
    wheel->attribute = ATTRIBUTE_16;
    spawnAttack(spell.world, std::move(wheel), spell.spark, {0, 0, -25, 25, -25, 25});
}

void releaseFireShots(const KarenSpell& spell)
{
    // Facing left turns the whole series by half a circle.
    const int32_t turn = spell.facingRight ? 0 : 180;
    for (int32_t i = 0; i < FireRing::SHOTS; ++i) {
        // Facing left, shot 5 gets 45 * 5 + 180 = 405 degrees, the same direction as 45, and a
        // delay of 30 + 5 * 5 = 55. The twenty shots go round two and a half times, the last with
        // a delay of 125.
        releaseFireShot(spell, wrapDegrees(FireRing::SHOT_TURN * i + turn),
                        FireRing::SHOT_FIRST_DELAY + FireRing::SHOT_SPACING * i);
    }
}

}  // namespace morva::action::obj::attack
