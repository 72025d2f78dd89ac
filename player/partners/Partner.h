#pragma once
#include "action/obj/CharaObject.h"
#include "action/obj/IWorldPartner.h"

#include <cstdint>
#include <memory>

namespace kolt::sound {
class SoundManager;
}

namespace morva::action::obj {
class ObjectManager;
}

namespace morva::action::obj::help {

// The help character's state word.
enum PartnerState : int32_t {
    HELP_ABSENT = 0x55000,
    HELP_APPEAR = 0x55001,
    HELP_WAIT = 0x55002,
    HELP_ATTACK = 0x55003,
    HELP_FADE = 0x55004,
};

// Which help attack a call asked for: the direction held with the help key.
enum HelpDirection : int32_t {
    HELP_NONE = -1,
    HELP_NEUTRAL = 0,
    HELP_UP = 1,
    HELP_DOWN = 2,
    HELP_FORWARD = 4,
};

// The base of the help characters. A partner is off the stage until the
// player calls it; it then fades in beside her drifting forward, waits a
// moment that depends on the direction held with the help key, performs one
// help attack of that direction, holds the attack's last frame, fades out
// and is absent again, ready for the next call. Nothing hits it and the
// world never removes it. A partner class gives its pictures, sounds,
// waiting times and the four help attacks.
class Partner : public CharaObject, public IWorldPartner {
public:
    static constexpr int32_t DEFAULT_WAIT_FRAMES = 35;
    static constexpr int32_t APPEAR_ALPHA_STEP = 15;
    static constexpr int32_t FADE_ALPHA_STEP = 5;
    static constexpr int32_t APPEAR_DRIFT = 2;
    static constexpr int32_t HELP_END_FRAMES = 20;
    // The ticks per frame of the help pictures.
    static constexpr int32_t HELP_PERIOD = 5;

    Partner();
    ~Partner() override;

    // --- ActionObject / CharaObject -----------------------------------------
    void onAnimationEnd() override;
    bool checkHit(const ActionObject& other) override;
    void onReset() override { resetHelp(); }
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    const char16_t* getDeadImage() override { return nullptr; }
    const char16_t* getMagicImage() override { return nullptr; }
    const char16_t* getAuraImage() override { return nullptr; }
    void loadAnimations() override;
    void loadMagicTexture() override {}
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override { return nullptr; }
    void loadAll() override;
    void loadSounds() override { loadHelpSounds(); }
    void onLanded() override {}
    void die() override {}
    bool isDead() override { return false; }
    bool updateDeath() override { return false; }
    int32_t magic() override { return 0; }
    bool selectAnimation(int32_t& flags) override;
    void selectGroundAttackAnimation() override {}
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override {}
    void selectAirSkillAnimation() override {}
    void preUpdate() override { helpStep(); }

    // --- the partner's hooks, in their order ------------------------------------
    virtual void helpNeutral() = 0;
    virtual void helpForward() = 0;
    virtual void helpUp() = 0;
    virtual void helpDown() = 0;
    virtual const char16_t* getHelpNeutralImage() = 0;
    virtual const char16_t* getHelpForwardImage() = 0;
    virtual const char16_t* getHelpUpImage() = 0;
    virtual const char16_t* getHelpDownImage() = 0;
    // Each reads its help sheet into the owner's texture map.
    virtual void loadHelpNeutralTexture() = 0;
    virtual void loadHelpForwardTexture() = 0;
    virtual void loadHelpUpTexture() = 0;
    virtual void loadHelpDownTexture() = 0;
    // The partner's sounds (soundManager() gives the cache).
    virtual void loadHelpSounds() = 0;
    // Whether the help attack is over: 20 updates after its picture ended.
    virtual bool isHelpOver();

    // Summons the partner at (x, y) facing as the player does; the direction
    // bits of the frame choose the help attack.
    void call(int32_t directionBits, int32_t x, int32_t y, bool facingRight);
    void startHelp();
    void startFade();
    // One update of the state machine: true on the update the fade ends.
    bool helpStep();

    // --- IWorldPartner ----------------------------------------------------------
    CharaObject& chara() override { return *this; }
    const CharaObject& chara() const override { return *this; }
    bool isAbsent() const override { return state == HELP_ABSENT; }
    void setProgress(data::PlayerData* p) override { progress = p; }

    int32_t state = HELP_ABSENT;
    int32_t stateCounter = 0;
    int32_t helpEndCounter = -1;
    int32_t partnerAlpha = 0;
    int32_t helpDirection = HELP_NONE;
    int32_t helpWaitFrames = 0;
    std::unique_ptr<Animation> helpNeutralAnimation;
    std::unique_ptr<Animation> helpForwardAnimation;
    std::unique_ptr<Animation> helpUpAnimation;
    std::unique_ptr<Animation> helpDownAnimation;
    int32_t neutralWaitFrames = DEFAULT_WAIT_FRAMES;
    int32_t forwardWaitFrames = DEFAULT_WAIT_FRAMES;
    int32_t upWaitFrames = DEFAULT_WAIT_FRAMES;
    int32_t downWaitFrames = DEFAULT_WAIT_FRAMES;
    data::PlayerData* progress = nullptr;

protected:
    // The body every partner has: one hit rectangle, the foot and the body,
    // gravity 5 and five ticks a frame. Each partner's constructor calls it.
    void setBodyMeasurements();
    // Reads a help sheet (top-left see-through) into the texture map unless
    // its path is there already.
    void loadHelpSheet(const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames);
    // The help picture shown from its first frame at the help period: what
    // each help attack ends with.
    void showHelp(Animation* help);
    ObjectManager* world() const;
    kolt::sound::SoundManager* soundManager() const;

private:
    void resetHelp();
    // The pose the partner comes and goes in for its direction.
    Animation* basePose() const;
    void startPose(Animation* pose);
};

}  // namespace morva::action::obj::help
