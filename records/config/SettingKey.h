#pragma once
#include <cstdint>

namespace morva::config {

// The identifiers by which the settings record names its keys in
// setting.dat (SettingData::keyName gives the text).
enum SettingKey : int32_t {
    SETTING_SCREEN = 0x123456,
    SETTING_LEVEL = 0x123457,
    SETTING_KEY_ATTACK = 0x123458,
    SETTING_KEY_JUMP = 0x123459,
    SETTING_KEY_SKILL = 0x12345A,
    SETTING_KEY_SOAK = 0x12345B,
    SETTING_KEY_LIBERATE = 0x12345C,
    SETTING_KEY_HELP = 0x12345D,
    SETTING_KEY_PAUSE = 0x12345E,
    SETTING_COMBO = 0x12345F,
    SETTING_VOLUME_SE = 0x123460,
    SETTING_VOLUME_VOICE = 0x123461,
    SETTING_VOLUME_BGM = 0x123462,
    // Has a name but no field: never read or written.
    SETTING_SCENE_ID = 0x123463,
};

}  // namespace morva::config
