/*
 * Names the numbers by which enemies, bosses, partners and special items are asked for. The object
 * manager uses the first three as keys into its factories and turns the last into progress flags.
 */
#pragma once
#include <cstdint>

namespace morva::action::obj {

// The enemy numbers of the maps' enemy grids and the stage scripts.
enum EnemyId : int32_t {
    // Numbers start at 1 because getEnemy takes 0 as no enemy and returns null. 15 and 33 to 49
    // have no name here, so the range can't be walked as if it were unbroken.
    SLIME1 = 1,
    KILLER_BEE = 2,
    SNAKE = 3,
    CENTIPEDE = 4,
    SNAKE_RED = 5,
    MAGICIAN_MUD_MAN = 6,
    MAGICIAN_MUD_MAN2 = 7,
    SLIME2 = 8,
    DUMMY_FLOWER = 9,
    SLIME_YELLOW = 10,
    SLIME_RED = 11,
    KILLER_BEE_PURPLE = 12,
    KILLER_BEE_RED = 13,
    CENTIPEDE_BLUE = 14,
    MAGICIAN_WIND = 16,
    MAGICIAN_ICE = 17,
    MAGICIAN_FIRE = 18,
    MAGICIAN_LIGHT = 19,
    MAGICIAN_DARK = 20,
    WOLF = 21,
    WOLF_DARK = 22,
    MAGICIAN_MUD_MAN_small = 23,
    MAGICIAN_MUD_MAN_small_BLUE = 24,
    EID_TRAP_LU = 25,
    EID_TRAP_U = 26,
    EID_TRAP_RU = 27,
    EID_TRAP_L = 28,
    EID_TRAP_ = 29,
    EID_TRAP_D = 30,
    EID_TRAP_NEEDLE = 31,
    EID_TRAP_NEEDLE_REVERSE = 32,
    EID_SHADOW_RENIS = 50,
    EID_SHADOW_MELFY = 51,
    EID_SHADOW_MILFY = 52,
    EID_SHADOW_IRENE = 53,
    EID_SHADOW_BLOOD = 54,
    EID_SHADOW_BERFERM = 55,
};

// The boss of a stage, by its stage number; 0 is none.
enum BossId : int32_t {
    // registBoss returns at once for this value, before it looks in the factories.
    BOSS_NONE = 0,
    BOSS_RENIS = 1,
    BOSS_HARTON_SISTER = 2,
    BOSS_IRENE = 3,
    BOSS_BLOOD = 4,
    BOSS_BERFERM = 5,
    BOSS_ARFILD = 6,
    BOSS_ARFILD_TRUE = 7,
    BOSS_GHOST_WHITE = 8,
    BOSS_GHOST_BLACK = 9,
    BOSS_MORVA_NO_SHOUJO = 10,
    BOSS_KURO_KAREN = 11,
    BOSS_GRACHIA = 12,
};

enum PartnerCode : int32_t {
    // Given to getPartner, this removes the partner the player has.
    PARTNER_NONE = 0,
    PARTNER_RUZI = 0x90000,
    PARTNER_KAREN = 0x90001,
    PARTNER_ARMNADA = 0x90002,
};

// What a special item is; the pick-up sets the progress flag of its code.
enum SpecialItemCode : int32_t {
    ITEM_RENGE_NO_SHO = 0x56006,
    ITEM_KYOKUGE_NO_SHO = 0x56007,
    ITEM_HUUGE_NO_SHO = 0x56008,
    ITEM_SOUGE_NO_SHO = 0x56009,
    ITEM_TENGE_NO_SHO = 0x5600A,
    ITEM_GEKKA_NO_SHO = 0x5600B,
    ITEM_ANGE_NO_SHO = 0x5600C,
    ITEM_DANGE_NO_SHO = 0x5600D,
    // 0x5600E has no name here; a code without a case in applyItemCode goes to otherItemCodes.
    ITEM_WIND_AMULET = 0x5600F,
    ITEM_WATER_AMULET = 0x56010,
    ITEM_EARTH_AMULET = 0x56011,
    ITEM_FIRE_AMULET = 0x56012,
    ITEM_ANGEL_AMULET = 0x56013,
    ITEM_OMOIDE_NO_KAKERA1 = 0x56014,
    ITEM_OMOIDE_NO_KAKERA2 = 0x56015,
    ITEM_OMOIDE_NO_KAKERA3 = 0x56016,
};

}  // namespace morva::action::obj
