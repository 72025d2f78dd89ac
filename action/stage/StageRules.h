#pragma once
#include <cstdint>
#include <span>

namespace morva::action::stage {

// A rule's room that matches every room.
constexpr int32_t ANY_ROOM = 0;

// The stages' own changes of room.
enum class ShiftKind {
    BlackSweep,
    BlackVerticalSweep,
    WhiteVerticalSweep,
    WhiteSweep,
    LongRightScroll,
    LongLeftScroll,
};

// A change of room from one room to another (either may be ANY_ROOM) and
// the shifter it uses.
struct ShiftRule {
    int32_t from;
    int32_t to;
    ShiftKind kind;
};

// Where the player restarts once he has made a change of room; room
// ANY_ROOM is the room he went into.
struct RestartRule {
    int32_t from;
    int32_t to;
    int32_t room;
    int32_t x;
    int32_t y;
};

inline bool matchesRooms(int32_t ruleFrom, int32_t ruleTo, int32_t from, int32_t to)
{
    return (ruleFrom == ANY_ROOM || ruleFrom == from) && (ruleTo == ANY_ROOM || ruleTo == to);
}

// The first rule of the table for the change, or null: tables are read in
// order and the first match wins.
template <typename Rule>
const Rule* findRule(std::span<const Rule> rules, int32_t from, int32_t to)
{
    for (const Rule& rule : rules) {
        if (matchesRooms(rule.from, rule.to, from, to)) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace morva::action::stage
