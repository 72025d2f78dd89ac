#pragma once
#include "tools/datagen/StageLayouts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morva::datagen {

// The steps every chapter's plans are written with.

// Berferm and his shadow land at x 100 or 796 and sweep x 50 to 846 about
// the centre 448, whatever the room: their rooms are 896 pixels wide.
inline constexpr int32_t BERFERM_ARENA_COLUMNS = 28;

// A stage list's plan, its rooms named after `stem`, with its board and talk
// files (none when empty).
StagePlan stage(std::string list, std::string stem, std::string board = {}, std::string talk = {});
// A talk between the heroine (two faces) and one other (one face): the
// lines alternate, starting with the other side.
TalkSpec talkWith(int32_t id, int32_t room, const char16_t* face, std::vector<std::u16string> lines, bool once = true);
// One room for a fight: the start (at `startX`) and the boss on the floor.
StagePlan arena(std::string list, std::string stem, int32_t columns, int32_t startX);

}  // namespace morva::datagen
