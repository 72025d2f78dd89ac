/*
 * Converts the settings between typed fields and the text pairs of a property file. load fills the
 * fields through hasKey and readNumber, with a default for each absent key, and save sends them
 * back through writeNumber; both find the key texts through keyName. Screen mode and level have
 * stored numbers of their own, converted on the way in and out. The button masks also go on to the
 * shared ButtonData, but only when applyButtons runs.
 */
#include "records/config/SettingData.h"

#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"

#include <algorithm>

namespace morva::config {

using kolt::KString;

namespace {

const char16_t* const kFileName = u"setting.dat";
const char16_t* const kLoadCaption = u"SettingData::load()";

// Indexed by ButtonAction, so the order here must follow that enum; a swapped pair would load one
// action's button into another.
constexpr SettingKey kButtonKeys[SettingData::ACTION_COUNT] = {
    SETTING_KEY_ATTACK, SETTING_KEY_JUMP, SETTING_KEY_SKILL, SETTING_KEY_SOAK,
    SETTING_KEY_LIBERATE, SETTING_KEY_HELP, SETTING_KEY_PAUSE,
};

// "SCREEN" holds 2 for full screen and 1 for a window.
constexpr int32_t kStoredFullScreen = 2;
constexpr int32_t kStoredWindowed = 1;
// "LEVEL" holds 10 .. 14 for the five levels in order.
constexpr int32_t kStoredFirstLevel = 10;

}  // namespace

// load works through the pointer, so the property file has to exist before the body runs.
SettingData::SettingData() : propertyFile_(std::make_unique<kolt::io::PropertyFile>())
{
    load();
}

SettingData::~SettingData() = default;

void SettingData::load()
{
    readFile();
    // An absent key or a number other than 2 means windowed.
    fullScreen_ = hasKey(SETTING_SCREEN) && readNumber(SETTING_SCREEN) == kStoredFullScreen;
    level_ = hasKey(SETTING_LEVEL) ? levelFromStored(readNumber(SETTING_LEVEL)) : LEVEL_NORMAL;
    for (int action = 0; action < ACTION_COUNT; ++action) {
        const SettingKey key = kButtonKeys[action];
        buttons_[action] = hasKey(key) ? readNumber(key) : DEFAULT_BUTTONS[action];
    }
    combo_ = hasKey(SETTING_COMBO) ? readNumber(SETTING_COMBO) : 0;
    // The config scene's volume bars only know 0 .. 100.
    soundEffectVolume_ = hasKey(SETTING_VOLUME_SE) ? clampVolume(readNumber(SETTING_VOLUME_SE)) : DEFAULT_VOLUME;
    voiceVolume_ = hasKey(SETTING_VOLUME_VOICE) ? clampVolume(readNumber(SETTING_VOLUME_VOICE)) : DEFAULT_VOLUME;
    musicVolume_ = hasKey(SETTING_VOLUME_BGM) ? clampVolume(readNumber(SETTING_VOLUME_BGM)) : DEFAULT_VOLUME;
    // Comes after the button loop, since it checks and passes on the masks just read.
    applyButtons();
}

// A damaged file must not keep the game from starting: the player is told
// once, the record starts from the defaults, and the next save replaces the
// file whole.
void SettingData::readFile()
{
    try {
        propertyFile_->open(KString(kFileName));
    } catch (const kolt::excp::Exception& e) {
        // Pairs taken in before the failure could otherwise pass for settings; load's hasKey tests
        // are to find none.
        propertyFile_->clear();
        kolt::util::KMessageBox::getInstance()->showWarning(KString(kLoadCaption), e.getMessage());
    }
}

void SettingData::save()
{
    writeNumber(SETTING_SCREEN, fullScreen_ ? kStoredFullScreen : kStoredWindowed);
    writeNumber(SETTING_LEVEL, storedLevel(level_));
    for (int action = 0; action < ACTION_COUNT; ++action) {
        writeNumber(kButtonKeys[action], buttons_[action]);
    }
    writeNumber(SETTING_COMBO, combo_);
    writeNumber(SETTING_VOLUME_SE, soundEffectVolume_);
    writeNumber(SETTING_VOLUME_VOICE, voiceVolume_);
    writeNumber(SETTING_VOLUME_BGM, musicVolume_);
    propertyFile_->save();
}

void SettingData::setDefaults()
{
    fullScreen_ = false;
    level_ = LEVEL_NORMAL;
    buttons_ = DEFAULT_BUTTONS;
    soundEffectVolume_ = DEFAULT_VOLUME;
    voiceVolume_ = DEFAULT_VOLUME;
    musicVolume_ = DEFAULT_VOLUME;
    applyButtons();
}

void SettingData::applyButtons()
{
    auto* buttonData = kolt::dxt::event::ButtonData::getInstance();
    // A mask of no button (0, or bits that are no single action button)
    // would leave an action unreachable, so the whole set starts over.
    if (!std::all_of(buttons_.begin(), buttons_.end(), isActionButton)) {
        // Changes the record itself, so getButton and the next save give the defaults too. The
        // test looks at each mask alone: two actions may share a button.
        buttons_ = DEFAULT_BUTTONS;
    }
    for (int action = 0; action < ACTION_COUNT; ++action) {
        buttonData->setButton(action + 1, buttons_[action]);
    }
}

// These texts are what existing files hold; under a changed one an old value is no longer found
// and load falls back to the default.
KString SettingData::keyName(int32_t id)
{
    switch (id) {
    case SETTING_SCREEN: return KString(u"SCREEN");
    case SETTING_LEVEL: return KString(u"LEVEL");
    case SETTING_KEY_ATTACK: return KString(u"KEYattack");
    case SETTING_KEY_JUMP: return KString(u"KEYjump");
    case SETTING_KEY_SKILL: return KString(u"KEYskill");
    case SETTING_KEY_SOAK: return KString(u"KEYsoak");
    case SETTING_KEY_LIBERATE: return KString(u"KEY").append(u"liberate");
    case SETTING_KEY_HELP: return KString(u"KEYhelp");
    case SETTING_KEY_PAUSE: return KString(u"KEYpause");
    case SETTING_COMBO: return KString(u"COMBO");
    case SETTING_VOLUME_SE: return KString(u"VOLUMEse");
    case SETTING_VOLUME_VOICE: return KString(u"VOLUMEvoice");
    case SETTING_VOLUME_BGM: return KString(u"VOLUMEbgm");
    case SETTING_SCENE_ID: return KString(u"SCENEid");
    default: return KString();
    }
}

// Compares with one shifted bit at a time, so a combined mask such as 16 + 32 = 48 fails just as 0
// does.
bool SettingData::isActionButton(int32_t mask)
{
    for (int n = 0; n < kolt::dxt::event::ACTION_BUTTON_COUNT; ++n) {
        if (mask == (kolt::dxt::event::BUTTON_FIRST_ACTION << n)) {
            return true;
        }
    }
    return false;
}

void SettingData::setLevel(int32_t level)
{
    level_ = isDifficultyLevel(level) ? level : LEVEL_NORMAL;
}

int32_t SettingData::getButton(ButtonAction action) const
{
    // An action outside the seven, ACTION_COUNT included, raises std::out_of_range.
    return buttons_.at(action);
}

void SettingData::setButton(ButtonAction action, int32_t mask)
{
    buttons_.at(action) = mask;
}

void SettingData::setSoundEffectVolume(int32_t volume)
{
    soundEffectVolume_ = clampVolume(volume);
}

void SettingData::setVoiceVolume(int32_t volume)
{
    voiceVolume_ = clampVolume(volume);
}

void SettingData::setMusicVolume(int32_t volume)
{
    musicVolume_ = clampVolume(volume);
}

bool SettingData::hasKey(SettingKey key) const
{
    return propertyFile_->hasKey(keyName(key));
}

int32_t SettingData::readNumber(SettingKey key) const
{
    // load asks hasKey before each call, which lets an absent key take its field's default.
    return kolt::stringToInt(propertyFile_->get(keyName(key)));
}

void SettingData::writeNumber(SettingKey key, int32_t value)
{
    propertyFile_->set(keyName(key), KString().assign(value));
}

int32_t SettingData::levelFromStored(int32_t stored)
{
    // Five levels make 10 .. 14 the accepted range: 13 gives LEVEL_ONE_HIT + 3, LEVEL_HARD, while
    // 9 and 15 give the normal level.
    const int32_t levels = LEVEL_NIGHTMARE - LEVEL_ONE_HIT + 1;
    if (stored < kStoredFirstLevel || stored >= kStoredFirstLevel + levels) {
        return LEVEL_NORMAL;
    }
    return LEVEL_ONE_HIT + (stored - kStoredFirstLevel);
}

// The inverse of levelFromStored: LEVEL_EASY gives 11. It checks nothing and relies on load,
// setLevel and setDefaults letting only the five levels into level_.
int32_t SettingData::storedLevel(int32_t level)
{
    return kStoredFirstLevel + (level - LEVEL_ONE_HIT);
}

int32_t SettingData::clampVolume(int32_t volume)
{
    // 130 becomes 100 and -5 becomes 0.
    return std::clamp(volume, MIN_VOLUME, MAX_VOLUME);
}

}  // namespace morva::config
