#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/BloodData.h"
#include "enemies/bosses/CircleCasterFight.h"

#include <map>
#include <memory>

namespace morva::action::obj {

// Blood's fight, shared by the story boss and its shadow: dashes between
// the arena's edges, a chain of two slashes and a healing bite when the
// heroine is close after a dash, and otherwise a spell from a fire circle
// (a fire pillar, a homing burst, or below its low-HP line one of three
// flame patterns). What the two do differently is their profile; the rules
// of low HP, spirits and the killing blow are their base's.
template <typename Base>
class BloodFight : public CircleCasterFight<Base, BloodLevel> {
    using Fight = CircleCasterFight<Base, BloodLevel>;

public:
    using Fight::slashSounds;
    using Fight::values;

    enum State : int32_t {
        STATE_CASTING = 0,  // casting, or hurt, or dead
        STATE_WAITING = 1,
        STATE_DASH = 2,
        STATE_STAND = 3,
        STATE_STRIKE = 4,
    };
    enum Strike : int32_t {
        STRIKE_FIRST_SLASH = 1,
        STRIKE_SECOND_SLASH = 2,
        STRIKE_BITE = 3,
        STRIKE_OVER = 4,
    };
    enum Spell : int32_t {
        SPELL_NONE = 1,
        SPELL_PILLAR = 2,
        SPELL_BURST = 3,
        SPELL_PATTERN = 4,
    };

    static constexpr int32_t TURN_LINE = 330;  // at or left of it a dash runs right
    static constexpr int32_t LEFT_EDGE = 150;
    static constexpr int32_t RIGHT_EDGE = 650;
    static constexpr int32_t STRIKE_REACH = 64;
    static constexpr int32_t DASHES_BEFORE_DECISION = 3;
    static constexpr float PILLAR_OR_BURST_RATIO = 0.65F;
    static constexpr float BURST_AFTER_PATTERN_RATIO = 0.3F;
    static constexpr int32_t PILLAR_DRAW_LIMIT = 70;
    static constexpr int32_t PATTERN_CHANT = 120;
    static constexpr int32_t PILLAR_CHANT = 90;
    static constexpr int32_t BURST_CHANT = 60;
    static constexpr int32_t BURST_LINGER = 10;
    static constexpr int32_t PILLAR_LINGER = 20;
    static constexpr int32_t PATTERN_LINGER = 60;
    static constexpr int32_t CROSS_DRAW_LIMIT = 30;
    static constexpr int32_t STAIRS_DRAW_LIMIT = 60;
    static constexpr int32_t CROSS_STEPS = 16;
    static constexpr int32_t STAIR_STEPS = 17;
    static constexpr int32_t GRID_ROWS = 12;
    static constexpr int32_t GRID_COLUMNS = 9;

    BloodFight(int32_t level, const BloodProfile& profile);
    ~BloodFight() override;

    // --- pictures -------------------------------------------------------------
    const char16_t* getAttackImage() override { return profile_.sheets.attack1; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadAttackAnimation() override;
    void loadExtraAnimation1() override;

    // --- the fight ----------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override { return true; }
    bool wait(int32_t targetX, int32_t targetY) override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    int32_t magic() override;
    void stopMagic() override;
    void onAnimationEnd() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onRecover() override;
    bool selectAnimation(int32_t& flags) override;

    const BloodProfile& profile() const { return profile_; }

    int32_t state = STATE_CASTING;
    int32_t strikeKind = STRIKE_FIRST_SLASH;
    bool armed = true;
    bool comboDone = false;
    int32_t idleCounter = 0;
    int32_t actionCount = 0;
    int32_t dashVelocity = 0;
    int32_t magicKind = SPELL_NONE;
    std::unique_ptr<Animation> secondSlashAnimation;
    std::unique_ptr<Animation> vampireAnimation;
    std::unique_ptr<Animation> fireSlashSparkAnimation;
    std::unique_ptr<Animation> darkSlashSparkAnimation;
    std::unique_ptr<Animation> fireSparkAnimation;
    std::unique_ptr<Animation> bloodAnimation;
    std::unique_ptr<Animation> burstCoreAnimation;
    std::unique_ptr<Animation> burstBurnAnimation;
    std::unique_ptr<Animation> towerAnimation;
    std::unique_ptr<Animation> flameAnimation;

protected:
    using Fight::heroine;
    using Fight::restart;

private:
    // Reads a picture the class keeps: into a picture of its own, replacing
    // an earlier one, or registered in the texture map, as the profile says.
    void keepPicture(const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames,
                     bool seeThrough);
    std::unique_ptr<Animation> viewOf(const char16_t* path);
    void forgetEffectsOf(const IPicture* picture);

    void startDash();
    void dashStep(int32_t targetX, int32_t targetY);
    bool strikeTest(int32_t targetX, int32_t targetY);
    void standStep(int32_t targetX, int32_t targetY);
    void strikeStep(int32_t targetX);
    void firstSlash();
    void secondSlash();
    void bite();
    void beginSpell(int32_t targetX);
    void backToStanding();
    bool hpAtMost(float ratio);

    void fireBurst();
    void firePillar();
    void flame(int32_t delay, int32_t atX, int32_t atY);
    void crossPattern();
    void stairPattern();
    void gridPattern();
    void castPattern();

    const BloodProfile& profile_;
    std::map<kolt::KString, std::unique_ptr<IPicture>> ownPictures_;
};

}  // namespace morva::action::obj
