#pragma once
#include "action/obj/HitRect.h"

#include <cstdint>

namespace morva::action::data {
class PlayerData;
}

namespace morva::action::obj {

// Ruzi's body, the same in every stage.
struct RuziBody {
    static constexpr HitRect HIT_RECT{-1, 14, -11, 11, -34, 34};
    static constexpr HitRect BODY_RECT{0, 15, -14, 14, -34, 34};
    static constexpr HitRect FOOT_RECT{0, 50, -14, 14, 0, 0};
    // Where the spirit receiver rides: behind her when she faces left.
    static constexpr int32_t RECEIVER_OFFSET_X = -29;
    static constexpr int32_t RECEIVER_OFFSET_Y = 18;
    static constexpr int32_t GRAVITY = 5;
    static constexpr int32_t ANIMATION_PERIOD = 5;
    static constexpr int32_t WALK_PERIOD = 10;
    static constexpr int32_t LIBERATE_POSE_FRAMES = 5;
    static constexpr int32_t LIBERATE_POSE_PERIOD = 3;
};

// Ruzi's parameters as the progress record's amulets make them.
struct RuziParameters {
    static constexpr int32_t WALK_SPEED = 3;
    static constexpr int32_t WIND_WALK_SPEED = 4;
    static constexpr int32_t ATTACK_POWER = 5;
    static constexpr int32_t FIRE_ATTACK_POWER = 8;

    int32_t walkSpeed = WALK_SPEED;
    int32_t hp = 100;
    int32_t maxHp = 100;
    int32_t defence = 0;
    int32_t jumpPower = 4;
    int32_t jumpHoldFrames = 5;
    int32_t invincibleFrames = 120;
    int32_t skillPoints = 100;
    int32_t maxSkillPoints = 100;
    int32_t spRefillDelaySteps = 20;
    int32_t spRefillAmount = 1;
    int32_t attackFrames = 23;
    int32_t attackPeriod = 4;
    int32_t attackPower = ATTACK_POWER;
    // The receiver takes spirits in fast (the Angel amulet).
    bool fastSoak = false;

    // The values for a progress record; without one, those of no amulet.
    static RuziParameters from(const data::PlayerData* progress);
};

// The power base of Ruzi's hits: half as strong again while liberated,
// truncated.
constexpr int32_t ruziPower(int32_t attackPower, bool liberated)
{
    return liberated ? attackPower * 3 / 2 : attackPower;
}

}  // namespace morva::action::obj
