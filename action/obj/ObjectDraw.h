#pragma once
#include "action/obj/DrawRequest.h"

#include <vector>

namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::obj {

// The one place the objects hand their pictures to the drawing context.
class ObjectDraw {
public:
    static void submit(kolt::dxt::DirectGraphics* dxg, const DrawRequest& request);
    // Tests see what would have been drawn; null stops recording.
    static void recordInto(std::vector<DrawRequest>* log);
};

}  // namespace morva::action::obj
