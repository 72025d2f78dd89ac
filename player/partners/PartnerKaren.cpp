#include "player/partners/PartnerKaren.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackSpawn.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/Slash.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/Raikouha.h"
#include "enemies/attacks/ShugoHoujin.h"
#include "enemies/attacks/WindWall.h"
#include "records/data/PlayerData.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj::help {

PartnerKaren::PartnerKaren()
{
    setBodyMeasurements();
    neutralWaitFrames = NEUTRAL_WAIT;
    forwardWaitFrames = FORWARD_WAIT;
    upWaitFrames = UP_WAIT;
    downWaitFrames = DOWN_WAIT;
}

PartnerKaren::~PartnerKaren() = default;

// --- loading ------------------------------------------------------------------------

void PartnerKaren::loadStandSheet()
{
    // Every base pose is the one standing sheet; the first loader registers it.
    loadHelpSheet(STAND_IMAGE, KAREN_CELL, KAREN_CELL, STAND_FRAMES);
}

void PartnerKaren::loadHelpNeutralTexture()
{
    loadHelpSheet(HELP_NEUTRAL_IMAGE, KAREN_CELL, KAREN_CELL, HELP_NEUTRAL_FRAMES);
}

void PartnerKaren::loadHelpForwardTexture()
{
    loadHelpSheet(HELP_FORWARD_IMAGE, KAREN_CELL, KAREN_CELL, HELP_FORWARD_FRAMES);
}

void PartnerKaren::loadHelpUpTexture()
{
    loadHelpSheet(HELP_UP_IMAGE, KAREN_CELL, KAREN_CELL, HELP_UP_FRAMES);
}

void PartnerKaren::loadHelpDownTexture()
{
    loadHelpSheet(HELP_DOWN_IMAGE, KAREN_CELL, KAREN_CELL, HELP_DOWN_FRAMES);
}

void PartnerKaren::loadExtraTexture1()
{
    for (const char16_t* path :
         {SHOCK_IMAGE, SHOCK_FIRE_IMAGE, SHOCK_WIND_IMAGE, SHOCK_EARTH_IMAGE, SHOCK_LIGHT_IMAGE}) {
        loadHelpSheet(path, 0, 0, -1);
    }
    loadOwnPicture(guardCircleTexture_, guardCircleAnimation, GUARD_CIRCLE_IMAGE, 0, 0, -1);
}

void PartnerKaren::loadExtraTexture2()
{
    loadOwnPicture(fireTexture_, fireAnimation, FIRE_IMAGE, 32, 32, 8);
    loadOwnPicture(fireWheelTexture_, fireWheelAnimation, FIRE_WHEEL_IMAGE, 32, 32, 100);
    loadOwnPicture(windTexture_, windAnimation, WIND_IMAGE, 128, 128, 3);
    loadOwnPicture(raikouhaTexture_, raikouhaAnimation, RAIKOUHA_IMAGE, 64, 64, 32);
}

void PartnerKaren::loadOwnPicture(std::unique_ptr<IPicture>& picture, std::unique_ptr<Animation>& record,
                                  const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames)
{
    if (owner == nullptr || picture != nullptr) {
        return;
    }
    picture = owner->readPicture(kolt::KString(path), cellWidth, cellHeight, frames);
    record = std::make_unique<Animation>(picture.get());
}

std::unique_ptr<Animation> PartnerKaren::sharedRecord(const char16_t* path) const
{
    IPicture* picture = owner != nullptr ? owner->findTexture(kolt::KString(path)) : nullptr;
    return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
}

void PartnerKaren::loadExtraAnimation1()
{
    shockSpark = sharedRecord(SHOCK_IMAGE);
    shockFireSpark = sharedRecord(SHOCK_FIRE_IMAGE);
    shockWindSpark = sharedRecord(SHOCK_WIND_IMAGE);
    shockEarthSpark = sharedRecord(SHOCK_EARTH_IMAGE);
    shockLightSpark = sharedRecord(SHOCK_LIGHT_IMAGE);
}

void PartnerKaren::loadHelpSounds()
{
    kolt::sound::SoundManager* sounds = soundManager();
    helpHitSound = sounds != nullptr ? sounds->getSE(HELP_HIT_SOUND) : nullptr;
}

