/*
 * Maps the class names of scene-table rows to functions that construct the matching action stage.
 * The table is filled once by standard() with one entry per stage class, keyed by the fully
 * qualified name. From then on make() looks a row's name up and runs the maker it finds. A name
 * without an entry gives null instead of an error, so the caller has to test what it gets.
 */
#include "game/StageSceneMakers.h"

#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage1.h"
#include "action/scene/stages/ActionSceneStage2.h"
#include "action/scene/stages/ActionSceneStage3.h"
#include "action/scene/stages/ActionSceneStage4.h"
#include "action/scene/stages/ActionSceneStage5.h"
#include "action/scene/stages/ActionSceneStage5Boss.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStage6Boss.h"
#include "action/scene/stages/ActionSceneStage6LastBoss.h"
#include "action/scene/stages/ActionSceneStage7.h"
#include "action/scene/stages/ActionSceneStage7Boss.h"
#include "action/scene/stages/ActionSceneStage7Last.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/scene/stages/ActionSceneStageEX3.h"
#include "action/scene/stages/ActionSceneStageEX4.h"
#include "action/scene/stages/ActionSceneStageS1.h"
#include "action/scene/stages/NavigateScene.h"

namespace morva::game {

// The lookup compares the keys as plain strings, so each must equal the row's className to the
// letter, namespace included. A stage class left out here compiles and links, but its rows make no
// stage.
StageSceneMakers StageSceneMakers::standard()
{
    using namespace action;
    StageSceneMakers makers;
    makers.add("morva::action::NavigateScene", makerOf<NavigateScene>());
    makers.add("morva::action::ActionSceneStageS1", makerOf<ActionSceneStageS1>());
    makers.add("morva::action::ActionSceneStageEX2", makerOf<ActionSceneStageEX2>());
    makers.add("morva::action::ActionSceneStageEX3", makerOf<ActionSceneStageEX3>());
    makers.add("morva::action::ActionSceneStageEX4", makerOf<ActionSceneStageEX4>());
    makers.add("morva::action::ActionSceneStage1", makerOf<ActionSceneStage1>());
    makers.add("morva::action::ActionSceneStage2", makerOf<ActionSceneStage2>());
    makers.add("morva::action::ActionSceneStage3", makerOf<ActionSceneStage3>());
    makers.add("morva::action::ActionSceneStage4", makerOf<ActionSceneStage4>());
    makers.add("morva::action::ActionSceneStage5", makerOf<ActionSceneStage5>());
    makers.add("morva::action::ActionSceneStage5Boss", makerOf<ActionSceneStage5Boss>());
    makers.add("morva::action::ActionSceneStage6", makerOf<ActionSceneStage6>());
    makers.add("morva::action::ActionSceneStage6Boss", makerOf<ActionSceneStage6Boss>());
    makers.add("morva::action::ActionSceneStage6LastBoss", makerOf<ActionSceneStage6LastBoss>());
    makers.add("morva::action::ActionSceneStage7", makerOf<ActionSceneStage7>());
    makers.add("morva::action::ActionSceneStage7Boss", makerOf<ActionSceneStage7Boss>());
    makers.add("morva::action::ActionSceneStage7Last", makerOf<ActionSceneStage7Last>());
    return makers;
}

std::unique_ptr<action::ActionScene> StageSceneMakers::make(const SceneRow& row, const SceneServices& services) const
{
    // A null class name must not reach find, because a std::string key cannot be built from a null
    // pointer. It counts as a name without a maker.
    const auto found = row.className != nullptr ? makers_.find(row.className) : makers_.end();
    if (found == makers_.end()) {
        return nullptr;
    }
    // The maker passes the stage the addresses of the services' scene control, settings and
    // progress, not copies of them.
    return found->second(row, services);
}

}  // namespace morva::game
