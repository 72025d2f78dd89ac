/*
 * Drives a floating boss through a cycle of states, stepped from approach() with one shared
 * counter. She rests and attacks on the floor, rises with pauses for thunder, and at the top may
 * call down beams. From there she either drops back to rest, or glides to the floor and climbs
 * again while firing flares, which brings her to the top once more. Positions are moved by the
 * steps themselves, and the attacks are released from them too, so the ordinary attack hook is
 * idle. The pictures and sounds must be loaded before the spells can use them.
 */
#include "enemies/bosses/KuroKaren.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackObject.h"
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/ObjectManager.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/attacks/KarenSpells.h"
#include "enemies/attacks/Metsu.h"
#include "enemies/attacks/ShotFlare.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"
#include "enemies/common/WorldSounds.h"

#include <algorithm>
#include <cstdlib>

namespace morva::action::obj {

namespace {

constexpr int32_t BODY_CELL = 128;
constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t EFFECT_FRAMES = 16;
constexpr int32_t FIRE_WHEEL_HIT_INTERVAL = 5;
constexpr int32_t WHEEL_BELOW_POINT = 10;
constexpr int32_t THUNDER_BESIDE = 20;
constexpr int32_t THUNDER_SPACING = 10;
constexpr int32_t THUNDER_HIT_INTERVAL = 10;
constexpr int32_t FLARE_BELOW = 8;
constexpr int32_t WIND_WALL_POWER = 1;
constexpr int32_t FIRE_WHEEL_POWER = 1;
// Her strikes from above, each beam larger than the screen, are shown at
// once: the memory each one's cut of the screen is kept in is made ready at
// her load, not taken on the frames they appear.
constexpr auto BEAMS_AT_ONCE = static_cast<int32_t>(kuro_karen::STRIKES_FACING_RIGHT.size());
constexpr int32_t STAND_FRAMES = 2;
constexpr int32_t SKILL_FRAMES = 8;
constexpr int32_t ATTACK_FRAMES = 2;

constexpr PictureFile sheet(const char16_t* path, int32_t frames)
{
    return {path, BODY_CELL, BODY_CELL, frames};
}

// She floats in her stand pose and is hit and struck down in one picture.
constexpr CharaPictures KURO_KAREN_POSES = threePicturePoses(
    sheet(kuro_karen_pictures::STAND, STAND_FRAMES), {kuro_karen_pictures::DEAD},
    sheet(kuro_karen_pictures::SKILL, SKILL_FRAMES));

}  // namespace

// Gravity is suspended because the steps set y directly; with it on, she would be pulled down
// while rising or pausing. The hit box is a copy of bodyRect, so a later change to bodyRect has to
// be made in hitRects as well.
KuroKaren::KuroKaren(int32_t level) : PicturedEnemy(level, KURO_KAREN_POSES, false)
{
    attackRangeX = -1;
    attackRangeY = -1;
    footRect = {0, 48, -9, 9, 0, 0};
    bodyRect = {0, 17, -9, 9, -31, 31};
    hitRects.push_back(bodyRect);
    gravity = 15;
    gravitySuspended = true;
    walkSpeed = 1;
    jumpPower = -1;
    jumpHoldFrames = -1;
    invincibleFrames = 30;
    waitFrames = 30;
    attackLength = 10;
    invulnerableAfterStun = true;
}

KuroKaren::~KuroKaren() = default;

// --- pictures ----------------------------------------------------------------------

void KuroKaren::loadAttackTexture() { loadFile(sheet(kuro_karen_pictures::ATTACK, ATTACK_FRAMES)); }

// Registers the pictures under the paths by which loadExtraAnimation1() later looks them up, so a
// picture added here needs the same path there, and this has to run first.
void KuroKaren::loadEffectTextures()
{
    using namespace kuro_karen_pictures;
    loadTexture(kolt::KString(PLASMA_FIRE_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(PLASMA_EARTH_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(SLASH_WIND_SPARK));
    loadTexture(kolt::KString(FLARE));
    loadTexture(kolt::KString(LAZER));
    loadTexture(kolt::KString(FIRE), 32, 32, 8);
    loadTexture(kolt::KString(FIRE_WHEEL), 32, 32, 100);
    loadTexture(kolt::KString(WIND), BODY_CELL, BODY_CELL, 3);
    loadTexture(kolt::KString(RAIKOUHA), EFFECT_CELL, EFFECT_CELL, 32);
    if (owner != nullptr) {
        owner->keepScreenEffectsReady(*this, BEAMS_AT_ONCE);
    }
}

std::unique_ptr<Animation> KuroKaren::recordOf(const char16_t* path)
{
    return enemy::registeredRecord(owner, path);
}

void KuroKaren::loadExtraAnimation1()
{
    using namespace kuro_karen_pictures;
    plasmaFireSpark = recordOf(PLASMA_FIRE_SPARK);
    plasmaEarthSpark = recordOf(PLASMA_EARTH_SPARK);
    windSlashSpark = recordOf(SLASH_WIND_SPARK);
    fireAnimation = recordOf(FIRE);
    fireWheelAnimation = recordOf(FIRE_WHEEL);
    windAnimation = recordOf(WIND);
    raikouhaAnimation = recordOf(RAIKOUHA);
    // These two are kept as pictures, not animation records, because the flare's launch() and the
    // beam's setTexture() are given a picture.
    flareTexture = enemy::registeredPicture(owner, FLARE);
    lazerTexture = enemy::registeredPicture(owner, LAZER);
}

// The slash sound is taken into the cache with the strike sound though none
// of her attacks plays it.
void KuroKaren::loadSounds()
{
    // Without a sound manager strikeSound keeps its old value and the fight goes on.
    kolt::sound::SoundManager* sounds = enemy::worldSounds(owner);
    if (sounds == nullptr) {
        return;
    }
    strikeSound = sounds->getSE(kuro_karen::STRIKE_SOUND);
    sounds->getSE(kuro_karen::SLASH_SOUND);
}

// A level without a row changes nothing. With one, HP and its maximum are set together, and the
// powers are stored for attacks released later, so those already in the air keep the power they
// were given.
void KuroKaren::applyLevel(int32_t level)
{
    const KuroKarenLevel* row = KURO_KAREN_LEVELS.find(level);
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    flareSpeed = row->flareSpeed;
    flarePower = row->flarePower;
    raikouhaPower = row->raikouhaPower;
    firePower = row->firePower;
    metsuPower = row->metsuPower;
}

// --- hits, damage and death ----------------------------------------------------------------------

// The plain slashes of the heroine (attribute 1) pass through her.
bool KuroKaren::checkHit(const ActionObject& other)
{
    if (other.kind == KIND_PLAYER_ATTACK) {
        // A player's attack that is not an AttackObject gives null here and goes on to the
        // ordinary test, as do blows with another attribute.
        const auto* blow = dynamic_cast<const AttackObject*>(&other);
        if (blow != nullptr && blow->attribute == ATTRIBUTE_1) {
            return false;
        }
    }
    return BossFight<Boss>::checkHit(other);
}

// While she has HP left, the state and its counter are not touched here, so a hit does not restart
// her cycle. At zero or below, the fall is started with her state variable and STATE_DEAD, a state
// for which approach() has no step.
void KuroKaren::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    applyDamage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, state, STATE_DEAD);
}

// In every state but STATE_DEAD her own steps choose the picture, through show() and the pose
// calls.
bool KuroKaren::selectAnimation(int32_t& flags)
{
    (void)flags;
    return state != STATE_DEAD;
}

void KuroKaren::onAnimationEnd()
{
    // The strikes pose ends before or after the strikes themselves; only the picture goes back to
    // standing here, and topStep() still counts the time. The pointer test keeps other animations
    // that end at the top from restarting the stand pose.
    if (state == STATE_TOP && magicAnimation != nullptr && animation == magicAnimation.get()) {
        standPose();
    }
}

bool KuroKaren::fightFrame()
{
    return keepSuperArmour(*this);
}

// Her attacks are timed by the state steps, so this hook has nothing to fire.
bool KuroKaren::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

// --- the cycle ----------------------------------------------------------------------

void KuroKaren::show(Animation* shown, int32_t animationPeriod)
{
    // A null picture leaves the old one showing, but the new period is taken all the same.
    if (shown != nullptr) {
        shown->setFrame(0);
        setAnimation(shown);
    }
    period = animationPeriod;
}

// Sets both directions: headingRight steers her movement, facingRight her picture and attacks.
// Exactly on the middle line she turns left.
void KuroKaren::faceTheMiddle()
{
    headingRight = x < ROOM_MIDDLE;
    facingRight = headingRight;
}

void KuroKaren::keepInsideTheRoom()
{
    x = std::clamp(x, LEFT_EDGE, RIGHT_EDGE);
}

// Starts a state with a clean counter and no action under way. stepX is left as it is, so a state
// that moves by it must have it set by the one before.
void KuroKaren::enter(int32_t next)
{
    state = next;
    stateCounter = 0;
    acting = false;
}

void KuroKaren::startFight()
{
    state = STATE_REST;
    headingRight = true;
    acting = false;
    facingRight = true;
    mode = enemy::MODE_APPROACH;
    stateCounter = 0;
    stepX = 0;
    standPose();
}

// The counter goes up before the step runs, so a state entered with 0 sees 1 on its first update.
// The steps compare it with ==, so a step that sets it must not jump past a moment still to come.
void KuroKaren::approach(int32_t targetX, int32_t targetY)
{
    stateCounter += 1;
    switch (state) {
    case STATE_REST: restStep(); break;
    case STATE_FLOOR_ATTACK: floorAttackStep(targetX, targetY); break;
    case STATE_RISE: riseStep(targetX, targetY); break;
    case STATE_TOP: topStep(); break;
    case STATE_DROP: dropStep(); break;
    case STATE_GLIDE: glideStep(targetX); break;
    case STATE_BARRAGE: barrageStep(targetX, targetY); break;
    default: break;
    }
}

void KuroKaren::restStep()
{
    if (stateCounter >= REST_FRAMES) {
        state = STATE_FLOOR_ATTACK;
        stateCounter = 0;
        faceTheMiddle();
    }
}

// Goes through three moments of one counter: pose, cast and leave. They have to come in that
// order, since reaching FLOOR_FRAMES ends the state and any later moment would be lost.
void KuroKaren::floorAttackStep(int32_t targetX, int32_t targetY)
{
    if (stateCounter == FLOOR_POSE_AT) {
        attackPose();
    }
    if (stateCounter == FLOOR_CAST_AT) {
        // Only the sideways distance at the moment of the cast counts. A distant heroine gets fire
        // wheels placed around her own position; a near one gets wind walls placed around the
        // boss.
        if (std::abs(targetX - x) >= FIRE_WHEEL_DISTANCE) {
            for (const kuro_karen::WheelPoint& point : kuro_karen::FIRE_WHEELS) {
                fireWheel(targetX + point.fromTargetX, targetY + point.fromTargetY);
            }
        } else {
            for (const kuro_karen::WallPoint& wall : kuro_karen::WIND_WALLS) {
                windWall(wall.offsetX, wall.riseDelay);
            }
        }
    }
    if (stateCounter == FLOOR_FRAMES) {
        state = STATE_RISE;
        stateCounter = 0;
        if (drawOneToHundred() <= HALF_CHANCE) {
            // The heading was set toward the middle at the end of the rest, so a sideways rise
            // leads away from the nearer wall. The step is kept for the whole climb, through its
            // pauses.
            stepX = headingRight ? SIDE_STEP : -SIDE_STEP;
        } else {
            stepX = 0;
        }
        standPose();
    }
}

// Alternates between climbing and hovering, with acting telling which. Each part counts from 0, so
// the thunder is timed from the start of the pause, and the climb then goes on with the same side
// step.
void KuroKaren::riseStep(int32_t targetX, int32_t targetY)
{
    if (acting) {
        if (stateCounter == THUNDER_AT) {
            thunderLine(targetX, targetY);
        }
        if (stateCounter == PAUSE_FRAMES) {
            stateCounter = 0;
            acting = false;
            standPose();
        }
        return;
    }
    x += stepX;
    y -= RISE_STEP;
    keepInsideTheRoom();
    // The top is tested before the pause, so an update that reaches it ends the climb even if a
    // pause was due. Setting y takes back any overshoot.
    if (y <= TOP_Y) {
        y = TOP_Y;
        stepX = 0;
        enter(STATE_TOP);
        faceTheMiddle();
    } else if (stateCounter >= RISE_BEFORE_PAUSE) {
        acting = true;
        stateCounter = 0;
        attackPose();
    }
}

// Only a low boss draws for the strikes; at full HP she goes straight on
// to the descent on her first update at the top.
void KuroKaren::topStep()
{
    // Here acting means that the strikes are under way. The choice is made once, on the first
    // update, and she then stays at the top until the counter has passed STRIKES_FRAMES.
    if (!acting) {
        if (lowHp() && drawOneToHundred() <= STRIKES_CHANCE) {
            strikesFromAbove();
            show(magicAnimation.get(), MAGIC_PERIOD);
            acting = true;
        } else {
            descentChoice();
        }
        return;
    }
    if (stateCounter > STRIKES_FRAMES) {
        descentChoice();
    }
}

// A first draw picks the glide or the drop, and for the drop a second one decides between straight
// down and a slant. The glide needs no stepX, as it moves by her heading.
void KuroKaren::descentChoice()
{
    if (drawOneToHundred() <= HALF_CHANCE) {
        enter(STATE_GLIDE);
        return;
    }
    state = STATE_DROP;
    if (drawOneToHundred() <= HALF_CHANCE) {
        stepX = 0;
    } else {
        // The slant goes against her facing. After a rise she faces the middle and so slants
        // toward the wall; after a barrage she faces away from the heroine and so slants toward
        // her side.
        stepX = facingRight ? -DROP_SIDE_STEP : DROP_SIDE_STEP;
    }
    acting = false;
    stateCounter = 0;
}

void KuroKaren::dropStep()
{
    x += stepX;
    y += DROP_STEP;
    keepInsideTheRoom();
    if (y >= FLOOR_Y) {
        y = FLOOR_Y;
        // Closes the cycle: the next rest starts exactly at floor height, with x held inside the
        // room.
        enter(STATE_REST);
        faceTheMiddle();
    }
}

// She glides toward the middle line, or jumps onto it when she is already
// past it in her heading.
void KuroKaren::glideStep(int32_t targetX)
{
    x += headingRight ? GLIDE_STEP_X : -GLIDE_STEP_X;
    // Once on the middle line x is held there, since each further step crosses it and is set back,
    // and the rest of the glide is straight down.
    if ((headingRight && x >= ROOM_MIDDLE) || (!headingRight && x <= ROOM_MIDDLE)) {
        x = ROOM_MIDDLE;
    }
    y += GLIDE_STEP_Y;
    if (y >= FLOOR_Y) {
        y = FLOOR_Y;
        enter(STATE_BARRAGE);
        // The heading is taken from where the heroine is at landing; if she is exactly level with
        // the boss, it is left.
        headingRight = targetX > x;
        facingRight = headingRight;
        attackPose();
    }
}

// At the top she turns away from the heroine, as the fight was tuned.
void KuroKaren::barrageStep(int32_t targetX, int32_t targetY)
{
    y -= BARRAGE_STEP;
    // The counter is 1 on the first update, so the first volley comes after a full period, not at
    // once. It is tested before the top is, so a volley due on the last update of the climb is
    // still fired.
    if (stateCounter % BARRAGE_PERIOD == 0) {
        for (const int32_t offset : kuro_karen::FLARE_OFFSETS) {
            flareShot(offset, targetX, targetY);
        }
    }
    if (y <= TOP_Y) {
        y = TOP_Y;
        enter(STATE_TOP);
        headingRight = targetX < x;
        facingRight = headingRight;
        standPose();
    }
}

// --- attacks ----------------------------------------------------------------------

attack::KarenSpell KuroKaren::spell(Animation* picture, Animation* spark, int32_t atX, int32_t atY,
                                    int32_t power) const
{
    // Gathers what her spells share. The facing, position and sound are those of the moment of
    // casting, and the picture and spark are borrowed from her records, which must last as long as
    // the spell shows them.
    return {.world = owner,
            .kind = KIND_ENEMY_ATTACK,
            .picture = picture,
            .spark = spark,
            .sound = strikeSound,
            .x = atX,
            .y = atY,
            .facingRight = facingRight,
            .power = power};
}

void KuroKaren::windWall(int32_t offsetX, int32_t riseDelay)
{
    attack::releaseWindWall(spell(windAnimation.get(), windSlashSpark.get(), x + offsetX, y, WIND_WALL_POWER),
                            riseDelay);
}

// One spell record is used for two releases: first the wheel with its fixed power of 1, then the
// shots with their own picture and half of firePower. The half is rounded down, so 5 gives 2.
void KuroKaren::fireWheel(int32_t atX, int32_t atY)
{
    attack::KarenSpell fire = spell(fireWheelAnimation.get(), plasmaFireSpark.get(), atX, atY + WHEEL_BELOW_POINT,
                                    FIRE_WHEEL_POWER);
    attack::releaseFireWheel(fire, 0, FIRE_WHEEL_HIT_INTERVAL);
    fire.picture = fireAnimation.get();
    fire.power = firePower / 2;
    attack::releaseFireShots(fire);
}

// Five waves from beside her toward the heroine, a quarter of the way
// apart (the quarter rounded down, toward minus infinity), each ten updates
// after the last.
void KuroKaren::thunderLine(int32_t targetX, int32_t targetY)
{
    const int32_t startX = targetX <= x ? x - THUNDER_BESIDE : x + THUNDER_BESIDE;
    // Boss at x = 300, heroine at 98: the start is 280 and the stride (98 - 280) >> 2 = -46, as
    // -45.5 is rounded down. The waves stand at 280, 234, 188, 142 and 96, so the last one is 2
    // past her.
    const int32_t strideX = (targetX - startX) >> 2;
    const int32_t strideY = (targetY - y) >> 2;
    for (int32_t k = 0; k < THUNDER_WAVES; ++k) {
        attack::releaseThunderWave(spell(raikouhaAnimation.get(), plasmaEarthSpark.get(), startX + k * strideX,
                                         y + k * strideY, raikouhaPower),
                                   3, THUNDER_SPACING * k, THUNDER_HIT_INTERVAL);
    }
}

// The trail takes the flare's drawing mode when it is launched.
void KuroKaren::flareShot(int32_t offsetX, int32_t targetX, int32_t targetY)
{
    auto flare = std::make_unique<attack::rns::ShotFlare>();
    flare->power = flarePower;
    flare->knockbackX = 0;
    flare->knockbackY = -1;
    flare->stunFrames = 1;
    flare->drawMode = DRAW_SUBTRACT;
    flare->sound = nullptr;
    // The flares of a volley start at different offsets but are given the same target point, the
    // heroine's position when they are fired.
    flare->launch(x + offsetX, y + FLARE_BELOW, targetX, targetY, flareSpeed, flareTexture);
    spawnAttack(owner, std::move(flare), plasmaFireSpark.get(), {0, 0, -15, 15, -15, 15});
}

void KuroKaren::strikesFromAbove()
{
    // The beams have fixed places in the room, picked by her facing and not by where the heroine
    // stands. Each has its own delay, so they are all made now and appear by turns.
    const auto& points = facingRight ? kuro_karen::STRIKES_FACING_RIGHT : kuro_karen::STRIKES_FACING_LEFT;
    for (const kuro_karen::StrikePoint& point : points) {
        auto strike = std::make_unique<Metsu>(KIND_ENEMY_ATTACK, point.appearDelay);
        strike->x = point.x;
        strike->y = 0;
        strike->persistent = true;
        strike->attribute = ATTRIBUTE_4096;
        strike->setTexture(lazerTexture);
        strike->setSparkAnimation(plasmaEarthSpark.get());
        strike->sound = strikeSound;
        strike->power = metsuPower;
        strike->knockbackX = 0;
        strike->knockbackY = -1;
        strike->stunFrames = 5;
        strike->motionFlags = MS_INVINCIBLE;
        // This follows setTexture(), and the test covers a beam that has no animation to make
        // opaque.
        if (strike->animation != nullptr) {
            strike->animation->setAlpha(255);
        }
        sendAttack(owner, std::move(strike));
    }
}

}  // namespace morva::action::obj
