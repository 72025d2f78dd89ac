/*
 * Keeps the node's destructor beside Texture's full definition, which deleting its pictures needs.
 */
#include "shell/stgselect/SelectStageNode.h"

#include "classlib/dxt/material/Texture.h"

namespace morva::stgselect {

SelectStageNode::SelectStageNode() = default;
SelectStageNode::~SelectStageNode() = default;

}  // namespace morva::stgselect
