/*
 * Runs the boss as a loop of movement states, with one step function for each. approach counts a
 * frame in stepCounter and calls the step for bossState; the steps move x and y, release flares
 * and balls, and choose the next state. From rest she rises to patrol the top, and a side sends
 * her into a dive that ends in rest, or into one toward the middle that ends in a second kind of
 * rise and the patrol again. A change of bossState or busy also puts stepCounter back to 0,
 * because the steps time everything from their own start.
 */
#include "enemies/bosses/MorvaNoShoujo.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectManager.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/Random.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/ReboundBall.h"
#include "enemies/attacks/ShotFlare.h"
#include "enemies/bosses/BossDraws.h"
#include "enemies/common/BossSteps.h"
#include "enemies/common/EffectPictures.h"
#include "enemies/common/WorldSounds.h"

#include <algorithm>

namespace morva::action::obj {

namespace {

constexpr int32_t SHEET_CELL = 128;
constexpr int32_t SHEET_FRAMES = 2;
constexpr int32_t EFFECT_CELL = 64;
constexpr int32_t EFFECT_FRAMES = 16;
// Compared with a draw from 1 to 100, so 50 or less gives an even chance.
constexpr int32_t HALF_CHANCE = 50;
constexpr int32_t FLARE_HALF_SIZE = 15;
constexpr int32_t BALL_HALF_SIZE = 10;
constexpr int32_t BALL_STUN = 10;
constexpr int32_t BALL_KNOCK_X = 5;
constexpr const char16_t* SLASH_SOUND_1 = u"sound/zan1.wav";
constexpr const char16_t* SLASH_SOUND_2 = u"sound/zan2.wav";

constexpr PictureFile sheet(const char16_t* path)
{
    return {path, SHEET_CELL, SHEET_CELL, SHEET_FRAMES};
}

// One stand sheet for every pose she moves in; she casts in her attack pose.
constexpr CharaPictures GIRL_POSES =
    threePicturePoses(sheet(morva_pictures::STAND), {morva_pictures::DAMAGE}, sheet(morva_pictures::ATTACK));

}  // namespace

MorvaNoShoujo::MorvaNoShoujo(int32_t level) : PicturedEnemy(level, GIRL_POSES, false)
{
    // The foot line at 48 is also the lower edge of the body box, 17 + 31, so the two have to
    // change together.
    footRect = {0, 48, -9, 9, 0, 0};
    bodyRect = {0, 17, -9, 9, -31, 31};
    hitRects.push_back(bodyRect);
    gravity = 15;
    // The steps write y themselves; gravity at work would pull against the rises and the patrol.
    gravitySuspended = true;
    walkSpeed = 1;
    jumpPower = -1;
    jumpHoldFrames = -1;
    invulnerableAfterStun = true;
    invincibleFrames = 30;
    attackLength = 10;
    waitFrames = 30;
    attackRangeX = -1;
    attackRangeY = -1;
}

MorvaNoShoujo::~MorvaNoShoujo() = default;

// --- pictures and sounds ----------------------------------------------------------------

void MorvaNoShoujo::loadAttackTexture() { loadFile(sheet(morva_pictures::ATTACK)); }

void MorvaNoShoujo::loadEffectTextures()
{
    using namespace morva_pictures;
    loadTexture(kolt::KString(PLASMA_FIRE_SPARK), EFFECT_CELL, EFFECT_CELL, EFFECT_FRAMES);
    loadTexture(kolt::KString(SHOCK_SPARK));
    loadTexture(kolt::KString(FLARE));
    for (const char16_t* ball : BALLS) {
        loadTexture(kolt::KString(ball));
    }
}

// Looks the effects up by the same paths loadEffectTextures gives to loadTexture, so a new effect
// needs an entry in both. The flare is kept as a bare picture because launch takes a picture,
// while the sparks and balls are animations.
void MorvaNoShoujo::loadExtraAnimation1()
{
    using namespace morva_pictures;
    plasmaFireSpark = enemy::registeredRecord(owner, PLASMA_FIRE_SPARK);
    shockSpark = enemy::registeredRecord(owner, SHOCK_SPARK);
    // The loop runs over the BALL_PICTURES slots, so BALLS must hold at least that many paths.
    // Ball n of ballImage sits at index n - 1.
    for (size_t i = 0; i < ballAnimations.size(); ++i) {
        ballAnimations[i] = enemy::registeredRecord(owner, BALLS[i]);
    }
    flareTexture = enemy::registeredPicture(owner, FLARE);
}

// Worlds without a sound manager (the tests') leave both unset.
void MorvaNoShoujo::loadSounds()
{
    kolt::sound::SoundManager* manager = enemy::worldSounds(owner);
    if (manager == nullptr) {
        return;
    }
    slashSound1 = manager->getSE(SLASH_SOUND_1);
    slashSound2 = manager->getSE(SLASH_SOUND_2);
}

// A level without a row changes nothing: hp, speeds and powers keep the values they had.
void MorvaNoShoujo::applyLevel(int32_t level)
{
    const MorvaLevel* row = MORVA_LEVELS.find(level);
    if (row == nullptr) {
        return;
    }
    hp = maxHp = row->hp;
    defence = 0;
    flareSpeed = row->flareSpeed;
    ballSpeed = row->ballSpeed;
    flarePower = row->flarePower;
    ballPower = row->ballPower;
}

// --- damage and death ----------------------------------------------------------------------

// Plain character damage: no spirits and no slowed world; the killing blow
// ends the fight at once.
void MorvaNoShoujo::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    if (getHp() > 0) {
        return;
    }
    fallAtOnce(*this, bossState, STATE_DEAD);
}

