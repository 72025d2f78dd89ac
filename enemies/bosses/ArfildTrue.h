/*
 * Declares a boss whose fight is a numbered state machine on top of the shared boss base. The
 * base's hooks for waiting, approaching, landing and animation end are overridden, and `cycle`
 * holds the current state with its update count between them. Spells are split into choosers, a
 * per-update step and one casting method for each kind, whose places and timings are laid out in
 * the tables of ArfildTrueData.h. The object owns its animation records but only borrows the
 * pictures.
 */
#pragma once
#include "action/obj/Animation.h"
#include "action/obj/AttackObject.h"
#include "enemies/bosses/ArfildTrueData.h"
#include "enemies/common/ArenaPoint.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"
#include "enemies/common/StepCounter.h"

#include <memory>

namespace morva::action::obj {

// The last boss of stage 6 (BossId 7), Arfild's true form: a swordsman and
// sorcerer. He waits, rises casting on the way, hovers, leaps at the player
// and on landing cuts (a slash with a travelling wave, a thrust with a sword
// wave, or a two-hit combo) or casts. Super armour keeps hits from breaking
// the cycle; he draws and takes hits as Arfild does.
class ArfildTrue : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    // Unscoped with an int32_t base, so a value converts straight to the plain integer that
    // bossState() returns. Renumbering therefore changes what a caller comparing numbers sees.
    enum BossState : int32_t {
        STATE_IDLE = 0,
        STATE_RISING = 1,
        STATE_HOVERING = 2,
        STATE_LEAPING = 3,
        STATE_CASTING = 4,
        STATE_ATTACKING = 5,
    };
    enum AttackPattern : int32_t {
        PATTERN_NONE = 0,
        PATTERN_SLASH = 1,
        PATTERN_THRUST = 2,
        PATTERN_COMBO = 3,
    };

    static constexpr int32_t WAIT_FRAMES = 30;
    static constexpr int32_t RISE_STEP = 2;
    static constexpr int32_t RISING_SPELL_BELOW = 400;
    static constexpr int32_t HOVER_Y = 250;
    static constexpr int32_t HOVER_FRAMES = 30;
    static constexpr int32_t LEAP_DRAW_LIMIT = 80;
    static constexpr int32_t LEAP_REACH = 50;
    static constexpr int32_t LEAP_DIVISOR = 20;
    static constexpr int32_t LEAP_SPEED_LIMIT = 20;
    static constexpr int32_t BACK_STEP_SPEED = 10;
    // Negative is upward, since y grows down the screen: the lower lightning bar, for example,
    // stands at offset +50.
    static constexpr float LEAP_VY = -10.0F;
    static constexpr int32_t MELEE_RANGE = 100;
    static constexpr int32_t SPELL_DRAW_LIMIT = 50;
    static constexpr int32_t SLASH_DRAW_LIMIT = 50;
    static constexpr int32_t LOW_HP_SPELL_LIMIT = 70;
    static constexpr int32_t LOW_HP_THRUST_LIMIT = 25;
    static constexpr int32_t SWORD_WAVE_STEP = 19;
    static constexpr int32_t STRIKE_DELAY = 24;
    static constexpr int32_t COMBO_DELAY = 3;
    static constexpr float LUNGE_SPEED = 20.0F;
    static constexpr int32_t STAND_PERIOD = 6;
    static constexpr int32_t MAGIC_PERIOD = 5;
    static constexpr int32_t STRIKE_PERIOD = 4;
    static constexpr int32_t COMBO_PERIOD = 3;
    static constexpr int32_t HAND_AHEAD = 53;
    static constexpr int32_t HAND_ABOVE = 30;
    static constexpr int32_t JEWEL_AHEAD = 30;
    static constexpr int32_t JEWEL_ABOVE = 10;
    static constexpr int32_t WIND_CUTTER_Y = 300;
    static constexpr int32_t WIND_JEWEL_FRAMES = 60;

    using Point = enemy::ArenaPoint;

    explicit ArfildTrue(int32_t level);
    ~ArfildTrue() override;