// --- the helps ------------------------------------------------------------------------

bool PartnerKaren::cleared(bool data::PlayerData::*stage) const
{
    return progress != nullptr && progress->*stage;
}

AttackSpawn PartnerKaren::strike(int32_t attribute, int32_t offsetX, int32_t offsetY, int32_t halfWidth,
                                 int32_t halfHeight, int32_t knockbackX, int32_t knockbackY, int32_t stun,
                                 int32_t delay, Animation* spark) const
{
    AttackSpawn spawn;
    spawn.kind = KIND_PLAYER_ATTACK;
    spawn.attribute = attribute;
    spawn.offsetX = offsetX;
    spawn.offsetY = offsetY;
    spawn.halfWidth = halfWidth;
    spawn.halfHeight = halfHeight;
    spawn.power = 0;
    spawn.knockbackX = knockbackX;
    spawn.knockbackY = knockbackY;
    spawn.stunFrames = stun;
    spawn.delay = delay;
    spawn.sparkAnimation = spark;
    spawn.sound = helpHitSound;
    spawn.sparkDrawMode = DRAW_ADD;
    return spawn;
}

void PartnerKaren::helpNeutral()
{
    AttackSpawn first = strike(ATTRIBUTE_2, 25, 5, 10, 20, 5, -10, 3, 3, shockSpark.get());
    first.attackAnimation = helpNeutralAnimation.get();
    first.period = 3;
    createAttack(first);
    createAttack(strike(ATTRIBUTE_2, -9, -3, 36, 24, 7, -2, 5, 18, shockSpark.get()));
    releaseFireWheel();
    if (cleared(&data::PlayerData::Stage4)) {
        const int32_t turn = facingRight ? 0 : 180;
        for (int32_t i = 0; i < FIRE_SHOTS; ++i) {
            releaseFireShot(FIRE_SHOT_TURN * i + turn, FIRE_SHOT_FIRST_DELAY + FIRE_SHOT_SPACING * i);
        }
    }
}

void PartnerKaren::releaseFireWheel()
{
    auto wheel = std::make_unique<attack::AnimationAttack>(KIND_PLAYER_ATTACK, 1, 27, 10);
    wheel->owner = owner;
    if (fireWheelAnimation != nullptr) {
        fireWheelAnimation->setAlpha(FIRE_WHEEL_ALPHA);
        wheel->setAnimation(fireWheelAnimation.get());
    }
    wheel->facingRight = facingRight;
    wheel->x = wheel->baseX = inFront(34);
    wheel->y = wheel->baseY = y + 10;
    wheel->scale = 2.0F;
    wheel->drawMode = DRAW_ADD;
    wheel->setHitRect(0, 0, -25, 25, -25, 25);
    wheel->secondRect = wheel->hitRects.front();
    wheel->power = 2;
    wheel->knockbackX = 0;
    wheel->knockbackY = 0;
    wheel->stunFrames = 0;
    wheel->persistent = true;
    wheel->attribute = ATTRIBUTE_16;
    wheel->setSparkAnimation(shockFireSpark.get());
    wheel->sound = helpHitSound;
    if (owner != nullptr) {
        owner->addAttack(std::move(wheel));
    }
}

void PartnerKaren::releaseFireShot(int32_t angle, int32_t delay)
{
    auto shot = std::make_unique<attack::AnimationAttack>(KIND_PLAYER_ATTACK, 3, delay, 10);
    shot->owner = owner;
    shot->angle = wrapDegrees(angle);
    if (fireAnimation != nullptr) {
        shot->setAnimation(fireAnimation.get());
    }
    shot->setSparkAnimation(shockFireSpark.get());
    shot->sound = helpHitSound;
    shot->x = shot->baseX = inFront(34);
    shot->y = shot->baseY = y + 10;
    shot->setHitRect(0, 0, -15, 15, -15, 15);
    shot->secondRect = shot->hitRects.front();
    shot->knockbackX = -1;
    shot->knockbackY = -1;
    shot->stunFrames = 5;
    shot->persistent = false;
    shot->power = 1;
    shot->attribute = ATTRIBUTE_16;
    const double radians = shot->angle * std::numbers::pi / 180.0;
    shot->velocityX = static_cast<float>(FIRE_SHOT_SPEED * std::cos(radians));
    shot->velocityY = static_cast<float>(FIRE_SHOT_SPEED * std::sin(radians));
    if (owner != nullptr) {
        owner->addAttack(std::move(shot));
    }
}