// False only in STATE_DEAD. Until then the steps choose her picture themselves through pose, so
// flags stays untouched.
bool MorvaNoShoujo::selectAnimation(int32_t& flags)
{
    (void)flags;
    return bossState != STATE_DEAD;
}

void MorvaNoShoujo::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

bool MorvaNoShoujo::fightFrame()
{
    return keepSuperArmour(*this);
}

// The shooting and throwing are part of the movement steps that approach runs, and startFight
// selects that mode, so nothing is left to do here.
bool MorvaNoShoujo::attack(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    return false;
}

void MorvaNoShoujo::onWaitEnd(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
}

// --- poses ----------------------------------------------------------------------

void MorvaNoShoujo::pose(Animation* shown)
{
    // Without a loaded animation the picture stays as it is, but the period is still set. Going
    // back to frame 0 makes each pose start from its first picture.
    if (shown != nullptr) {
        shown->setFrame(0);
        setAnimation(shown);
    }
    period = ANIMATION_PERIOD;
}

void MorvaNoShoujo::standPose()
{
    pose(standAnimation.get());
}

void MorvaNoShoujo::attackPose()
{
    pose(attackAnimation.get());
}

// --- the cycle ----------------------------------------------------------------------

void MorvaNoShoujo::startFight()
{
    bossState = STATE_REST;
    mode = enemy::MODE_APPROACH;
    movingRight = false;
    busy = false;
    stepCounter = 0;
    lastBallImage = NO_BALL;
    diveSpeedX = 0;
    facingRight = false;
    standPose();
}

// The count goes up before the step runs, so a step sees 1 on its first frame and a limit of 75 is
// met on the 75th. STATE_DEAD has no case and ends in default, which leaves her where she is.
void MorvaNoShoujo::approach(int32_t targetX, int32_t targetY)
{
    stepCounter += 1;
    switch (bossState) {
    case STATE_REST: restStep(); break;
    case STATE_RISE_SHOOTING: riseShootingStep(targetX, targetY); break;
    case STATE_PATROL: patrolStep(); break;
    case STATE_DIVE: diveStep(targetX, targetY); break;
    case STATE_DIVE_TO_CENTRE: diveToCentreStep(targetX, targetY); break;
    case STATE_RISE_THROWING: riseThrowingStep(targetX); break;
    default: break;
    }
}

void MorvaNoShoujo::restStep()
{
    if (stepCounter >= REST_FRAMES) {
        bossState = STATE_RISE_SHOOTING;
        stepCounter = 0;
    }
}

// She rises a stretch, stops to shoot once, and so on up to the top.
void MorvaNoShoujo::riseShootingStep(int32_t targetX, int32_t targetY)
{
    // busy splits this state in two: while it is set she hangs still, with the flare on frame 15
    // and the climb resumed after frame 20. The shot and the end of the pause are tested apart, so
    // SHOT_AT must not exceed SHOT_PAUSE or no flare would come.
    if (busy) {
        if (stepCounter == SHOT_AT) {
            shootFlare(targetX, targetY);
        }
        if (stepCounter >= SHOT_PAUSE) {
            busy = false;
            stepCounter = 0;
            standPose();
        }
        return;
    }
    // Twenty frames of 5 make 100 pixels between stops. From the floor at 512 she stops at 412,
    // 312 and 212, then passes the top at 127 and is set to 130. The top is tested first, so she
    // enters the patrol instead of starting one more pause there.
    y -= RISE_STEP;
    if (y < TOP_Y + 1) {
        y = TOP_Y;
        bossState = STATE_PATROL;
        busy = false;
        stepCounter = 0;
        diveSpeedX = 0;
    } else if (stepCounter >= RISE_FRAMES) {
        busy = true;
        stepCounter = 0;
        attackPose();
    }
}

