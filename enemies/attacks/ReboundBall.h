#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::rns {

// A ball that fades in, then flies bouncing off the walls and floors it
// meets; once it has come to rest it fades out and is gone.
class ReboundBall : public AttackObject {
public:
    static constexpr int32_t FADE_IN_STEP = 9;
    static constexpr int32_t FADE_OUT_STEP = 10;
    static constexpr int32_t FALL_SPEED = 1;
    static constexpr float DRAW_SCALE = 2.0F;

    explicit ReboundBall(int32_t speedX);

    void onCollide() override { touched = true; }
    void onLanded() override { vy = -vy; }
    bool updateAttack() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    bool touched = false;
    int32_t counter = 0;
    int32_t speedX;
    int32_t speedY = FALL_SPEED;
    int32_t lastX = 0;
    int32_t lastY = 0;

private:
    void fadeIn();
    void bounce();
    void fadeOut();
    bool isWall(int32_t atX, int32_t atY) const;
};

}  // namespace morva::action::obj::attack::rns
