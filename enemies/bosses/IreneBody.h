/*
 * Holds the body sizes, movement values and picture layout from which a definition for this boss
 * is put together. Both functions are constexpr and take or return plain values, so a caller
 * supplies its own picture paths and shares the rest.
 */
#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj {

// The body Irene and her shadow share.
constexpr enemy::EnemyBody ireneBody()
{
    enemy::EnemyBody body;
    body.footRect = {0, 49, -10, 10, 0, 0};
    body.hitRect = {0, 15, -10, 10, -34, 34};
    body.gravity = 8;
    body.walkSpeed = 4;
    body.jumpPower = 5;
    body.jumpHoldFrames = 20;
    body.invincibleFrames = 30;
    return body;
}

// Irene's poses under a folder's names; her attack picture is the second
// spell pose.
constexpr enemy::EnemyDefinition ireneDefinition(const char16_t* stand, const char16_t* damage, const char16_t* dead,
                                                 const char16_t* magic, const char16_t* attack)
{
    enemy::EnemyDefinition d;
    d.body = ireneBody();
    d.pictures.stand = {stand, 128, 128, 2};
    // Walking and both jump poses are copies of the stand pose, so stand must be filled in before
    // these lines.
    d.pictures.walk = d.pictures.stand;
    d.pictures.jumpUp = d.pictures.stand;
    d.pictures.jumpDown = d.pictures.stand;
    d.pictures.damage = {damage};
    d.pictures.dead = {dead, 128, 128, 16};
    d.pictures.magic = {magic, 128, 128, 4};
    d.pictures.aura = u"image\\action\\common\\effect_magic_aura_earth.kte";
    // The attack sheet has eight frames; the fight fires on frame 3, so a shorter sheet could
    // leave her attack without its shot.
    d.attack = {attack, 128, 128, 8};
    return d;
}

constexpr const char16_t* IRENE_CIRCLE_IN = u"image\\action\\common\\magic_square_arm_earth_in.kte";
constexpr const char16_t* IRENE_CIRCLE_OUT = u"image\\action\\common\\magic_square_arm_earth_out.kte";

}  // namespace morva::action::obj
