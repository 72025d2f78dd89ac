#pragma once
#include <memory>

namespace kolt::dxt::material {
class Texture;
}

namespace morva::stgselect {

// One drawn trajectory between two nodes.
struct SelectStageLocus {
    SelectStageLocus();
    ~SelectStageLocus();
    SelectStageLocus(const SelectStageLocus&) = delete;
    SelectStageLocus& operator=(const SelectStageLocus&) = delete;

    bool visible = false;
    int from = 0;
    int to = 0;
    int x = 0;
    int y = 0;
    // None when its picture could not be read: the locus is then not drawn.
    std::unique_ptr<kolt::dxt::material::Texture> picture;
};

}  // namespace morva::stgselect
