#pragma once
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/dxt/Scene.h"
#include "platform/core/Thread.h"

#include <chrono>

namespace morva::test {

// Renders the scene and pumps the window until `done` holds or a few seconds
// have passed; what a real window shows only settles over several frames.
template <typename Done>
bool renderUntil(kolt::dxt::DXFrame& frame, kolt::dxt::Scene& scene, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        frame.getRenderer()->render(&scene);
        frame.pumpMessage();
        if (done()) {
            return true;
        }
        platform::sleepMs(20);
    }
    return false;
}

}  // namespace morva::test
