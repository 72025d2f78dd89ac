#pragma once

namespace morva {

// The labels scenes are registered under and call each other by. The table
// of every scene and its label is built by the game main's scene list.
enum SceneLabel : int {
    LABEL_LOGO = 0,
    LABEL_MENU = 1,
    LABEL_SAVE = 2,
    LABEL_LOAD = 3,
    LABEL_CONFIG = 7,
    LABEL_PROLOGUE = 8,
    LABEL_STAGE_SELECT = 9,
    // No scene of the game is registered under it: the scene that follows
    // the logo until the title menu is in place.
    LABEL_PLACEHOLDER = 1000,
};

}  // namespace morva
