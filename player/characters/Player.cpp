/*
 * Turns the configured keys into moves once a frame and keeps the counters that go with them.
 * input() snapshots the motion flags, then tries the partner call, liberation, the jump, an
 * attack, skill or walk, and soaking in that order, returning early where one takes the whole
 * frame. The shared state is motionFlags: the steps read it to see whether they may act and set it
 * for those that follow. The subclass's scripts start the moves, onLiberatorUpdate() carries them
 * on and onAnimationEnd() closes them.
 */
#include "player/characters/Player.h"

#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/ObjectManager.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "player/hud/WaterGaugeDisplay.h"
#include "player/partners/Partner.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"

#include <algorithm>

namespace morva::action::obj {

namespace ev = kolt::dxt::event;

namespace {

constexpr int32_t DIRECTIONS = ev::BUTTON_UP | ev::BUTTON_DOWN | ev::BUTTON_LEFT | ev::BUTTON_RIGHT;
constexpr int32_t SIDEWAYS = ev::BUTTON_LEFT | ev::BUTTON_RIGHT;

bool held(int32_t buttons, int32_t mask)
{
    return (buttons & mask) != 0;
}

// A key whose mask is 0 reads as BUTTON_NONE without asking the input, so it can neither be pushed
// nor released.
int32_t stateOf(ev::InputInterface* input, int32_t mask)
{
    return mask != 0 ? input->getState(mask) : ev::BUTTON_NONE;
}

// The banner of each skill number, in the order of skillNameAnimations.
int32_t nameSlotOf(int32_t skill)
{
    // The slots are not the skill number minus one, because the pictures put D before U: SKILL_U
    // is 3 and takes slot 3, while SKILL_D is 4 and takes slot 2. Keep this in step with
    // skillNameImages().
    switch (skill) {
    case Player::SKILL_N: return Player::NAME_N;
    case Player::SKILL_F: return Player::NAME_F;
    case Player::SKILL_U: return Player::NAME_U;
    case Player::SKILL_D: return Player::NAME_D;
    case Player::SKILL_JN: return Player::NAME_JN;
    case Player::SKILL_JF: return Player::NAME_JF;
    case Player::SKILL_JU: return Player::NAME_JU;
    default: return Player::NAME_JD;
    }
}

}  // namespace

Player::Player()
{
    facingRight = true;
    invulnerableAfterStun = true;
}

Player::~Player() = default;

void Player::setPartner(std::unique_ptr<IWorldPartner> p)
{
    // The plain pointer is cleared first, since the next assignment destroys the old partner it
    // points to.
    partner = nullptr;
    partnerHolder_ = std::move(p);
    partner = dynamic_cast<help::Partner*>(partnerHolder_.get());
}

const config::SettingData* Player::settings() const
{
    const ObjectManager* w = world();
    return w != nullptr ? w->settings : nullptr;
}

kolt::sound::SoundManager* Player::soundManager() const
{
    const ObjectManager* w = world();
    return w != nullptr ? w->soundManager : nullptr;
}

// The masks are built afresh on each input() call. Without a settings record they come from the
// default table, so a character in a bare world still answers to keys.
Player::Keys Player::keys() const
{
    using config::SettingData;
    const SettingData* s = settings();
    const auto mask = [s](SettingData::ButtonAction action) {
        return s != nullptr ? s->getButton(action) : SettingData::DEFAULT_BUTTONS[action];
    };
    Keys k;
    k.attack = mask(SettingData::ACTION_ATTACK);
    k.jump = mask(SettingData::ACTION_JUMP);
    k.skill = mask(SettingData::ACTION_SKILL);
    k.soak = mask(SettingData::ACTION_SOAK);
    k.liberate = mask(SettingData::ACTION_LIBERATE);
    k.help = mask(SettingData::ACTION_HELP);
    return k;
}

// --- the input ---------------------------------------------------------------------

bool Player::input(ev::InputInterface* input)
{
    if (input == nullptr) {
        return false;
    }
    // f0 holds the flags as the frame began, while has() sees changes made during it. A test on f0
    // therefore ignores what onInputButtons() or the jump has just done.
    const int32_t f0 = motionFlags;
    const Keys k = keys();
    const int32_t leftState = input->getState(ev::BUTTON_LEFT);
    const int32_t rightState = input->getState(ev::BUTTON_RIGHT);
    const int32_t attackState = stateOf(input, k.attack);
    const int32_t skillState = stateOf(input, k.skill);
    const int32_t jumpState = stateOf(input, k.jump);
    (void)stateOf(input, k.soak);
    const int32_t buttons = input->poll();

    if ((f0 & MS_DEAD) != 0) {
        return false;
    }
    // This comes before the damage test, so the partner can be called while MS_DAMAGE is set as
    // long as MS_STAND is too. A call uses up the frame: the tap timers do not count and soak() is
    // not reached.
    if (callPartner(buttons, k)) {
        return false;
    }
    if ((f0 & (MS_DAMAGE | MS_DASH_ATTACK | MS_LIBERATION_START)) != 0) {
        return false;
    }
    if (tryLiberation(buttons, k)) {
        return false;
    }
    onInputButtons(buttons);
    jumpStep(jumpState, buttons);
    // The timers run down to -1, and moveStep() dashes while its timer is 0 or more. A release
    // sets 10, the following frames see 9 down to 0, so a second press within ten frames dashes
    // and the eleventh frame walks.
    if (leftTapTimer > -1) {
        leftTapTimer -= 1;
    }
    if (rightTapTimer > -1) {
        rightTapTimer -= 1;
    }
    // MS_SOAK was set at the end of an earlier frame. In the frame the soak key is let go it still
    // blocks moves, and soak() at the bottom clears it for the next one.
    if (!has(MS_SOAK)) {
        if (attackState == ev::BUTTON_PUSHED) {
            // The dash is remembered across stopWalking() and put back, because attack() looks at
            // MS_DASH to choose the dash attack.
            const bool dashing = has(MS_DASH);
            stopWalking();
            if (dashing) {
                setFlags(MS_DASH);
            }
            if (!has(MS_DASH_ATTACK)) {
                attack(buttons);
            }
        } else if (skillState == ev::BUTTON_PUSHED) {
            // A refused skill keeps a running dash going.
            if (!useSkill(buttons) && has(MS_DASH)) {
                // The countdown above may just have reached 0; raising it to 1 makes the next
                // frame see 0 again instead of -1, so moveStep() goes on dashing.
                if (rightTapTimer == 0) {
                    rightTapTimer = 1;
                } else if (leftTapTimer == 0) {
                    leftTapTimer = 1;
                }
            }
        } else if ((f0 & (MS_SOAK | MS_ATTACK | MS_SKILL)) == 0) {
            moveStep(buttons, leftState, rightState);
        }
    }
    // This is reached even when an attack or skill began in this frame. soak() then refuses by
    // itself, since the new move's flag is already set.
    soak(held(buttons, k.soak));
    return false;
}

// True means the press was taken and the frame's other keys are to be ignored. The partner must be
// absent, so holding the key does not call again one that is already out.
bool Player::callPartner(int32_t buttons, const Keys& k)
{
    if (!has(MS_STAND) || !held(buttons, k.help) || partner == nullptr || partner->state != help::HELP_ABSENT) {
        return false;
    }
    int32_t d = 0;
    if (wallColumn >= 0) {
        d = facingRight ? -WALL_CALL_OFFSET : WALL_CALL_OFFSET;
    }
    partner->call(buttons & DIRECTIONS, getBodyRect().offsetX + d, y, facingRight);
    return true;
}

bool Player::tryLiberation(int32_t buttons, const Keys& k)
{
    // The flags must equal MS_STAND exactly, so one further flag, such as a walk, dash or soak,
    // blocks liberation. The gauge must be exactly full as well.
    if (motionFlags != MS_STAND || receiver == nullptr || receiver->gauge != EvilSpiritReceiver::GAUGE_MAX) {
        return false;
    }
    const bool chord = held(buttons, k.skill) && held(buttons, k.jump) && held(buttons, k.soak);
    if (!held(buttons, k.liberate) && !chord) {
        return false;
    }
    // The receiver has to be released before liberation starts, because soak() returns at once
    // while MS_LIBERATION is set and could not reset it afterwards.
    soak(false);
    startLiberation();
    return true;
}

void Player::jumpStep(int32_t jumpState, int32_t buttons)
{
    // jumpLocked takes the result of jump(), and once true it stays so until the key is let go,
    // which prevents another jump() call from the same press. Holding down suppresses the jump
    // too.
    if (!jumpLocked && canExtendJump() && !held(buttons, ev::BUTTON_DOWN) && jumpState == ev::BUTTON_PUSHED) {
        jumpLocked = jump();
    } else if (jumpState == ev::BUTTON_RELEASED) {
        // Letting go ends the held rise but keeps the speed gained.
        if (has(MS_JUMP)) {
            // hitCeiling() is borrowed for its use-up of the hold counter, but it also zeroes vy
            // and sets jumpLocked. The speed is therefore restored here, and the lock is cleared
            // only after it.
            const float kept = vy;
            hitCeiling();
            vy = kept;
        }
        jumpLocked = false;
    }
}

// Releases are looked at only when neither side is held. Changing straight from left to right thus
// opens no double-tap window for left.
void Player::moveStep(int32_t buttons, int32_t leftState, int32_t rightState)
{
    const bool left = held(buttons, ev::BUTTON_LEFT);
    const bool right = held(buttons, ev::BUTTON_RIGHT);
    if (left && right) {
        if (has(MS_STAND)) {
            stand();
        }
    } else if (left) {
        if (leftTapTimer < 0) {
            walk(-walkSpeed);
        } else {
            dash(false);
        }
    } else if (right) {
        if (rightTapTimer < 0) {
            walk(walkSpeed);
        } else {
            dash(true);
        }
    } else if (leftState == ev::BUTTON_RELEASED) {
        leftTapTimer = DOUBLE_TAP_FRAMES;
    } else if (rightState == ev::BUTTON_RELEASED) {
        rightTapTimer = DOUBLE_TAP_FRAMES;
    } else if (has(MS_STAND)) {
        stand();
    } else if (has(MS_MOVE | MS_DASH)) {
        stopWalking();
    }
}

void Player::dash(bool toRight)
{
    // The dash sets its speed directly; the world's step still stops it at walls.
    vx = static_cast<float>((toRight ? 2 : -2) * walkSpeed);
    facingRight = toRight;
    // A press in the frame after the release finds the walk still flagged;
    // the landing that follows every standing update would keep the walk
    // and drop the dash.
    clearFlags(MS_MOVE);
    setFlags(MS_DASH);
    if (dashAnimation != nullptr) {
        setAnimation(dashAnimation.get());
    }
    (toRight ? rightTapTimer : leftTapTimer) = 1;
}

// --- attacks and skills ------------------------------------------------------------

bool Player::attack(int32_t buttons)
{
    if (has(MS_SKILL)) {
        return false;
    }
    const int32_t d = buttons & DIRECTIONS;
    // With -1 the held directions alone choose the attack. Any other value must agree with them:
    // groundAttack() and airAttack() want the same direction in both m and d.
    int32_t m = findUsedMove();
    if (m == -1) {
        m = d;
    }
    const bool dashing = has(MS_STAND) && has(MS_DASH);
    bool started = false;
    if (has(MS_STAND)) {
        started = dashing ? attackDash() : groundAttack(m, d);
    } else if (has(MS_JUMP)) {
        started = airAttack(m, d);
    }
    // A refused attack leaves the flags and attackTimer as they were.
    if (!started) {
        return false;
    }
    // The dash flag is exchanged for MS_DASH_ATTACK, which makes input() ignore the movement and
    // attack keys for as long as it is set.
    if (dashing) {
        clearFlags(MS_DASH);
        setFlags(MS_DASH_ATTACK);
    } else {
        setFlags(MS_ATTACK);
    }
    // The timer stays at -1 while the move runs; onAnimationEnd() sets it to 0.
    attackTimer = -1;
    return true;
}

// Up is tested before down, and down before sideways, so up and right held together with m equal
// to d give the up attack. If m is up and nothing is held, no case matches and the attack is
// refused. Left and right count as the same direction.
bool Player::groundAttack(int32_t m, int32_t d)
{
    if (m == 0 && d == 0) {
        return attackGroundNeutral();
    }
    if (held(m, ev::BUTTON_UP) && held(d, ev::BUTTON_UP)) {
        return attackGroundUp();
    }
    if (held(m, ev::BUTTON_DOWN) && held(d, ev::BUTTON_DOWN)) {
        return attackGroundDown();
    }
    if (held(m, SIDEWAYS) && held(d, SIDEWAYS)) {
        return attackGroundForward();
    }
    return false;
}

// The same matching as groundAttack(), with the air scripts.
bool Player::airAttack(int32_t m, int32_t d)
{
    if (m == 0 && d == 0) {
        return attackAirNeutral();
    }
    if (held(m, ev::BUTTON_UP) && held(d, ev::BUTTON_UP)) {
        return attackAirUp();
    }
    if (held(m, ev::BUTTON_DOWN) && held(d, ev::BUTTON_DOWN)) {
        return attackAirDown();
    }
    if (held(m, SIDEWAYS) && held(d, SIDEWAYS)) {
        return attackAirForward();
    }
    return false;
}

// Sideways wins over up, and up over down. A direction whose skill is not owned falls through: up
// held without RuziSkillU gives SKILL_N if that is owned. Without a progress record there are no
// skills.
int32_t Player::chooseGroundSkill(int32_t buttons)
{
    const data::PlayerData* p = progress;
    if (p == nullptr) {
        return SKILL_NONE;
    }
    if (p->RuziSkillF && held(buttons, SIDEWAYS)) {
        return SKILL_F;
    }
    if (p->RuziSkillU && held(buttons, ev::BUTTON_UP)) {
        return SKILL_U;
    }
    if (p->RuziSkillD && held(buttons, ev::BUTTON_DOWN)) {
        return SKILL_D;
    }
    return p->RuziSkillN ? SKILL_N : SKILL_NONE;
}

int32_t Player::chooseAirSkill(int32_t buttons)
{
    const data::PlayerData* p = progress;
    if (p == nullptr) {
        return SKILL_NONE;
    }
    if (p->RuziSkillJF && held(buttons, SIDEWAYS)) {
        return SKILL_JF;
    }
    if (p->RuziSkillJU && held(buttons, ev::BUTTON_UP)) {
        return SKILL_JU;
    }
    if (p->RuziSkillJD && held(buttons, ev::BUTTON_DOWN)) {
        return SKILL_JD;
    }
    return p->RuziSkillJN ? SKILL_JN : SKILL_NONE;
}

bool Player::runSkill(int32_t skill)
{
    switch (skill) {
    case SKILL_N: return skillN();
    case SKILL_F: return skillF();
    case SKILL_U: return skillU();
    case SKILL_D: return skillD();
    case SKILL_JN: return skillJN();
    case SKILL_JF: return skillJF();
    case SKILL_JU: return skillJU();
    case SKILL_JD: return skillJD();
    default: return false;
    }
}

// The skill is chosen by the ground or the air, then its script is run. The bookkeeping below
// happens only once the script has accepted, so a refusal changes nothing here and input() can
// keep a dash going.
bool Player::useSkill(int32_t buttons)
{
    if (has(MS_SKILL)) {
        return false;
    }
    int32_t skill = SKILL_NONE;
    if (has(MS_STAND)) {
        skill = chooseGroundSkill(buttons);
    } else if (has(MS_JUMP)) {
        skill = chooseAirSkill(buttons);
    }
    if (skill == SKILL_NONE || !runSkill(skill)) {
        return false;
    }
    currentSkill = skill;
    if (ObjectManager* w = world(); w != nullptr) {
        const auto& name = skillNameAnimations[static_cast<size_t>(nameSlotOf(skill))];
        w->showSkillName(name != nullptr ? name->getPicture() : nullptr);
    }
    // The script has already run, so a vx it set is lost here unless damage or an attack is
    // flagged. A skill that breaks off an attack keeps its speed, which is why this test stands
    // before endAttack().
    if (!has(MS_DAMAGE | MS_ATTACK)) {
        vx = 0.0F;
    }
    clearFlags(MS_MOVE | MS_DASH);
    if (has(MS_ATTACK)) {
        endAttack();
    }
    if (has(MS_DASH_ATTACK)) {
        endAttack();
    }
    // The skill flag is set after the attack it replaces has been closed.
    setFlags(MS_SKILL);
    attackTimer = -1;
    return true;
}

void Player::endSkill()
{
    currentSkill = SKILL_NONE;
    endHover();
    attackTimer = 0;
}

// --- soaking ---------------------------------------------------------------------------

void Player::soak(bool heldKey)
{
    // The guard covers letting go as well as holding: during liberation or one of these states,
    // neither the receiver nor MS_SOAK is touched.
    if (has(MS_LIBERATION) || has(MS_DEAD | MS_ATTACK | MS_DASH_ATTACK | MS_SKILL | MS_DAMAGE | MS_DOWN)) {
        return;
    }
    if (heldKey) {
        stopWalking();
        if (receiver != nullptr) {
            receiver->motionFlags = MS_SOAK;
        }
        setFlags(MS_SOAK);
    } else {
        if (receiver != nullptr) {
            receiver->motionFlags = 0;
            receiver->particleCounter = -1;
        }
        clearFlags(MS_SOAK);
    }
}

// --- skill points and the update --------------------------------------------------------

void Player::onLiberationStart()
{
    // With zero or more points this comes to exactly the maximum: 30 of 100 gives min(130, 100),
    // which is 100.
    skillPoints = std::min(skillPoints + maxSkillPoints, maxSkillPoints);
}

void Player::onLiberationEnd()
{
    // Skills are free while liberated: points it left full are emptied.
    if (skillPoints >= maxSkillPoints) {
        skillPoints -= maxSkillPoints;
        // Step 0 starts the refill from the beginning of its delay; -1 would leave it idle.
        spRefillStep = 0;
    }
}

// Every fifth call is one step. Steps below spRefillDelaySteps give nothing, later ones add
// spRefillAmount each. With a tick of 0, a step of 0 and a delay of 4, the first points come on
// the 20th call.
void Player::refillSkillPoints()
{
    if (spRefillStep < 0) {
        return;
    }
    spRefillTick += 1;
    if (spRefillTick % SP_REFILL_TICKS != 0) {
        return;
    }
    spRefillStep += 1;
    if (spRefillStep < spRefillDelaySteps) {
        return;
    }
    skillPoints += spRefillAmount;
    // The refill goes idle only when it passes the maximum. With 100 points as the limit and 1 per
    // step, reaching 100 leaves it running; the next step makes 101, which is cut to 100 and stops
    // it.
    if (skillPoints > maxSkillPoints) {
        skillPoints = maxSkillPoints;
        spRefillStep = -1;
        spRefillTick = 0;
    }
}

bool Player::onLiberatorUpdate()
{
    const bool result = runSkillScript();
    if (skillCounter >= 0) {
        // A negative counter is off and stays off; a running one goes from 9999 back to 0.
        skillCounter = skillCounter + 1 >= SKILL_COUNTER_WRAP ? 0 : skillCounter + 1;
    }
    // The flower gauge shows the time left.
    if (has(MS_LIBERATION) && receiver != nullptr) {
        receiver->gauge = liberationTimer;
    }
    refillSkillPoints();
    return result;
}

// --- breath, damage and death ------------------------------------------------------------

void Player::updateBreath(bool inWater)
{
    // One update out of the water, or the amulet, restores the full breath at once.
    if ((progress != nullptr && progress->WaterAmulet) || !inWater) {
        breathCounter = 0;
        return;
    }
    breathCounter += 1;
    // From the 400th update in a row under water the blow is repeated in each update until no hit
    // points are left. It passes through damage(), so the EarthAmulet halves it to 500000.
    if (breathCounter >= BREATH_FRAMES && getHp() > 0) {
        damage(DROWNING_POWER, 0, 0, 0, 0);
    }
}

void Player::damage(int32_t power, int32_t attackerX, int32_t knockbackX, int32_t knockbackY, int32_t stun)
{
    if (progress != nullptr && progress->EarthAmulet) {
        // Halving rounds down but never below 1: a power of 5 becomes 2, and 1 stays 1.
        power = std::max(power >> 1, 1);
    }
    CharaObject::damage(power, attackerX, knockbackX, knockbackY, stun);
}

void Player::die()
{
    // Liberation has to be ended first, because the assignment below wipes MS_LIBERATION together
    // with all other flags.
    if (has(MS_LIBERATION)) {
        Liberator::die();
    }
    // A second call while already dying does not restart the animation or the countdown.
    if (deathCounter < 0) {
        motionFlags = MS_DEAD;
        if (deadAnimation != nullptr) {
            setAnimation(deadAnimation.get());
        }
        period = 30;
        deathCounter = 0;
    }
}

bool Player::isDead()
{
    return has(MS_DEAD);
}

// Returns true from the 61st call after die(), which started the counter at 0. While the character
// lives the counter stays at -1 and the answer is false.
bool Player::updateDeath()
{
    if (deathCounter >= 0) {
        deathCounter += 1;
    }
    return deathCounter > DEATH_FRAMES;
}

// Puts the counters back to idle, fills the skill points and shows the standing picture. The
// amulet parameters are applied last, over the values set here.
void Player::resetState()
{
    deathCounter = -1;
    leftTapTimer = -1;
    rightTapTimer = -1;
    skillPoints = maxSkillPoints;
    jumpLocked = false;
    breathCounter = 0;
    if (standAnimation != nullptr) {
        setAnimation(standAnimation.get());
    }
    applyParameters();
}

// --- reactions -----------------------------------------------------------------------------

bool Player::checkHit(const ActionObject& other)
{
    if (getHp() <= 0 || has(MS_LIBERATION_START)) {
        return false;
    }
    // This goes straight to the ActionObject test, past the override in Liberator, so the
    // liberation pose has to be ruled out above.
    return ActionObject::checkHit(other);
}

// The player's part runs before the base's, while the flags still tell which kind of move has
// ended.
void Player::onAnimationEnd()
{
    if (has(MS_ATTACK | MS_DASH_ATTACK | MS_SKILL)) {
        attackTimer = 0;
    }
    if (has(MS_SKILL)) {
        endSkill();
    }
    Liberator::onAnimationEnd();
}

void Player::hitCeiling()
{
    vy = 0.0F;
    // A hold counter at its limit leaves no rise to extend, and the lock lasts until jumpStep()
    // sees the key released.
    jumpHoldCounter = jumpHoldFrames;
    jumpLocked = true;
}

// True means the picture is settled here, false leaves the choice to the caller. The liberation
// pose comes before the dash, and the dash before soaking.
bool Player::selectAnimation(int32_t& flags)
{
    if ((flags & MS_STAND) != 0 && (flags & MS_LIBERATION_START) != 0) {
        return Liberator::selectAnimation(flags);
    }
    const auto show = [this](Animation* record) {
        // An animation already showing is not set again. If the wanted one is missing, the current
        // picture stays, yet the choice still counts as made.
        if (record != nullptr && animation != record) {
            setAnimation(record);
        }
        return true;
    };
    if ((flags & MS_STAND) != 0 && (flags & MS_DASH) != 0) {
        return show(dashAnimation.get());
    }
    if ((flags & MS_SOAK) != 0) {
        return show(soakAnimation.get());
    }
    return false;
}

// --- drawing ---------------------------------------------------------------------------------

bool Player::draw(kolt::dxt::DirectGraphics* dxg)
{
    // The partner and the breath bar are drawn before the character, so she covers them where they
    // overlap.
    if (partner != nullptr && partner->state != help::HELP_ABSENT) {
        partner->draw(dxg);
    }
    drawWaterGauge(dxg);
    return Liberator::draw(dxg);
}

void Player::drawWaterGauge(kolt::dxt::DirectGraphics* dxg)
{
    if ((progress != nullptr && progress->WaterAmulet) || breathCounter <= 0) {
        return;
    }
    // After 100 updates 300 are left and the normal texture is used; after 280 the rest is 120,
    // which is no longer above BREATH_LOW, so the low one is. At 400 nothing is drawn.
    const int32_t rest = BREATH_FRAMES - breathCounter;
    if (rest <= 0 || waterGauge == nullptr || dxg == nullptr) {
        return;
    }
    // The bar is placed by its corner, so centring is switched off for it and then restored for
    // whatever is drawn next.
    const bool centred = dxg->getCenterMode();
    dxg->setCenterMode(false);
    const HitRect body = getBodyRect(true);
    waterGauge->draw(rest > BREATH_LOW ? waterGauge->getNormalTexture() : waterGauge->getLowTexture(), dxg,
                     showX - 32, showY + body.top - 20, rest);
    dxg->setCenterMode(centred);
}

// --- loading ------------------------------------------------------------------------------------

std::array<const char16_t*, Player::SKILL_NAME_COUNT> Player::skillNameImages()
{
    // The order has to follow the SkillName enum, since the index of a path is also its slot in
    // skillNameAnimations.
    return {getSkillNameImageN(),  getSkillNameImageF(),  getSkillNameImageD(),  getSkillNameImageU(),
            getSkillNameImageJN(), getSkillNameImageJF(), getSkillNameImageJD(), getSkillNameImageJU()};
}

void Player::loadSkillNameTextures()
{
    const auto paths = skillNameImages();
    for (size_t i = 0; i < paths.size(); ++i) {
        // The picture must be registered first, because remakeAnimation() gives null for a path
        // that is not.
        registerPicture(paths[i]);
        skillNameAnimations[i] = remakeAnimation(paths[i]);
    }
}

// The partner has to be set before this call for its pictures to be loaded along with the
// player's.
void Player::loadAll()
{
    loadAttackTextures();
    loadDashTexture();
    loadDashAttackTexture();
    loadSoakTexture();
    loadSkillNameTextures();
    if (partnerHolder_ != nullptr) {
        partnerHolder_->chara().loadAll();
    }
    waterGauge = std::make_unique<cmp::gauge::WaterGaugeDisplay>(BREATH_FRAMES, BREATH_LOW);
    if (device != nullptr) {
        waterGauge->createTextures(device);
    }
    Liberator::loadAll();
}

// Makes new views over pictures that are already registered, so the texture loading of loadAll()
// has to come first.
void Player::loadAnimations()
{
    dashAnimation = remakeAnimation(getDashImage());
    dashAttackAnimation = remakeAnimation(getDashAttackImage());
    soakAnimation = remakeAnimation(getSoakImage());
    const auto paths = skillNameImages();
    for (size_t i = 0; i < paths.size(); ++i) {
        skillNameAnimations[i] = remakeAnimation(paths[i]);
    }
    if (partnerHolder_ != nullptr) {
        partnerHolder_->chara().loadAnimations();
    }
    Liberator::loadAnimations();
}

void Player::loadSounds()
{
    if (partnerHolder_ != nullptr) {
        partnerHolder_->chara().loadSounds();
    }
    loadAttackSounds();
}

}  // namespace morva::action::obj
