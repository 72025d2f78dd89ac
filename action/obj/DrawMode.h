#pragma once
#include "classlib/dxt/DrawMode.h"

#include <cstdint>

namespace morva::action::obj {

// The drawing context's blend modes, as the objects name them.
using kolt::dxt::DRAW_ADD;
using kolt::dxt::DRAW_ALPHA;
using kolt::dxt::DRAW_ALPHA_POINT;
using kolt::dxt::DRAW_SUBTRACT;
using kolt::dxt::DrawMode;

// The two alpha modes draw at once as sprites; the others queue blended quads.
constexpr bool drawsAtOnce(int32_t mode)
{
    return mode == DRAW_ALPHA || mode == DRAW_ALPHA_POINT;
}

}  // namespace morva::action::obj
