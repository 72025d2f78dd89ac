/*
 * Makes the scene for a table row by finding the row's class name among the registered makers; a
 * null or unregistered name gives a null pointer.
 */
#include "shell/game/StageSceneMakers.h"

#include "action/scene/ActionScene.h"

namespace morva::game {

StageSceneMakers StageSceneMakers::standard()
{
    StageSceneMakers makers;
    return makers;
}

std::unique_ptr<action::ActionScene> StageSceneMakers::make(const SceneRow& row, const SceneServices& services) const
{
    const auto found = row.className != nullptr ? makers_.find(row.className) : makers_.end();
    if (found == makers_.end()) {
        return nullptr;
    }
    return found->second(row, services);
}

}  // namespace morva::game
