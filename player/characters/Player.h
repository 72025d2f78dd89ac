#pragma once
#include "action/obj/IWorldPlayer.h"
#include "player/characters/Liberator.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kolt::dxt::event {
class InputInterface;
}
namespace kolt::sound {
class SoundManager;
}
namespace platform::gfx {
class Device;
}
namespace morva::config {
class SettingData;
}
namespace morva::action::cmp::gauge {
class WaterGaugeDisplay;
}

namespace morva::action::obj {

namespace help {
class Partner;
}

// The heroine as the keys drive her: once a frame the object manager hands
// her the input, which calls the partner, starts liberation, jumps (the held
// key extends the rise), walks, dashes on a double tap, sends the attack and
// skill keys to the move scripts of the subclass and soaks up spirits while
// the soak key is held. She keeps the skill points (spent by skills, refilled
// over time, full and free while liberated), counts her breath under water
// and drowns after 400 updates, draws the breath bar over her head, and owns
// the stage's partner.
class Player : public Liberator, public IWorldPlayer {
public:
    static constexpr int32_t BREATH_FRAMES = 400;
    static constexpr int32_t BREATH_LOW = 120;
    static constexpr int32_t DROWNING_POWER = 1000000;
    static constexpr int32_t DOUBLE_TAP_FRAMES = 10;
    static constexpr int32_t DEATH_FRAMES = 60;
    static constexpr int32_t SP_REFILL_TICKS = 5;
    static constexpr int32_t SKILL_COUNTER_WRAP = 10000;
    static constexpr int32_t SKILL_NAME_COUNT = 8;
    // A press of the help key while the body touches a wall places the
    // partner this far behind the body.
    static constexpr int32_t WALL_CALL_OFFSET = 5;

    // The skill numbers of currentSkill.
    enum Skill : int32_t {
        SKILL_NONE = 0,
        SKILL_N = 1,
        SKILL_F = 2,
        SKILL_U = 3,
        SKILL_D = 4,
        SKILL_JN = 5,
        SKILL_JF = 6,
        SKILL_JU = 7,
        SKILL_JD = 8,
    };
    // The slots of skillNameAnimations.
    enum SkillName : int32_t {
        NAME_N,
        NAME_F,
        NAME_D,
        NAME_U,
        NAME_JN,
        NAME_JF,
        NAME_JD,
        NAME_JU,
    };

    Player();
    ~Player() override;

    // --- ActionObject / CharaObject / Liberator ------------------------------
    bool checkHit(const ActionObject& other) override;
    void onAnimationEnd() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    void loadAnimations() override;
    void loadAll() override;
    void loadSounds() override;
    void hitCeiling() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockbackX, int32_t knockbackY, int32_t stun) override;
    void die() override;
    bool isDead() override;
    bool updateDeath() override;
    bool selectAnimation(int32_t& flags) override;
    void resetState() override;
    void onLiberationStart() override;
    void onLiberationEnd() override;
    bool onLiberatorUpdate() override;

    // --- the player's hooks, in their order ------------------------------------
    virtual void endSkill();
    virtual const char16_t* getDashImage() = 0;
    virtual const char16_t* getDashAttackImage() = 0;
    virtual const char16_t* getSoakImage() = 0;
    virtual const char16_t* getSkillNameImageN() = 0;
    virtual const char16_t* getSkillNameImageF() = 0;
    virtual const char16_t* getSkillNameImageD() = 0;
    virtual const char16_t* getSkillNameImageU() = 0;
    virtual const char16_t* getSkillNameImageJN() = 0;
    virtual const char16_t* getSkillNameImageJF() = 0;
    virtual const char16_t* getSkillNameImageJD() = 0;
    virtual const char16_t* getSkillNameImageJU() = 0;
    virtual void keepDashAttackAnimation() = 0;
    virtual void loadAttackTextures() = 0;
    virtual void loadDashTexture() = 0;
    virtual void loadDashAttackTexture() = 0;
    virtual void loadSoakTexture() = 0;
    // Reads the eight skill-name pictures and remakes their views.
    virtual void loadSkillNameTextures();
    // The subclass's sounds (soundManager() gives the cache); none here.
    virtual void loadAttackSounds() {}
    // The attack scripts: true when the attack was started.
    virtual bool attackGroundNeutral() = 0;
    virtual bool attackGroundForward() = 0;
    virtual bool attackGroundUp() = 0;
    virtual bool attackGroundDown() = 0;
    virtual bool attackDash() { return false; }
    virtual bool attackAirNeutral() = 0;
    virtual bool attackAirForward() = 0;
    virtual bool attackAirUp() = 0;
    virtual bool attackAirDown() = 0;
    // The skill scripts: true when the skill was started and paid.
    virtual bool skillN() = 0;
    virtual bool skillF() = 0;
    virtual bool skillU() = 0;
    virtual bool skillD() = 0;
    virtual bool skillJN() = 0;
    virtual bool skillJF() = 0;
    virtual bool skillJU() = 0;
    virtual bool skillJD() = 0;
    // The parameters from the progress record (amulets).
    void applyParameters() override = 0;
    // The update's continuation of the dash attack and the running skill.
    virtual bool runSkillScript() = 0;
    // The frame's reaction to the keys; false.
    bool input(kolt::dxt::event::InputInterface* input) override;
    // Steering while a skill runs; nothing here.
    virtual void onInputButtons(int32_t buttons) { (void)buttons; }

