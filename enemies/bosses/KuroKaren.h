#pragma once
#include "action/obj/Animation.h"
#include "enemies/attacks/KarenSpells.h"
#include "enemies/bosses/KuroKarenData.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"

#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

// The boss of stage 7 (BossId 11), a dark copy of the partner Karen. She
// never walks and floats free of gravity: from the floor she casts fire
// wheels or wind walls, rises to the top pausing half-way for a line of
// thunder waves, and comes down either straight or by a glide to the
// room's middle, rising again from there through a barrage of flares. Low
// on HP she calls down strikes from above at the top. Hits never make her
// flinch, she releases no spirits, and the plain slashes (attribute 1) go
// through her.
class KuroKaren : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    enum KarenState : int32_t {
        STATE_DEAD = 0,
        STATE_REST = 1,
        STATE_FLOOR_ATTACK = 2,
        STATE_RISE = 4,
        STATE_BARRAGE = 5,
        STATE_TOP = 6,
        STATE_DROP = 8,
        STATE_GLIDE = 9,
    };

    static constexpr int32_t FLOOR_Y = 512;
    static constexpr int32_t TOP_Y = 150;
    static constexpr int32_t LEFT_EDGE = 132;
    static constexpr int32_t RIGHT_EDGE = 721;
    static constexpr int32_t ROOM_MIDDLE = 384;
    static constexpr int32_t REST_FRAMES = 60;
    static constexpr int32_t FLOOR_POSE_AT = 1;
    static constexpr int32_t FLOOR_CAST_AT = 20;
    static constexpr int32_t FLOOR_FRAMES = 60;
    static constexpr int32_t FIRE_WHEEL_DISTANCE = 200;
    static constexpr int32_t RISE_STEP = 7;
    static constexpr int32_t RISE_BEFORE_PAUSE = 30;
    static constexpr int32_t THUNDER_AT = 20;
    static constexpr int32_t PAUSE_FRAMES = 60;
    static constexpr int32_t SIDE_STEP = 10;
    static constexpr int32_t DROP_STEP = 7;
    static constexpr int32_t DROP_SIDE_STEP = 7;
    static constexpr int32_t GLIDE_STEP_X = 4;
    static constexpr int32_t GLIDE_STEP_Y = 10;
    static constexpr int32_t BARRAGE_STEP = 10;
    static constexpr int32_t BARRAGE_PERIOD = 10;
    static constexpr int32_t STRIKES_FRAMES = 180;
    static constexpr int32_t STRIKES_CHANCE = 80;
    static constexpr int32_t HALF_CHANCE = 50;
    static constexpr int32_t STAND_PERIOD = 7;
    static constexpr int32_t ATTACK_PERIOD = 6;
    static constexpr int32_t MAGIC_PERIOD = 4;
    static constexpr int32_t FIRE_SHOTS = attack::FireRing::SHOTS;
    static constexpr int32_t THUNDER_WAVES = 5;

    explicit KuroKaren(int32_t level);
    ~KuroKaren() override;

    // --- pictures ---------------------------------------------------------------------
    const char16_t* getAttackImage() override { return kuro_karen_pictures::ATTACK; }
    void loadAttackTexture() override;
    void loadEffectTextures() override;
    void loadExtraTextures() override {}
    void loadExtraAnimation1() override;
    void loadSounds() override;
    void selectGroundAttackAnimation() override {}

    // --- levels -----------------------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight --------------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    bool checkHit(const ActionObject& other) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onAnimationEnd() override;
    bool selectAnimation(int32_t& flags) override;
    void dropItem() override {}
    void dropSpirit() override {}
    void dropDamageSpirit() override {}

    // --- her attacks ------------------------------------------------------------------
    void windWall(int32_t offsetX, int32_t riseDelay);
    void fireWheel(int32_t atX, int32_t atY);
    void thunderLine(int32_t targetX, int32_t targetY);
    void flareShot(int32_t offsetX, int32_t targetX, int32_t targetY);
    void strikesFromAbove();

    int32_t state = STATE_REST;
    int32_t stateCounter = 0;
    bool headingRight = true;
    bool acting = false;
    int32_t stepX = 0;
    double flareSpeed = 0.0;
    int32_t flarePower = 0;
    int32_t raikouhaPower = 0;
    int32_t firePower = 0;
    int32_t metsuPower = 0;
    std::unique_ptr<Animation> plasmaEarthSpark;
    std::unique_ptr<Animation> plasmaFireSpark;
    std::unique_ptr<Animation> windSlashSpark;
    // Both belong to the world's texture map.
    IPicture* flareTexture = nullptr;
    IPicture* lazerTexture = nullptr;
    std::unique_ptr<Animation> fireAnimation;
    std::unique_ptr<Animation> fireWheelAnimation;
    std::unique_ptr<Animation> windAnimation;
    std::unique_ptr<Animation> raikouhaAnimation;
    kolt::sound::ISound* strikeSound = nullptr;

private:
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    // One of Karen's spells as her shadow casts it: her strike sound, her
    // facing, into the enemy-attack list.
    attack::KarenSpell spell(Animation* picture, Animation* spark, int32_t atX, int32_t atY, int32_t power) const;

    void show(Animation* shown, int32_t animationPeriod);
    void standPose() { show(standAnimation.get(), STAND_PERIOD); }
    void attackPose() { show(attackAnimation.get(), ATTACK_PERIOD); }
    void faceTheMiddle();
    void keepInsideTheRoom();
    void enter(int32_t next);

    void restStep();
    void floorAttackStep(int32_t targetX, int32_t targetY);
    void riseStep(int32_t targetX, int32_t targetY);
    void topStep();
    void descentChoice();
    void dropStep();
    void glideStep(int32_t targetX);
    void barrageStep(int32_t targetX, int32_t targetY);
};

}  // namespace morva::action::obj
