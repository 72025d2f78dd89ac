#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/GhostData.h"
#include "enemies/common/BossFight.h"

#include <array>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

// The boss of an extra stage (BossId 9): a floating ghost that rests on the
// floor, rises sideways dropping flares, hovers, comes down slashing at the
// heroine's position and lays a fan of slashes along the floor. Hits never
// make it flinch and it releases no spirits; it drops the second memory
// fragment while the progress record lacks it.
class GhostBlack : public BossFight<Boss> {
public:
    enum GhostState : int32_t {
        STATE_DEAD = 0,
        STATE_REST = 1,
        STATE_RISE = 2,
        STATE_TOP = 3,
        STATE_DESCEND = 4,
        STATE_FLOOR = 5,
    };

    static constexpr int32_t REST_FRAMES = 30;
    static constexpr int32_t RISE_DRIFT = 7;
    static constexpr int32_t RISE_DOUBLING = 20;
    static constexpr int32_t RISE_FLARE_PERIOD = 30;
    static constexpr int32_t TOP_Y = 250;
    static constexpr int32_t TOP_FRAMES = 60;
    static constexpr int32_t STRIKE_PAUSE = 40;
    static constexpr int32_t DESCENT_MOVE = 30;
    static constexpr int32_t DESCENT_STEP = 5;
    static constexpr int32_t FLOOR_Y = 512;
    static constexpr int32_t FLOOR_FRAMES = 30;
    static constexpr int32_t LEFT_WALL = 131;
    static constexpr int32_t RIGHT_WALL = 722;
    static constexpr int32_t ROOM_MIDDLE = 384;
    static constexpr int32_t FAN_STEPS = 9;
    static constexpr int32_t FAN_BEHIND = 50;
    static constexpr int32_t FAN_SPACING = 80;

    explicit GhostBlack(int32_t level);
    ~GhostBlack() override;

    // --- pictures ---------------------------------------------------------------------
    const char16_t* getStandImage() override { return ghost_pictures::BLACK; }
    const char16_t* getWalkImage() override { return ghost_pictures::BLACK; }
    const char16_t* getJumpUpImage() override { return ghost_pictures::BLACK; }
    const char16_t* getJumpDownImage() override { return ghost_pictures::BLACK; }
    const char16_t* getDamageImage() override { return ghost_pictures::BLACK_DAMAGE; }
    const char16_t* getDeadImage() override { return ghost_pictures::BLACK_DAMAGE; }
    const char16_t* getMagicImage() override { return ghost_pictures::BLACK_ATTACK; }
    const char16_t* getAttackImage() override { return ghost_pictures::BLACK_ATTACK; }
    void loadStandTexture() override { loadPicture(ghost_pictures::BLACK); }
    void loadWalkTexture() override { loadPicture(ghost_pictures::BLACK); }
    void loadJumpUpTexture() override { loadPicture(ghost_pictures::BLACK); }
    void loadJumpDownTexture() override { loadPicture(ghost_pictures::BLACK); }
    void loadDamageTexture() override { loadPicture(ghost_pictures::BLACK_DAMAGE); }
    void loadDeadTexture() override { loadPicture(ghost_pictures::BLACK_DAMAGE); }
    void loadMagicTexture() override { loadPicture(ghost_pictures::BLACK_ATTACK); }
    void loadAttackTexture() override { loadPicture(ghost_pictures::BLACK_ATTACK); }
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
    void loadAuraSheet() override {}
    void loadAuraAnimation() override {}
    void loadCircleImage() override {}
    void selectGroundAttackAnimation() override {}
    void loadSounds() override;

    // --- levels -----------------------------------------------------------------------
    void setupOneHit() override { applyLevel(LEVEL_ONE_HIT); }
    void setupEasy() override { applyLevel(LEVEL_EASY); }
    void setupNormal() override { applyLevel(LEVEL_NORMAL); }
    void setupHard() override { applyLevel(LEVEL_HARD); }
    void setupNightmare() override { applyLevel(LEVEL_NIGHTMARE); }

    // --- the fight --------------------------------------------------------------------
    void startFight() override;
    bool fightFrame() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;
    void onAnimationEnd() override;
    void dropItem() override;
    void dropDamageSpirit() override {}

    void fireGhostFlare();
    void spreadFan();
    void fanUnit(bool unitFacingRight, int32_t offset, int32_t delay);
    void slashAtTarget(int32_t targetX, int32_t targetY);

    int32_t ghostState = STATE_DEAD;
    int32_t stateCounter = 0;
    bool movingRight = false;
    bool strikePause = false;
    int32_t riseStep = 0;
    bool flarePersists = false;
    double flareFallSpeed = 0.0;
    int32_t flareHitPeriod = 0;
    int32_t flarePower = 0;
    int32_t slashPower = 0;
    // Loaded with the fight as its sounds, though no ghost attack plays them.
    std::array<kolt::sound::ISound*, 2> slashSounds{};
    std::unique_ptr<Animation> flareSpark;
    std::unique_ptr<Animation> ghostSlashSpark;
    std::unique_ptr<Animation> ghostFlareRecord;
    std::unique_ptr<Animation> fanRecord;
    std::unique_ptr<Animation> slashRecord;

private:
    void applyLevel(int32_t level);
    void loadPicture(const char16_t* path);
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    void show(Animation* shown);
    void turnAround();

    void restStep(int32_t c);
    void riseStepOnce(int32_t c);
    void topStep(int32_t c);
    void descendStep(int32_t c, int32_t targetX, int32_t targetY);
    void floorStep(int32_t c);
};

}  // namespace morva::action::obj
