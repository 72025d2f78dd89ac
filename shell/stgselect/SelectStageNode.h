#pragma once
#include "classlib/util/KString.h"

#include <map>
#include <memory>

namespace kolt::dxt::material {
class Texture;
}

namespace morva::stgselect {

// One stage on the stage-select map: where its icon stands, whether it can
// be entered, its links to the neighbouring nodes and the explanation
// picture that slides in while the cursor rests on it.
struct SelectStageNode {
    // The explanation's states.
    static constexpr int EXPLANATION_HIDDEN = 0;
    static constexpr int EXPLANATION_WAITING = 1;
    static constexpr int EXPLANATION_SLIDING_IN = 2;
    static constexpr int EXPLANATION_SHOWN = 3;
    static constexpr int EXPLANATION_SLIDING_OUT = 4;

    // Where the explanation starts to slide in from, in pixels to the right.
    static constexpr int EXPLANATION_START_X = 50;

    SelectStageNode();
    ~SelectStageNode();
    SelectStageNode(const SelectStageNode&) = delete;
    SelectStageNode& operator=(const SelectStageNode&) = delete;

    bool open = false;
    int id = 0;
    int x = 0;
    int y = 0;
    int stateFrames = 0;
    int explanationState = EXPLANATION_HIDDEN;
    int explanationX = EXPLANATION_START_X;
    int slideStep = 5;
    int fadeStep = 25;
    std::unique_ptr<kolt::dxt::material::Texture> icon;
    std::unique_ptr<kolt::dxt::material::Texture> explanation;
    // By direction bit (1 up, 2 down, 4 left, 8 right): towards node 0, and
    // away from it.
    std::map<int, SelectStageNode*> backLinks;
    std::map<int, SelectStageNode*> forwardLinks;
};

}  // namespace morva::stgselect
