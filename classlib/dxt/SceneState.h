#pragma once

namespace kolt::dxt {

// The state word a scene sets for the frame loop.
enum SceneState : int {
    SCENE_STAY = 0,
    SCENE_QUIT = 1,
    SCENE_NEXT = 2,
    SCENE_BACK = 3,
    SCENE_CALL = 4,
};

// Codes Scene::setNextScene takes besides labels.
constexpr int SCENE_REQUEST_NEXT = 0x999997;
constexpr int SCENE_REQUEST_BACK = 0x999998;
constexpr int SCENE_REQUEST_QUIT = 0x999999;

}  // namespace kolt::dxt
