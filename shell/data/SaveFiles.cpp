/*
 * Builds the file paths of the save slots and loads a slot's record from its path.
 */
#include "shell/data/SaveFiles.h"

namespace morva::action::data {

using kolt::KString;

namespace {

constexpr int kSlotCount = 3;

}  // namespace

KString saveFilePath(int slotIndex)
{
    KString path(u"data\\morva");
    // File numbers run one above the index: index 2 gives "morva3".
    if (slotIndex >= 0 && slotIndex < kSlotCount) {
        path.append(slotIndex + 1);
    }
    return path.append(u".sav");
}

KString keptSavePath(int slotIndex)
{
    return saveFilePath(slotIndex).append(u".damaged");
}

std::unique_ptr<PlayerData> readSaveSlot(int slotIndex, PlayerData::LoadResult* result)
{
    auto record = std::make_unique<PlayerData>();
    const PlayerData::LoadResult read = record->load(saveFilePath(slotIndex));
    if (result != nullptr) {
        *result = read;
    }
    // The caller gets a record only after a full load; result is already written by then.
    if (read != PlayerData::LoadResult::Loaded) {
        record.reset();
    }
    return record;
}

}  // namespace morva::action::data
