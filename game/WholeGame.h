#pragma once
#include "shell/GameMain.h"
#include "game/GameRegistries.h"
#include "game/StageSceneMakers.h"

namespace morva::game {

// The program's scenes: every row of the scene table, the action stages
// made by their class names and handed the program's registries. It must
// outlive the scenes it builds (the stages keep pointers to its makers).
class WholeGame {
public:
    explicit WholeGame(StageSceneMakers stages = StageSceneMakers::standard()) : stages_(std::move(stages)) {}

    // Binds the registries to the services' scene control and makes the list.
    SceneList buildScenes(const SceneServices& services);
    // buildScenes, for the game main.
    SceneBuilder builder();

    GameRegistries& registries() { return registries_; }
    const StageSceneMakers& stages() const { return stages_; }

private:
    std::unique_ptr<kolt::dxt::Scene> makeStage(const SceneRow& row, const SceneServices& services) const;

    GameRegistries registries_;
    StageSceneMakers stages_;
};

}  // namespace morva::game
