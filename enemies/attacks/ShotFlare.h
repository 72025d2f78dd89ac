#pragma once
#include "action/obj/AttackObject.h"
#include "classlib/dxt/effect2D/MultiRandomParticle.h"

#include <memory>

namespace morva::action::obj::attack::rns {

// A flare shot on a straight line at a point, pulsing in size and leaving a
// short trail of particles; it ends in a wall tile or at its first hit.
class ShotFlare : public AttackObject {
public:
    static constexpr float SCALE_STEP = 0.05F;
    static constexpr float SCALE_MAX = 1.5F;
    static constexpr float SCALE_MIN = 0.6F;
    // The trail: single particles living 5 updates, one every update. Their
    // rest frames stay within that life, so the emitter accepts them.
    static constexpr int32_t TRAIL_EXIST_TIME = 5;
    static constexpr int32_t TRAIL_REST_FRAME = 1;
    static constexpr int32_t TRAIL_ALPHA_DECREMENT = 20;
    static constexpr float TRAIL_SCALE_DECREMENT = 0.2F;
    static constexpr double TRAIL_DRAG = 0.3;

    ShotFlare();
    ~ShotFlare() override;

    // Starts at the start point toward the target at `speed` per update,
    // showing the picture (the emitter's too; neither owns it).
    void launch(double fromX, double fromY, double targetX, double targetY, double speed, IPicture* picture);
    bool updateAttack() override;
    // The flare, then one step of its trail: the trail moves once per drawn frame.
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    double startX = 0.0;
    double startY = 0.0;
    double speedX = 0.0;
    double speedY = 0.0;
    bool growing = false;
    int32_t counter = 0;
    std::unique_ptr<kolt::dxt::effect2D::MultiRandomParticle> emitter;

private:
    void pulse();
    bool inWall() const;
};

}  // namespace morva::action::obj::attack::rns
