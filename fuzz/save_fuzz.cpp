// A save file as the save and load scenes read a slot: damage shows as an
// empty slot, never as an exception.
#include "fuzz/FuzzSupport.h"
#include "shell/data/SaveFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    world.writeFile("data/morva1.sav", {data, size});
    morva::action::data::PlayerData::LoadResult result{};
    auto record = morva::action::data::readSaveSlot(0, &result);
    if ((record != nullptr) != (result == morva::action::data::PlayerData::LoadResult::Loaded)) {
        std::abort();
    }
    world.endInput();
    return 0;
}
