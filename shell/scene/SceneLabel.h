#pragma once

namespace morva {

// The labels scenes are registered under and call each other by. The table
// of every scene and its label is SceneTable; the game main registers the
// scenes in its order.
enum SceneLabel : int {
    LABEL_LOGO = 0,
    LABEL_MENU = 1,
    LABEL_SAVE = 2,
    LABEL_LOAD = 3,
    LABEL_CONFIG = 7,
    LABEL_PROLOGUE = 8,
    LABEL_STAGE_SELECT = 9,
    LABEL_TRAINING = 13,
    LABEL_STAGE1 = 15,
    LABEL_STAGE2 = 16,
    LABEL_STAGE3 = 17,
    LABEL_STAGE4 = 18,
    LABEL_STAGE5 = 19,
    LABEL_STAGE5_BOSS = 20,
    LABEL_STAGE6 = 21,
    LABEL_STAGE6_BOSS = 22,
    LABEL_STAGE6_LAST_BOSS = 23,
    LABEL_RENIS_AFTER = 24,
    LABEL_MELFY_MILFY = 25,
    LABEL_IRENE_AFTER = 26,
    LABEL_BLOOD_AFTER = 27,
    LABEL_BERFERM_BEFORE = 28,
    LABEL_BERFERM_AFTER = 29,
    LABEL_ARFILD_BEFORE = 30,
    LABEL_ARFILD_TRUE_BEFORE = 31,
    LABEL_STAGE_S1 = 32,
    LABEL_STAGE_EX2 = 33,
    LABEL_MEMORY1 = 34,
    LABEL_STAGE_EX3 = 35,
    LABEL_MEMORY2 = 36,
    LABEL_STAGE_EX4 = 37,
    LABEL_MEMORY3 = 38,
    LABEL_NORMAL_ENDING_STORY = 41,
    LABEL_NORMAL_ENDING = 42,
    LABEL_NORMAL_EPILOGUE = 43,
    LABEL_STAGE7 = 44,
    LABEL_TRUE_ROUTE_START = 45,
    LABEL_KUROKAREN_BEFORE = 46,
    LABEL_STAGE7_BOSS = 47,
    LABEL_GRACHIA_BEFORE = 48,
    LABEL_STAGE7_LAST = 49,
    LABEL_TRUE_ENDING_STORY = 50,
    LABEL_TRUE_ENDING = 51,
    LABEL_TRUE_EPILOGUE = 52,
};

}  // namespace morva
