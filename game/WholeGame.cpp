/*
 * Builds the scene list from the scene table and gives the action stages the shared world and
 * display makers.
 */
#include "game/WholeGame.h"

#include "action/scene/ActionScene.h"

namespace morva::game {

SceneList WholeGame::buildScenes(const SceneServices& services)
{
    // Bound before the rows are made, since the registries get their device through this scene
    // control.
    registries_.bindSceneControl(&services.sceneControl);
    return tableScenes(services, [this](const SceneRow& row, const SceneServices& rowServices) {
        return makeStage(row, rowServices);
    });
}

SceneBuilder WholeGame::builder()
{
    return [this](const SceneServices& services) { return buildScenes(services); };
}

std::unique_ptr<kolt::dxt::Scene> WholeGame::makeStage(const SceneRow& row, const SceneServices& services) const
{
    std::unique_ptr<action::ActionScene> stage = stages_.make(row, services);
    // Null, for a class without a maker, is passed on unchanged.
    if (stage != nullptr) {
        stage->setWorldFactories(&registries_.world());
        stage->setHudFactories(&registries_.hud());
    }
    return stage;
}

}  // namespace morva::game
