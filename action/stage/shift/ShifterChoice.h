#pragma once
#include "action/stage/shift/Shifter.h"

#include <cstdint>
#include <memory>

namespace morva::action::stage::shift {

// The side of a room the player leaves by, and the view classes.
enum MapExitEdge : int32_t {
    EXIT_LEFT = 2,
    EXIT_RIGHT = 3,
    EXIT_TOP = 4,
    EXIT_BOTTOM = 5,
    EXIT_DOOR = 6,
};

// The default change of room for an exit: under cover for a door or when
// the view class changes (scrolling would make the view jump), else a
// scroll of 20 steps with the new room's view placed one screen beyond the
// old one; `viewAlong` is the new room's view coordinate across the scroll
// (the view top for left and right, the view left for up and down). Null
// for an edge that is no exit.
std::unique_ptr<Shifter> createDefaultShifter(int32_t exitEdge, bool viewClassChanged, ScreenSize screen,
                                              StageMap* fromMap, StageMap* toMap, int32_t viewAlong);

// A change under a pair of soft wipes (out, then in) of one colour, not
// reversed: the stages' own sweeps between rooms.
std::unique_ptr<Shifter> createSweepShifter(uint32_t colour, bool vertical, StageMap* fromMap, StageMap* toMap);
// A scroll of LONG_SCROLL_STEPS to the right or the left, with the new
// room's view placed one screen beyond the old one at `viewTop`.
std::unique_ptr<Shifter> createLongScroll(bool right, ScreenSize screen, StageMap* fromMap, StageMap* toMap,
                                          int32_t viewTop);

constexpr uint32_t SWEEP_BLACK = 0xFF000000;
constexpr uint32_t SWEEP_WHITE = 0xFFFFFFFF;

// The cover effects' colour and speed.
constexpr uint32_t SHIFT_EFFECT_COLOUR = 0xFF000000;
constexpr int32_t SHIFT_EFFECT_SPEED = 25;
constexpr int32_t DEFAULT_SCROLL_STEPS = 20;
// The stages' long scrolls into boss rooms.
constexpr int32_t LONG_SCROLL_STEPS = 100;

}  // namespace morva::action::stage::shift
