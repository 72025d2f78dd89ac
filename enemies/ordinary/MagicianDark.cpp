/*
 * Casts one of two fire ball patterns, picked by a draw each time magic runs. setupSpell must have
 * copied the level's row into spell beforehand, because magic reads speed and power from there.
 * Both patterns go through one local helper that builds a ball, fills in its fields and gives it
 * up to spawnAttack.
 */
#include "enemies/ordinary/MagicianDark.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/util/Random.h"
#include "enemies/attacks/HellFire.h"

namespace morva::action::obj::enemy {
namespace {

// Below this draw (0..99) the column of four; otherwise the three in a line.
constexpr int32_t COLUMN_BELOW = 50;
// Added to the caster's y, so the column is not centred on it: two balls start above, one level
// with it and one 32 below.
constexpr int32_t COLUMN_OFFSETS[] = {-64, -32, 0, 32};
constexpr int32_t LINE_DELAYS[] = {0, 10, 20};
constexpr float LINE_SPEED_FACTOR = 1.5F;
constexpr int32_t LINGER = 25;

}  // namespace

const EnemyDefinition MagicianDark::DEFINITION =
    definitionOf(u"image\\action\\enemy\\magician_dark.kte", u"image\\action\\enemy\\magician_dark_damage.kte",
                 u"image\\action\\common\\effect_magic_aura_dark.kte");

// Reads DEFINITION while it is initialised, so it has to stay below it: statics of one file are
// set up in the order they are written.
const MagicianLook MagicianDark::LOOK{
    DEFINITION.pictures.stand.path,
    DEFINITION.pictures.damage.path,
    DEFINITION.pictures.aura,
    u"image\\action\\common\\magic_square_arm_dark_in.kte",
    u"image\\action\\common\\magic_square_arm_dark_out.kte",
    120,
    {{{u"image\\action\\common\\effect_plasma_dark.kte", 64, 64, 16}, {u"image\\action\\berferm\\hell_fire.kte", 64, 32, 2}, {}}},
    {{false, true, false}},
};

// fireSpeed, firePower.
const LevelTable<MagicianDark::Spell> MagicianDark::SPELLS{{{
    {4.0F, 5}, {5.0F, 7}, {6.0F, 8}, {7.0F, 10}, {8.0F, 15},
}}};

int32_t MagicianDark::magic()
{
    const auto throwFireBall = [this](int32_t delay, float speed, int32_t offsetY) {
        auto ball = std::make_unique<HellFire>(delay, facingRight ? 0 : 180, speed);
        ball->facingRight = facingRight;
        ball->x = ball->startX = facingRight ? x + 10 : x - 10;
        ball->y = ball->startY = y + offsetY;
        ball->power = spell.firePower;
        ball->knockbackX = 5;
        ball->knockbackY = -10;
        ball->stunFrames = 10;
        if (effects[1] != nullptr) {
            ball->setAnimation(effects[1].get());
        }
        ball->sparkDrawMode = kolt::dxt::DRAW_SUBTRACT;
        // The ball is moved away here, so its fields have to be set before this call.
        spawnAttack(owner, std::move(ball), hitSpark(), {-5, 0, -15, 15, -6, 6});
    };
    if (kolt::util::randomPercent() < COLUMN_BELOW) {
        for (const int32_t offsetY : COLUMN_OFFSETS) {
            throwFireBall(0, spell.fireSpeed, offsetY);
        }
    } else {
        // With a fireSpeed of 4.0 these fly at 6.0; the last one's delay is 20, less than the 25
        // returned.
        for (const int32_t delay : LINE_DELAYS) {
            throwFireBall(delay, LINE_SPEED_FACTOR * spell.fireSpeed, 0);
        }
    }
    return LINGER;
}

}  // namespace morva::action::obj::enemy
