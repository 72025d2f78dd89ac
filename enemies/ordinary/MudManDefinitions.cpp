/*
 * Builds the definitions of the four mud men through one constexpr function. Body, effects and
 * picture layout are fixed inside it, so a change there reaches all four; the pictures, level
 * table and item percentage are passed in for each. The punch picture named here is the one MudMan
 * loads for its spark.
 */
#include "enemies/ordinary/MudManDefinitions.h"

namespace morva::action::obj::enemy {
namespace {

constexpr LevelTable<LevelValues> SMALL_LEVELS{{{{500}, {700}, {1000}, {1300}, {1500}}}};
// The same value in each row makes the level irrelevant to this kind's hit points.
constexpr LevelTable<LevelValues> TYPE_S2_LEVELS{{{{1500}, {1500}, {1500}, {1500}, {1500}}}};

constexpr EnemyDefinition mudMan(const char16_t* body, const char16_t* damage, const char16_t* attack,
                                 LevelTable<LevelValues> levels, int32_t itemPercent)
{
    EnemyDefinition d;
    d.body.footRect = {0, 64, -58, 58, 0, 0};
    // The first of the three hit rectangles; the class adds the others.
    d.body.hitRect = {-21, -31, -25, 25, -26, 26};
    d.body.gravity = 15;
    d.body.walkSpeed = 1;
    d.body.jumpPower = 2;
    d.body.jumpHoldFrames = 5;
    d.body.invincibleFrames = 30;
    d.body.searchRangeX = 100;
    d.body.searchRangeY = 50;
    d.pictures.stand = {body, 0, 0, -1};
    // There is no separate walking or jumping picture: these copy stand, so stand has to be filled
    // first. The same holds for dead, which copies damage.
    d.pictures.walk = d.pictures.stand;
    d.pictures.jumpUp = d.pictures.stand;
    d.pictures.jumpDown = d.pictures.stand;
    d.pictures.damage = {damage, 0, 0, -1};
    d.pictures.dead = d.pictures.damage;
    d.attack = {attack, 0, 0, -1};
    d.wholePicturesPlain = true;
    d.effects[0] = PUNCH_IMAGE;
    d.levels = levels;
    d.itemPercent = itemPercent;
    d.spiritValue = 0;
    return d;
}

}  // namespace

// The header's extern declaration gives these constants external linkage; const alone would keep
// them private to this file.
const EnemyDefinition MUD_MAN_DEFINITION =
    mudMan(u"image\\action\\enemy\\doroS.kte", u"image\\action\\enemy\\doroS_damage.kte",
           u"image\\action\\enemy\\doroS_attack.kte", SMALL_LEVELS, 75);

const EnemyDefinition MUD_MAN_BLUE_DEFINITION =
    mudMan(u"image\\action\\enemy\\doroS_blue.kte", u"image\\action\\enemy\\doroS_blue_damage.kte",
           u"image\\action\\enemy\\doroS_blue_attack.kte", SMALL_LEVELS, 100);

// The 0 goes with MudManTypeS, whose dropItem decides on the scroll without reading a percentage.
const EnemyDefinition MUD_MAN_TYPE_S_DEFINITION =
    mudMan(u"image\\action\\enemy\\doro.kte", u"image\\action\\enemy\\doro_dmg.kte",
           u"image\\action\\enemy\\doro_atk.kte", SMALL_LEVELS, 0);

const EnemyDefinition MUD_MAN_TYPE_S2_DEFINITION =
    mudMan(u"image\\action\\enemy\\doro2.kte", u"image\\action\\enemy\\doro_dmg2.kte",
           u"image\\action\\enemy\\doro_atk2.kte", TYPE_S2_LEVELS, 100);

}  // namespace morva::action::obj::enemy
