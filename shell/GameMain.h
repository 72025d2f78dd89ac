#pragma once
#include "classlib/dxt/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace kolt::dxt {
class SceneControl;
}

namespace morva {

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

// The game's scenes in the scene table's order, each under its label; rows
// whose scene class is still to come are left out.
SceneList gameScenes(const SceneServices& services);

// Builds every long-lived object, runs the frame loop and shuts down. Returns
// on every ordinary end; a kolt::excp::Exception escapes on a fatal error.
void gameMain(const SceneBuilder& buildScenes = gameScenes);

// The program's entry on the installed platform: registers the data-file
// key, runs the game main inside one catch of the library's exception (shown
// in the fatal box), and releases the singletons after a normal end. 0.
int gameEntry(const SceneBuilder& buildScenes = gameScenes);

}  // namespace morva
