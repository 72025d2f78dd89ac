#pragma once
#include "action/obj/AttackObject.h"
#include "classlib/dxt/effect2D/MultiRandomParticle.h"

#include <memory>

namespace morva::action::obj::attack::ghost {

// A shot that falls from a ghost on a straight line from the point it was
// made, whatever its maker does afterwards, shown only as a trail of
// particles; it ends in a wall or floor tile.
class GhostFlare : public AttackObject {
public:
    // The trail: short-lived single particles, one every update.
    static constexpr int32_t TRAIL_EXIST_TIME = 5;
    static constexpr int32_t TRAIL_ALPHA_DECREMENT = 20;
    static constexpr float TRAIL_SCALE_DECREMENT = 0.1F;
    static constexpr double TRAIL_DRAG = 0.3;

    // `speed` is the size of the sideways drift; the flare drifts the way it faces.
    GhostFlare(bool facingRight, bool persistsAfterHit, int32_t hitPeriod, double speed, double fallSpeed);
    ~GhostFlare() override;

    // Its own view of the picture, its start point and its trail.
    void setup(Animation* picture, int32_t startAtX, int32_t startAtY);
    bool updateAttack() override;
    // Steps and draws the trail while flying; the picture itself is never drawn.
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    int32_t counter = 0;
    int32_t delay = 0;
    int32_t hitPeriod;
    double startX = 0.0;
    double startY = 0.0;
    double speedX;
    double speedY;
    std::unique_ptr<kolt::dxt::effect2D::MultiRandomParticle> emitter;

private:
    void fly(int32_t count);
};

}  // namespace morva::action::obj::attack::ghost
