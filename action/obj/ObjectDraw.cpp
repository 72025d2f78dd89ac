#include "action/obj/ObjectDraw.h"

namespace morva::action::obj {

namespace {
std::vector<DrawRequest>* recording = nullptr;
}

void ObjectDraw::submit(kolt::dxt::DirectGraphics* dxg, const DrawRequest& request)
{
    if (request.animation == nullptr || request.animation->getPicture() == nullptr) {
        return;
    }
    if (recording != nullptr) {
        recording->push_back(request);
    }
    // The drawing context's sprite and quad calls go here once it has them.
    (void)dxg;
}

void ObjectDraw::recordInto(std::vector<DrawRequest>* log)
{
    recording = log;
}

}  // namespace morva::action::obj
