#pragma once
#include "classlib/dxt/DirectGraphics.h"

namespace morva::action::cmp {

// Sets the context's centre mode for a scope and puts the previous value
// back, so a display part leaves the switch as the caller had it.
class CentreMode {
public:
    CentreMode(kolt::dxt::DirectGraphics* graphics, bool on) : graphics_(graphics), previous_(graphics->getCenterMode())
    {
        graphics_->setCenterMode(on);
    }
    ~CentreMode() { graphics_->setCenterMode(previous_); }
    CentreMode(const CentreMode&) = delete;
    CentreMode& operator=(const CentreMode&) = delete;

private:
    kolt::dxt::DirectGraphics* graphics_;
    bool previous_;
};

}  // namespace morva::action::cmp
