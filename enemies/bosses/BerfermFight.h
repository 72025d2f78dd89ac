#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/BerfermData.h"
#include "enemies/bosses/CircleCasterFight.h"

#include <memory>

namespace morva::action::obj {

// Berferm's fight, shared by the story boss and its shadow: it never walks;
// it stands, rises, hovers out of reach, comes down behind or away from the
// heroine and then strikes (a slash with a travelling wave, or a delayed
// sweep across the whole arena) or casts (fire volleys, or below its low-HP
// line a black hole that drags the heroine to the arena's centre). Hits
// never make it flinch. What the two do differently is their profile.
template <typename Base>
class BerfermFight : public CircleCasterFight<Base, BerfermLevel> {
    using Fight = CircleCasterFight<Base, BerfermLevel>;

public:
    using Fight::slashSounds;
    using Fight::values;

    enum State : int32_t {
        STATE_CASTING = 0,  // casting, or dead
        STATE_IDLE = 1,
        STATE_RISE = 2,
        STATE_HOVER = 3,
        STATE_DROP = 4,
        STATE_CHOOSE = 5,
        STATE_STRIKE = 6,
    };
    enum Strike : int32_t {
        STRIKE_NONE = 1,
        STRIKE_WAVE_SLASH = 2,
        STRIKE_SWEEP = 3,
    };
    enum Spell : int32_t {
        SPELL_NONE = 1,
        SPELL_VOLLEY = 2,
        SPELL_BLACK_HOLE = 3,
    };
    enum Volley : int32_t {
        VOLLEY_RAPID,
        VOLLEY_WALL,
        VOLLEY_SPREAD,
        VOLLEY_SCATTER,
    };

    // Fixed arena points, whatever the room.
    static constexpr int32_t ARENA_CENTRE_X = 448;
    static constexpr int32_t UPPER_BAND_Y = 400;
    static constexpr int32_t FLOOR_BAND_Y = 520;
    static constexpr int32_t HOLE_Y = 450;
    // The screens' worth of memory made ready at the load for the black
    // hole, magnified ten times: each of its pictures is a new kept entry
    // held a while (the first ones two screens' worth between them), and
    // one more for the rows each is filtered in.
    static constexpr int32_t HOLE_SCREENS = 3;
    static constexpr int32_t LEFT_LANDING = 100;
    static constexpr int32_t RIGHT_LANDING = 796;
    static constexpr int32_t BEHIND_DISTANCE = 64;
    static constexpr int32_t LIFT_ON_TELEPORT = 50;
    static constexpr int32_t FADE_UPDATES = 10;
    static constexpr int32_t HOVER_UPDATES = 120;
    static constexpr int32_t NEAR_DISTANCE = 100;
    static constexpr int32_t FAR_DISTANCE = 300;
    static constexpr int32_t STRIKE_DELAY = 24;
    static constexpr int32_t SWEEP_DELAY = 40;
    static constexpr int32_t BAND_SHOW_DELAY = 100;
    static constexpr int32_t BAND_HIT_DELAY = 108;
    static constexpr int32_t BAND_HALF_WIDTH = 398;
    static constexpr float BAND_SCALE_X = 6.0F;
    static constexpr int32_t HOLE_CHANT = 150;
    static constexpr int32_t LOW_VOLLEY_CHANT = 30;
    static constexpr int32_t VOLLEY_CHANT = 60;
    static constexpr int32_t VOLLEY_LINGER = 60;
    static constexpr int32_t HOLE_LINGER = 15;

    BerfermFight(int32_t level, const BerfermProfile& profile);
    ~BerfermFight() override;

    // --- pictures -------------------------------------------------------------
    const char16_t* getAttackImage() override { return profile_.sheets.attack; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadAttackAnimation() override;
    void loadExtraAnimation1() override;

    // --- the fight ----------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override;
    bool wait(int32_t targetX, int32_t targetY) override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    int32_t magic() override;
    void stopMagic() override;
    void onAnimationEnd() override;
    void onLanded() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onRecover() override;
    bool selectAnimation(int32_t& flags) override;

    // The volley a randomInt(1, 100) value picks, low on HP or not.
    static Volley volleyFor(int32_t draw, bool low);

    const BerfermProfile& profile() const { return profile_; }

    int32_t state = STATE_CASTING;
    int32_t attackKind = STRIKE_NONE;
    bool armed = true;
    bool followUp = false;
    int32_t idleCounter = 0;
    int32_t stateCounter = 0;
    int32_t fadeStep = 20;
    int32_t magicKind = SPELL_NONE;
    std::unique_ptr<Animation> slashSparkAnimation;
    std::unique_ptr<Animation> plasmaSparkAnimation;
    std::unique_ptr<Animation> fireAnimation;
    std::unique_ptr<Animation> killEffectAnimation;
    std::unique_ptr<Animation> zanEffectAnimation;
    std::unique_ptr<Animation> holeAnimation;
    std::unique_ptr<Animation> waveAnimation;
    std::unique_ptr<Animation> killFrontAnimation;
    std::unique_ptr<Animation> killUpAnimation;
    std::unique_ptr<Animation> killAnimation;

protected:
    using Fight::heroine;
    using Fight::restart;

private:
    std::unique_ptr<Animation> viewOf(const char16_t* path) const;
    void fade(Animation* pose, int32_t step);

    bool idleStep();
    void riseStep();
    void hoverStep(int32_t targetX);
    void teleport(int32_t targetX);
    void chooseStep(int32_t targetX);
    void beginSpell(int32_t targetX);
    void backToIdle();
    void waveSlash(int32_t targetX);
    void zanWave();
    void sweep(int32_t targetX);
    void sweepBand(int32_t bandY);
    void ball(int32_t delay, int32_t angleRight, int32_t angleLeft, float speed, int32_t offsetY);
    void volley(Volley which);
    void blackHole();
    void startAttackPose(Animation* pose);

    const BerfermProfile& profile_;
    // Berferm's own kill pose picture (the shadow's is in the texture map).
    std::unique_ptr<IPicture> killPicture_;
};

}  // namespace morva::action::obj
