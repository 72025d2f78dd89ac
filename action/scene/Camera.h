#pragma once
#include <cstdint>

namespace morva::action {

// The view of an action stage: the world position of the screen's top-left
// corner, the screen and map sizes, and how far outside the screen enemies
// are woken. The scene owns it; the object manager, the map and the map
// shifters move it.
class Camera {
public:
    static constexpr int32_t WAKE_MARGIN = 100;

    // Centres the view on a point (the smaller half of an odd width to the
    // left when the flag is set), kept inside the map; a map smaller than
    // the screen leaves the view at a negative corner.
    void follow(int32_t x, int32_t y, bool lowerHalf);

    bool lockX = false;
    bool lockY = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t marginX = 0;
    int32_t marginY = 0;
};

}  // namespace morva::action
