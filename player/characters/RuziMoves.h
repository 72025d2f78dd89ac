#pragma once
#include "action/obj/DrawMode.h"
#include "action/obj/HitRect.h"
#include "player/characters/RuziPictures.h"

#include <array>
#include <climits>
#include <cstdint>
#include <span>

namespace morva::action::obj {

// A length in updates that follows the attack tempo t: times * t + plus.
struct Tempo {
    int32_t times = 0;
    int32_t plus = 0;

    constexpr int32_t at(int32_t t) const { return times * t + plus; }
};

// One of Ruzi's strikes as her scripts release it, with its values written
// for her facing left. Powers are multiples of the power base P, periods
// and delays follow the tempo t.
struct RuziHit {
    // A value that is the same for both facings.
    static constexpr int32_t AS_FACING_LEFT = INT32_MIN;
    static constexpr int32_t NO_POSE = -1;
    static constexpr int32_t SILENT = 0;

    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    int32_t powerTimes = 1;
    int32_t knockbackX = 0;
    int32_t knockbackY = 0;
    int32_t stun = 0;
    Tempo period{};
    Tempo delay{};
    int32_t pose = NO_POSE;  // RuziPictures::Attack shown while striking
    int32_t spark = RuziPictures::SPARK;  // RuziPictures::Effect of the hit spark
    int32_t sound = SILENT;  // zan1 .. zan5
    int32_t sparkDrawMode = DRAW_ADD;
    // A few strikes sit or push differently facing right: the values handed
    // to the slash maker then (which mirrors the offset as it does for any).
    int32_t offsetXFacingRight = AS_FACING_LEFT;
    int32_t knockbackXFacingRight = AS_FACING_LEFT;
};

// A strike with its tempo, power and facing filled in: what the slash maker
// is handed.
struct ResolvedHit {
    int32_t offsetX = 0;  // before the slash maker mirrors it for facing right
    int32_t offsetY = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    int32_t power = 0;
    int32_t knockbackX = 0;
    int32_t knockbackY = 0;
    int32_t stun = 0;
    int32_t period = 0;
    int32_t delay = 0;

    friend bool operator==(const ResolvedHit&, const ResolvedHit&) = default;
};

ResolvedHit resolve(const RuziHit& hit, int32_t power, int32_t tempo, bool facingRight);

// The moves, each a constant table of its strikes.
struct RuziMoves {
    static constexpr Tempo T{1, 0};
    static constexpr Tempo T_MINUS_1{1, -1};
    static constexpr Tempo T_MINUS_2{1, -2};
    static constexpr Tempo NONE{0, 0};

    // --- ground attacks ----------------------------------------------------
    static const RuziHit N1;
    static const RuziHit N2;
    static const RuziHit N3;
    static const std::array<RuziHit, 3> FORWARD;  // F1, F2, F3
    static const RuziHit UP;
    static constexpr int32_t N2_PUSH = 5;
    static constexpr int32_t N3_PUSH = 10;
    static constexpr int32_t FORWARD_PUSH = 10;

    // The down attack's canceller: its wait is three times t - 2, and Ruzi's
    // pose runs at t - 2.
    struct Canceller {
        static constexpr int32_t WAIT_TIMES = 3;
        static constexpr Tempo POSE_PERIOD{1, -2};
        static constexpr HitRect RECT{0, 3, -65, 65, -35, 35};
        static constexpr int32_t POWER = 0;
        static constexpr int32_t KNOCKBACK_X = 20;
        static constexpr int32_t KNOCKBACK_Y = 0;
        static constexpr int32_t STUN = 5;
        static constexpr int32_t SOUND = 1;
    };

    // --- the dash attack ----------------------------------------------------
    static const RuziHit DASH;
    static constexpr int32_t DASH_PUSH = 20;
    static constexpr int32_t DASH_FOLLOW_EVERY = 10;
    static constexpr int32_t DASH_RECOVERY_AT = 23;
    // The speed of the dash attack's glide after c updates.
    static constexpr int32_t dashGlide(int32_t c) { return 2 * (10 - c / 3); }
    // The strike the glide makes at speed w.
    static RuziHit dashFollow(int32_t w);

    // --- air attacks --------------------------------------------------------
    static const RuziHit J1;
    static const RuziHit J2;
    static const RuziHit AIR_FORWARD;
    static const RuziHit AIR_UP;
    static const RuziHit DIVE;
    static constexpr float J1_LIFT = 2.0F;
    static constexpr int32_t J2_PUSH = 3;
    static constexpr float J2_LIFT = 5.0F;
    static constexpr float AIR_FORWARD_VY = -5.0F;
    static constexpr int32_t AIR_UP_BACK = 7;
    static constexpr float AIR_UP_VY = -10.0F;
    static constexpr float DIVE_FALL = 15.0F;
    static constexpr int32_t DIVE_PERIOD = 5;

