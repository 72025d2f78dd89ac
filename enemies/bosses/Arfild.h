#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/ArfildData.h"
#include "enemies/common/ArenaPoint.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"

#include <array>
#include <memory>

namespace morva::action::obj {

// The boss of stage 6 (BossId 6): a sorcerer who never walks. He waits,
// rises throwing fire balls to both sides, vanishes, then shows himself at a
// row of points across the room, striking once from each with the sweep's
// spell (a wind blast, a lightning bar or falling flames), and lands at one
// side to wait again. Super armour keeps hits from breaking the cycle.
class Arfild : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    enum BossState : int32_t {
        STATE_IDLE = 0,
        STATE_RISING = 1,
        STATE_VANISHING = 2,
        STATE_TELEPORT = 3,
        STATE_RETURNING = 4,
    };
    enum AttackPattern : int32_t {
        PATTERN_NONE = 0,
        PATTERN_WIND = 1,
        PATTERN_BLITZ = 2,
        PATTERN_FLAMES = 3,
    };
    using Point = enemy::ArenaPoint;

    static constexpr int32_t MAX_POSITIONS = 11;
    static constexpr int32_t FIRST_COLUMN = 96;
    static constexpr int32_t COLUMN_STEP = 64;
    static constexpr int32_t MIRROR_LINE = 832;
    static constexpr int32_t RISE_TOP = 300;
    static constexpr int32_t SHOT_STEP = 15;
    static constexpr int32_t FADE_OUT_STEP = 30;
    static constexpr int32_t FADE_IN_STEP = 10;
    static constexpr int32_t VANISH_DRIFT = 2;
    static constexpr int32_t BLITZ_POINTS = 3;
    static constexpr int32_t HIGH_ROW = 300;
    static constexpr int32_t LOW_ROW = 500;
    static constexpr int32_t WIDE_CHANCE = 40;
    static constexpr int32_t BLITZ_CHANCE = 25;
    static constexpr int32_t RETURN_Y = 512;
    static constexpr int32_t RETURN_RIGHT_X = 672;
    static constexpr int32_t RETURN_LEFT_X = 160;
    static constexpr int32_t ANIMATION_PERIOD = 7;
    static constexpr int32_t FLAME_STEPS = 10;

    explicit Arfild(int32_t level);
    ~Arfild() override;

    // --- pictures -------------------------------------------------------------
    // He attacks in his magic pose.
    const char16_t* getAttackImage() override { return arfild_pictures::MAGIC; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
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
    void onAnimationEnd() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;

    // Fills the first `count` points, in increasing x, from the columns
    // 96 … 736; a column is forced once the points still needed leave no
    // choice, else taken by the percent chance.
    void pickPositions(int32_t atY, int32_t count, int32_t chance);
    int32_t pointsOfSweep() const;

    bool sweepRight = false;
    bool fadingOut = false;
    int32_t positionIndex = 0;
    int32_t bossState = STATE_IDLE;
    int32_t attackPattern = PATTERN_NONE;
    float hellFireSpeed = 0.0F;
    int32_t blitzSpeed = 0;
    int32_t blitzFrames = 0;
    int32_t windHitInterval = 0;
    int32_t blitzHitInterval = 0;
    int32_t hellFirePower = 0;
    int32_t windPower = 0;
    int32_t blitzPower = 0;
    int32_t flamePower = 0;
    int32_t positionCount = MAX_POSITIONS;
    std::array<Point, MAX_POSITIONS> positions{};
    std::unique_ptr<Animation> slashWindSpark;
    std::unique_ptr<Animation> plasmaFireSpark;
    std::unique_ptr<Animation> plasmaEarthSpark;
    std::unique_ptr<Animation> plasmaDarkSpark;
    std::unique_ptr<Animation> flyFireAnimation;
    std::unique_ptr<Animation> windAnimation;
    std::unique_ptr<Animation> flameAnimation;
    // Both belong to the world's texture map.
    IPicture* lightTexture = nullptr;
    IPicture* blitzTexture = nullptr;

private:
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    void restart(Animation* shown);
    void fadeCurrent(int32_t by);
    int32_t currentAlpha() const;

    void riseStep();
    void vanishStep();
    void beginSweep();
    void putOnPoint();
    void teleportStep();
    void nextPointOrReturn();
    void returnStep();

    void castSpell();
    void fireBall(int32_t angleDegrees);
    void windBlast();
    void lightningBar();
    void flames();
    void flame(int32_t delay, int32_t atX, int32_t atY);
};

}  // namespace morva::action::obj
