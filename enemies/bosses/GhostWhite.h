#pragma once
#include "action/obj/Animation.h"
#include "action/obj/ObjectHandle.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/bosses/GhostBoss.h"

#include <memory>

namespace morva::action::obj {

// The boss of an extra stage (BossId 8): a floating ghost that rests, rises
// straight up, glides across the top of the room dropping flares, comes
// down and tackles across the floor twice carrying a hit box. It drops the
// first memory fragment while the progress record lacks it.
class GhostWhite : public GhostBoss {
public:
    static constexpr int32_t STATE_GLIDE = STATE_TOP;
    static constexpr int32_t STATE_TACKLE = STATE_FLOOR;

    static constexpr int32_t MOVE_STEP = 5;
    static constexpr int32_t TOP_Y = 150;
    static constexpr int32_t FLARE_PERIOD = 20;
    static constexpr int32_t TACKLE_DELAY = 45;
    static constexpr int32_t TACKLE_STEP = 10;
    static constexpr int32_t TACKLES = 2;

    explicit GhostWhite(int32_t level);
    ~GhostWhite() override;

    void loadExtraAnimation1() override;

    void startFight() override;
    void approach(int32_t targetX, int32_t targetY) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void dropItem() override;

    void startChase();

    int32_t passCount = 0;
    int32_t chaseHitPeriod = 0;
    int32_t chasePower = 0;
    std::unique_ptr<Animation> chaseSpark;
    // The running tackle's box; the attack list owns it, and the handle
    // empties itself once the list has deleted it (a cancelled box).
    ObjectHandle<attack::ChaseObject> chaseObject;

protected:
    void applyLevelRow(const GhostLevel& row) override
    {
        chaseHitPeriod = row.chaseHitPeriod;
        chasePower = row.chasePower;
    }

private:
    bool atFarEdge() const;
    void endChase();

    void restStep(int32_t c);
    void riseStep();
    void glideStep(int32_t c);
    void descendStep();
    void tackleStep(int32_t c);
};

}  // namespace morva::action::obj
