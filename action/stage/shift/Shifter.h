#pragma once
#include <cstdint>

namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::stage {
class StageMap;
}

namespace morva::action::stage::shift {

class ShiftLink;

// The width and height of the screen a change of room moves over.
struct ScreenSize {
    int32_t width;
    int32_t height;
};

// One change of room, from the old room to the new one: begun once, stepped
// every frame by the stage until it says the rooms are to be switched.
class Shifter {
public:
    Shifter(StageMap* oldMap, StageMap* newMap) : oldMap(oldMap), newMap(newMap) {}
    virtual ~Shifter() = default;
    Shifter(const Shifter&) = delete;
    Shifter& operator=(const Shifter&) = delete;

    virtual void begin(ShiftLink* link) = 0;
    // One frame; true at the moment to switch rooms.
    virtual bool step() = 0;
    virtual void drawBack(kolt::dxt::DirectGraphics& graphics) = 0;
    virtual void drawFront(kolt::dxt::DirectGraphics& graphics) = 0;
    // Whether the whole change is over, so the stage may drop the shifter.
    virtual bool isFinished() const = 0;
    // Whether the change scrolls both rooms (so the stage moves the objects).
    virtual bool isScrolling() const { return false; }

    StageMap* getOldMap() const { return oldMap; }
    StageMap* getNewMap() const { return newMap; }
    void setEntry(int32_t x, int32_t y)
    {
        entryX = x;
        entryY = y;
    }

    // Where the player stands in the new room.
    int32_t entryX = 0;
    int32_t entryY = 0;

protected:
    StageMap* oldMap;
    StageMap* newMap;
    ShiftLink* sceneLink = nullptr;
};

}  // namespace morva::action::stage::shift
