#pragma once
#include "classlib/dxt/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace kolt::dxt {
class SceneControl;
}

namespace morva {

struct SceneRow;

namespace action::data {
class PlayerData;
}
namespace config {
class SettingData;
}

// One scene of the label table: made by the game main, registered under
// its label in list order (index 0 is the first scene shown).
struct SceneEntry {
    std::unique_ptr<kolt::dxt::Scene> scene;
    int label = 0;
};
using SceneList = std::vector<SceneEntry>;

// What the scenes are constructed with.
struct SceneServices {
    kolt::dxt::SceneControl& sceneControl;
    config::SettingData& settings;
    action::data::PlayerData& progress;
};

using SceneBuilder = std::function<SceneList(const SceneServices&)>;

// Makes the scene of an action-stage row; null leaves the row out.
using StageSceneMaker = std::function<std::unique_ptr<kolt::dxt::Scene>(const SceneRow&, const SceneServices&)>;

// The scene table's scenes in its order, each under its label: the shell's
// own scenes, and the action stages (which live above the shell) as
// `makeStage` makes them.
SceneList tableScenes(const SceneServices& services, const StageSceneMaker& makeStage);

// The shell's scenes alone, in the table's order: every row but the action
// stages. The program's whole list is the game library's (game/).
SceneList gameScenes(const SceneServices& services);

// Builds every long-lived object, runs the frame loop and shuts down. Returns
// on every ordinary end; a kolt::excp::Exception escapes on a fatal error.
void gameMain(const SceneBuilder& buildScenes = gameScenes);

// The process's exit status after a fatal error.
inline constexpr int kFatalExitStatus = 1;

// The program's entry on the installed platform: registers the data-file
// key, runs the game main inside one catch of the library's exception (shown
// in the fatal box), and releases the singletons after a normal end. 0 after
// a normal end, kFatalExitStatus after the fatal box.
int gameEntry(const SceneBuilder& buildScenes = gameScenes);

}  // namespace morva
