#pragma once
#include "classlib/util/KString.h"
#include "records/data/PlayerData.h"

#include <memory>

namespace morva::action::data {

// The save file of slot index 0 .. 2: "data\morva1.sav" .. "data\morva3.sav";
// any other index gives "data\morva.sav".
kolt::KString saveFilePath(int slotIndex);

// Where a damaged save of slot index 0 .. 2 is kept when a save goes over
// it: beside it, its name and ".damaged" ("data\morva1.sav.damaged").
kolt::KString keptSavePath(int slotIndex);

// The record of a save slot for the save and load scenes: null when the slot
// has no file or its file is damaged, neither of which can be loaded.
// `result` (when given) tells which.
std::unique_ptr<PlayerData> readSaveSlot(int slotIndex, PlayerData::LoadResult* result = nullptr);

}  // namespace morva::action::data
