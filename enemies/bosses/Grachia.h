#pragma once
#include "action/obj/Animation.h"
#include "action/obj/AttackObject.h"
#include "enemies/bosses/GrachiaData.h"
#include "enemies/common/ArenaPoint.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"
#include "enemies/common/StepCounter.h"

#include <memory>

namespace morva::action::obj {

// The last boss (BossId 12). She stands, makes one attack on the ground
// chosen by the heroine's distance (a returning scythe with a late slash
// behind her, or a swarm of bats), then leaps: straight up to rain a
// barrage of nightmare orbs behind her, or in a dash to send a volley of
// four, or, low on HP, a diamond of fourteen over the whole room. Every orb
// rides a jewel that lets it go where it arrives. She flinches only while
// standing and releases no spirits.
class Grachia : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    enum GrachiaState : int32_t {
        STATE_DEAD = 0,
        STATE_STAND = 1,
        STATE_GROUND_ATTACK = 2,
        STATE_DASHING_LEAP = 3,
        STATE_STRAIGHT_LEAP = 4,
    };

    static constexpr int32_t STAND_FRAMES = 75;
    static constexpr int32_t GROUND_ATTACK_FRAMES = 120;
    static constexpr int32_t BAT_DISTANCE = 150;
    static constexpr int32_t STRAIGHT_LEAP_DRAW_LIMIT = 50;
    static constexpr int32_t DASH_SPEED = 15;
    static constexpr int32_t HOVER_ABOVE_Y = 200;
    static constexpr int32_t HOVER_FRAMES = 60;
    static constexpr int32_t BARRAGE_STEP = 15;
    static constexpr int32_t VOLLEY_STEP = 10;
    static constexpr int32_t LEFT_EDGE = 132;
    static constexpr int32_t RIGHT_EDGE = 721;
    static constexpr int32_t ROOM_MIDDLE = 384;
    static constexpr int32_t STAND_PERIOD = 7;
    static constexpr int32_t GROUND_ATTACK_PERIOD = 5;
    static constexpr int32_t JUMP_PERIOD = 4;
    static constexpr int32_t BAT_AHEAD = 30;
    static constexpr int32_t JEWEL_AHEAD = 30;
    static constexpr int32_t JEWEL_ABOVE = 10;

    using Point = enemy::ArenaPoint;

    explicit Grachia(int32_t level);
    ~Grachia() override;

    // --- pictures -------------------------------------------------------------------
    const char16_t* getAttackImage() override { return grachia_pictures::ATTACK; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
    void selectGroundAttackAnimation() override {}

    // --- levels ---------------------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight ------------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onLanded() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;
    void dropDamageSpirit() override {}
    void dropItem() override {}
    void dropSpirit() override {}

    void scytheAndSlash();
    void batSwarm();
    void barrage();
    void volley();
    void pinchVolley();
    // Where the curve to the end point is pulled, from her position now.
    Point controlPoint(float a, float b, Point end) const;

    int32_t bossState() const { return cycle.state; }
    int32_t stepCounter() const { return cycle.counter; }

    // The numbered state and the updates counted in it.
    enemy::StepCounter cycle;
    int32_t dashSpeed = 0;
    bool hovering = false;
    bool falling = false;
    GrachiaLevel values;
    std::unique_ptr<Animation> slashDarkSpark;
    std::unique_ptr<Animation> plasmaDarkSpark;
    std::unique_ptr<Animation> albtraumAnimation;
    // All belong to the world's texture map.
    IPicture* jewelDeathTexture = nullptr;
    IPicture* scytheTexture = nullptr;
    IPicture* batTexture = nullptr;

private:
    void restart(Animation* shown, int32_t animationPeriod);

    void standStep();
    void groundAttackStep(int32_t targetX);
    void leapStep(bool dashing);
    void rise(bool dashing);
    void hover(bool dashing);
    void dash();
    void startLeap();
    void startHover();
    void endHover();

    void orbOnJewel(Point end, Point control, int32_t frames);
};

}  // namespace morva::action::obj
