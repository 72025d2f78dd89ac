/*
 * Creates and destroys the locus where unique_ptr can see all of Texture.
 */
#include "shell/stgselect/SelectStageLocus.h"

#include "classlib/dxt/material/Texture.h"

namespace morva::stgselect {

SelectStageLocus::SelectStageLocus() = default;
SelectStageLocus::~SelectStageLocus() = default;

}  // namespace morva::stgselect
