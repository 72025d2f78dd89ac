/*
 * Plays a whole game by letting FrontEndPlayer handle the menus and giving each visit of an action
 * stage a StagePlayer of its own. The stage player is made once the stage's data exist and closed
 * into `visits` when the scene changes; finish() closes one still open at the end.
 */
#include "tests/e2e/common/GamePlayer.h"

#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "shell/scene/SceneTable.h"

#include <string_view>

namespace morva::test {

namespace {

// The first stage that reads the same sign-board file: a boss fight's stage
// shows the boards of the stage it ends, and a board read in one is read.
int boardOwner(int label)
{
    const SceneRow* row = SceneTable::find(label);
    if (row == nullptr || row->board == nullptr) {
        return label;
    }
    for (const SceneRow& other : SceneTable::rows()) {
        // Compares the text, since equal file names may lie at different addresses.
        if (other.board != nullptr && std::u16string_view(other.board) == std::u16string_view(row->board)) {
            return other.label;
        }
    }
    return label;
}

}  // namespace

GamePlayer::GamePlayer()
{
    // The lambda keeps `this`, so the player must not be moved after construction.
    front.other = [this](const Moment& moment) { return playStage(moment); };
}

Hold GamePlayer::operator()(const Moment& moment)
{
    // Frame 0 under the same label is a new visit, such as a retry.
    if (stage_ != nullptr && (moment.label != stageLabel_ || moment.sceneFrames == 0)) {
        closeVisit();
    }
    return front(moment);
}

void GamePlayer::closeVisit()
{
    StageVisit visit;
    visit.label = stageLabel_;
    visit.rooms = stage_->tour().rooms();
    visit.entered = stage_->tour().entered();
    visit.deaths = stage_->deaths();
    visit.beaten = stage_->beaten();
    visit.beatenUngauged = stage_->beatenUngauged();
    visit.log = stage_->log();
    visits.push_back(std::move(visit));
    stage_.reset();
    stageLabel_ = -1;
}

Hold GamePlayer::playStage(const Moment& moment)
{
    const auto* stage = dynamic_cast<const action::ActionScene*>(moment.scene);
    if (stage == nullptr) {
        return {};
    }
    if (stage_ == nullptr) {
        if (stage->getStageData() == nullptr || stage->getObjectManager() == nullptr) {
            return {};
        }
        const int owner = boardOwner(moment.label);
        // The player gets a pointer into boardsRead_; std::map keeps it valid as other stages are
        // added.
        stage_ = std::make_unique<StagePlayer>(*stage, plans[moment.label], &boardsRead_[owner]);
        for (const auto& board : stage->getStageData()->getBoards()) {
            allBoards_[owner].insert({board->getAreaId(), board->getId()});
        }
        stageLabel_ = moment.label;
    }
    return (*stage_)(*stage);
}

}  // namespace morva::test
