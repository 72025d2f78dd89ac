/*
 * Builds the data of both snakes through snake(), which fixes the body, rewards, sheet sizes and
 * frame counts and takes speed, sheets and hit points as arguments. A change inside snake()
 * therefore alters both.
 */
#include "enemies/ordinary/SnakeDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

constexpr EnemyDefinition snake(int32_t walkSpeed, const char16_t* stand, const char16_t* walk,
                                const char16_t* damage, const char16_t* attack, LevelTable<LevelValues> levels)
{
    EnemyDefinition d;
    d.body.footRect = {0, 27, -26, 26, 0, 0};
    d.body.hitRect = {0, 4, -26, 26, -21, 21};
    d.body.gravity = 5;
    // Snake lunges at eight times this speed, so 1 gives 8 per update and the red snake's 2 gives
    // 16.
    d.body.walkSpeed = walkSpeed;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 150;
    d.body.searchRangeY = 70;
    // The jump poses name the stand picture but ask for 4 frames: the stand
    // loader registers it first, with its 3.
    d.pictures.stand = {stand, 128, 64, 3};
    d.pictures.walk = {walk, 128, 64, 4};
    d.pictures.jumpUp = {stand, 128, 64, 4};
    d.pictures.jumpDown = d.pictures.jumpUp;
    d.pictures.damage = {damage, 128, 64, 1};
    // Death has no sheet of its own and reuses the single damage frame.
    d.pictures.dead = d.pictures.damage;
    d.attack = {attack, 128, 64, 13};
    d.effects[0] = SLASH_S_IMAGE;
    d.levels = levels;
    d.itemPercent = 25;
    d.spiritValue = 40;
    return d;
}

}  // namespace

const EnemyDefinition SNAKE_DEFINITION =
    snake(1, u"image\\action\\enemy\\snake.kte", u"image\\action\\enemy\\snake_walk.kte",
          u"image\\action\\enemy\\snake_damage.kte", u"image\\action\\enemy\\snake_atk.kte",
          {{{{1}, {40}, {70}, {140}, {250}}}});

// At the normal level this gives 100 hit points against the other snake's 70.
const EnemyDefinition RED_SNAKE_DEFINITION =
    snake(2, u"image\\action\\enemy\\snake_red.kte", u"image\\action\\enemy\\snake_red_walk.kte",
          u"image\\action\\enemy\\snake_red_damage.kte", u"image\\action\\enemy\\snake_red_atk.kte",
          {{{{1}, {60}, {100}, {200}, {300}}}});

}  // namespace morva::action::obj::enemy
