// setting.dat as the game reads it at start-up: the settings record built
// over the file in the working folder (a damaged file gives the defaults
// after a box, never an exception).
#include "fuzz/FuzzSupport.h"
#include "records/config/SettingData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    world.writeFile("setting.dat", {data, size});
    morva::config::SettingData settings;
    const int32_t volumes[] = {settings.getSoundEffectVolume(), settings.getVoiceVolume(), settings.getMusicVolume()};
    for (int32_t volume : volumes) {
        if (volume < morva::config::SettingData::MIN_VOLUME || volume > morva::config::SettingData::MAX_VOLUME) {
            std::abort();
        }
    }
    world.endInput();
    return 0;
}
