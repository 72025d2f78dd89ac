/*
 * Turns the state of the current front-end scene into the keys or pad buttons to hold for one
 * frame. The call operator picks a handler by scene label, sends the remaining story scenes to
 * story() and leaves anything else to `other`. Handlers take their goal from the public queues on
 * a visit's first frame, so the player must be called from frame 0 of each scene; after that they
 * compare the scene's cursor with the goal anew each frame and press one step nearer. The tap
 * helpers at the end alone know whether a pad is in use.
 */
#include "tests/e2e/common/FrontEndPlayer.h"

#include "adventure/AdventureScene.h"
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/InputInterface.h"
#include "shell/config/ConfigScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/PauseSelectPanel.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageNode.h"
#include "shell/stgselect/SelectStageScene.h"
#include "shell/widget/SaveConfirmDialog.h"

#include <deque>
#include <set>

using morva::menu::MenuScene;
using morva::save::FileAccessScene;
using morva::stgselect::PauseSelectPanel;
using morva::stgselect::SelectStageScene;
using morva::widget::SaveConfirmDialog;
using platform::Key;

namespace morva::test {

namespace {

constexpr int kPadDecide = 0;
constexpr int kPadCancel = 1;
constexpr int kPadSkip = 2;
constexpr int kPadPause = 6;
constexpr int kPadAxis = 1000;
// A story scene that shows no page this long is pushed on with the decide key.
constexpr int kStoryPatience = 600;

// The goals that need no panel entry, EnterStage, EnterNode and Stay, map to the close entry, so a
// panel found open under one of them is shut again.
int entryOf(FrontEndPlayer::MapGoal goal)
{
    switch (goal) {
    case FrontEndPlayer::MapGoal::Save:
        return PauseSelectPanel::ENTRY_SAVE;
    case FrontEndPlayer::MapGoal::Load:
        return PauseSelectPanel::ENTRY_LOAD;
    case FrontEndPlayer::MapGoal::Title:
        return PauseSelectPanel::ENTRY_TITLE;
    case FrontEndPlayer::MapGoal::Config:
        return PauseSelectPanel::ENTRY_CONFIG;
    default:
        return PauseSelectPanel::ENTRY_CLOSE;
    }
}

}  // namespace

Hold FrontEndPlayer::operator()(const Moment& moment)
{
    switch (moment.label) {
    case LABEL_LOGO:
        return tapper_.none();
    case LABEL_MENU:
        return menu(moment);
    case LABEL_STAGE_SELECT:
        return map(moment);
    case LABEL_SAVE:
        return fileAccess(moment, true);
    case LABEL_LOAD:
        return fileAccess(moment, false);
    case LABEL_CONFIG:
        return config(moment);
    default:
        break;
    }
    // The label may be missing from the table, hence the null test; such a scene goes to `other`,
    // like a stage.
    const SceneRow* row = SceneTable::find(moment.label);
    if (row != nullptr && row->kind == SceneKind::Adventure) {
        return story(moment);
    }
    return other ? other(moment) : tapper_.none();
}

// One entry of menuItems is used up per visit, on its first frame. Once the queue is empty, a
// visit chooses ITEM_END, so a run that returns to the title with nothing left to do quits the
// game.
Hold FrontEndPlayer::menu(const Moment& moment)
{
    if (moment.sceneFrames == 0) {
        menuItem_ = menuItems.empty() ? MenuScene::ITEM_END : menuItems.front();
        if (!menuItems.empty()) {
            menuItems.pop_front();
        }
    }
    const auto* scene = dynamic_cast<const MenuScene*>(moment.scene);
    if (scene == nullptr) {
        return tapper_.none();
    }
    switch (scene->getPhase()) {
    case MenuScene::PHASE_SCROLL:
    case MenuScene::PHASE_PICTURES:
        return tapDecide();
    case MenuScene::PHASE_MENU:
        // The cursor isn't acted on until the menu is fully shaded in.
        if (scene->getShade() < MenuScene::SHADE_FULL) {
            return tapper_.none();
        }
        if (scene->getItems()->getIndex() != menuItem_) {
            // The end item is sought upward and the others downward; the index is read again each
            // frame, so no count of pushes is kept.
            return menuItem_ == MenuScene::ITEM_END ? tapUp() : tapDown();
        }
        return tapDecide();
    default:
        return tapper_.none();
    }
}

Hold FrontEndPlayer::story(const Moment& moment)
{
    // Skipping leaves before the page count, so pagesTurned grows only for scenes that are read.
    if (!readStory) {
        return tapSkip();
    }
    const auto* scene = dynamic_cast<const kado::adv::AdventureScene*>(moment.scene);
    const kado::adv::cmp::SentenceDisplay* sentence = scene != nullptr ? scene->getSentence() : nullptr;
    // Forgetting the last scene's page here keeps its disappearance from being counted as a page
    // turned in the new one.
    if (moment.sceneFrames == 0) {
        waitingPage_ = false;
        storyIdle_ = 0;
    }
    if (sentence == nullptr) {
        return tapper_.none();
    }
    // A page is turned when the decide key takes a page shown whole away.
    const bool waiting = sentence->getState() == kado::adv::cmp::SentenceDisplay::STATE_WAITING;
    // Counted on the change from waiting to not waiting: a page that waits through frames 10 to 12
    // and is gone at 13 counts once, at 13.
    if (waitingPage_ && !waiting) {
        ++pagesTurned[moment.label];
    }
    waitingPage_ = waiting;
    if (waiting) {
        // Only a waiting page clears the idle count. The first 600 frames without one press
        // nothing, and from the 601st the decide key is tapped until a page waits again.
        storyIdle_ = 0;
        return tapDecide();
    }
    // Between pages the scene runs its pictures and transitions by itself;
    // one that waits for a key with no page shown gets the decide key too.
    return ++storyIdle_ > kStoryPatience ? tapDecide() : tapper_.none();
}

Hold FrontEndPlayer::map(const Moment& moment)
{
    if (moment.sceneFrames == 0) {
        mapGoal_ = mapGoals.empty() ? MapGoal::Stay : mapGoals.front();
        if (!mapGoals.empty()) {
            mapGoals.pop_front();
        }
        if (mapGoal_ == MapGoal::EnterNode) {
            // With no node queued the goal becomes -1.
            node_ = nodes.empty() ? -1 : nodes.front();
            if (!nodes.empty()) {
                nodes.pop_front();
            }
        }
        mapRest_ = 0;
    }
    const auto* scene = dynamic_cast<const SelectStageScene*>(moment.scene);
    if (scene == nullptr) {
        return tapper_.none();
    }
    if (scene->getMode() == SelectStageScene::MODE_CHOOSING) {
        // With mapWait 2 the first two choosing frames hold nothing and the third acts. Leaving
        // the choosing mode sets the count back to 0, so the wait is served again on return.
        if (++mapRest_ <= mapWait) {
            return tapper_.none();
        }
        switch (mapGoal_) {
        case MapGoal::Stay:
            return tapper_.none();
        case MapGoal::EnterStage:
            return tapDecide();
        case MapGoal::EnterNode:
            // No push means that the cursor is on the node or that no open way leads to it; in
            // both cases the decide key follows.
            if (std::optional<Hold> push = walkCursor(moment, node_)) {
                return *push;
            }
            return tapDecide();
        default:
            return tapPause();
        }
    }
    if (scene->getMode() == SelectStageScene::MODE_PAUSE) {
        mapRest_ = 0;
        const PauseSelectPanel* panel = scene->getPanel();
        if (panel->getState() != PauseSelectPanel::STATE_CHOOSING) {
            return tapper_.none();
        }
        return panel->getEntry() != entryOf(mapGoal_) ? tapDown() : tapDecide();
    }
    mapRest_ = 0;
    return tapper_.none();
}

// A save walks the cursor to the slot, decides, answers yes in the dialog and, after the writing,
// cancels out of the scene. A load follows the same path but doesn't cancel.
Hold FrontEndPlayer::fileAccess(const Moment& moment, bool saving)
{
    if (moment.sceneFrames == 0) {
        written_ = false;
    }
    const auto* scene = dynamic_cast<const FileAccessScene*>(moment.scene);
    if (scene == nullptr) {
        return tapper_.none();
    }
    // The dialog mode is tested as a bit, ahead of the modes compared whole, so it is caught even
    // when other bits are set with it.
    if ((scene->getMode() & FileAccessScene::MODE_DIALOG) != 0) {
        const SaveConfirmDialog* dialog = scene->getDialog();
        if (dialog->getState() != SaveConfirmDialog::STATE_CHOOSING) {
            return tapper_.none();
        }
        return dialog->getChoice() != SaveConfirmDialog::CHOICE_YES ? tapRight() : tapDecide();
    }
    if (scene->getMode() == FileAccessScene::MODE_WRITING) {
        written_ = true;
        return tapper_.none();
    }
    if (scene->getMode() != FileAccessScene::MODE_INPUT) {
        return tapper_.none();
    }
    // Without this memory of the write, the return to input would start the same save over again.
    if (saving && written_) {
        return tapCancel();
    }
    if (scene->getCursor() != slot) {
        return tapDown();
    }
    return tapDecide();
}

// The way is searched afresh on each call and only its first push is returned, so nothing goes
// stale as the cursor moves. If node 1 leads right to node 2 and that leads up to node 3, the walk
// to 3 gives right from 1, then up from 2.
std::optional<Hold> FrontEndPlayer::walkCursor(const Moment& moment, int node)
{
    const auto* scene = dynamic_cast<const SelectStageScene*>(moment.scene);
    const stgselect::SelectStageData* data = scene != nullptr ? scene->getData() : nullptr;
    const stgselect::SelectStageNode* at = data != nullptr ? data->getCurrent() : nullptr;
    if (at == nullptr || at->id == node) {
        return std::nullopt;
    }
    // Breadth first over the open nodes: the first push of a shortest walk.
    std::map<const stgselect::SelectStageNode*, int> firstPush;
    std::deque<const stgselect::SelectStageNode*> open{at};
    // The map also marks the nodes already reached, which ends the search on loops. The start's 0
    // is a mere mark and is never returned, as a cursor already on the goal left above.
    firstPush[at] = 0;
    while (!open.empty()) {
        const stgselect::SelectStageNode* from = open.front();
        open.pop_front();
        if (from->id == node) {
            return tapDirection(firstPush[from]);
        }
        // A push follows a forward link before a back link of its direction.
        std::map<int, const stgselect::SelectStageNode*> pushes;
        for (const auto& [direction, to] : from->backLinks) {
            pushes[direction] = to;
        }
        // Written second, a forward link replaces a back link of the same direction, even if it
        // leads to a closed node; that push is then passed over.
        for (const auto& [direction, to] : from->forwardLinks) {
            pushes[direction] = to;
        }
        for (const auto& [direction, to] : pushes) {
            if (to == nullptr || !to->open || firstPush.count(to) != 0) {
                continue;
            }
            // Neighbours of the start record their own direction; nodes farther off inherit the
            // push that began their way.
            firstPush[to] = from == at ? direction : firstPush[from];
            open.push_back(to);
        }
    }
    return std::nullopt;
}

// Up from the first row wraps to the return row, which leaves.
Hold FrontEndPlayer::config(const Moment& moment)
{
    const auto* scene = dynamic_cast<const config::ConfigScene*>(moment.scene);
    if (scene == nullptr || scene->getMode() != config::ConfigScene::MODE_MAIN) {
        return tapper_.none();
    }
    if (scene->getMainGroup()->getIndex() != config::ConfigScene::ROW_RETURN) {
        return tapUp();
    }
    return tapDecide();
}

Hold FrontEndPlayer::tapDecide()
{
    return pad ? tapper_.tapPad(kPadDecide) : tapper_.tap({Key::Z});
}

Hold FrontEndPlayer::tapCancel()
{
    return pad ? tapper_.tapPad(kPadCancel) : tapper_.tap({Key::X});
}

Hold FrontEndPlayer::tapSkip()
{
    return pad ? tapper_.tapPad(kPadSkip) : tapper_.tap({Key::C});
}

Hold FrontEndPlayer::tapPause()
{
    return pad ? tapper_.tapPad(kPadPause) : tapper_.tap({Key::RightControl});
}

Hold FrontEndPlayer::tapDown()
{
    return pad ? tapper_.tapPadAxis(0, kPadAxis) : tapper_.tap({Key::Down});
}

// On the pad's axes up and left are negative, down and right positive.
Hold FrontEndPlayer::tapUp()
{
    return pad ? tapper_.tapPadAxis(0, -kPadAxis) : tapper_.tap({Key::Up});
}

Hold FrontEndPlayer::tapRight()
{
    return pad ? tapper_.tapPadAxis(kPadAxis, 0) : tapper_.tap({Key::Right});
}

Hold FrontEndPlayer::tapDirection(int button)
{
    switch (button) {
    case kolt::dxt::event::BUTTON_UP:
        return tapUp();
    case kolt::dxt::event::BUTTON_DOWN:
        return tapDown();
    case kolt::dxt::event::BUTTON_LEFT:
        return pad ? tapper_.tapPadAxis(-kPadAxis, 0) : tapper_.tap({Key::Left});
    // Right is also the answer for a value that is none of the four directions.
    default:
        return tapRight();
    }
}

}  // namespace morva::test
