/*
 * Supplies the sword partner's picture table, effect records and four helps. The two texture
 * loaders read the effect sheets, and loadExtraAnimation1 then looks them up by the same paths, so
 * it has to run after them. Neutral, forward and up each pair a delayed after-image with delayed
 * cuts that share one spark and hit sound, while down sends out a wave; all four end in showHelp
 * with the matching animation. The attacks receive plain pointers to records that this object
 * keeps owning.
 */
#include "player/partners/PartnerRuzi.h"

#include "action/obj/AlphaChaseEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/AttackSpawn.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/ZanWave.h"

namespace morva::action::obj::help {

namespace {

// Every cut of hers stuns for this long.
constexpr int32_t CUT_STUN = 10;

// Every base pose is the one help sheet.
constexpr PictureFile POSE_SHEET{PartnerRuzi::HELP_IMAGE, PartnerRuzi::RUZI_CELL, PartnerRuzi::RUZI_CELL,
                                 PartnerRuzi::HELP_FRAMES};

constexpr PictureFile helpSheet(const char16_t* path, int32_t frames)
{
    return {path, PartnerRuzi::RUZI_CELL, PartnerRuzi::RUZI_CELL, frames};
}

// The entries are positional: the five poses first, then the helps in the order neutral, forward,
// up, down that HelpPictures declares. Swapping two rows would still compile and show the wrong
// sheet.
constexpr PartnerPictures RUZI_PICTURES{
    partnerPoses(POSE_SHEET, POSE_SHEET, POSE_SHEET, POSE_SHEET, POSE_SHEET),
    {helpSheet(PartnerRuzi::HELP_NEUTRAL_IMAGE, PartnerRuzi::HELP_NEUTRAL_FRAMES),
     helpSheet(PartnerRuzi::HELP_FORWARD_IMAGE, PartnerRuzi::HELP_FORWARD_FRAMES),
     helpSheet(PartnerRuzi::HELP_UP_IMAGE, PartnerRuzi::HELP_UP_FRAMES),
     helpSheet(PartnerRuzi::HELP_DOWN_IMAGE, PartnerRuzi::HELP_DOWN_FRAMES)},
};

}  // namespace

PartnerRuzi::PartnerRuzi() : PicturedPartner(RUZI_PICTURES)
{
    setBodyMeasurements();
    neutralWaitFrames = NEUTRAL_WAIT;
    forwardWaitFrames = FORWARD_WAIT;
    upWaitFrames = UP_WAIT;
    downWaitFrames = DOWN_WAIT;
}

PartnerRuzi::~PartnerRuzi() = default;

// --- loading ------------------------------------------------------------------------

void PartnerRuzi::loadExtraTexture1()
{
    loadHelpSheet(SLASH_SPARK_IMAGE, 0, 0, -1);
}

void PartnerRuzi::loadExtraTexture2()
{
    for (const char16_t* path : {HELP_NEUTRAL_EFFECT, HELP_FORWARD_EFFECT, HELP_UP_EFFECT, HELP_DOWN_EFFECT}) {
        loadHelpSheet(path, 0, 0, -1);
    }
}

std::unique_ptr<Animation> PartnerRuzi::sharedRecord(const char16_t* path) const
{
    // A null owner or a path that is not found gives a null record instead of an error, so code
    // using these records has to allow for null.
    IPicture* picture = owner != nullptr ? owner->findTexture(kolt::KString(path)) : nullptr;
    return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
}

void PartnerRuzi::loadExtraAnimation1()
{
    slashSparkAnimation = sharedRecord(SLASH_SPARK_IMAGE);
    helpNeutralEffect = sharedRecord(HELP_NEUTRAL_EFFECT);
    helpForwardEffect = sharedRecord(HELP_FORWARD_EFFECT);
    helpUpEffect = sharedRecord(HELP_UP_EFFECT);
    helpDownEffect = sharedRecord(HELP_DOWN_EFFECT);
}

void PartnerRuzi::loadHelpSounds()
{
    kolt::sound::SoundManager* sounds = soundManager();
    helpHitSound = sounds != nullptr ? sounds->getSE(HELP_HIT_SOUND) : nullptr;
}

// --- the helps ------------------------------------------------------------------------

AttackSpawn PartnerRuzi::cut(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
                             int32_t knockbackX, int32_t knockbackY, int32_t delay) const
{
    AttackSpawn spawn;
    spawn.kind = KIND_PLAYER_ATTACK;
    spawn.attribute = ATTRIBUTE_1;
    spawn.offsetX = offsetX;
    spawn.offsetY = offsetY;
    spawn.halfWidth = halfWidth;
    spawn.halfHeight = halfHeight;
    spawn.power = power;
    spawn.knockbackX = knockbackX;
    spawn.knockbackY = knockbackY;
    spawn.stunFrames = CUT_STUN;
    spawn.delay = delay;
    // Only a pointer goes into the spawn; the record stays with her and is null when the sheet was
    // not found.
    spawn.sparkAnimation = slashSparkAnimation.get();
    spawn.sound = helpHitSound;
    spawn.sparkDrawMode = DRAW_ADD;
    return spawn;
}

void PartnerRuzi::showAfterImage(Animation* effect, int32_t delay, float width)
{
    if (owner == nullptr) {
        return;
    }
    auto image = std::make_unique<AlphaChaseEffect>(this, AFTER_IMAGE_FRAMES, AFTER_IMAGE_ALPHA, AFTER_IMAGE_AHEAD,
                                                    AFTER_IMAGE_RAISE, delay, DRAW_ADD);
    image->facingRight = facingRight;
    image->x = x;
    image->y = y;
    image->owner = owner;
    image->setTexture(effect != nullptr ? effect->getPicture() : nullptr);
    image->scale = width;
    // Ownership passes to the world here, so the fields have to be set before this call.
    owner->addAttackEffect(std::move(image));
}

void PartnerRuzi::helpNeutral()
{
    // The delay of 40 matches the middle one of the strikes at 39, 40 and 41.
    showAfterImage(helpNeutralEffect.get(), 40, 1.0F);
    // Three strikes on three updates in a row.
    for (int32_t delay : {39, 40, 41}) {
        // Negative x lies in front of her: -82 with a half width of 74 covers -156 to -8, so this
        // cut does not reach behind her.
        createAttack(cut(-82, 7, 74, 90, 10, 10, -1, delay));
    }
    showHelp(helpNeutralAnimation.get());
}

void PartnerRuzi::helpForward()
{
    showAfterImage(helpForwardEffect.get(), 30, FORWARD_IMAGE_WIDTH);
    // Centred on her, it reaches as far behind her as in front.
    createAttack(cut(0, 0, 300, 50, 20, 20, -1, 30));
    showHelp(helpForwardAnimation.get());
}

void PartnerRuzi::helpUp()
{
    showAfterImage(helpUpEffect.get(), 20, 1.0F);
    // Negative y is up: centre -45 with half height 50 spans -95 to 5, and a knock-back of 1 by
    // -20 throws the target almost straight up.
    createAttack(cut(0, -45, 105, 50, 10, 1, -20, 20));
    showHelp(helpUpAnimation.get());
}

void PartnerRuzi::helpDown()
{
    // No separate after-image is shown here, since the wave itself wears the down effect's
    // picture.
    releaseSlashWave();
    showHelp(helpDownAnimation.get());
}

void PartnerRuzi::releaseSlashWave()
{
    auto wave = std::make_unique<attack::berferm::ZanWave>(KIND_PLAYER_ATTACK, WAVE_DELAY, WAVE_HIT_INTERVAL,
                                                           WAVE_SPEED, WAVE_DECAY_DELAY, WAVE_DECELERATION);
    wave->persistent = true;
    wave->attribute = ATTRIBUTE_1;
    wave->power = 2;
    wave->knockbackX = 5;
    wave->knockbackY = -10;
    wave->stunFrames = CUT_STUN;
    wave->x = x;
    // Subtracting raises the wave: with y at 400 it starts at 330.
    wave->y = y - WAVE_RAISE;
    wave->facingRight = facingRight;
    if (helpDownEffect != nullptr) {
        wave->setAnimation(helpDownEffect.get());
    }
    wave->drawMode = DRAW_ADD;
    wave->sparkDrawMode = DRAW_ADD;
    // In front of the wave and a little below it; mirrored with its facing.
    spawnAttack(owner, std::move(wave), slashSparkAnimation.get(), {-43, 3, -30, 30, -110, 110});
}

}  // namespace morva::action::obj::help