    // --- plain operations ---------------------------------------------------
    void updateBreath(bool inWater) override;
    void soak(bool held);
    bool attack(int32_t buttons);
    bool useSkill(int32_t buttons);

    // --- IWorldPlayer -----------------------------------------------------------
    CharaObject& chara() override { return *this; }
    void setReceiver(EvilSpiritReceiver* r) override { receiver = r; }
    void setProgress(data::PlayerData* p) override { progress = p; }
    IWorldPartner* getPartner() override { return partnerHolder_.get(); }
    const IWorldPartner* getPartner() const { return partnerHolder_.get(); }
    // The player owns the partner; null deletes the one it had.
    void setPartner(std::unique_ptr<IWorldPartner> p) override;
    int32_t getSkillPoints() const override { return skillPoints; }

    bool jumpLocked = false;
    int32_t deathCounter = -1;
    int32_t leftTapTimer = -1;
    int32_t rightTapTimer = -1;
    int32_t attackPower = 0;
    int32_t skillPoints = 0;
    int32_t maxSkillPoints = 0;
    int32_t skillCounter = -1;
    int32_t spRefillStep = -1;
    int32_t spRefillTick = 0;
    int32_t spRefillDelaySteps = 0;
    int32_t spRefillAmount = 1;
    int32_t breathCounter = 0;
    int32_t currentSkill = SKILL_NONE;
    std::unique_ptr<Animation> dashAnimation;
    std::unique_ptr<Animation> dashAttackAnimation;
    std::unique_ptr<Animation> soakAnimation;
    std::array<std::unique_ptr<Animation>, SKILL_NAME_COUNT> skillNameAnimations;
    std::unique_ptr<cmp::gauge::WaterGaugeDisplay> waterGauge;
    EvilSpiritReceiver* receiver = nullptr;
    // The stage's partner as the partner base; null without one (or when the
    // partner given is not a Partner).
    help::Partner* partner = nullptr;
    data::PlayerData* progress = nullptr;
    // Where the breath bar's textures are made; set by whoever builds the
    // player (without one the bar has no textures and draws nothing).
    platform::gfx::Device* device = nullptr;

protected:
    // The settings record of the owner (the button masks), or null.
    const config::SettingData* settings() const;
    // The owner's sound cache, or null.
    kolt::sound::SoundManager* soundManager() const;
    // The skill-name pictures' paths in the order of skillNameAnimations.
    std::array<const char16_t*, SKILL_NAME_COUNT> skillNameImages();

private:
    // The masks of the configured keys.
    struct Keys {
        int32_t attack = 0;
        int32_t jump = 0;
        int32_t skill = 0;
        int32_t soak = 0;
        int32_t liberate = 0;
        int32_t help = 0;
    };
    Keys keys() const;
    bool callPartner(int32_t buttons, const Keys& k);
    bool tryLiberation(int32_t buttons, const Keys& k);
    void jumpStep(int32_t jumpState, int32_t buttons);
    void moveStep(int32_t buttons, int32_t leftState, int32_t rightState);
    void dash(bool toRight);
    bool groundAttack(int32_t m, int32_t d);
    bool airAttack(int32_t m, int32_t d);
    int32_t chooseGroundSkill(int32_t buttons);
    int32_t chooseAirSkill(int32_t buttons);
    bool runSkill(int32_t skill);
    void refillSkillPoints();
    void drawWaterGauge(kolt::dxt::DirectGraphics* dxg);

    std::unique_ptr<IWorldPartner> partnerHolder_;
};

}  // namespace morva::action::obj
