/*
 * Holds two fixed tables keyed by enemy id, one of bodies and one of the spirit units given out
 * when beaten, and answers lookups in them. enemyBody walks the body table and hands out a pointer
 * into it, while enemySpirit searches its own map; neither changes anything. Both tables list the
 * same ids, and an id in neither gets null from the one and 0 from the other, so a new enemy has
 * to be entered in both.
 */
#include "tools/datagen/EnemyBody.h"

#include <algorithm>
#include <map>

namespace morva::datagen {

namespace {

// Read it as a centre and the extents about it: the centre lies 2 right of and 3 below the
// reference point, so this body covers x from -11 to 15 and y from -7 to 13.
constexpr BodyRect SLIME_BODY{2, 3, -13, 13, -10, 10};
// A foot has no height, as its top and bottom are 0, and offsetY says how far below the reference
// point the feet are. The footing table in FigureArt.cpp repeats this 15, so both must change
// together.
constexpr BodyRect SLIME_FOOT{2, 15, -13, 13, 0, 0};
constexpr BodyRect BEE_BODY{0, 0, -10, 10, -10, 10};
constexpr BodyRect BEE_FOOT{0, 5, -10, 10, 0, 0};
constexpr BodyRect SNAKE_BODY{0, 4, -26, 26, -21, 21};
constexpr BodyRect SNAKE_FOOT{0, 27, -26, 26, 0, 0};
constexpr BodyRect CENTIPEDE_BODY{18, 23, -43, 43, -37, 37};
constexpr BodyRect CENTIPEDE_FOOT{25, 61, -27, 27, 0, 0};
constexpr BodyRect MUD_MAN_BODY{6, 2, -45, 45, -61, 61};
constexpr BodyRect MUD_MAN_FOOT{0, 64, -58, 58, 0, 0};
constexpr BodyRect FLOWER_BODY{2, 5, -15, 15, -22, 22};
constexpr BodyRect FLOWER_FOOT{0, 26, -18, 18, 0, 0};
constexpr BodyRect MAGICIAN_BODY{0, 7, -18, 18, -24, 24};
constexpr BodyRect MAGICIAN_FOOT{0, 31, -18, 18, 0, 0};
constexpr BodyRect WOLF_BODY{0, 3, -20, 20, -12, 12};
constexpr BodyRect WOLF_FOOT{0, 16, -20, 20, 0, 0};
constexpr BodyRect TRAP_BODY{0, 0, -1, 1, -1, 1};
constexpr BodyRect TURRET_FOOT{0, 20, -1, 1, 0, 0};
constexpr BodyRect STRIP_FOOT{0, 0, -1, 1, 0, 0};
constexpr BodyRect SHADOW_RENIS_BODY{0, 13, -17, 17, -36, 36};
constexpr BodyRect SHADOW_RENIS_FOOT{0, 49, -17, 17, 0, 0};

// Rows that stop after the foot keep the defaults of EnemyBody: they fall and do not ambush.
const std::vector<EnemyBody> kBodies{
    {1, SLIME_BODY, SLIME_FOOT},
    {2, BEE_BODY, BEE_FOOT, false},
    {3, SNAKE_BODY, SNAKE_FOOT},
    {4, CENTIPEDE_BODY, CENTIPEDE_FOOT},
    {5, SNAKE_BODY, SNAKE_FOOT},
    {6, MUD_MAN_BODY, MUD_MAN_FOOT, true, true},
    {7, MUD_MAN_BODY, MUD_MAN_FOOT, true, true},
    {8, SLIME_BODY, SLIME_FOOT},
    {9, FLOWER_BODY, FLOWER_FOOT, true, true},
    {10, SLIME_BODY, SLIME_FOOT},
    {11, SLIME_BODY, SLIME_FOOT},
    {12, BEE_BODY, BEE_FOOT, false},
    {13, BEE_BODY, BEE_FOOT, false},
    {14, CENTIPEDE_BODY, CENTIPEDE_FOOT},
    {16, MAGICIAN_BODY, MAGICIAN_FOOT, true, true},
    {17, MAGICIAN_BODY, MAGICIAN_FOOT, true, true},
    {18, MAGICIAN_BODY, MAGICIAN_FOOT, true, true},
    {19, MAGICIAN_BODY, MAGICIAN_FOOT, true, true},
    {20, MAGICIAN_BODY, MAGICIAN_FOOT, true, true},
    {21, WOLF_BODY, WOLF_FOOT},
    {22, WOLF_BODY, WOLF_FOOT},
    {23, MUD_MAN_BODY, MUD_MAN_FOOT, true, true},
    {24, MUD_MAN_BODY, MUD_MAN_FOOT, true, true},
    {25, TRAP_BODY, TURRET_FOOT, false, true},
    {26, TRAP_BODY, TURRET_FOOT, false, true},
    {27, TRAP_BODY, TURRET_FOOT, false, true},
    {28, TRAP_BODY, TURRET_FOOT, false, true},
    {29, TRAP_BODY, TURRET_FOOT, false, true},
    {30, TRAP_BODY, TURRET_FOOT, false, true},
    {31, TRAP_BODY, STRIP_FOOT, false},
    {32, TRAP_BODY, STRIP_FOOT, false},
    {50, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {51, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {52, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {53, {0, 15, -10, 10, -34, 34}, {0, 49, -10, 10, 0, 0}},
    {54, {0, 11, -12, 12, -37, 37}, {0, 48, -12, 12, 0, 0}},
    {55, {0, 15, -12, 12, -34, 34}, {0, 49, -12, 12, 0, 0}},
};

// What each class releases when beaten: the mud men of the small kinds and
// the first kind none; the second kind several spirits, 210 in all; the
// shadows give theirs through the boss gauge, not as they fall.
const std::map<int32_t, int32_t> kSpirits{
    {1, 20},   {2, 30},   {3, 40},   {4, 50},   {5, 40},   {6, 0},    {7, 210},  {8, 1000}, {9, 50},
    {10, 30},  {11, 20},  {12, 35},  {13, 30},  {14, 50},  {16, 30},  {17, 30},  {18, 30},  {19, 30},
    {20, 30},  {21, 50},  {22, 50},  {23, 0},   {24, 0},   {25, 100}, {26, 100}, {27, 100}, {28, 100},
    {29, 100}, {30, 100}, {31, 100}, {32, 100}, {50, 0},   {51, 0},   {52, 0},   {53, 0},   {54, 0},
    {55, 0},
};

}  // namespace

const std::vector<EnemyBody>& enemyBodies() { return kBodies; }

int32_t enemySpirit(int32_t id)
{
    const auto found = kSpirits.find(id);
    // A 0 can mean a listed enemy without spirits, such as id 6, or an id that is not in the
    // table, such as 15.
    return found != kSpirits.end() ? found->second : 0;
}

// Takes the first row with this id and points into the constant vector, so the caller must not
// delete the result.
const EnemyBody* enemyBody(int32_t id)
{
    const auto found = std::find_if(kBodies.begin(), kBodies.end(), [id](const EnemyBody& b) { return b.id == id; });
    return found != kBodies.end() ? &*found : nullptr;
}

}  // namespace morva::datagen