// Only the side she is heading for counts. A drifting dive can leave her beyond the other side,
// and testing both would make her turn again as soon as the next patrol began.
bool MorvaNoShoujo::atSide() const
{
    return movingRight ? x > RIGHT_SIDE : x < LEFT_SIDE;
}

void MorvaNoShoujo::patrolStep()
{
    if (busy) {
        if (stepCounter == THROW_AT) {
            throwBallsToward(movingRight);
        }
        if (stepCounter >= THROW_PAUSE) {
            busy = false;
            stepCounter = 0;
            standPose();
        }
        return;
    }
    // She covers 100 pixels in 20 frames between throws. A side wins over a throw due on the same
    // frame, as turnAtSide leaves this state.
    x += movingRight ? PATROL_STEP : -PATROL_STEP;
    if (atSide()) {
        turnAtSide();
    } else if (stepCounter >= PATROL_FRAMES) {
        busy = true;
        stepCounter = 0;
        attackPose();
    }
}

// At a side she turns and dives, across the room or, when low, half the
// time to its middle; half the time the dive also drifts back over the room.
void MorvaNoShoujo::turnAtSide()
{
    // The first draw is made only when she is low. The second one is made for either dive, but
    // only diveStep uses the drift it sets.
    int32_t next = STATE_DIVE;
    if (lowHp() && drawOneToHundred() <= HALF_CHANCE) {
        next = STATE_DIVE_TO_CENTRE;
    }
    bossState = next;
    busy = false;
    stepCounter = 0;
    // The direction has to flip before the drift is chosen, so that diveSpeedX points back into
    // the room and not out of it.
    movingRight = !movingRight;
    if (drawOneToHundred() <= HALF_CHANCE) {
        diveSpeedX = movingRight ? DIVE_SPEED : -DIVE_SPEED;
    } else {
        diveSpeedX = 0;
    }
    facingRight = movingRight;
    attackPose();
}

// One step down a dive, a flare every few steps; true once she lands.
bool MorvaNoShoujo::diveDown(int32_t targetX, int32_t targetY)
{
    // From 130 to 512 takes 77 steps of 5, the last one cut back to the floor. The count starts at
    // 1, so flares leave on steps 20, 40 and 60, three in a full dive.
    y += DIVE_STEP;
    if (stepCounter % DIVE_FLARE_PERIOD == 0) {
        shootFlare(targetX, targetY);
    }
    if (y < FLOOR_Y) {
        return false;
    }
    // Only the position and the counters are settled here; the caller must choose the next state
    // when this returns true, or the dive would go on from the floor.
    y = FLOOR_Y;
    busy = false;
    stepCounter = 0;
    return true;
}

void MorvaNoShoujo::diveStep(int32_t targetX, int32_t targetY)
{
    // A full drift is 77 steps of 8, or 616 pixels: from x 725 she lands at 109. She then faces
    // the middle, and that direction is kept for the patrol after the next rise.
    x += diveSpeedX;
    if (diveDown(targetX, targetY)) {
        bossState = STATE_REST;
        movingRight = x < ROOM_MIDDLE;
        facingRight = movingRight;
    }
}

void MorvaNoShoujo::diveToCentreStep(int32_t targetX, int32_t targetY)
{
    // min and max hold her at the middle once she gets there: from x 130 she closes the 254 pixels
    // in 64 steps of 4 and falls straight for the rest. The floor alone ends the dive, not her
    // arrival at the middle.
    if (movingRight) {
        x = std::min(x + CENTRE_STEP, ROOM_MIDDLE);
    } else {
        x = std::max(x - CENTRE_STEP, ROOM_MIDDLE);
    }
    if (diveDown(targetX, targetY)) {
        bossState = STATE_RISE_THROWING;
        movingRight = x < targetX;
        facingRight = movingRight;
        attackPose();
    }
}

