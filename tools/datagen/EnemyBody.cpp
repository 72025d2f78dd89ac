#include "tools/datagen/EnemyBody.h"

#include <algorithm>

namespace morva::datagen {

namespace {

constexpr BodyRect SLIME_BODY{2, 3, -13, 13, -10, 10};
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

const std::vector<EnemyBody> kBodies{
    {1, SLIME_BODY, SLIME_FOOT},
    {2, BEE_BODY, BEE_FOOT, false},
    {3, SNAKE_BODY, SNAKE_FOOT},
    {4, CENTIPEDE_BODY, CENTIPEDE_FOOT},
    {5, SNAKE_BODY, SNAKE_FOOT},
    {6, MUD_MAN_BODY, MUD_MAN_FOOT},
    {7, MUD_MAN_BODY, MUD_MAN_FOOT},
    {8, SLIME_BODY, SLIME_FOOT},
    {9, FLOWER_BODY, FLOWER_FOOT},
    {10, SLIME_BODY, SLIME_FOOT},
    {11, SLIME_BODY, SLIME_FOOT},
    {12, BEE_BODY, BEE_FOOT, false},
    {13, BEE_BODY, BEE_FOOT, false},
    {14, CENTIPEDE_BODY, CENTIPEDE_FOOT},
    {16, MAGICIAN_BODY, MAGICIAN_FOOT},
    {17, MAGICIAN_BODY, MAGICIAN_FOOT},
    {18, MAGICIAN_BODY, MAGICIAN_FOOT},
    {19, MAGICIAN_BODY, MAGICIAN_FOOT},
    {20, MAGICIAN_BODY, MAGICIAN_FOOT},
    {21, WOLF_BODY, WOLF_FOOT},
    {22, WOLF_BODY, WOLF_FOOT},
    {23, MUD_MAN_BODY, MUD_MAN_FOOT},
    {24, MUD_MAN_BODY, MUD_MAN_FOOT},
    {25, TRAP_BODY, TURRET_FOOT, false},
    {26, TRAP_BODY, TURRET_FOOT, false},
    {27, TRAP_BODY, TURRET_FOOT, false},
    {28, TRAP_BODY, TURRET_FOOT, false},
    {29, TRAP_BODY, TURRET_FOOT, false},
    {30, TRAP_BODY, TURRET_FOOT, false},
    {31, TRAP_BODY, STRIP_FOOT, false},
    {32, TRAP_BODY, STRIP_FOOT, false},
    {50, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {51, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {52, SHADOW_RENIS_BODY, SHADOW_RENIS_FOOT},
    {53, {0, 15, -10, 10, -34, 34}, {0, 49, -10, 10, 0, 0}},
    {54, {0, 11, -12, 12, -37, 37}, {0, 48, -12, 12, 0, 0}},
    {55, {0, 15, -12, 12, -34, 34}, {0, 49, -12, 12, 0, 0}},
};

}  // namespace

const std::vector<EnemyBody>& enemyBodies() { return kBodies; }

const EnemyBody* enemyBody(int32_t id)
{
    const auto found = std::find_if(kBodies.begin(), kBodies.end(), [id](const EnemyBody& b) { return b.id == id; });
    return found != kBodies.end() ? &*found : nullptr;
}

}  // namespace morva::datagen
