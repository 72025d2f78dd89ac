/*
 * Supplies the pictures, waiting times and four attacks for one partner, while the base class
 * decides when each is used. The extra texture loaders put sheets into the owner's shared map, and
 * loadExtraAnimation1 then wraps them in records that belong to this partner. When the wait is
 * over, the base calls one of the help hooks. Each hook builds its attacks at a place measured
 * from the partner's position and facing, hands them to the owner and finally shows the matching
 * help picture.
 */
#include "player/partners/PartnerArmnada.h"

#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/Thunder.h"

namespace morva::action::obj::help {

namespace {

constexpr PictureFile allySheet(const char16_t* path, int32_t frames)
{
    return {path, PartnerArmnada::ALLY_CELL, PartnerArmnada::ALLY_CELL, frames};
}

// Each base pose is the ally of its direction; a hit shows Karen.
constexpr PartnerPictures ARMNADA_PICTURES{
    partnerPoses(allySheet(PartnerArmnada::BERFERM_IMAGE, PartnerArmnada::ALLY_FRAMES),
                 allySheet(PartnerArmnada::RENIS_IMAGE, PartnerArmnada::ALLY_FRAMES),
                 allySheet(PartnerArmnada::BLOOD_IMAGE, PartnerArmnada::ALLY_FRAMES),
                 allySheet(PartnerArmnada::IRENE_IMAGE, PartnerArmnada::ALLY_FRAMES),
                 allySheet(PartnerArmnada::DAMAGE_IMAGE, PartnerArmnada::DAMAGE_FRAMES)),
    {allySheet(PartnerArmnada::HELP_NEUTRAL_IMAGE, PartnerArmnada::HELP_NEUTRAL_FRAMES),
     allySheet(PartnerArmnada::HELP_FORWARD_IMAGE, PartnerArmnada::HELP_FORWARD_FRAMES),
     allySheet(PartnerArmnada::HELP_UP_IMAGE, PartnerArmnada::HELP_UP_FRAMES),
     allySheet(PartnerArmnada::HELP_DOWN_IMAGE, PartnerArmnada::HELP_DOWN_FRAMES)},
};

}  // namespace

PartnerArmnada::PartnerArmnada() : PicturedPartner(ARMNADA_PICTURES)
{
    setBodyMeasurements();
    // These replace the base default of 35. As the wait test is strict, the forward help with 5
    // starts on the sixth waiting update and the neutral one with 25 on the 26th.
    neutralWaitFrames = NEUTRAL_WAIT;
    forwardWaitFrames = FORWARD_WAIT;
    upWaitFrames = UP_WAIT;
    downWaitFrames = DOWN_WAIT;
}

PartnerArmnada::~PartnerArmnada() = default;

// --- loading ------------------------------------------------------------------------

void PartnerArmnada::loadExtraTexture1()
{
    // These sheets may already be in the map through another object, in which case loadHelpSheet
    // reads nothing.
    loadHelpSheet(PLASMA_EARTH_IMAGE, 64, 64, 16);
    loadHelpSheet(PLASMA_FIRE_IMAGE, 64, 64, 16);
    loadHelpSheet(WATER_SLASH_IMAGE, 0, 0, -1);
}

void PartnerArmnada::loadExtraTexture2()
{
    loadHelpSheet(FLAME_TOWER_IMAGE, 128, 128, 15);
    loadHelpSheet(LIGHTNING_IMAGE, 0, 0, -1);
    loadHelpSheet(THUNDER_IMAGE, 128, 128, 8);
    loadHelpSheet(FREEZE_IMAGE, 0, 0, -1);
    loadHelpSheet(HELP_WIND_IMAGE, 64, 64, 12);
    loadHelpSheet(BLACK_HOLE_IMAGE, 64, 64, 128);
    if (owner != nullptr) {
        owner->keepScreenEffectsReady(*this, HELP_SCREENS);
    }
}

std::unique_ptr<Animation> PartnerArmnada::sharedRecord(const char16_t* path) const
{
    // The picture stays with the owner's map and only the record is this partner's, so its frame
    // position is not shared with other users of the sheet. Null comes back when there is no owner
    // or the sheet has not been loaded.
    IPicture* picture = owner != nullptr ? owner->findTexture(kolt::KString(path)) : nullptr;
    return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
}

void PartnerArmnada::loadExtraAnimation1()
{
    // Needs both extra texture loaders to have run, because a sheet missing at this point leaves
    // its record null for every later help.
    plasmaEarthSpark = sharedRecord(PLASMA_EARTH_IMAGE);
    plasmaFireSpark = sharedRecord(PLASMA_FIRE_IMAGE);
    waterSlashSpark = sharedRecord(WATER_SLASH_IMAGE);
    flameTowerAnimation = sharedRecord(FLAME_TOWER_IMAGE);
    lightningAnimation = sharedRecord(LIGHTNING_IMAGE);
    thunderAnimation = sharedRecord(THUNDER_IMAGE);
    freezeAnimation = sharedRecord(FREEZE_IMAGE);
    helpWindAnimation = sharedRecord(HELP_WIND_IMAGE);
    blackHoleAnimation = sharedRecord(BLACK_HOLE_IMAGE);
}

// --- the helps ------------------------------------------------------------------------

void PartnerArmnada::helpNeutral()
{
    releaseBlackHole();
    showHelp(helpNeutralAnimation.get());
}

void PartnerArmnada::releaseBlackHole()
{
    // It pulls nobody: held on the player's side it only swallows attacks.
    auto hole = std::make_unique<attack::berferm::MiniBlackHoll>(KIND_PLAYER_ATTACK, 0, 1, nullptr);
    // With x at 200 the hole opens at 290 when she faces right and at 110 when she faces left. y
    // grows downwards, so y - 30 is above her centre.
    hole->x = inFront(90);
    hole->y = y - 30;
    hole->power = 1;
    hole->knockbackX = 1;
    hole->knockbackY = -1;
    hole->stunFrames = 10;
    // Its active phase follows from the picture at this period.
    hole->period = 1;
    hole->setAnimation(blackHoleAnimation.get());
    hole->scale = 8.0F;
    hole->sparkDrawMode = DRAW_SUBTRACT;
    // The attack is moved to the owner, while get() only lends the spark, which stays owned by
    // this partner. The same holds for the other attacks below.
    spawnAttack(owner, std::move(hole), plasmaEarthSpark.get(), {0, 0, -60, 60, -60, 60});
}

void PartnerArmnada::helpForward()
{
    // Worked out once so that the gust and all five blades leave from the same x. The blades
    // differ only in height and delay.
    const int32_t gustX = inFront(30);
    releaseGust(gustX);
    for (const Blade& blade : BLADES) {
        releaseBlade(gustX, blade);
    }
    showHelp(helpForwardAnimation.get());
}

void PartnerArmnada::releaseGust(int32_t atX)
{
    // This is the one release that calls a method on the owner directly, so it has to test for
    // null itself.
    if (owner == nullptr) {
        return;
    }
    auto gust = std::make_unique<AnimationEffect>(3, DRAW_ADD, 0);
    gust->facingRight = facingRight;
    gust->x = atX;
    gust->y = y;
    gust->owner = owner;
    // The effect takes the bare picture and not the record, so it does not use the frame position
    // of helpWindAnimation.
    gust->setTexture(helpWindAnimation != nullptr ? helpWindAnimation->getPicture() : nullptr);
    owner->addAttackEffect(std::move(gust));
}

void PartnerArmnada::releaseBlade(int32_t atX, const Blade& blade)
{
    // The facing is given as an angle, 0 for right and 180 for left. With y at 100 the blades
    // start at 70, 130, 90, 80 and 100, with delays of 0, 10, 20, 30 and 40.
    auto cutter = std::make_unique<attack::arfild::FriesCutter>(KIND_PLAYER_ATTACK, blade.delay, facingRight ? 0 : 180,
                                                                BLADE_SPEED, 1);
    // The position is not a constructor argument, so the start point has to be set here together
    // with it.
    cutter->x = cutter->startX = atX;
    cutter->y = cutter->startY = y + blade.dy;
    cutter->power = 5;
    cutter->knockbackX = 1;
    cutter->knockbackY = -1;
    cutter->stunFrames = 5;
    if (freezeAnimation != nullptr) {
        cutter->setAnimation(freezeAnimation.get());
    }
    spawnAttack(owner, std::move(cutter), waterSlashSpark.get(), {0, 0, -9, 9, -9, 9});
}

void PartnerArmnada::helpUp()
{
    releaseFlameTower();
    showHelp(helpUpAnimation.get());
}

void PartnerArmnada::releaseFlameTower()
{
    auto tower = std::make_unique<attack::blood::FlameTower>(KIND_PLAYER_ATTACK, 5, 2);
    tower->facingRight = facingRight;
    tower->x = inFront(30);
    tower->y = y - 70;
    tower->power = 5;
    tower->knockbackX = 2;
    tower->knockbackY = -10;
    tower->stunFrames = 10;
    // Without the sheet the tower is still released, just without this animation.
    if (flameTowerAnimation != nullptr) {
        tower->setAnimation(flameTowerAnimation.get());
    }
    spawnAttack(owner, std::move(tower), plasmaFireSpark.get(), {0, 0, -15, 15, -120, 120});
}

void PartnerArmnada::helpDown()
{
    // Facing only decides which side goes first. With x at 300 the strikes land at 200 and 400
    // either way.
    strike(-STRIKE_DISTANCE);
    strike(STRIKE_DISTANCE);
    showHelp(helpDownAnimation.get());
}

void PartnerArmnada::strike(int32_t distance)
{
    const int32_t atX = inFront(distance);
    const int32_t topY = y - STRIKE_HEIGHT;
    const IPicture* bolt = thunderAnimation != nullptr ? thunderAnimation->getPicture() : nullptr;
    // A missing sheet gives zero for both values, so the lightning below gets a duration of 0 and
    // is not raised above topY.
    const int32_t boltFrames = bolt != nullptr ? bolt->getFrameCount() : 0;
    const int32_t boltHeight = bolt != nullptr ? bolt->getCellHeight() : 0;

    auto thunder = std::make_unique<attack::melmil::Thunder>(KIND_PLAYER_ATTACK, 15, 1);
    thunder->facingRight = facingRight;
    thunder->x = atX;
    thunder->y = topY;
    thunder->power = 10;
    thunder->knockbackX = -1;
    thunder->knockbackY = -10;
    thunder->stunFrames = 5;
    thunder->setup(thunderAnimation.get(), 4.0F, 2);

    // Lives as long as the bolt's sheet runs at two updates a frame.
    auto lightning = std::make_unique<attack::irene::Lightning>(KIND_PLAYER_ATTACK, 15, 2, 2 * boltFrames, 0.5F);
    lightning->facingRight = facingRight;
    if (lightningAnimation != nullptr) {
        lightning->setAnimation(lightningAnimation.get());
    }
    lightning->x = atX;
    // Raised by two bolt cells. With y at 500, topY is 350, and cells 128 high put the lightning
    // at 350 - 256 = 94.
    lightning->y = topY - 2 * boltHeight;
    lightning->power = 5;
    lightning->knockbackX = 5;
    lightning->knockbackY = 5;
    lightning->stunFrames = 2;
    lightning->setSparkAnimation(plasmaEarthSpark.get());
    // Its bolt's own box replaced by one, and a wider second rectangle.
    setHitBox(*lightning, {0, 0, -100, 100, -100, 100});
    lightning->secondRect = HitRect{0, 0, -150, 150, -150, 150};

    // spawnAttack takes the spark and the box as arguments. The lightning has had both set above,
    // so it goes through sendAttack, which takes the attack alone.
    spawnAttack(owner, std::move(thunder), plasmaEarthSpark.get(), {0, 0, -50, 50, -256, 256});
    sendAttack(owner, std::move(lightning));
}

}  // namespace morva::action::obj::help
