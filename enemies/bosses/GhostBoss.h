#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/GhostData.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/PicturedEnemy.h"

#include <array>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

class SpecialItem;

// What the two floating ghosts of the extra stages share: the body, the
// pictures, the level rows, the flares they drop from above, hits that take
// HP but never make them flinch or release spirits, a killing blow that ends
// the fight at once, and the memory fragment they leave. Each ghost is its
// own five-state cycle, its floor attack and its fragment.
class GhostBoss : public enemy::PicturedEnemy<BossFight<Boss>> {
public:
    // The cycle both run; a ghost names the top and the floor states by what
    // it does there.
    enum GhostState : int32_t {
        STATE_DEAD = 0,
        STATE_REST = 1,
        STATE_RISE = 2,
        STATE_TOP = 3,
        STATE_DESCEND = 4,
        STATE_FLOOR = 5,
    };

    static constexpr int32_t REST_FRAMES = 30;
    static constexpr int32_t FLOOR_Y = 512;
    static constexpr int32_t ROOM_MIDDLE = 384;
    // The arena's edges: the white ghost turns on them, the black one comes
    // down a pixel outside the one it drifted past.
    static constexpr int32_t LEFT_EDGE = 132;
    static constexpr int32_t RIGHT_EDGE = 721;

    GhostBoss(int32_t level, const GhostProfile& profile);
    ~GhostBoss() override;

    // --- pictures ---------------------------------------------------------------------
    const char16_t* getAttackImage() override { return profile_.attackPicture; }
    void loadAttackTexture() override { loadFile({profile_.attackPicture}); }
    void loadEffectTextures() override;
    void loadExtraAnimation1() override;
    void loadAuraSheet() override {}
    void loadAuraAnimation() override {}
    void loadCircleImage() override {}
    void selectGroundAttackAnimation() override {}
    void loadSounds() override;

    // --- levels -----------------------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight --------------------------------------------------------------------
    bool fightFrame() override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;
    void onAnimationEnd() override;
    void dropDamageSpirit() override {}

    void fireGhostFlare();

    int32_t ghostState = STATE_DEAD;
    int32_t stateCounter = 0;
    bool movingRight = false;
    bool flarePersists = false;
    double flareFallSpeed = 0.0;
    int32_t flareHitPeriod = 0;
    int32_t flarePower = 0;
    // Loaded with the fight as its sounds, though no ghost attack plays them.
    std::array<kolt::sound::ISound*, 2> slashSounds{};
    std::unique_ptr<Animation> flareSpark;
    std::unique_ptr<Animation> ghostFlareRecord;

protected:
    // The columns of the level's row that only this ghost uses.
    virtual void applyLevelRow(const GhostLevel& row) = 0;
    // Left where the ghost died, unless the progress record already holds it.
    void dropFragment(std::unique_ptr<SpecialItem> fragment);
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    void show(Animation* shown);

private:

    const GhostProfile& profile_;
};

}  // namespace morva::action::obj