    // --- skills -------------------------------------------------------------
    // Skill points by skill number (0 none, 1 N, 2 F, 3 U, 4 D, 5 JN, 6 JF,
    // 7 JU, 8 JD).
    static constexpr std::array<int32_t, 9> SKILL_COSTS{0, 20, 30, 25, 35, 20, 50, 40, 35};

    static const RuziHit SKILL_N;
    // The rush skill N releases.
    struct Rush {
        static constexpr int32_t POWER_TIMES = 16;
        static constexpr int32_t KNOCKBACK_X = 0;
        static constexpr int32_t KNOCKBACK_Y = -1;
        static constexpr int32_t STUN = 0;
        static constexpr int32_t SOUND = 4;
    };

    static const RuziHit SKILL_F;
    static const RuziHit SKILL_F_BURST;
    static constexpr int32_t SKILL_F_PERIOD = 4;
    static constexpr int32_t SKILL_F_RUSH_FROM = 16;
    static constexpr int32_t SKILL_F_RUSH_SPEED = 10;
    static constexpr int32_t SKILL_F_BURST_EVERY = 4;
    static constexpr int32_t SKILL_F_EFFECT_DISTANCE = 100;
    static constexpr int32_t SKILL_F_EFFECT_FRAMES = 20;
    static constexpr float SKILL_F_EFFECT_START_SCALE = 0.1F;
    static constexpr float SKILL_F_EFFECT_END_SCALE = 2.0F;
    static constexpr int32_t SKILL_F_OVERLAY_FROM = 16;
    static constexpr int32_t OVERLAY_ALPHA = 50;

    static constexpr int32_t SKILL_U_PERIOD = 3;
    static const RuziHit SKILL_U_LOW;   // at 12 and 18
    static const RuziHit SKILL_U_HIGH;  // at 33 and 39
    static constexpr int32_t SKILL_U_EFFECT_FRAMES = 30;

    // A burst of skill D: its strikes, the after-image and the glide after.
    struct SkillDBurst {
        int32_t at = 0;
        std::array<RuziHit, 3> hits{};
        int32_t hitCount = 0;
        int32_t afterImage = 0;  // into the six skill-D effect pictures
        int32_t afterImageOffsetX = 0;
        int32_t glide = 0;
    };
    static const std::array<SkillDBurst, 6> SKILL_D;
    static constexpr int32_t SKILL_D_PERIOD = 3;
    static constexpr int32_t SKILL_D_AFTER_IMAGE_ALPHA = 200;

    // A strike of a skill at a count of its counter.
    struct TimedHit {
        int32_t at = 0;
        RuziHit hit;
    };
    static const RuziHit SKILL_JN;
    static const std::array<TimedHit, 4> SKILL_JN_TIMELINE;
    static constexpr int32_t SKILL_JN_PERIOD = 3;
    static constexpr int32_t SKILL_JN_END = 54;

    static const std::array<RuziHit, 2> SKILL_JF;
    static const RuziHit SKILL_JF_FOLLOW;
    static constexpr int32_t SKILL_JF_PERIOD = 2;
    static constexpr float SKILL_JF_EFFECT_SCALE = 2.0F;
    static constexpr int32_t SKILL_JF_FOLLOW_AFTER = 13;
    static constexpr int32_t SKILL_JF_OVERLAY_DY = 5;

    static const RuziHit SKILL_JU_AHEAD;   // angles 0, 30, 330
    static const RuziHit SKILL_JU_BEHIND;  // angles 150, 180, 210
    static constexpr int32_t SKILL_JU_SPIN = 30;
    static constexpr int32_t SKILL_JU_END = 60;
    static constexpr int32_t SKILL_JU_STEER_EVERY = 10;

    static const RuziHit SKILL_JD;
    static constexpr int32_t SKILL_JD_PERIOD = 4;
    static constexpr int32_t SKILL_JD_FALL_AT = 20;
    static constexpr float SKILL_JD_FALL_VY = 2.0F;
    static constexpr int32_t SKILL_JD_OVERLAY_DX = 64;
};

// The strikes of a skill's timeline due at count c.
const RuziMoves::SkillDBurst* skillDBurstAt(int32_t c);
const RuziHit* skillJNHitAt(int32_t c);
const RuziHit* skillUHitAt(int32_t c);

}  // namespace morva::action::obj
