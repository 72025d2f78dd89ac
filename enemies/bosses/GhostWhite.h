#pragma once
#include "action/obj/Animation.h"
#include "action/obj/ObjectHandle.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/bosses/GhostData.h"
#include "enemies/common/BossFight.h"

#include <array>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

// The boss of an extra stage (BossId 8): a floating ghost that rests, rises
// straight up, glides across the top of the room dropping flares, comes
// down and tackles across the floor twice carrying a hit box. Hits never
// make it flinch and it releases no spirits; it drops the first memory
// fragment while the progress record lacks it.
class GhostWhite : public BossFight<Boss> {
public:
    enum GhostState : int32_t {
        STATE_DEAD = 0,
        STATE_REST = 1,
        STATE_RISE = 2,
        STATE_GLIDE = 3,
        STATE_DESCEND = 4,
        STATE_TACKLE = 5,
    };

    static constexpr int32_t REST_FRAMES = 30;
    static constexpr int32_t MOVE_STEP = 5;
    static constexpr int32_t TOP_Y = 150;
    static constexpr int32_t FLARE_PERIOD = 20;
    static constexpr int32_t FLOOR_Y = 512;
    static constexpr int32_t TACKLE_DELAY = 45;
    static constexpr int32_t TACKLE_STEP = 10;
    static constexpr int32_t TACKLES = 2;
    static constexpr int32_t LEFT_EDGE = 132;
    static constexpr int32_t RIGHT_EDGE = 721;
    static constexpr int32_t ROOM_MIDDLE = 384;

    explicit GhostWhite(int32_t level);
    ~GhostWhite() override;

    // --- pictures ---------------------------------------------------------------------
    const char16_t* getStandImage() override { return ghost_pictures::WHITE; }
    const char16_t* getWalkImage() override { return ghost_pictures::WHITE; }
    const char16_t* getJumpUpImage() override { return ghost_pictures::WHITE; }
    const char16_t* getJumpDownImage() override { return ghost_pictures::WHITE; }
    const char16_t* getDamageImage() override { return ghost_pictures::WHITE_DAMAGE; }
    const char16_t* getDeadImage() override { return ghost_pictures::WHITE_DAMAGE; }
    const char16_t* getMagicImage() override { return ghost_pictures::WHITE_ATTACK; }
    const char16_t* getAttackImage() override { return ghost_pictures::WHITE_TACKLE; }
    void loadStandTexture() override { loadPicture(ghost_pictures::WHITE); }
    void loadWalkTexture() override { loadPicture(ghost_pictures::WHITE); }
    void loadJumpUpTexture() override { loadPicture(ghost_pictures::WHITE); }
    void loadJumpDownTexture() override { loadPicture(ghost_pictures::WHITE); }
    void loadDamageTexture() override { loadPicture(ghost_pictures::WHITE_DAMAGE); }
    void loadDeadTexture() override { loadPicture(ghost_pictures::WHITE_DAMAGE); }
    void loadMagicTexture() override { loadPicture(ghost_pictures::WHITE_ATTACK); }
    void loadAttackTexture() override { loadPicture(ghost_pictures::WHITE_TACKLE); }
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
    void startChase();

    int32_t ghostState = STATE_DEAD;
    int32_t stateCounter = 0;
    bool movingRight = false;
    int32_t passCount = 0;
    bool flarePersists = false;
    double flareFallSpeed = 0.0;
    int32_t flareHitPeriod = 0;
    int32_t flarePower = 0;
    int32_t chaseHitPeriod = 0;
    int32_t chasePower = 0;
    // Loaded with the fight as its sounds, though no ghost attack plays them.
    std::array<kolt::sound::ISound*, 2> slashSounds{};
    std::unique_ptr<Animation> flareSpark;
    std::unique_ptr<Animation> chaseSpark;
    std::unique_ptr<Animation> ghostFlareRecord;
    // The running tackle's box; the attack list owns it, and the handle
    // empties itself once the list has deleted it (a cancelled box).
    ObjectHandle<attack::ChaseObject> chaseObject;

private:
    void applyLevel(int32_t level);
    void loadPicture(const char16_t* path);
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    void show(Animation* shown);
    bool atFarEdge() const;
    void endChase();

    void restStep(int32_t c);
    void riseStep();
    void glideStep(int32_t c);
    void descendStep();
    void tackleStep(int32_t c);
};

}  // namespace morva::action::obj
