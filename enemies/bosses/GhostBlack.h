#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/GhostBoss.h"

#include <memory>

namespace morva::action::obj {

// The boss of an extra stage (BossId 9): a floating ghost that rests on the
// floor, rises sideways dropping flares, hovers, comes down slashing at the
// heroine's position and lays a fan of slashes along the floor. It drops
// the second memory fragment while the progress record lacks it.
class GhostBlack : public GhostBoss {
public:
    static constexpr int32_t RISE_DRIFT = 7;
    static constexpr int32_t RISE_DOUBLING = 20;
    static constexpr int32_t RISE_FLARE_PERIOD = 30;
    static constexpr int32_t TOP_Y = 250;
    static constexpr int32_t TOP_FRAMES = 60;
    static constexpr int32_t STRIKE_PAUSE = 40;
    static constexpr int32_t DESCENT_MOVE = 30;
    static constexpr int32_t DESCENT_STEP = 5;
    static constexpr int32_t FLOOR_FRAMES = 30;
    static constexpr int32_t FAN_STEPS = 9;
    static constexpr int32_t FAN_BEHIND = 50;
    static constexpr int32_t FAN_SPACING = 80;

    explicit GhostBlack(int32_t level);
    ~GhostBlack() override;

    void loadEffectTextures() override;
    void loadExtraAnimation1() override;

    void startFight() override;
    void approach(int32_t targetX, int32_t targetY) override;
    void dropItem() override;

    void spreadFan();
    void fanUnit(bool unitFacingRight, int32_t offset, int32_t delay);
    void slashAtTarget(int32_t targetX, int32_t targetY);

    bool strikePause = false;
    int32_t riseStep = 0;
    int32_t slashPower = 0;
    std::unique_ptr<Animation> ghostSlashSpark;
    std::unique_ptr<Animation> fanRecord;
    std::unique_ptr<Animation> slashRecord;

protected:
    void applyLevelRow(const GhostLevel& row) override { slashPower = row.slashPower; }

private:
    void turnAround();

    void restStep(int32_t c);
    void riseStepOnce(int32_t c);
    void topStep(int32_t c);
    void descendStep(int32_t c, int32_t targetX, int32_t targetY);
    void floorStep(int32_t c);
};

}  // namespace morva::action::obj