void MorvaNoShoujo::riseThrowingStep(int32_t targetX)
{
    y -= THROW_RISE_STEP;
    const bool low = lowHp();
    // The second throw puts the count back to 0, so the pair repeats for as long as she rises.
    // From the floor the top takes 39 steps of 10, which gives throws on steps 10, 20 and 30:
    // right, left, right, each doubled with the opposite side when she is low.
    if (stepCounter == FIRST_THROW) {
        throwBall(true, getRandomMariImage());
        if (low) {
            throwBall(false, getRandomMariImage());
        }
    } else if (stepCounter == SECOND_THROW) {
        throwBall(false, getRandomMariImage());
        if (low) {
            throwBall(true, getRandomMariImage());
        }
        stepCounter = 0;
    }
    if (y <= TOP_Y) {
        busy = false;
        stepCounter = 0;
        y = TOP_Y;
        bossState = STATE_PATROL;
        // She starts the patrol away from the target: with the target on her left she goes right.
        movingRight = targetX < x;
        facingRight = movingRight;
        standPose();
    }
}

// --- attacks ----------------------------------------------------------------------

Animation* MorvaNoShoujo::getRandomMariImage()
{
    // A repeated number moves on to the next one, and past the last it wraps round: after ball 5,
    // another 5 becomes 6 and gives ball 1. With NO_BALL as the last picture the first draw is
    // taken as it comes.
    int32_t n = kolt::util::randomInt(1, BALL_PICTURES);
    if (lastBallImage >= 0 && n == lastBallImage) {
        n += 1;
        if (n == BALL_PICTURES + 1) {
            lastBallImage = 1;
            return ballAnimations.front().get();
        }
    }
    return ballImage(n);
}

// Both ways out record the picture really given, the fallback too, because getRandomMariImage
// compares its next draw with that record.
Animation* MorvaNoShoujo::ballImage(int32_t n)
{
    if (n >= 1 && n <= BALL_PICTURES) {
        lastBallImage = n;
        return ballAnimations[static_cast<size_t>(n - 1)].get();
    }
    kolt::KString text(BALL_TEXT);
    text.append(n);
    kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(BALL_CAPTION), text);
    lastBallImage = 1;
    return ballAnimations.front().get();
}

void MorvaNoShoujo::shootFlare(int32_t targetX, int32_t targetY)
{
    auto flare = std::make_unique<attack::rns::ShotFlare>();
    flare->power = flarePower;
    flare->knockbackX = 0;
    flare->knockbackY = -1;
    flare->stunFrames = 1;
    // The flare leaves from the hand on the side she faces, so facingRight must be set before the
    // call.
    const int32_t fromX = facingRight ? x + HAND_OFFSET_X : x - HAND_OFFSET_X;
    flare->launch(fromX, y + HAND_OFFSET_Y, targetX, targetY, flareSpeed, flareTexture);
    // The flare is handed over here, so its values and its launch have to come first. The spark is
    // lent as a plain pointer and stays hers.
    spawnAttack(owner, std::move(flare), plasmaFireSpark.get(),
                {0, 0, -FLARE_HALF_SIZE, FLARE_HALF_SIZE, -FLARE_HALF_SIZE, FLARE_HALF_SIZE});
}

void MorvaNoShoujo::throwBall(bool toRight, Animation* picture)
{
    // The sign of the speed carries the direction, and the start point and facing must agree with
    // it. The picture is lent from ballAnimations, not given away.
    auto ball = std::make_unique<attack::rns::ReboundBall>(toRight ? ballSpeed : -ballSpeed);
    ball->facingRight = toRight;
    ball->setAnimation(picture);
    ball->x = toRight ? x + HAND_OFFSET_X : x - HAND_OFFSET_X;
    ball->y = y + HAND_OFFSET_Y;
    ball->knockbackX = BALL_KNOCK_X;
    ball->knockbackY = -1;
    ball->stunFrames = BALL_STUN;
    ball->power = ballPower;
    spawnAttack(owner, std::move(ball), shockSpark.get(),
                {0, 0, -BALL_HALF_SIZE, BALL_HALF_SIZE, -BALL_HALF_SIZE, BALL_HALF_SIZE});
}

void MorvaNoShoujo::throwBallsToward(bool toRight)
{
    // Each ball draws its own picture, so two thrown together never look the same.
    throwBall(toRight, getRandomMariImage());
    if (lowHp()) {
        throwBall(!toRight, getRandomMariImage());
    }
}

}  // namespace morva::action::obj
