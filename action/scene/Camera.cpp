/*
 * Moves the view after a point, each axis on its own, so a locked axis keeps its last corner.
 */
#include "action/scene/Camera.h"

namespace morva::action {

void Camera::follow(int32_t x, int32_t y, bool lowerHalf)
{
    if (!lockX) {
        const int32_t half = lowerHalf ? screenWidth / 2 : screenWidth - screenWidth / 2;
        left = x - half;
        if (left < 0) {
            left = 0;
        }
        // Tested after the zero limit, so it wins on a small map: width 600 under a 640 screen
        // gives left -40.
        if (left > mapWidth - screenWidth) {
            left = mapWidth - screenWidth;
        }
    }
    if (!lockY) {
        top = y - screenHeight / 2;
        if (top < 0) {
            top = 0;
        }
        if (top > mapHeight - screenHeight) {
            top = mapHeight - screenHeight;
        }
    }
}

}  // namespace morva::action
