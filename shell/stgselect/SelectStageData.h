#pragma once
#include "classlib/util/KString.h"
#include "shell/stgselect/SelectStageLocus.h"
#include "shell/stgselect/SelectStageNode.h"

#include <map>
#include <memory>
#include <vector>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace event {
class InputInterface;
}
}  // namespace kolt::dxt

namespace morva::action::data {
class PlayerData;
}

namespace morva::stgselect {

// The stage-select map: twelve nodes joined by eleven trajectories, which
// of them the progress has opened, the node under the cursor with the
// player's marker, the sliding explanation of that node, and the pictures
// of all of it. It knows nothing of scene labels.
class SelectStageData {
public:
    // Nothing is drawn while constructed; the marker and title only once
    // the cursor is placed.
    static constexpr int STATE_CONSTRUCTED = 0;
    static constexpr int STATE_CREATED = 1;
    static constexpr int STATE_CURSOR_PLACED = 2;

    static constexpr int ICON_RUZI = 0x90000;
    static constexpr int ICON_KAREN = 0x90001;

    // Frames an explanation waits, then slides for, counted before the
    // frame's increment.
    static constexpr int EXPLANATION_WAIT = 35;
    static constexpr int EXPLANATION_SLIDE = 10;

    struct Marker {
        int x = 0;
        int y = 0;
        kolt::dxt::material::Texture* picture = nullptr;
    };

    SelectStageData();
    ~SelectStageData();
    SelectStageData(const SelectStageData&) = delete;
    SelectStageData& operator=(const SelectStageData&) = delete;

    // Reads every picture and builds the nodes and trajectories; root and
    // current are node 0. FileNotFoundException for a missing picture other
    // than a trajectory's (which shows a box and is left undrawn).
    void create(platform::gfx::Device* device);
    // Opens the nodes whose flags are set and shows the trajectories reached
    // from node 0 through open nodes.
    void applyProgress(const action::data::PlayerData& progress);
    // Puts the cursor on the first node with the id (-1: the root, the
    // marker staying), selects it and enters STATE_CURSOR_PLACED.
    void setCursor(int nodeId);
    // One frame: the explanations, then a move along a link to an open node.
    void update(kolt::dxt::event::InputInterface* input);
    void draw(kolt::dxt::DirectGraphics* graphics);
    void destroy();

    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    SelectStageNode* getRoot() const { return root_; }
    SelectStageNode* getCurrent() const { return current_; }
    const Marker* getMarker() const { return marker_.get(); }
    const std::vector<std::unique_ptr<SelectStageNode>>& getNodes() const { return nodes_; }
    const std::vector<std::unique_ptr<SelectStageLocus>>& getLoci() const { return loci_; }
    // The first node with the id; null when there is none.
    SelectStageNode* findNode(int id) const;

private:
    void buildNodes(platform::gfx::Device* device);
    void buildLoci(platform::gfx::Device* device);
    void setNextStageData(const kolt::KString& path, SelectStageLocus& locus, platform::gfx::Device* device);
    void openFrom(const SelectStageNode& node);
    void select(SelectStageNode& node);
    void deselect(SelectStageNode& node);
    void animate(SelectStageNode& node);
    void moveTo(SelectStageNode& node);
    static int pushedDirection(kolt::dxt::event::InputInterface* input);

    int state_ = STATE_CONSTRUCTED;
    SelectStageNode* root_ = nullptr;
    SelectStageNode* current_ = nullptr;
    std::unique_ptr<Marker> marker_;
    std::unique_ptr<kolt::dxt::material::Texture> title_;
    std::unique_ptr<kolt::dxt::material::Texture> map_;
    std::vector<std::unique_ptr<SelectStageNode>> nodes_;
    std::vector<std::unique_ptr<SelectStageLocus>> loci_;
    std::map<int, std::unique_ptr<kolt::dxt::material::Texture>> icons_;
};

}  // namespace morva::stgselect
