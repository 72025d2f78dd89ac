/*
 * Builds the body values and the pose pictures for Renis and her shadow, with the picture paths
 * left to the caller.
 */
#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj {

// The body Renis and her shadow share.
constexpr enemy::EnemyBody renisBody()
{
    enemy::EnemyBody body;
    body.footRect = {0, 49, -17, 17, 0, 0};
    // The lower edge, 13 + 36, meets the foot line at 49.
    body.hitRect = {0, 13, -17, 17, -36, 36};
    body.gravity = 11;
    // Walk speed and jump power are only starting values, as RenisFight::startLeap sets both anew
    // for each leap.
    body.walkSpeed = 4;
    body.jumpPower = 5;
    body.jumpHoldFrames = 20;
    body.invincibleFrames = 30;
    return body;
}

// Renis's pose pictures under a folder's names.
constexpr CharaPictures renisPictures(const char16_t* stand, const char16_t* jump, const char16_t* damage,
                                      const char16_t* dead, const char16_t* magic)
{
    CharaPictures pictures;
    pictures.stand = {stand};
    // She has no walking picture and moves in her stand pose.
    pictures.walk = pictures.stand;
    pictures.jumpUp = {jump, 128, 128, 2};
    pictures.jumpDown = pictures.jumpUp;
    pictures.damage = {damage};
    pictures.dead = {dead, 128, 128, 16};
    pictures.magic = {magic, 128, 128, 6};
    pictures.aura = u"image\\action\\common\\effect_magic_aura_wind.kte";
    return pictures;
}

}  // namespace morva::action::obj
