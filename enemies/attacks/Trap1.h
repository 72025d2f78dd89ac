#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::trap {

// A turret's shot: it fades in, is launched, spins as it flies (falling and
// bouncing lower and lower when it bounces), and fades out once it has come
// to rest. After its first contact it hits on the beat of its interval only.
class Trap1 : public AttackObject {
public:
    static constexpr int32_t GRAVITY = 5;
    static constexpr int32_t FADE_OUT_STEP = 10;
    static constexpr int32_t HALF_SIZE = 22;

    Trap1(bool bounces, int32_t launchVx, int32_t launchVy, int32_t fadeDivisor, int32_t hitInterval, int32_t spin);

    void onCollide() override { touched = true; }
    void onLanded() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    bool bounces;
    bool touched = false;
    int32_t phaseCounter = 0;
    int32_t fadeStep;
    int32_t hitInterval;
    int32_t spin;
    int32_t launchVx;
    int32_t launchVy;
    int32_t lastX = 0;
    int32_t lastY = 0;

private:
    void turn();
    void fadeIn();
    void fly();
    void fadeOut();
    bool frontCornerInWall() const;
};

}  // namespace morva::action::obj::attack::trap
