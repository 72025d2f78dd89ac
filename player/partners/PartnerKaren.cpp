/*
 * Supplies one partner's pictures, sounds and four attacks, some of which grow with the player's
 * progress. Close blows are described by strike() and passed to createAttack, while ranged magic
 * is described by spell() and passed to the release functions. Both builders read the hit sound
 * and records filled in during loading, so loading must come before any help. cleared() then
 * decides per stage flag whether a help gets its extra part: a second wave, a wall, more shots or
 * a lasting circle.
 */
#include "player/partners/PartnerKaren.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/AttackSpawn.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/Slash.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/KarenSpells.h"
#include "enemies/attacks/ShugoHoujin.h"
#include "records/data/PlayerData.h"

namespace morva::action::obj::help {

namespace {

// Every base pose is the one standing sheet.
constexpr PictureFile STAND_SHEET{PartnerKaren::STAND_IMAGE, PartnerKaren::KAREN_CELL, PartnerKaren::KAREN_CELL,
                                  PartnerKaren::STAND_FRAMES};

constexpr PictureFile helpSheet(const char16_t* path, int32_t frames)
{
    return {path, PartnerKaren::KAREN_CELL, PartnerKaren::KAREN_CELL, frames};
}

constexpr PartnerPictures KAREN_PICTURES{
    partnerPoses(STAND_SHEET, STAND_SHEET, STAND_SHEET, STAND_SHEET, STAND_SHEET),
    {helpSheet(PartnerKaren::HELP_NEUTRAL_IMAGE, PartnerKaren::HELP_NEUTRAL_FRAMES),
     helpSheet(PartnerKaren::HELP_FORWARD_IMAGE, PartnerKaren::HELP_FORWARD_FRAMES),
     helpSheet(PartnerKaren::HELP_UP_IMAGE, PartnerKaren::HELP_UP_FRAMES),
     helpSheet(PartnerKaren::HELP_DOWN_IMAGE, PartnerKaren::HELP_DOWN_FRAMES)},
};

}  // namespace

PartnerKaren::PartnerKaren() : PicturedPartner(KAREN_PICTURES)
{
    setBodyMeasurements();
    neutralWaitFrames = NEUTRAL_WAIT;
    forwardWaitFrames = FORWARD_WAIT;
    upWaitFrames = UP_WAIT;
    downWaitFrames = DOWN_WAIT;
}

PartnerKaren::~PartnerKaren() = default;

// --- loading ------------------------------------------------------------------------

void PartnerKaren::loadExtraTexture1()
{
    // The five spark sheets go into the owner's shared map and get their records later in
    // loadExtraAnimation1. The guard circle is read as this partner's own picture, with its record
    // made at once.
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
    // A repeated load stops here once the picture exists. Reading it again would free the old
    // picture and record while attacks released earlier might still point to them.
    if (owner == nullptr || picture != nullptr) {
        return;
    }
    picture = owner->readPicture(kolt::KString(path), cellWidth, cellHeight, frames);
    // The record is given a plain pointer and does not own the picture, so the picture has to live
    // at least as long as the record.
    record = std::make_unique<Animation>(picture.get());
}

std::unique_ptr<Animation> PartnerKaren::sharedRecord(const char16_t* path) const
{
    // Looks only in the shared map, so it finds the sparks but not the pictures read by
    // loadOwnPicture, which are kept in members.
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
    // Stays null when the partner is not in an ObjectManager or that has no sound manager. strike,
    // spell and the guard circle all pass this pointer on as it is.
    helpHitSound = sounds != nullptr ? sounds->getSE(HELP_HIT_SOUND) : nullptr;
}

// --- the helps ------------------------------------------------------------------------

bool PartnerKaren::cleared(bool data::PlayerData::*stage) const
{
    // The argument is a pointer to a bool member, so cleared(&data::PlayerData::Stage4) reads
    // progress->Stage4. With no progress set every stage counts as not cleared, and the helps keep
    // their basic form.
    return progress != nullptr && progress->*stage;
}

AttackSpawn PartnerKaren::strike(int32_t attribute, int32_t offsetX, int32_t offsetY, int32_t halfWidth,
                                 int32_t halfHeight, int32_t knockbackX, int32_t knockbackY, int32_t stun,
                                 int32_t delay, Animation* spark) const
{
    // Fills in what all blows have in common. attackAnimation and period are left at their
    // defaults, and a caller sets them on the blow that is to carry the help picture.
    AttackSpawn spawn;
    spawn.kind = KIND_PLAYER_ATTACK;
    spawn.attribute = attribute;
    spawn.offsetX = offsetX;
    spawn.offsetY = offsetY;
    spawn.halfWidth = halfWidth;
    spawn.halfHeight = halfHeight;
    // Every blow built here has power 0. The spells bring their own power, 1 or 2.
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
    // The help picture and its period travel with the first blow instead of through showHelp. The
    // second blow names no picture, so it does not ask for this one again.
    first.attackAnimation = helpNeutralAnimation.get();
    first.period = 3;
    createAttack(first);
    // Its delay is 18 against 3 for the first blow, which makes the pair two separate hits from
    // one call.
    createAttack(strike(ATTRIBUTE_2, -9, -3, 36, 24, 7, -2, 5, 18, shockSpark.get()));
    attack::KarenSpell fire = spell(fireWheelAnimation.get(), shockFireSpark.get(), inFront(34), y + 10, 2);
    attack::releaseFireWheel(fire, 27, 10);
    if (cleared(&data::PlayerData::Stage4)) {
        // The wheel's description is used again for the shots. Only the picture and the power, 2
        // down to 1, are rewritten here, so the order matters: the wheel has to be released before
        // these lines.
        fire.picture = fireAnimation.get();
        fire.power = 1;
        attack::releaseFireShots(fire);
    }
}

attack::KarenSpell PartnerKaren::spell(Animation* picture, Animation* spark, int32_t atX, int32_t atY,
                                       int32_t power) const
{
    // Named initialisers must follow the order in which KarenSpell declares its fields, so a new
    // field has to be put in its proper place. Fields not named here take their defaults.
    return {.world = owner,
            .kind = KIND_PLAYER_ATTACK,
            .picture = picture,
            .spark = spark,
            .sound = helpHitSound,
            .x = atX,
            .y = atY,
            .facingRight = facingRight,
            .power = power};
}

void PartnerKaren::helpForward()
{
    releaseThunderWave(THUNDER_DISTANCE);
    if (cleared(&data::PlayerData::Stage3)) {
        // The same wave with the distance negated. Before this stage is cleared only the first one
        // is released.
        releaseThunderWave(-THUNDER_DISTANCE);
    }
    // Does the work of showHelp by hand because this picture runs at HELP_FORWARD_PERIOD, while
    // showHelp would set HELP_PERIOD. Without the picture the current pose stays, but the timing
    // is still restarted.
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
    attack::releaseThunderWave(spell(raikouhaAnimation.get(), shockEarthSpark.get(), inFront(distance), y + 15, 2), 4,
                               10, 10);
}

void PartnerKaren::helpUp()
{
    // The wall is an addition only: the two blows below are made whether or not the stage is
    // cleared.
    if (cleared(&data::PlayerData::Stage1)) {
        attack::releaseWindWall(spell(windAnimation.get(), shockWindSpark.get(), inFront(20), y, 2), 28);
    }
    // The two blows have delays of 8 and 28 and different boxes. As in helpNeutral, the first
    // alone carries the picture.
    AttackSpawn first = strike(ATTRIBUTE_64, 4, 36, 31, 12, 10, -2, 3, 8, shockWindSpark.get());
    first.attackAnimation = helpUpAnimation.get();
    first.period = 4;
    createAttack(first);
    createAttack(strike(ATTRIBUTE_64, -9, 3, 23, 45, 3, -15, 15, 28, shockWindSpark.get()));
}

void PartnerKaren::helpDown()
{
    // A single blow with no delay. Its sideways knockback is -2, the opposite sign to the blows of
    // the other helps.
    AttackSpawn blow = strike(ATTRIBUTE_2, -8, -15, 14, 31, -2, -5, 10, 0, shockSpark.get());
    blow.attackAnimation = helpDownAnimation.get();
    blow.period = 4;
    createAttack(blow);
    releaseGuardCircle();
}

void PartnerKaren::releaseGuardCircle()
{
    auto circle = std::make_unique<ShugoHoujin>(KIND_PLAYER_ATTACK, 16, 80);
    circle->scale = 1.0F;
    circle->facingRight = facingRight;
    // The circle is released even when its picture is missing, just without this animation.
    if (guardCircleAnimation != nullptr) {
        circle->setAnimation(guardCircleAnimation.get());
    }
    circle->setSparkAnimation(shockLightSpark.get());
    circle->sound = helpHitSound;
    circle->x = x;
    circle->y = y + 50;
    // Called once the picture, spark and position are in place. persistent and attribute are
    // assigned after it, so the values given here hold whatever start() may write to them.
    circle->start();
    // Only after stage 2 does the circle outlast its first hit or cancel.
    circle->persistent = cleared(&data::PlayerData::Stage2);
    circle->attribute = ATTRIBUTE_4096;
    // The owner takes over the circle here, so nothing may be set on it after this line.
    sendAttack(owner, std::move(circle));
}

}  // namespace morva::action::obj::help
