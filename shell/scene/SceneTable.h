#pragma once
#include <span>

namespace morva {

// What a row's scene is made with (every constructor also takes the scene
// control first).
enum class SceneKind {
    Logo,         // nothing more
    TitleMenu,    // settings, progress
    Save,         // settings, progress
    Load,         // settings, progress
    Config,       // settings
    StageSelect,  // settings, progress
    ActionStage,  // stage list, sign-board file, settings, progress; the class decides the stage
    Adventure,    // talk-area picture, script, next label
    Ending,       // picture folder, next label
};

// The next label of a row whose scene asks for the next scene in
// registration order.
inline constexpr int NEXT_IN_ORDER = -1;
// The next label of a row whose scene picks it while it runs.
inline constexpr int NEXT_SET_BY_SCENE = -2;

// One scene of the story flow: registered under `label` at its place in the
// table. The paths are the game's own (relative, "\" or "/").
struct SceneRow {
    int label;
    SceneKind kind;
    // The class that plays the row, as the code names it.
    const char* className;
    // The adventure script, the ending's picture folder or the stage list;
    // null when the class has its files fixed.
    const char16_t* file;
    // An action stage's sign-board file.
    const char16_t* board;
    // An adventure scene's talk-area picture.
    const char16_t* talkArea;
    // A label, NEXT_IN_ORDER or NEXT_SET_BY_SCENE.
    int nextLabel;
};

// Every scene of the game in registration order: index 0 is the first scene
// shown, and a step to the next or previous scene goes by this order.
class SceneTable {
public:
    static constexpr int SCENE_COUNT = 44;

    static std::span<const SceneRow> rows();
    // The row registered under the label; null when there is none.
    static const SceneRow* find(int label);
};

}  // namespace morva
