/*
 * A MudMan with its own rules, blows and spirit drop. The burrowing itself stays in MudMan, which
 * calls the punch and uppercut overridden here.
 */
#include "enemies/ordinary/MudManTypeS2.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/Slash.h"
#include "enemies/ordinary/MudManDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

struct SpiritDrop {
    int32_t value;
    int32_t dx;
    int32_t dy;
};

// Each spirit's value and its offset from the body; the values add up to 210.
constexpr SpiritDrop SPIRITS[] = {{30, 0, 0}, {40, -10, 10}, {40, 10, 20}, {50, -5, 15}, {50, -20, 25}};

}  // namespace

// In order: walks until the target is over 320 away, sinks past y 1272, ignores the x bounds and
// takes the knockback of a hit as given.
MudManTypeS2::MudManTypeS2(int32_t level) : MudMan(level, MUD_MAN_TYPE_S2_DEFINITION, {320, 1272, false, false}) {}

void MudManTypeS2::dropSpirit()
{
    if (owner == nullptr) {
        return;
    }
    for (const SpiritDrop& drop : SPIRITS) {
        auto spirit = std::make_unique<EvilSpirit>(drop.value);
        spirit->x = x + drop.dx;
        spirit->y = y + drop.dy;
        spirit->owner = owner;
        spirit->loadImage();
        owner->addSpirit(std::move(spirit));
    }
}

// Same box and power as the base punch; only the attribute and the upward knockback differ.
void MudManTypeS2::punch()
{
    AttackSpawn spawn;
    spawn.attribute = 1;
    spawn.offsetX = -87;
    spawn.offsetY = 3;
    spawn.halfWidth = 41;
    spawn.halfHeight = 23;
    spawn.power = 10;
    spawn.knockbackX = 10;
    spawn.knockbackY = -1;
    spawn.stunFrames = 10;
    strike(spawn);
}

// The body widened by 10 on either side and 15 upward, which no symmetric
// strike box gives.
void MudManTypeS2::uppercut()
{
    // Goes around strike, so the kind and the punch spark have to be given here.
    auto slash = std::make_unique<Slash>(KIND_ENEMY_ATTACK, 0);
    slash->x = x;
    slash->y = y;
    slash->attribute = 1;
    slash->power = 1;
    slash->knockbackX = 11;
    slash->knockbackY = -5;
    slash->stunFrames = 1;
    // With the body rectangle set by MudMan, the box runs from -55 to 55 across and from -76 to 61
    // down, and its x offset of 6 turns to -6 when facing right.
    spawnAttack(owner, std::move(slash), punchAnimation.get(),
                {facingRight ? -bodyRect.offsetX : bodyRect.offsetX, bodyRect.offsetY, bodyRect.left - 10,
                 bodyRect.right + 10, bodyRect.top - 15, bodyRect.bottom});
}

}  // namespace morva::action::obj::enemy
