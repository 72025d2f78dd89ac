/*
 * Holds Ruzi's strikes as constant tables and turns a chosen one into the numbers for a hit. A
 * script takes a strike from a table, or asks one of the lookups at the end for the one due at a
 * count; resolve then fills in power, tempo and facing. Entries are written for facing left with
 * power and tempo left open, so one entry serves different attack speeds. Pose, spark, sound and
 * draw mode must be read from the RuziHit, as ResolvedHit does not carry them.
 */
#include "player/characters/RuziMoves.h"

namespace morva::action::obj {

namespace {

using P = RuziPictures;
using M = RuziMoves;
constexpr int32_t NO_POSE = RuziHit::NO_POSE;

// A strike with its rectangle, blow and timing; the look and sound follow.
constexpr RuziHit strike(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t powerTimes,
                         int32_t knockbackX, int32_t knockbackY, int32_t stun, Tempo period, Tempo delay, int32_t pose,
                         int32_t spark, int32_t sound, int32_t sparkDrawMode = DRAW_ADD)
{
    RuziHit hit;
    hit.offsetX = offsetX;
    hit.offsetY = offsetY;
    hit.halfWidth = halfWidth;
    hit.halfHeight = halfHeight;
    hit.powerTimes = powerTimes;
    hit.knockbackX = knockbackX;
    hit.knockbackY = knockbackY;
    hit.stun = stun;
    hit.period = period;
    hit.delay = delay;
    hit.pose = pose;
    hit.spark = spark;
    hit.sound = sound;
    hit.sparkDrawMode = sparkDrawMode;
    return hit;
}

// Sets both overrides on a copy, so it can wrap strike inside a table. Pass AS_FACING_LEFT for a
// value that should not differ.
constexpr RuziHit facingRight(RuziHit hit, int32_t offsetX, int32_t knockbackX)
{
    hit.offsetXFacingRight = offsetX;
    hit.knockbackXFacingRight = knockbackX;
    return hit;
}

constexpr Tempo fixed(int32_t updates)
{
    return Tempo{0, updates};
}

// The three blows of a skill-D burst at the delays given: all in one box,
// only the first one heard.
constexpr std::array<RuziHit, 3> burst(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight,
                                       int32_t knockbackX, int32_t knockbackY, std::array<int32_t, 3> powers,
                                       std::array<int32_t, 3> delays, std::array<int32_t, 3> stuns)
{
    std::array<RuziHit, 3> hits{};
    for (size_t i = 0; i < hits.size(); ++i) {
        // The delays are fixed, so the blows keep their spacing at any tempo.
        hits[i] = strike(offsetX, offsetY, halfWidth, halfHeight, powers[i], knockbackX, knockbackY, stuns[i], M::NONE,
                         fixed(delays[i]), NO_POSE, P::SPARK, i == 0 ? 5 : RuziHit::SILENT);
    }
    return hits;
}

}  // namespace

// With a power base of 5 and tempo 4, N3 gives power 3 * 5 = 15 and a period and delay of 4; a
// FORWARD strike gives power 10, period 4 - 1 = 3 and delay 4 - 2 = 2. Nothing is clamped, so a
// tempo below 2 would make the FORWARD delay negative.
ResolvedHit resolve(const RuziHit& hit, int32_t power, int32_t tempo, bool facingRight)
{
    ResolvedHit r;
    // The sentinel is INT32_MIN, so 0 and negative values work as real overrides. The result is
    // still unmirrored: SKILL_F_BURST facing right hands on -26.
    r.offsetX = facingRight && hit.offsetXFacingRight != RuziHit::AS_FACING_LEFT ? hit.offsetXFacingRight : hit.offsetX;
    r.offsetY = hit.offsetY;
    r.halfWidth = hit.halfWidth;
    r.halfHeight = hit.halfHeight;
    r.power = hit.powerTimes * power;
    r.knockbackX = facingRight && hit.knockbackXFacingRight != RuziHit::AS_FACING_LEFT ? hit.knockbackXFacingRight
                                                                                       : hit.knockbackX;
    r.knockbackY = hit.knockbackY;
    r.stun = hit.stun;
    r.period = hit.period.at(tempo);
    r.delay = hit.delay.at(tempo);
    return r;
}

const RuziHit RuziMoves::N1 = strike(-25, 2, 36, 47, 2, 1, 0, 1, T, T, P::ATK_N1, P::SPARK, 1);
const RuziHit RuziMoves::N2 = strike(-30, 5, 34, 38, 2, 1, -2, 2, T, T, P::ATK_N2, P::SPARK, 2);
const RuziHit RuziMoves::N3 = strike(-25, -10, 36, 50, 3, 2, -2, 5, T, T, P::ATK_N3, P::SPARK, 3);
const std::array<RuziHit, 3> RuziMoves::FORWARD{
    strike(-44, 3, 40, 12, 2, 5, 0, 1, T_MINUS_1, T_MINUS_2, P::ATK_F, P::SPARK, 1),
    strike(-44, 3, 40, 12, 2, 5, 0, 1, T_MINUS_1, T_MINUS_2, P::ATK_F, P::SPARK, 1),
    strike(-44, 3, 40, 12, 2, 3, 0, 1, T_MINUS_1, T_MINUS_2, P::ATK_F, P::SPARK, 1),
};
const RuziHit RuziMoves::UP = strike(-9, -21, 53, 42, 2, 10, -18, 5, T_MINUS_1, T_MINUS_1, P::ATK_U, P::SPARK, 1);

const RuziHit RuziMoves::DASH = strike(-68, -6, 68, 38, 1, 1, 0, 10, NONE, NONE, P::DASH_ATK, P::FIRE_SPARK, 3);

const RuziHit RuziMoves::J1 = strike(-37, -4, 45, 35, 3, 1, -5, 10, T, T, P::JUMP_ATK1, P::SPARK2, 2);
const RuziHit RuziMoves::J2 = strike(-25, -5, 50, 39, 4, 5, -1, 10, T, T, P::JUMP_ATK2, P::SPARK, 3);
const RuziHit RuziMoves::AIR_FORWARD = strike(-37, -4, 45, 35, 4, 10, -5, 10, T, T, P::ATK_JUMP_F, P::SPARK2, 2);
const RuziHit RuziMoves::AIR_UP = strike(-10, -55, 45, 36, 4, 5, -10, 5, T, T, P::ATK_JUMP_U, P::SPARK2, 2);
const RuziHit RuziMoves::DIVE = strike(-5, 60, 20, 35, 1, 10, -1, 5, NONE, T, NO_POSE, P::SPARK2, 2);

const RuziHit RuziMoves::SKILL_N = strike(-25, 11, 39, 35, 4, 0, -5, 5, T, T, P::SKILL_1, P::SPARK2, 3);

// Only the push differs by facing: 10 facing left, -10 facing right. The picture needs P:: because
// a bare SKILL_F here names this strike.
const RuziHit RuziMoves::SKILL_F =
    facingRight(strike(-8, -25, 30, 21, 2, 10, -10, 1, T, T, P::SKILL_F, P::SPARK2, 3), RuziHit::AS_FACING_LEFT, -10);
const RuziHit RuziMoves::SKILL_F_BURST =
    facingRight(strike(-6, 8, 48, 25, 3, -5, -2, 2, NONE, NONE, NO_POSE, P::FIRE_SPARK, 2), -26, 5);

// Offset 20 facing left becomes -20 facing right, so once the slash maker has mirrored it the box
// lies on the same side of the screen both ways. The push is 5 either way.
const RuziHit RuziMoves::SKILL_U_LOW =
    facingRight(strike(20, 0, 64, 64, 4, 5, -10, 7, NONE, T, NO_POSE, P::FIRE_SPARK, 5), -20, 5);
const RuziHit RuziMoves::SKILL_U_HIGH =
    facingRight(strike(20, -20, 64, 64, 4, 5, -15, 10, NONE, T, NO_POSE, P::FIRE_SPARK, 5), -20, 5);

// burst builds three strikes regardless, so the row at 63 pads its third with zeros and sets
// hitCount to 2. A loop over the whole array instead of hitCount would add a strike of power 0.
// Counts must be distinct, since the lookup stops at the first match.
const std::array<RuziMoves::SkillDBurst, 6> RuziMoves::SKILL_D{{
    {15, burst(-27, 0, 50, 44, 2, -1, {1, 1, 2}, {0, 2, 4}, {2, 2, 2}), 3, 0, 10, 13},
    {27, burst(-8, 0, 56, 42, 2, -1, {1, 1, 2}, {0, 2, 4}, {2, 2, 2}), 3, 1, 0, 0},
    {39, burst(-8, -2, 56, 40, 2, -1, {1, 1, 2}, {0, 2, 4}, {2, 2, 2}), 3, 2, 5, 0},
    {51, burst(-11, 18, 50, 30, -2, -3, {1, 1, 2}, {0, 2, 4}, {2, 2, 2}), 3, 3, 0, -2},
    {63, burst(-63, 13, 31, 30, 5, -1, {2, 3, 0}, {0, 2, 0}, {5, 4, 0}), 2, 4, 5, 30},
    {72, burst(9, 4, 80, 41, 5, -5, {1, 1, 2}, {0, 3, 6}, {5, 5, 5}), 3, 5, 0, -45},
}};

const RuziHit RuziMoves::SKILL_JN = strike(-18, 8, 39, 45, 4, -1, -5, 6, NONE, NONE, NO_POSE, P::SPARK, 1);
const std::array<RuziMoves::TimedHit, 4> RuziMoves::SKILL_JN_TIMELINE{{
    {15, strike(-25, 16, 36, 35, 4, -1, -3, 6, NONE, NONE, NO_POSE, P::SPARK, 2)},
    {27, strike(-26, -2, 37, 13, 4, -1, -4, 5, NONE, NONE, NO_POSE, P::SPARK, 3)},
    {45, strike(-2, -2, 65, 10, 4, -1, -2, 3, NONE, NONE, NO_POSE, P::SPARK2, 1)},
    {48, strike(-2, -2, 65, 10, 8, -2, 0, 5, NONE, NONE, NO_POSE, P::SPARK2, 1)},
}};

const std::array<RuziHit, 2> RuziMoves::SKILL_JF{
    strike(-20, -5, 40, 12, 3, -10, -5, 1, NONE, NONE, NO_POSE, P::SPARK, 4),
    strike(-26, 5, 38, 12, 3, -1, -5, 1, NONE, fixed(12), NO_POSE, P::DARK_SPARK, 3, DRAW_SUBTRACT),
};
const RuziHit RuziMoves::SKILL_JF_FOLLOW =
    strike(-26, 5, 38, 12, 4, -1, -5, 1, NONE, NONE, NO_POSE, P::DARK_SPARK, 3, DRAW_SUBTRACT);

// The two boxes overlap slightly at her centre: this one spans -85 to 1, the one behind -1 to 85.
const RuziHit RuziMoves::SKILL_JU_AHEAD = strike(-42, 0, 43, 85, 1, 1, -10, 2, NONE, NONE, NO_POSE, P::CROSS_FIRE_SPARK, 5);
const RuziHit RuziMoves::SKILL_JU_BEHIND = strike(42, 0, 43, 85, 1, 1, 5, 2, NONE, NONE, NO_POSE, P::CROSS_FIRE_SPARK, 5);

const RuziHit RuziMoves::SKILL_JD = strike(-60, 35, 50, 20, 4, 1, 150, 2, NONE, NONE, NO_POSE, P::CROSS_FIRE_SPARK, 3);

RuziHit RuziMoves::dashFollow(int32_t w)
{
    // Widening by w / 2 while shifting ahead by the same amount keeps the rear edge at 16 and
    // moves the front out by w. At w = 20 the box runs from -82 to 16, at w = 6 from -68 to 16. An
    // odd w would lose 1 to the division, but dashGlide gives even speeds.
    return strike(-23 - w / 2, -6, 39 + w / 2, 38, 1, 1, 0, 10, NONE, NONE, NO_POSE, P::FIRE_SPARK, 3);
}

// Matches the count exactly, so a script has to ask at each count: one that steps from 14 to 16
// misses the burst at 15. The pointer leads into the static table and is null between bursts.
const RuziMoves::SkillDBurst* skillDBurstAt(int32_t c)
{
    for (const auto& b : RuziMoves::SKILL_D) {
        if (b.at == c) {
            return &b;
        }
    }
    return nullptr;
}

const RuziHit* skillJNHitAt(int32_t c)
{
    for (const auto& timed : RuziMoves::SKILL_JN_TIMELINE) {
        if (timed.at == c) {
            return &timed.hit;
        }
    }
    return nullptr;
}

// Two counts share each strike, so the same pointer comes back twice in one skill.
const RuziHit* skillUHitAt(int32_t c)
{
    if (c == 12 || c == 18) {
        return &RuziMoves::SKILL_U_LOW;
    }
    if (c == 33 || c == 39) {
        return &RuziMoves::SKILL_U_HIGH;
    }
    return nullptr;
}

}  // namespace morva::action::obj
