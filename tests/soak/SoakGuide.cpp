#include "tests/soak/SoakGuide.h"

#include "action/scene/ActionScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/e2e/common/Chain.h"

#include <vector>

namespace morva::test {

namespace {

using MapGoal = FrontEndPlayer::MapGoal;

// Its own stream, so that the guide's choices do not move the keys the
// random player draws for the same seed.
constexpr uint32_t kGuideStream = 0x9e3779b9u;
// Of a hundred visits of a stage, those that go through it in a hurry; the
// others go round it.
constexpr int kHurriedVisits = 60;

}  // namespace

SoakGuide::SoakGuide(uint32_t seed) : plans_(stagePlans()), random_(seed ^ kGuideStream)
{
    front_.other = [this](const Moment& moment) { return playStage(moment); };
}

// Plain modulo, as the random player draws: the same choices everywhere.
int SoakGuide::below(int bound)
{
    return static_cast<int>(random_() % static_cast<uint32_t>(bound));
}

Hold SoakGuide::operator()(const Moment& moment)
{
    if (moment.sceneFrames == 0) {
        runner_.reset();
        stage_.reset();
        chooseGoals(moment);
    }
    // A stage the random keys paused: the pause key resumes it.
    if (const auto* stage = dynamic_cast<const action::ActionScene*>(moment.scene);
        stage != nullptr && (stage->stateFlags & action::ActionScene::ACTION_PAUSE) != 0) {
        return tapper_.tap({platform::Key::RightControl});
    }
    return front_(moment);
}

Hold SoakGuide::playStage(const Moment& moment)
{
    const auto* stage = dynamic_cast<const action::ActionScene*>(moment.scene);
    if (stage == nullptr || stage->getStageData() == nullptr || stage->getObjectManager() == nullptr) {
        return {};
    }
    if (hurried_) {
        if (!runner_) {
            runner_.emplace(StageRunner::wayFinder());
        }
        return (*runner_)(*stage);
    }
    if (stage_ == nullptr) {
        stage_ = std::make_unique<StagePlayer>(*stage, plans_[moment.label], &boardsRead_);
    }
    return (*stage_)(*stage);
}

void SoakGuide::chooseGoals(const Moment& moment)
{
    // What a goal left unused at the last visit (the random keys took the
    // scene elsewhere) is not carried to the next.
    front_.menuItems.clear();
    front_.mapGoals.clear();
    front_.nodes.clear();
    switch (moment.label) {
    case LABEL_MENU: {
        const int pick = below(100);
        front_.menuItems.push_back(pick < 50   ? menu::MenuScene::ITEM_LOAD
                                  : pick < 85 ? menu::MenuScene::ITEM_START
                                  : pick < 96 ? menu::MenuScene::ITEM_CONFIG
                                              : menu::MenuScene::ITEM_END);
        return;
    }
    case LABEL_STAGE_SELECT: {
        const auto* scene = dynamic_cast<const stgselect::SelectStageScene*>(moment.scene);
        std::vector<int> open;
        if (scene != nullptr && scene->getData() != nullptr) {
            for (const auto& node : scene->getData()->getNodes()) {
                if (node->open) {
                    open.push_back(node->id);
                }
            }
        }
        const int pick = below(100);
        if (pick < 80 && !open.empty()) {
            front_.mapGoals.push_back(MapGoal::EnterNode);
            front_.nodes.push_back(open[static_cast<size_t>(below(static_cast<int>(open.size())))]);
        } else {
            front_.mapGoals.push_back(pick < 88   ? MapGoal::Save
                                     : pick < 95 ? MapGoal::Load
                                     : pick < 98 ? MapGoal::Config
                                                 : MapGoal::Title);
        }
        return;
    }
    case LABEL_SAVE:
        front_.slot = below(save::FileAccessScene::SLOT_COUNT);
        return;
    case LABEL_LOAD: {
        const auto* scene = dynamic_cast<const save::FileAccessScene*>(moment.scene);
        std::vector<int> held;
        for (int slot = 0; scene != nullptr && slot < save::FileAccessScene::SLOT_COUNT; ++slot) {
            if (scene->getSlot(slot) != nullptr) {
                held.push_back(slot);
            }
        }
        front_.slot = held.empty() ? below(save::FileAccessScene::SLOT_COUNT)
                                  : held[static_cast<size_t>(below(static_cast<int>(held.size())))];
        return;
    }
    default:
        break;
    }
    const SceneRow* row = SceneTable::find(moment.label);
    if (row != nullptr && row->kind == SceneKind::Adventure) {
        front_.readStory = below(4) == 0;
    }
    if (row != nullptr && row->kind == SceneKind::ActionStage) {
        hurried_ = below(100) < kHurriedVisits;
    }
}

}  // namespace morva::test
