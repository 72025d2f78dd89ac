#pragma once
#include "classlib/io/PropertyFile.h"
#include "classlib/util/KString.h"
#include "records/config/DifficultyLevel.h"
#include "records/config/SettingKey.h"

#include <array>
#include <cstdint>
#include <memory>

namespace morva::config {

// The player's settings: screen mode, difficulty level, the seven action
// buttons, three volumes and the combo value, kept in setting.dat in the
// working folder. Built once at start-up (which reads the file), changed by
// the config scene, written back once at shut-down.
class SettingData {
public:
    // The seven actions the player can bind; action a is button number
    // a + 1 of ButtonData.
    enum ButtonAction : int {
        ACTION_ATTACK,
        ACTION_JUMP,
        ACTION_SKILL,
        ACTION_SOAK,
        ACTION_LIBERATE,
        ACTION_HELP,
        ACTION_PAUSE,
        ACTION_COUNT,
    };

    static constexpr int32_t MIN_VOLUME = 0;
    static constexpr int32_t MAX_VOLUME = 100;
    static constexpr int32_t DEFAULT_VOLUME = 50;
    static constexpr std::array<int32_t, ACTION_COUNT> DEFAULT_BUTTONS = {16, 32, 64, 128, 256, 512, 1024};

    // The defaults, then setting.dat (made empty when missing) is read and
    // the buttons applied. A file that cannot be read whole gives the
    // defaults after one warning box.
    SettingData();
    virtual ~SettingData();
    SettingData(const SettingData&) = delete;
    SettingData& operator=(const SettingData&) = delete;

    // Reads setting.dat afresh into the record and applies the buttons.
    void load();
    // Writes the thirteen keys (keeping any others the file had) and then
    // the whole file. FileNotFoundException or IOException when it cannot
    // be written; the file on disk is then as it was.
    void save();
    // Windowed, normal level, the default buttons and volumes (the combo
    // value stays), then applies the buttons.
    void setDefaults();
    // Puts the seven masks into ButtonData; a set with a mask that is not
    // one action button's bit is first replaced by the defaults.
    void applyButtons();

    // The key text of a SettingKey; the empty text for any other number.
    static kolt::KString keyName(int32_t id);
    // True for the bit of one of the ten action buttons.
    static bool isActionButton(int32_t mask);

    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    int32_t getLevel() const { return level_; }
    // A number that is no DifficultyLevel sets the normal level.
    void setLevel(int32_t level);
    int32_t getButton(ButtonAction action) const;
    // Takes effect in ButtonData at the next applyButtons.
    void setButton(ButtonAction action, int32_t mask);
    int32_t getSoundEffectVolume() const { return soundEffectVolume_; }
    int32_t getVoiceVolume() const { return voiceVolume_; }
    int32_t getMusicVolume() const { return musicVolume_; }
    // Volumes are kept within MIN_VOLUME .. MAX_VOLUME.
    void setSoundEffectVolume(int32_t volume);
    void setVoiceVolume(int32_t volume);
    void setMusicVolume(int32_t volume);
    int32_t getCombo() const { return combo_; }
    void setCombo(int32_t combo) { combo_ = combo; }

    const kolt::io::PropertyFile& getPropertyFile() const { return *propertyFile_; }

private:
    void readFile();
    bool hasKey(SettingKey key) const;
    int32_t readNumber(SettingKey key) const;
    void writeNumber(SettingKey key, int32_t value);
    static int32_t levelFromStored(int32_t stored);
    static int32_t storedLevel(int32_t level);
    static int32_t clampVolume(int32_t volume);

    bool fullScreen_ = false;
    int32_t level_ = LEVEL_NORMAL;
    std::array<int32_t, ACTION_COUNT> buttons_ = DEFAULT_BUTTONS;
    int32_t soundEffectVolume_ = DEFAULT_VOLUME;
    int32_t voiceVolume_ = DEFAULT_VOLUME;
    int32_t musicVolume_ = DEFAULT_VOLUME;
    int32_t combo_ = 0;
    std::unique_ptr<kolt::io::PropertyFile> propertyFile_;
};

}  // namespace morva::config