    // --- pictures -------------------------------------------------------------
    const char16_t* getAttackImage() override { return arfild_true_pictures::COMBO1; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
    // Empty, so a call through the base leaves the shown animation as it is.
    void selectGroundAttackAnimation() override {}

    // --- levels ----------------------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight ----------------------------------------------------------------------
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    void startFight() override;
    bool fightFrame() override;
    bool wait(int32_t targetX, int32_t targetY) override;
    void onWaitEnd(int32_t targetX, int32_t targetY) override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onLanded() override;
    void onAnimationEnd() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;

    void startJump(int32_t targetX);
    void startAttack(int32_t targetX, bool forceThrust);
    void endAttack() override;
    void startSpell(int32_t targetX);
    void castRisingSpell(int32_t targetX, int32_t targetY);
    void updateSpell(int32_t targetX, int32_t targetY);
    int32_t chooseSpell();
    int32_t chooseRisingSpell();
    Point handPoint() const;
    // `a` and `b` are the two numbers of a JewelPull, such as 0.7 and -1.5 for the first flame
    // fan, measured from his hand toward the given end point.
    Point controlPoint(float a, float b, int32_t endX, int32_t endY) const;
    // The slash and the thrust (the combo has its own steps); any other
    // pattern is a fault the box reports.
    void attackZan(int32_t targetX);

    int32_t bossState() const { return cycle.state; }
    int32_t stepCounter() const { return cycle.counter; }

    // The numbered state and the updates counted in it.
    enemy::StepCounter cycle;
    bool risingSpellCast = false;
    bool hitReady = false;
    int32_t comboHit = 0;
    // Held as an integer, not as AttackPattern, so it can carry a number outside the enum;
    // attackZan() has to cope with that.
    int32_t attackPattern = PATTERN_NONE;
    int32_t spellKind = 0;
    int32_t jumpSpeedX = 0;
    int32_t lastTargetX = 0;
    // Casts made so far, counted for the tests of their timing.
    int32_t castCount = 0;
    // One row of ARFILD_TRUE_LEVELS; the third row, for instance, gives 1700 HP. The field
    // initialisers keep each number at zero until a row is applied.
    ArfildTrueLevel values;
    // These records are owned here and stay null until they are loaded.
    std::unique_ptr<Animation> slashWindSpark;
    std::unique_ptr<Animation> slashWaterSpark;
    std::unique_ptr<Animation> slashDarkSpark;
    std::unique_ptr<Animation> plasmaFireSpark;
    std::unique_ptr<Animation> plasmaEarthSpark;
    std::unique_ptr<Animation> plasmaDarkSpark;
    std::unique_ptr<Animation> slash1Animation;
    std::unique_ptr<Animation> slash2Animation;
    std::unique_ptr<Animation> flyFireAnimation;
    std::unique_ptr<Animation> windCutterAnimation;
    std::unique_ptr<Animation> flameAnimation;
    std::unique_ptr<Animation> albtraumAnimation;
    // All belong to the world's texture map.
    IPicture* attack1Texture = nullptr;
    // Null until looked up. Deleting one through this class would leave the map holding a dead
    // pointer.
    IPicture* attack2Texture = nullptr;
    IPicture* freezeTexture = nullptr;
    IPicture* lightTexture = nullptr;
    IPicture* blitzHTexture = nullptr;
    IPicture* blitzVTexture = nullptr;
    IPicture* jewelFireTexture = nullptr;
    IPicture* jewelWindTexture = nullptr;
    IPicture* jewelWaterTexture = nullptr;
    IPicture* jewelEarthTexture = nullptr;
    IPicture* jewelDeathTexture = nullptr;

private:
    // The caller owns the record it gets, while pictureOf() returns a plain pointer that carries
    // no ownership.
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    IPicture* pictureOf(const char16_t* path);
    void restart(Animation* shown, int32_t animationPeriod);
    void backToWaiting();
    void cast(int32_t kind, int32_t targetX, int32_t targetY);
    // `linked` is a plain pointer, so the attack's ownership has to rest elsewhere; sendHeld() is
    // the variant that takes the attack itself.
    void sendJewel(IPicture* picture, AttackObject* linked, Point control, int32_t endX, int32_t endY,
                   int32_t frames);
    void castWindCutters(int32_t targetX);
    void windCutter(int32_t angle, int32_t centreX, int32_t centreY);
    // The table holds three fans for normal HP and two more, 300 to either side, for low HP.
    void castFlameFans(int32_t targetX);
    void flameFan(int32_t apexX, int32_t apexY);
    void flame(int32_t delay, int32_t atX, int32_t atY);
    // Three blades normally, six at low HP. The second three reuse order places 0 to 2, so each
    // row gets a second blade, and the jewels' flights grow by 15 updates a blade, from 30 to 105.
    void castFrostBlades(int32_t targetX, int32_t targetY);
    void frostBlade(int32_t launchX, int32_t rowY, int32_t angle, const FrostBlade& blade);
    // The two vertical bars close in on the player whichever way he faces. Facing right, the bar
    // at +120 has speed -1 and the one at -120 has +1; facing left, both the places and the signs
    // swap.
    void castLightningCross(int32_t targetX, int32_t targetY);
    void lightningBar(const LightningBar& bar, int32_t atX, int32_t atY);
    // With him on the player's right the first orb stands at -100 from the player; with him on the
    // left it is mirrored to +100.
    void castNightmareChase(int32_t targetX, int32_t targetY);
    // Appends the attack to the enemy attacks held until a jewel of the
    // picture brings it there along the pull.
    void sendHeld(std::unique_ptr<AttackObject> held, IPicture* jewel, JewelPull pull, int32_t frames);
    // Turns a distance along his facing into an x offset. A negative distance means behind him:
    // ahead(-150) gives -150 facing right and 150 facing left.
    int32_t ahead(int32_t distance) const { return facingRight ? distance : -distance; }
    CharaObject* heroine() const;

    void riseStep(int32_t targetX, int32_t targetY);
    void startHover();
    void hoverStep(int32_t targetX);
    void leapStep(int32_t targetX);

    void attackRengeki(int32_t targetX);
    void strike(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
                int32_t knockX, int32_t knockY, int32_t delay, Animation* attackRecord);
    void zanWave();
    void swordWave();
};

}  // namespace morva::action::obj
