/*
 * Lists the picture and sound files behind Ruzi's poses, strikes and effects, with the cell size
 * and frame count of each cut sheet. The strikes in RuziMoves refer to pictures by the Attack and
 * Effect enumerators, which are positions in the ATTACKS and EFFECTS arrays. Order is therefore
 * the contract: an entry and its enumerator have to move together.
 */
#include "player/characters/RuziPictures.h"

namespace morva::action::obj {

namespace {

constexpr int32_t C = RuziPictures::CELL;

constexpr PictureFile sheet(const char16_t* path, int32_t frames)
{
    return PictureFile{path, C, C, frames};
}

// A cell size of 0 and a count of -1 take the place of a cut.
constexpr PictureFile single(const char16_t* path)
{
    return PictureFile{path, 0, 0, -1};
}

}  // namespace

// Filled by position, so the empty PictureFile and the nullptr have to stay as placeholders.
const CharaPictures RuziPictures::POSES{
    sheet(u"image\\action\\ruzi\\ruzi_wait.kte", 16),
    sheet(u"image\\action\\ruzi\\ruzi_walk.kte", 3),
    sheet(u"image\\action\\ruzi\\ruzi_jump_up.kte", 2),
    sheet(u"image\\action\\ruzi\\ruzi_jump_down.kte", 2),
    sheet(u"image\\action\\ruzi\\ruzi_damage.kte", 1),
    sheet(u"image\\action\\ruzi\\ruzi_dead.kte", 2),
    PictureFile{},  // no magic pose
    nullptr,        // no aura sheet
};

const PictureFile RuziPictures::LIBERATE_POSE = sheet(u"image\\action\\ruzi\\ruzi_liberate.kte", 12);
const PictureFile RuziPictures::DASH = sheet(u"image\\action\\ruzi\\ruzi_dash.kte", 4);
// The same file and cut appear again in ATTACKS as DASH_ATK, so a new frame count belongs in both.
const PictureFile RuziPictures::DASH_ATTACK = sheet(u"image\\action\\ruzi\\ruzi_dash_atk.kte", 5);
const PictureFile RuziPictures::SOAK = sheet(u"image\\action\\ruzi\\ruzi_soak.kte", 1);
const PictureFile RuziPictures::SKILL_N_EFFECT = sheet(u"image\\action\\ruzi\\ruzi_skill_N_effect.kte", 3);

// D comes before U and JD before JU, unlike the skill numbers behind SKILL_COSTS: skill 3 is U,
// with its banner at index 3, while skill 4 is D, at index 2.
const std::array<const char16_t*, 8> RuziPictures::SKILL_NAMES{
    u"image\\action\\ruzi\\skillname_N.kte",  u"image\\action\\ruzi\\skillname_F.kte",
    u"image\\action\\ruzi\\skillname_D.kte",  u"image\\action\\ruzi\\skillname_U.kte",
    u"image\\action\\ruzi\\skillname_JN.kte", u"image\\action\\ruzi\\skillname_JF.kte",
    u"image\\action\\ruzi\\skillname_JD.kte", u"image\\action\\ruzi\\skillname_JU.kte",
};

// ATTACK_COUNT sets the size, so an entry too many fails to compile, but one too few compiles and
// leaves a default PictureFile at the end.
const std::array<PictureFile, RuziPictures::ATTACK_COUNT> RuziPictures::ATTACKS{
    sheet(u"image\\action\\ruzi\\ruzi_atkN1.kte", 4),
    sheet(u"image\\action\\ruzi\\ruzi_atkN2.kte", 4),
    sheet(u"image\\action\\ruzi\\ruzi_atkN3.kte", 4),
    sheet(u"image\\action\\ruzi\\ruzi_atk_F.kte", 5),
    sheet(u"image\\action\\ruzi\\ruzi_atk_U.kte", 4),
    sheet(u"image\\action\\ruzi\\ruzi_atk_D.kte", 6),
    sheet(u"image\\action\\ruzi\\ruzi_dash_atk.kte", 5),
    sheet(u"image\\action\\ruzi\\ruzi_jump_atk1.kte", 3),
    sheet(u"image\\action\\ruzi\\ruzi_jump_atk2.kte", 3),
    sheet(u"image\\action\\ruzi\\ruzi_atk_jumpF.kte", 3),
    sheet(u"image\\action\\ruzi\\ruzi_atk_jumpU.kte", 3),
    single(u"image\\action\\ruzi\\ruzi_atk_jumpD.kte"),
    sheet(u"image\\action\\ruzi\\ruzi_skill1.kte", 4),
    sheet(u"image\\action\\ruzi\\ruzi_skill_F.kte", 12),
    sheet(u"image\\action\\ruzi\\ruzi_skill_D.kte", 26),
    sheet(u"image\\action\\ruzi\\ruzi_skill_U.kte", 16),
    sheet(u"image\\action\\ruzi\\ruzi_skill_JN.kte", 24),
    sheet(u"image\\action\\ruzi\\ruzi_skill_JF.kte", 16),
    sheet(u"image\\action\\ruzi\\ruzi_skill_JD.kte", 16),
    single(u"image\\action\\ruzi\\ruzi_skill_JU.kte"),
};

// SPARK and SPARK2 name the same file but are separate entries. The six skill-D effects sit side
// by side from SKILL_D_EFFECT2 on, and SkillDBurst::afterImage picks among them with 0 to 5.
const std::array<PictureFile, RuziPictures::EFFECT_COUNT> RuziPictures::EFFECTS{
    single(u"image\\action\\common\\effect_slash.kte"),
    single(u"image\\action\\common\\effect_slash.kte"),
    single(u"image\\action\\common\\effect_slash_fire.kte"),
    single(u"image\\action\\common\\effect_slash_cross_fire.kte"),
    single(u"image\\action\\common\\effect_slash_dark.kte"),
    single(u"image\\action\\ruzi\\ruzi_attack_down_effect.kte"),
    single(u"image\\action\\ruzi\\effect_ruziF1.kte"),
    single(u"image\\action\\ruzi\\effect_ruziF2.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect2.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect3.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect4.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect5.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect6.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_D_effect7.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_U_effect.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_JF_effect.kte"),
    PictureFile{u"image\\action\\common\\effect_plasma_dark.kte", 64, 64, 16},
    single(u"image\\action\\ruzi\\ruzi_skill_JD_effect1.kte"),
    single(u"image\\action\\ruzi\\ruzi_skill_JD_effect2.kte"),
};

// RuziHit::sound counts from 1, with 0 for silence, so sound 5 is zan5 at index 4.
const std::array<const char16_t*, 5> RuziPictures::ZAN_SOUNDS{
    u"sound/zan1.wav", u"sound/zan2.wav", u"sound/zan3.wav", u"sound/zan4.wav", u"sound/zan5.wav",
};

}  // namespace morva::action::obj
