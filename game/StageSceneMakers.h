#pragma once
#include "shell/GameMain.h"
#include "shell/scene/SceneTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace morva::action {
class ActionScene;
}

namespace morva::game {

// The action-stage classes by the name the scene table gives them, each
// with its constructor.
class StageSceneMakers {
public:
    using Maker =
        std::function<std::unique_ptr<action::ActionScene>(const SceneRow& row, const SceneServices& services)>;

    // Every stage class of the game.
    static StageSceneMakers standard();

    void add(const std::string& className, Maker maker) { makers_[className] = std::move(maker); }
    bool has(const std::string& className) const { return makers_.count(className) != 0; }
    // The row's stage, constructed with its files and the services'
    // records; null for a class without a maker.
    std::unique_ptr<action::ActionScene> make(const SceneRow& row, const SceneServices& services) const;

    // The maker of a class constructed as every stage is: (scene control,
    // stage list, sign-board file, settings, progress).
    template <typename Stage>
    static Maker makerOf()
    {
        return [](const SceneRow& row, const SceneServices& services) -> std::unique_ptr<action::ActionScene> {
            return std::make_unique<Stage>(&services.sceneControl, row.file, row.board, &services.settings,
                                           &services.progress);
        };
    }

private:
    std::map<std::string, Maker> makers_;
};

}  // namespace morva::game
