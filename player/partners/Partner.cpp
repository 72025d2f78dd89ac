/*
 * Runs a called helper through a fixed cycle: absent, appearing, waiting, attacking, fading and
 * absent again. call() picks the direction and starts the cycle, and preUpdate then advances it
 * one helpStep at a time. The attack itself comes from the subclass hook that startHelp selects.
 * Its end is signalled by onAnimationEnd, which starts the counter that isHelpOver reads before
 * the fade may begin. draw turns the shared partnerAlpha into the visible fade.
 */
#include "player/partners/Partner.h"

#include "action/obj/ObjectKind.h"
#include "action/obj/ObjectManager.h"
#include "classlib/dxt/event/InputInterface.h"

namespace morva::action::obj::help {

Partner::Partner() : CharaObject(KIND_PARTNER) {}

Partner::~Partner() = default;

ObjectManager* Partner::world() const
{
    // Gives null both when there is no owner and when the owner is some other kind of world, so
    // callers have to test the result as soundManager does.
    return dynamic_cast<ObjectManager*>(owner);
}

kolt::sound::SoundManager* Partner::soundManager() const
{
    const ObjectManager* w = world();
    return w != nullptr ? w->soundManager : nullptr;
}

void Partner::setBodyMeasurements()
{
    setHitRect(0, 16, -10, 10, -33, 33);
    footRect = {0, 48, -15, 15, 0, 0};
    bodyRect = {0, 15, -10, 10, -33, 33};
    gravity = 5;
    period = 5;
}

// --- the call and the state machine -----------------------------------------------

Animation* Partner::basePose() const
{
    switch (helpDirection) {
    case HELP_FORWARD: return walkAnimation.get();
    case HELP_UP: return jumpUpAnimation.get();
    case HELP_DOWN: return jumpDownAnimation.get();
    // Both HELP_NEUTRAL and HELP_NONE end here.
    default: return standAnimation.get();
    }
}

void Partner::startPose(Animation* pose)
{
    // A missing picture leaves the current animation in place instead of clearing it.
    if (pose != nullptr) {
        setAnimation(pose);
        pose->setFrame(0);
    }
}

void Partner::call(int32_t directionBits, int32_t atX, int32_t atY, bool faceRight)
{
    helpDirection = directionBits;
    stand();
    // Either side means forward: the partner faces as the player does.
    if ((directionBits & (kolt::dxt::event::BUTTON_LEFT | kolt::dxt::event::BUTTON_RIGHT)) != 0) {
        // The sides are tested first, then up, then down, so a diagonal such as up and left counts
        // as forward. Each direction also brings its own waiting time.
        helpDirection = HELP_FORWARD;
        helpWaitFrames = forwardWaitFrames;
    } else if ((directionBits & kolt::dxt::event::BUTTON_UP) != 0) {
        helpDirection = HELP_UP;
        helpWaitFrames = upWaitFrames;
    } else if ((directionBits & kolt::dxt::event::BUTTON_DOWN) != 0) {
        helpDirection = HELP_DOWN;
        helpWaitFrames = downWaitFrames;
    } else {
        helpDirection = HELP_NEUTRAL;
        helpWaitFrames = neutralWaitFrames;
    }
    Animation* pose = basePose();
    if (pose != nullptr) {
        setAnimation(pose);
    }
    x = atX;
    y = atY;
    facingRight = faceRight;
    if (pose != nullptr) {
        pose->setFrame(0);
    }
    tickCounter = 0;
    stateCounter = 0;
    period = HELP_PERIOD;
    animating = true;
    advanceFrames = true;
    state = HELP_APPEAR;
}

bool Partner::helpStep()
{
    switch (state) {
    case HELP_APPEAR:
        // From 0, steps of 15 reach 255 after 17 updates. The clamp keeps a different start value
        // from passing 255.
        partnerAlpha += APPEAR_ALPHA_STEP;
        vx += static_cast<float>(facingRight ? APPEAR_DRIFT : -APPEAR_DRIFT);
        if (partnerAlpha >= 255) {
            partnerAlpha = 255;
            stateCounter = 0;
            state = HELP_WAIT;
        }
        return false;
    case HELP_WAIT:
        stateCounter += 1;
        // The test is strict, so with the default of 35 the help starts on the 36th update spent
        // waiting.
        if (stateCounter > helpWaitFrames) {
            startHelp();
        }
        return false;
    case HELP_ATTACK:
        if (isHelpOver()) {
            startFade();
        }
        return false;
    case HELP_FADE:
        // From 255, steps of 5 take 51 updates to reach 0.
        partnerAlpha -= FADE_ALPHA_STEP;
        if (partnerAlpha <= 0) {
            partnerAlpha = 0;
            // onReset leads to resetHelp, which puts the state back to HELP_ABSENT and clears the
            // direction and end counter for the next call.
            onReset();
            return true;
        }
        return false;
    default: return false;
    }
}

void Partner::startHelp()
{
    switch (helpDirection) {
    case HELP_NEUTRAL: helpNeutral(); break;
    case HELP_FORWARD: helpForward(); break;
    case HELP_UP: helpUp(); break;
    case HELP_DOWN: helpDown(); break;
    default: break;
    }
    stateCounter = 0;
    // Set after the hook has run, so during the hook the state is still HELP_WAIT. From here on
    // onAnimationEnd takes the end of a picture as the end of the help.
    state = HELP_ATTACK;
}

void Partner::startFade()
{
    stand();
    startPose(basePose());
    period = HELP_PERIOD;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
    stateCounter = 0;
    state = HELP_FADE;
}

bool Partner::isHelpOver()
{
    // A negative counter means the help picture is still running. onAnimationEnd sets it to 0, and
    // the 20th check after that returns true. This call counts as well as tests, so it must be
    // made just once per update.
    if (helpEndCounter < 0) {
        return false;
    }
    helpEndCounter += 1;
    return helpEndCounter >= HELP_END_FRAMES;
}

void Partner::showHelp(Animation* help)
{
    startPose(help);
    // The call set this period, but the partner comes down beside the
    // heroine and its landing stands it at the standing period.
    period = HELP_PERIOD;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

void Partner::resetHelp()
{
    stateCounter = 0;
    helpEndCounter = -1;
    helpDirection = HELP_NONE;
    state = HELP_ABSENT;
}

// --- reactions ----------------------------------------------------------------------

void Partner::onAnimationEnd()
{
    // The base poses reach their last frame too while the partner appears, waits or fades, and
    // those ends must not start the countdown.
    if (state != HELP_ATTACK) {
        return;
    }
    helpEndCounter = 0;
    animating = false;
    if (animation != nullptr) {
        const int32_t frames = animation->getFrameCount();
        // Animating is off by now, so this frame stays until startFade brings the base pose back.
        // An empty sheet falls back to frame 0 rather than -1.
        animation->setFrame(frames > 0 ? frames - 1 : 0);
    }
}

bool Partner::checkHit(const ActionObject&)
{
    return false;
}

bool Partner::selectAnimation(int32_t&)
{
    return true;
}

bool Partner::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (state == HELP_ABSENT) {
        return false;
    }
    if ((state == HELP_APPEAR || state == HELP_FADE) && animation != nullptr) {
        animation->setAlpha(partnerAlpha);
    }
    return ActionObject::draw(dxg);
}

// --- loading --------------------------------------------------------------------------

void Partner::loadHelpSheet(const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames)
{
    if (path == nullptr || owner == nullptr) {
        return;
    }
    // The path alone is the key: once a sheet is in the map, the cell size and frame count passed
    // here are ignored.
    if (owner->findTexture(kolt::KString(path)) != nullptr) {
        return;
    }
    loadTexture(kolt::KString(path), cellWidth, cellHeight, frames);
}

void Partner::loadAll()
{
    // loadAnimations finds the sheets by path in the owner's map, so they must be read before it
    // runs.
    loadHelpNeutralTexture();
    loadHelpForwardTexture();
    loadHelpUpTexture();
    loadHelpDownTexture();
    CharaObject::loadAll();
}

void Partner::loadAnimations()
{
    // Builds a fresh record over a picture the owner already holds. A path that is null or not
    // loaded gives a null record, and showHelp then keeps the pose already shown.
    const auto remake = [this](const char16_t* path) -> std::unique_ptr<Animation> {
        if (path == nullptr || owner == nullptr) {
            return nullptr;
        }
        IPicture* picture = owner->findTexture(kolt::KString(path));
        return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
    };
    helpNeutralAnimation = remake(getHelpNeutralImage());
    helpForwardAnimation = remake(getHelpForwardImage());
    helpUpAnimation = remake(getHelpUpImage());
    helpDownAnimation = remake(getHelpDownImage());
    CharaObject::loadAnimations();
}

}  // namespace morva::action::obj::help
