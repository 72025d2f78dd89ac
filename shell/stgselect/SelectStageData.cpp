/*
 * Keeps the stage-select map as a graph and lets a marker walk over it. create() builds the nodes,
 * links and trajectories from the constant tables, applyProgress() then marks what is open, and
 * setCursor() places the marker and lets update() run. Each update() advances the explanations
 * first and then follows at most one link, moving the marker only to an open node. The nodes are
 * owned by one list, and the links, root and current node are plain pointers into it, so they are
 * valid only until destroy().
 */
#include "shell/stgselect/SelectStageData.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "records/data/PlayerData.h"

#include <algorithm>

namespace morva::stgselect {

using kolt::KString;
using kolt::dxt::material::Texture;
namespace event = kolt::dxt::event;

namespace {

constexpr const char16_t* kMapPath = u"image\\map.ksf";
constexpr const char16_t* kTitlePath = u"image\\stage\\stage_select_title_stage.kte";
constexpr const char16_t* kRuziIconPath = u"image\\icon_ruzi.kte";
constexpr const char16_t* kKarenIconPath = u"image\\icon_karen.kte";
constexpr const char16_t* kNodeIconPath = u"image\\icon_stage.kte";
constexpr const char16_t* kExplanationPrefix = u"image\\stage\\stage_select_exp_";
constexpr const char16_t* kLocusPrefix = u"image\\stage\\";
constexpr const char16_t* kPictureSuffix = u".kte";

constexpr int kTitleX = 400;
// The title is drawn centred, so this pair is its middle, not its corner.
constexpr int kTitleY = 50;

// The position is the centre of the node's icon and of the marker standing on it. The explanation
// is the changing part of a file name: node 102 reads stage_select_exp_ex2.kte. Node 0 has to stay
// the first row, because create() takes the front of the list as the root.
struct NodeRow {
    int id;
    int x;
    int y;
    const char16_t* explanation;
};

// In list order; the links are below.
constexpr NodeRow kNodeRows[] = {
    {0, 30, 299, u"navi"},      {101, 29, 452, u"sakazuno"}, {102, 63, 210, u"ex2"},    {103, 720, 148, u"ex3"},
    {104, 382, 297, u"morva"},  {1, 285, 352, u"renis"},     {2, 435, 435, u"melmil"},  {3, 518, 312, u"irene"},
    {4, 613, 483, u"blood"},    {5, 792, 342, u"berferm"},   {6, 792, 272, u"arfild"},  {7, 370, 121, u"karen"},
};

// The direction is the button that follows the link. Both ends must be ids from kNodeRows, as
// buildNodes() uses the looked-up nodes without a null check.
struct LinkRow {
    int from;
    int direction;
    int to;
};

// These links form a tree from node 0 that reaches each other node exactly once. openFrom()
// recurses along them with no record of where it has been, so a loop of open nodes would never
// end.
constexpr LinkRow kForwardLinks[] = {
    {0, event::BUTTON_RIGHT, 1}, {0, event::BUTTON_DOWN, 101}, {0, event::BUTTON_UP, 102},
    {1, event::BUTTON_UP, 104},  {1, event::BUTTON_RIGHT, 2},  {2, event::BUTTON_RIGHT, 3},
    {3, event::BUTTON_RIGHT, 4}, {3, event::BUTTON_UP, 103},   {4, event::BUTTON_RIGHT, 5},
    {5, event::BUTTON_UP, 6},    {6, event::BUTTON_LEFT, 7},
};

// One way back for each forward link, not always by the opposite button: up leads from 3 to 103,
// but left leads back, as 103 lies up and to the right of 3.
constexpr LinkRow kBackLinks[] = {
    {101, event::BUTTON_UP, 0},  {102, event::BUTTON_DOWN, 0}, {103, event::BUTTON_LEFT, 3},
    {104, event::BUTTON_LEFT, 1}, {1, event::BUTTON_LEFT, 0},  {2, event::BUTTON_LEFT, 1},
    {3, event::BUTTON_LEFT, 2},  {4, event::BUTTON_LEFT, 3},   {5, event::BUTTON_LEFT, 4},
    {6, event::BUTTON_DOWN, 5},  {7, event::BUTTON_RIGHT, 6},
};

// The ends are given in the forward direction, since openFrom() looks for exactly that pair; a row
// written as 1 to 0 would never be shown. The position is the picture's top left corner.
struct LocusRow {
    int from;
    int to;
    const char16_t* picture;
    int x;
    int y;
};

constexpr LocusRow kLocusRows[] = {
    {0, 101, u"locus_Tr-EX1", 0, 0},       {0, 102, u"locus_Tr-Ex2", 0, 0},
    {3, 103, u"locus_Stg3-EX3", 285, 125}, {1, 104, u"locus_Stg1-EX4", 272, 239},
    {0, 1, u"locus_Tr-Stg1", 0, 0},        {1, 2, u"locus_Stg1-Stg2", 0, 0},
    {2, 3, u"locus_Stg2-Stg3", 288, 0},    {3, 4, u"locus_Stg3-Stg4", 288, 0},
    {4, 5, u"locus_Stg4-Stg5", 544, 0},    {5, 6, u"locus_Stg5-Stg6", 768, 0},
    {6, 7, u"locus_Stg6-Stg7", 286, 1},
};

const KString kGuardText(u"ここ通らないはずなんだが……");

// A failed read throws through here, and the half-made picture is freed on the way. create() lets
// the exception pass on, while setNextStageData() catches it.
std::unique_ptr<Texture> readPicture(const KString& path, platform::gfx::Device* device)
{
    auto picture = std::make_unique<Texture>();
    picture->read(path, device);
    return picture;
}

void drawAt(kolt::dxt::DirectGraphics* graphics, Texture* picture, int x, int y, bool centred)
{
    // A trajectory whose picture failed to load is null and is passed over here.
    if (picture == nullptr || picture->getTexture() == nullptr) {
        return;
    }
    // Left set after the call, so draw() saves the mode beforehand and restores it at the end.
    graphics->setCenterMode(centred);
    graphics->drawTextureToSprite(picture, x, y);
}

}  // namespace

SelectStageData::SelectStageData() = default;

SelectStageData::~SelectStageData()
{
    destroy();
}

void SelectStageData::create(platform::gfx::Device* device)
{
    // Nodes and trajectories are appended, so a second create() without this would leave 24 nodes.
    // It also clears what a create() that threw had already built.
    destroy();
    marker_ = std::make_unique<Marker>();
    map_ = readPicture(KString(kMapPath), device);
    icons_[ICON_RUZI] = readPicture(KString(kRuziIconPath), device);
    icons_[ICON_KAREN] = readPicture(KString(kKarenIconPath), device);
    buildNodes(device);
    buildLoci(device);
    root_ = nodes_.front().get();
    current_ = root_;
    // The state is not changed here: a fresh object draws nothing until setCursor() or setState()
    // moves it on.
    title_ = readPicture(KString(kTitlePath), device);
}

void SelectStageData::buildNodes(platform::gfx::Device* device)
{
    for (const NodeRow& row : kNodeRows) {
        auto node = std::make_unique<SelectStageNode>();
        node->id = row.id;
        node->x = row.x;
        node->y = row.y;
        node->icon = readPicture(KString(kNodeIconPath), device);
        // Each node reads its own picture, because the fade is kept as the picture's alpha and two
        // nodes can be fading at once.
        node->explanation =
            readPicture(KString(kExplanationPrefix).append(row.explanation).append(kPictureSuffix), device);
        nodes_.push_back(std::move(node));
    }
    // Links are made in a second pass, when every node exists. The nodes live on the heap, so
    // these pointers don't depend on the list's own storage.
    for (const LinkRow& link : kForwardLinks) {
        findNode(link.from)->forwardLinks[link.direction] = findNode(link.to);
    }
    for (const LinkRow& link : kBackLinks) {
        findNode(link.from)->backLinks[link.direction] = findNode(link.to);
    }
}

void SelectStageData::buildLoci(platform::gfx::Device* device)
{
    for (const LocusRow& row : kLocusRows) {
        auto locus = std::make_unique<SelectStageLocus>();
        locus->from = row.from;
        locus->to = row.to;
        locus->x = row.x;
        locus->y = row.y;
        // On failure the trajectory still joins the list, just without a picture, so its visible
        // flag works as for the others.
        setNextStageData(KString(kLocusPrefix).append(row.picture).append(kPictureSuffix), *locus, device);
        loci_.push_back(std::move(locus));
    }
}

// A trajectory is decoration: the map works without it, whether its picture
// is missing or there but damaged.
void SelectStageData::setNextStageData(const KString& path, SelectStageLocus& locus, platform::gfx::Device* device)
{
    try {
        locus.picture = readPicture(path, device);
    } catch (const kolt::excp::Exception&) {
        locus.picture.reset();
        kolt::util::KMessageBox::getInstance()->showError(KString(u"SelectStageData::setNextStageData()"),
                                                          KString(u"軌跡イメージを読み込めませんでした。：").append(path));
    }
}

// A node's open flag comes from the progress alone, but a trajectory also needs an open path from
// the root. With 0, 1 and 3 open and 2 closed, only 0 to 1 is shown; node 3 still gets its icon,
// though the marker can't walk there.
void SelectStageData::applyProgress(const action::data::PlayerData& progress)
{
    for (const auto& node : nodes_) {
        node->open = progress.isNodeOpen(node->id);
    }
    if (root_ != nullptr && root_->open) {
        openFrom(*root_);
    }
}

void SelectStageData::openFrom(const SelectStageNode& node)
{
    for (const auto& [direction, target] : node.forwardLinks) {
        // A closed node ends this branch, so whatever lies behind it is not visited.
        if (!target->open) {
            continue;
        }
        for (const auto& locus : loci_) {
            if (locus->from == node.id && locus->to == target->id) {
                locus->visible = true;
            }
        }
        openFrom(*target);
    }
}

SelectStageNode* SelectStageData::findNode(int id) const
{
    for (const auto& node : nodes_) {
        if (node->id == id) {
            return node.get();
        }
    }
    return nullptr;
}

// Needs create() to have run, since the marker and current node are used unchecked. An unknown id
// keeps the current node and puts the marker on it.
void SelectStageData::setCursor(int nodeId)
{
    marker_->picture = icons_[ICON_RUZI].get();
    if (nodeId == -1) {
        current_ = root_;
    } else {
        if (SelectStageNode* node = findNode(nodeId)) {
            current_ = node;
        }
        marker_->x = current_->x;
        marker_->y = current_->y;
    }
    select(*current_);
    state_ = STATE_CURSOR_PLACED;
}

// Coming back to a node whose explanation is still leaving starts it over,
// as it would for a node the cursor had never been on.
void SelectStageData::select(SelectStageNode& node)
{
    node.stateFrames = 0;
    node.explanationX = SelectStageNode::EXPLANATION_START_X;
    node.explanationState = SelectStageNode::EXPLANATION_WAITING;
}

// An explanation that is still waiting or sliding in vanishes at once; only a fully shown one
// slides out. The offset restarts at 0, the place where a shown explanation rests.
void SelectStageData::deselect(SelectStageNode& node)
{
    node.stateFrames = 0;
    node.explanationX = 0;
    switch (node.explanationState) {
    case SelectStageNode::EXPLANATION_WAITING:
    case SelectStageNode::EXPLANATION_SLIDING_IN:
        node.explanationState = SelectStageNode::EXPLANATION_HIDDEN;
        break;
    case SelectStageNode::EXPLANATION_SHOWN:
        node.explanationState = SelectStageNode::EXPLANATION_SLIDING_OUT;
        break;
    default:
        kolt::util::RepeatedBoxGuard::getInstance()->showError(KString(u"SelectStageData::deselect()"), kGuardText);
        break;
    }
}

void SelectStageData::update(event::InputInterface* input)
{
    if (state_ != STATE_CURSOR_PLACED || current_ == nullptr) {
        return;
    }
    // Explanations move on every frame, with or without a push. A node selected below therefore
    // starts its wait on the next update.
    const int direction = pushedDirection(input);
    for (const auto& node : nodes_) {
        animate(*node);
    }
    if (direction == 0) {
        return;
    }
    SelectStageNode* found = nullptr;
    // Forward links are tried first. No node uses the same button for both kinds, and a back link
    // that did would be unreachable.
    if (auto link = current_->forwardLinks.find(direction); link != current_->forwardLinks.end()) {
        found = link->second;
    } else if (auto back = current_->backLinks.find(direction); back != current_->backLinks.end()) {
        found = back->second;
    }
    if (found != nullptr && found->open) {
        moveTo(*found);
    }
}

int SelectStageData::pushedDirection(event::InputInterface* input)
{
    if (input == nullptr) {
        return 0;
    }
    // Only a fresh push counts, so holding a button moves one node. With up and left pushed
    // together, up is taken.
    for (int direction : {event::BUTTON_UP, event::BUTTON_DOWN, event::BUTTON_LEFT, event::BUTTON_RIGHT}) {
        if (input->getState(direction) == event::BUTTON_PUSHED) {
            return direction;
        }
    }
    return 0;
}

void SelectStageData::moveTo(SelectStageNode& node)
{
    // Has to come before current_ changes, as it is the old node's explanation that must leave.
    deselect(*current_);
    current_ = &node;
    select(node);
    marker_->x = node.x;
    marker_->y = node.y;
}

void SelectStageData::animate(SelectStageNode& node)
{
    if (node.explanationState == SelectStageNode::EXPLANATION_HIDDEN || !node.explanation) {
        return;
    }
    Texture& picture = *node.explanation;
    switch (node.explanationState) {
    case SelectStageNode::EXPLANATION_WAITING:
        // The count is compared before it is raised: frames 0 to 35 pass, so the slide begins on
        // the 36th update after the selection.
        if (node.stateFrames++ == EXPLANATION_WAIT) {
            node.explanationState = SelectStageNode::EXPLANATION_SLIDING_IN;
            node.stateFrames = 0;
            // The explanation is drawn from this state on, so it has to be transparent before the
            // first frame of the slide.
            picture.setAlpha(0);
        }
        break;
    case SelectStageNode::EXPLANATION_SLIDING_IN:
        node.explanationX -= node.slideStep;
        picture.setAlpha(std::clamp(picture.getAlpha() + node.fadeStep, 0, 255));
        // Holds on the 11th update of the slide; position and alpha are then set exactly, whatever
        // the steps added up to.
        if (node.stateFrames++ == EXPLANATION_SLIDE) {
            node.explanationState = SelectStageNode::EXPLANATION_SHOWN;
            node.stateFrames = 0;
            node.explanationX = 0;
            picture.setAlpha(255);
        }
        break;
    case SelectStageNode::EXPLANATION_SLIDING_OUT:
        node.explanationX += node.slideStep;
        picture.setAlpha(std::clamp(picture.getAlpha() - node.fadeStep, 0, 255));
        if (node.stateFrames++ == EXPLANATION_SLIDE) {
            node.explanationState = SelectStageNode::EXPLANATION_HIDDEN;
            node.stateFrames = 0;
            node.explanationX = SelectStageNode::EXPLANATION_START_X;
            picture.setAlpha(0);
        }
        break;
    default:
        break;
    }
}

void SelectStageData::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (state_ == STATE_CONSTRUCTED) {
        return;
    }
    const bool centred = graphics->getCenterMode();
    drawAt(graphics, map_.get(), 0, 0, false);
    for (const auto& locus : loci_) {
        if (locus->visible) {
            drawAt(graphics, locus->picture.get(), locus->x, locus->y, false);
        }
    }
    for (const auto& node : nodes_) {
        if (node->open) {
            drawAt(graphics, node->icon.get(), node->x, node->y, true);
        }
    }
    // A second pass over the nodes, so that explanations are drawn after all the icons and a later
    // node's icon can't cover them.
    for (const auto& node : nodes_) {
        // Relies on the order of the state constants: hidden and waiting must stay below sliding
        // in, the drawn states at or above it.
        if (node->open && node->explanationState >= SelectStageNode::EXPLANATION_SLIDING_IN) {
            drawAt(graphics, node->explanation.get(), node->explanationX, 0, false);
        }
    }
    if (state_ == STATE_CURSOR_PLACED) {
        drawAt(graphics, marker_->picture, marker_->x, marker_->y, true);
        drawAt(graphics, title_.get(), kTitleX, kTitleY, true);
    }
    graphics->setCenterMode(centred);
}

void SelectStageData::destroy()
{
    marker_.reset();
    title_.reset();
    map_.reset();
    // Both point into nodes_, so they are cleared along with it; update() then stops at its null
    // check.
    root_ = nullptr;
    current_ = nullptr;
    nodes_.clear();
    loci_.clear();
    icons_.clear();
}

}  // namespace morva::stgselect