void PartnerKaren::helpForward()
{
    releaseThunderWave(THUNDER_DISTANCE);
    if (cleared(&data::PlayerData::Stage3)) {
        releaseThunderWave(-THUNDER_DISTANCE);
    }
    if (helpForwardAnimation != nullptr) {
        setAnimation(helpForwardAnimation.get());
        helpForwardAnimation->setFrame(0);
    }
    period = HELP_FORWARD_PERIOD;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

void PartnerKaren::releaseThunderWave(int32_t distance)
{
    auto wave = std::make_unique<attack::Raikouha>(KIND_PLAYER_ATTACK, 4, 10, 10);
    wave->owner = owner;
    wave->growth = 1.0F;
    wave->persistent = true;
    wave->attribute = ATTRIBUTE_128;
    wave->drawMode = DRAW_ADD;
    if (raikouhaAnimation != nullptr) {
        wave->setAnimation(raikouhaAnimation.get());
    }
    wave->setSparkAnimation(shockEarthSpark.get());
    wave->sound = helpHitSound;
    wave->x = wave->baseX = inFront(distance);
    wave->y = wave->baseY = y + 15;
    wave->setHitRect(0, 0, -20, 20, -20, 20);
    wave->secondRect = wave->hitRects.front();
    wave->knockbackX = -1;
    wave->knockbackY = -2;
    wave->stunFrames = 5;
    wave->power = 2;
    if (owner != nullptr) {
        owner->addAttack(std::move(wave));
    }
}

void PartnerKaren::helpUp()
{
    if (cleared(&data::PlayerData::Stage1)) {
        releaseWindWall();
    }
    AttackSpawn first = strike(ATTRIBUTE_64, 4, 36, 31, 12, 10, -2, 3, 8, shockWindSpark.get());
    first.attackAnimation = helpUpAnimation.get();
    first.period = 4;
    createAttack(first);
    createAttack(strike(ATTRIBUTE_64, -9, 3, 23, 45, 3, -15, 15, 28, shockWindSpark.get()));
}

void PartnerKaren::releaseWindWall()
{
    auto wall = std::make_unique<WindWall>(KIND_PLAYER_ATTACK, 28);
    wall->owner = owner;
    wall->persistent = true;
    wall->attribute = ATTRIBUTE_64;
    wall->facingRight = facingRight;
    if (windAnimation != nullptr) {
        wall->setAnimation(windAnimation.get());
    }
    wall->setSparkAnimation(shockWindSpark.get());
    wall->sound = helpHitSound;
    wall->x = inFront(20);
    wall->y = y;
    wall->power = 2;
    wall->start();
    if (owner != nullptr) {
        owner->addAttack(std::move(wall));
    }
}

void PartnerKaren::helpDown()
{
    AttackSpawn blow = strike(ATTRIBUTE_2, -8, -15, 14, 31, -2, -5, 10, 0, shockSpark.get());
    blow.attackAnimation = helpDownAnimation.get();
    blow.period = 4;
    createAttack(blow);
    releaseGuardCircle();
}

void PartnerKaren::releaseGuardCircle()
{
    auto circle = std::make_unique<ShugoHoujin>(KIND_PLAYER_ATTACK, 16, 80);
    circle->owner = owner;
    circle->scale = 1.0F;
    circle->facingRight = facingRight;
    if (guardCircleAnimation != nullptr) {
        circle->setAnimation(guardCircleAnimation.get());
    }
    circle->setSparkAnimation(shockLightSpark.get());
    circle->sound = helpHitSound;
    circle->x = x;
    circle->y = y + 50;
    circle->start();
    // Only after stage 2 does the circle outlast its first hit or cancel.
    circle->persistent = cleared(&data::PlayerData::Stage2);
    circle->attribute = ATTRIBUTE_4096;
    if (owner != nullptr) {
        owner->addAttack(std::move(circle));
    }
}

}  // namespace morva::action::obj::help
