#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/MorvaData.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"

#include <array>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

// The boss of the last extra stage (BossId 10): a floating girl who rests on
// the floor, rises shooting flares at the heroine, patrols the top of the
// room throwing bouncing balls, and dives back down, across the room or,
// once she is low, to its middle, from where she rises throwing balls both
// ways. Hits never make her flinch and she releases no spirits.
class MorvaNoShoujo : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    enum BossState : int32_t {
        STATE_DEAD = 0,
        STATE_REST = 1,
        STATE_RISE_SHOOTING = 2,
        STATE_RISE_THROWING = 3,
        STATE_PATROL = 4,
        STATE_DIVE = 5,
        STATE_DIVE_TO_CENTRE = 6,
    };

    static constexpr int32_t BALL_PICTURES = 5;
    static constexpr int32_t NO_BALL = -1;
    static constexpr int32_t REST_FRAMES = 75;
    static constexpr int32_t RISE_STEP = 5;
    static constexpr int32_t RISE_FRAMES = 20;
    static constexpr int32_t SHOT_AT = 15;
    static constexpr int32_t SHOT_PAUSE = 20;
    static constexpr int32_t TOP_Y = 130;
    static constexpr int32_t PATROL_STEP = 5;
    static constexpr int32_t PATROL_FRAMES = 20;
    static constexpr int32_t THROW_AT = 15;
    static constexpr int32_t THROW_PAUSE = 30;
    static constexpr int32_t LEFT_SIDE = 133;
    static constexpr int32_t RIGHT_SIDE = 720;
    static constexpr int32_t DIVE_STEP = 5;
    static constexpr int32_t DIVE_SPEED = 8;
    static constexpr int32_t CENTRE_STEP = 4;
    static constexpr int32_t DIVE_FLARE_PERIOD = 20;
    static constexpr int32_t FLOOR_Y = 512;
    static constexpr int32_t ROOM_MIDDLE = 384;
    static constexpr int32_t THROW_RISE_STEP = 10;
    static constexpr int32_t FIRST_THROW = 10;
    static constexpr int32_t SECOND_THROW = 20;
    static constexpr int32_t ANIMATION_PERIOD = 10;
    static constexpr int32_t HAND_OFFSET_X = 16;
    static constexpr int32_t HAND_OFFSET_Y = 21;

    static constexpr const char16_t* BALL_CAPTION = u"MorvaNoShoujo::getRandomMariImage()";
    static constexpr const char16_t* BALL_TEXT = u"鞠イメージNoが想定外の値を検出しました。：";

    explicit MorvaNoShoujo(int32_t level);
    ~MorvaNoShoujo() override;

    // --- pictures and sounds -------------------------------------------------------------
    // She casts and attacks in one pose.
    const char16_t* getAttackImage() override { return morva_pictures::ATTACK; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
    void loadSounds() override;
    void selectGroundAttackAnimation() override {}

    // --- levels --------------------------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight -----------------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onWaitEnd(int32_t targetX, int32_t targetY) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;
    void onAnimationEnd() override;
    void dropDamageSpirit() override {}

    // A ball picture never the same as the one before.
    Animation* getRandomMariImage();
    // Ball picture n (1 to 5); any other n is a fault shown in a box, and
    // gives ball 1.
    Animation* ballImage(int32_t n);
    void shootFlare(int32_t targetX, int32_t targetY);
    // A ball to the right (or left) with the picture given.
    void throwBall(bool toRight, Animation* picture);
    // One ball toward the side; once she is low, a second the other way.
    void throwBallsToward(bool toRight);

    bool movingRight = false;
    bool busy = false;
    int32_t stepCounter = 0;
    int32_t bossState = STATE_DEAD;
    int32_t lastBallImage = NO_BALL;
    int32_t diveSpeedX = 0;
    double flareSpeed = 0.0;
    int32_t ballSpeed = 0;
    int32_t flarePower = 0;
    int32_t ballPower = 0;
    std::unique_ptr<Animation> shockSpark;
    std::unique_ptr<Animation> plasmaFireSpark;
    // The world's texture map keeps it.
    IPicture* flareTexture = nullptr;
    std::array<std::unique_ptr<Animation>, BALL_PICTURES> ballAnimations;
    // Loaded as the fight always has, though it never plays them.
    kolt::sound::ISound* slashSound1 = nullptr;
    kolt::sound::ISound* slashSound2 = nullptr;

private:
    void standPose();
    void attackPose();
    void pose(Animation* shown);
    bool atSide() const;

    void restStep();
    void riseShootingStep(int32_t targetX, int32_t targetY);
    void patrolStep();
    void turnAtSide();
    bool diveDown(int32_t targetX, int32_t targetY);
    void diveStep(int32_t targetX, int32_t targetY);
    void diveToCentreStep(int32_t targetX, int32_t targetY);
    void riseThrowingStep(int32_t targetX);
};

}  // namespace morva::action::obj
