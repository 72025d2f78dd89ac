#pragma once
#include "enemies/common/RestingLoopEnemy.h"

namespace morva::action::obj::enemy {

// Patrols and chews steadily: a small bite every other update for as long
// as its attack picture runs.
class Centipede : public RestingLoopEnemy {
public:
    explicit Centipede(int32_t level);

    void loadExtraAnimation1() override;
    void loopFrameHook() override {}
    bool attack(int32_t targetX, int32_t targetY) override;

    std::unique_ptr<Animation> smallSparkAnimation;
    std::unique_ptr<Animation> bigSparkAnimation;

protected:
    Centipede(int32_t level, const EnemyDefinition& definition) : RestingLoopEnemy(level, definition) {}
    // The attack's first steps; the count of this update, or 0 while resting
    // or on a tick the body does not update.
    int32_t attackUpdate(int32_t targetX);
    void smallBite();
    void strongBite();

private:
    void bite(int32_t power, int32_t knockbackX, int32_t knockbackY, int32_t stun, Animation* spark);
};

}  // namespace morva::action::obj::enemy
