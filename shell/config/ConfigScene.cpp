/*
 * Runs the settings screen as a state machine: a frame's update polls the input once, advances the
 * mode and its fade counter, then hands the button word to the main rows or to the key capture.
 * Choices go straight into the SettingData object, and the pictures, bars, volumes and window mode
 * are then brought into line with it. create has to succeed before update or draw, because both
 * use the groups unchecked. The main rows and the key screen are both drawn whatever the mode, and
 * their alphas decide which one is seen.
 */
#include "shell/config/ConfigScene.h"

#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/DXFrame.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/TextureState.h"
#include "classlib/dxt/cmp/ComponentFactory.h"
#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "platform/core/Platform.h"
#include "platform/window/WindowSystem.h"
#include "records/config/DifficultyLevel.h"
#include "shell/config/cmp/VolumeBar.h"

#include <algorithm>

namespace morva::config {

using kolt::KString;
using kolt::dxt::TextureState;
using kolt::dxt::cmp::SelectComponent;
using kolt::dxt::cmp::SelectGroup;
using kolt::dxt::material::Surface;
using kolt::dxt::material::Texture;
namespace event = kolt::dxt::event;

namespace {

// The position here becomes the row's index in mainGroup_, so the order has to match the ROW_
// constants by which the rows are placed and handled.
constexpr std::array<const char16_t*, ConfigScene::ROW_COUNT> kRowPictures{
    u"image\\config_screen.kte", u"image\\config_level.kte",   u"image\\config_bgm.kte",
    u"image\\config_se.kte",     u"image\\config_key.kte",     u"image\\config_default.kte",
    u"image\\config_return.kte",
};
constexpr std::array<const char16_t*, 2> kScreenPictures{u"image\\config_window.kte", u"image\\config_full.kte"};
// Ordered by level from LEVEL_ONE_HIT upwards: a picture's index plus LEVEL_ONE_HIT is the level
// stored in the settings. A picture out of order would show one level and save another.
constexpr std::array<const char16_t*, 5> kLevelPictures{
    u"image\\config_level_1geki.kte", u"image\\config_level_easy.kte", u"image\\config_level_normal.kte",
    u"image\\config_level_hard.kte",  u"image\\config_level_nightmare.kte",
};
constexpr int kScreenWindow = 0;
constexpr int kScreenFull = 1;
constexpr int kNormalLevelIndex = LEVEL_NORMAL - LEVEL_ONE_HIT;

// The key screen's rows in capture order, with the action each one binds.
// The clash order is the same.
struct KeyRow {
    // The varying part of the picture's path: "zan" leads to image\config_key_zan.kte.
    const char16_t* name;
    SettingData::ButtonAction action;
};
constexpr std::array<KeyRow, ConfigScene::KEY_ROW_COUNT> kKeyRows{{
    {u"zan", SettingData::ACTION_ATTACK},
    {u"fly", SettingData::ACTION_JUMP},
    {u"skill", SettingData::ACTION_SKILL},
    {u"soak", SettingData::ACTION_SOAK},
    {u"help", SettingData::ACTION_HELP},
    {u"liberate", SettingData::ACTION_LIBERATE},
    {u"pause", SettingData::ACTION_PAUSE},
}};
// Binding this row ends the capture, so it has to be the last of kKeyRows.
constexpr int kPauseRow = ConfigScene::KEY_ROW_COUNT - 1;

constexpr int kDirections = event::BUTTON_UP | event::BUTTON_DOWN | event::BUTTON_LEFT | event::BUTTON_RIGHT;

// Buttons are counted from 1: number 1 gives BUTTON_FIRST_ACTION itself, number 3 gives it shifted
// left by two. Number 0 would shift by a negative count, which is undefined.
int buttonMask(int number)
{
    return event::BUTTON_FIRST_ACTION << (number - 1);
}

}  // namespace

ConfigScene::ConfigScene(kolt::dxt::SceneControl* sceneControl, SettingData* settings)
    : Scene(sceneControl), settings_(settings)
{
    init();
}

ConfigScene::~ConfigScene()
{
    release();
}

// Sets the starting state without touching resources. The decide key has to be known before create
// runs, because makeMainRows hands it to the groups.
void ConfigScene::init()
{
    mode_ = MODE_FADE_IN;
    waitRelease_ = false;
    counter_ = 0;
    decideKey_ = settings_->getButton(SettingData::ACTION_ATTACK);
}

void ConfigScene::setKeys(event::InputInterface* input)
{
    input->setRepeat(event::BUTTON_UP, 0, 0, 0, 0);
    input->setRepeat(event::BUTTON_DOWN, 0, 0, 0, 0);
    input->setRepeat(event::BUTTON_LEFT, 3, 3, 30, 10);
    input->setRepeat(event::BUTTON_RIGHT, 3, 3, 30, 10);
    for (int number = 1; number <= 9; ++number) {
        input->setRepeat(buttonMask(number), 0, 0, 0, 0);
    }
}

// Turns a library exception from loading into an error box and a false result. Members loaded
// before the failure stay set until release, which copes with a half-built scene because resetting
// an empty pointer does nothing.
bool ConfigScene::create(platform::Window*, platform::gfx::Device* device)
{
    try {
        loadResources(device);
    } catch (const kolt::excp::Exception& e) {
        // A file that is there but damaged or cut short fails the scene as
        // a missing one does, in the same box (its message names it).
        kolt::util::KMessageBox::getInstance()->showError(KString(u"ConfigScene::create()"), e.getMessage());
        return false;
    }
    return true;
}

// The order matters: the size comes first because both layouts measure from it, the main rows
// exist before they are placed and given an index, and the button pictures are ready before
// setDecideKey looks one up.
void ConfigScene::loadResources(platform::gfx::Device* device)
{
    SetSize(device);
    makeMainRows(device);
    placeMainRows();
    initializeCursor();

    background_ = std::make_unique<Surface>();
    background_->read(KString(u"image\\config.ksf"), device);
    fade_ = std::make_unique<Texture>();
    fade_->create(device, 1, 1, 0xFF000000u);
    keySubPicture_ = std::make_unique<Texture>();
    keySubPicture_->read(KString(u"image\\config_key_sub.kte"), device);
    makeButtonPictures(device);
    makeKeyRows(device);

    decisionLabel_ = std::make_unique<Texture>();
    decisionLabel_->read(KString(u"image\\config_decision_key_label.kte"), device);
    setDecideKey(decideKey_);
    if (kolt::sound::SoundManager* sounds = soundManager(); sounds != nullptr) {
        testSound_ = sounds->getSE(u"sound\\start.wav");
    }

    // No row is lit until the player first moves the cursor.
    SelectComponent* screenLabel = mainGroup_->get(ROW_SCREEN);
    screenLabel->setSelected(!screenLabel->isSelected());
    // Shows the main rows and hides the key screen. It comes last because setAlphas reaches into
    // the groups, the bars, the key rows and the button pictures without null checks.
    setAlphas(255, 0);
}

void ConfigScene::makeMainRows(platform::gfx::Device* device)
{
    kolt::dxt::cmp::ComponentFactory factory(device);
    mainGroup_ = std::make_unique<SelectGroup>(true);
    screenGroup_ = std::make_unique<SelectGroup>(false);
    levelGroup_ = std::make_unique<SelectGroup>(false);
    for (SelectGroup* group : {mainGroup_.get(), screenGroup_.get(), levelGroup_.get()}) {
        group->setDecideButton(decideKey_);
    }
    for (const char16_t* picture : kRowPictures) {
        mainGroup_->add(factory.createSelectComponent(KString(picture), true));
    }
    for (const char16_t* picture : kScreenPictures) {
        screenGroup_->add(factory.createSelectComponent(KString(picture), true));
    }
    for (const char16_t* picture : kLevelPictures) {
        levelGroup_->add(factory.createSelectComponent(KString(picture), true));
    }

    // Both bars are finished as locals before either member is set, so an exception from create
    // leaves the two members as they were.
    auto musicBar = std::make_unique<cmp::VolumeBar>();
    musicBar->create(device);
    auto effectBar = std::make_unique<cmp::VolumeBar>();
    effectBar->create(device);
    musicBar_ = std::move(musicBar);
    effectBar_ = std::move(effectBar);
    musicBar_->setValue(settings_->getMusicVolume());
    effectBar_->setValue(settings_->getSoundEffectVolume());
    mainGroup_->setIndex(ROW_SCREEN);
}

void ConfigScene::placeMainRows()
{
    const int height = getHeight();
    SelectComponent* screenLabel = mainGroup_->get(ROW_SCREEN);
    SelectComponent* window = screenGroup_->get(kScreenWindow);
    SelectComponent* full = screenGroup_->get(kScreenFull);
    screenLabel->setLocation(15, 125);
    // The full-screen picture is placed first, to the right of the label, and the window picture
    // is then measured from it. On the screen the two therefore stand in the reverse of their
    // index order.
    full->setLocation(screenLabel->getWidth() + 130, 141);
    window->setLocation(full->getX() + full->getWidth() + 30, 141);

    SelectComponent* levelLabel = mainGroup_->get(ROW_LEVEL);
    levelLabel->setLocation(15, 190);
    // Neighbouring pictures overlap: a label 200 wide starts the levels at 15 + 200 - 20 = 195,
    // and a level 100 wide puts the next one at 195 + 100 - 25 = 270.
    int x = 15 + levelLabel->getWidth() - 20;
    for (int i = 0; i < levelGroup_->size(); ++i) {
        SelectComponent* level = levelGroup_->get(i);
        level->setLocation(x, 206);
        x += level->getWidth() - 25;
    }

    SelectComponent* musicLabel = mainGroup_->get(ROW_MUSIC);
    SelectComponent* effectLabel = mainGroup_->get(ROW_EFFECT);
    musicLabel->setLocation(15, 255);
    effectLabel->setLocation(15, 320);
    const SelectComponent* normal = levelGroup_->get(kNormalLevelIndex);
    // The bars take their x from the middle of the normal level's picture, so the levels have to
    // be placed before this. With that picture at 300 and 120 wide, barX is 360.
    const int barX = normal->getX() + normal->getWidth() / 2;
    musicBar_->setLocation(barX, musicLabel->getY() + musicLabel->getHeight() / 2);
    effectBar_->setLocation(barX, effectLabel->getY() + effectLabel->getHeight() / 2);

    mainGroup_->get(ROW_KEYS)->setLocation(15, 385);
    mainGroup_->get(ROW_DEFAULT)->setLocation(15, 450);
    SelectComponent* returnLabel = mainGroup_->get(ROW_RETURN);
    returnLabel->setLocation(15, height - returnLabel->getHeight() - 20);
}

// Makes one "Button-n" text picture for each action button and files it under the button's mask.
// The decision label and the key rows look their pictures up by the mask kept in the settings.
void ConfigScene::makeButtonPictures(platform::gfx::Device* device)
{
    const kolt::awt::FontRecord font;
    for (int number = 1; number <= event::ACTION_BUTTON_COUNT; ++number) {
        KString text(u"Button-");
        text.append(number);
        auto picture = std::make_unique<Texture>();
        picture->createStringTexture(device, font, text, 0xFFFFFFFFu);
        auto view = std::make_unique<TextureState>();
        view->init(true);
        // release() gives up this function's ownership, so from here on the texture is the view's
        // concern and must not be deleted through `picture`.
        view->capture(picture.release());
        buttonPictures_[buttonMask(number)] = std::move(view);
    }
}

void ConfigScene::makeKeyRows(platform::gfx::Device* device)
{
    kolt::dxt::cmp::ComponentFactory factory(device);
    for (size_t order = 0; order < kKeyRows.size(); ++order) {
        KString path(u"image\\config_key_");
        path.append(kKeyRows[order].name).append(u".kte");
        keyRows_[order] = factory.createSelectComponent(path, true);
    }
    const int width = getWidth();
    // Reads the position of the row before, so the rows of a column have to be placed from top to
    // bottom. A row at y 295 with a height of 50 puts the next at 295 + 50 - 10 = 335.
    const auto below = [this](int order) {
        const SelectComponent& above = *keyRows_[order - 1];
        return above.getY() + above.getHeight() - 10;
    };
    keyRows_[0]->setLocation(22, 245);
    keyRows_[1]->setLocation(22, 245 + keyRows_[0]->getHeight());
    keyRows_[2]->setLocation(22, below(2));
    keyRows_[3]->setLocation(22, below(3));
    // The second column starts three sevenths of the width further right; a width of 640 gives 22
    // + 1920 / 7 = 22 + 274 = 296 in whole numbers.
    const int secondColumn = 22 + 3 * width / 7;
    keyRows_[4]->setLocation(secondColumn, 245);
    keyRows_[5]->setLocation(secondColumn, below(5));
    keyRows_[6]->setLocation(secondColumn, below(6));
}

// Puts the screen and level choices back to what the settings hold, which also undoes a highlight
// that was moved but not confirmed. A stored level outside the known range selects no new index
// and warns instead.
void ConfigScene::initializeCursor()
{
    const int screen = settings_->isFullScreen() ? kScreenFull : kScreenWindow;
    screenGroup_->setIndex(screen);
    const int level = settings_->getLevel();
    if (isDifficultyLevel(level)) {
        levelGroup_->setIndex(level - LEVEL_ONE_HIT);
    } else {
        // Every move of the cursor comes here, so the box is shown once a visit.
        kolt::util::RepeatedBoxGuard::getInstance()->showWarning(KString(u"ConfigScene::initializeCursor()"),
                                                                 KString(u"！？"));
        levelGroup_->setSelected(levelGroup_->getIndex());
    }
}

// Makes `mask` the button that confirms a choice and renews its picture at the top of the screen.
// Before the button pictures are made only the key itself is changed.
void ConfigScene::setDecideKey(int mask)
{
    decideKey_ = mask;
    for (SelectGroup* group : {screenGroup_.get(), levelGroup_.get()}) {
        if (group != nullptr) {
            group->setDecideButton(mask);
        }
    }
    if (buttonPictures_.empty()) {
        return;
    }
    // A view separate from the one in buttonPictures_, although it is handed the same texture:
    // setAlphas fades the map's views with the key screen, while this one stays at 255 and remains
    // visible beside the main rows.
    decisionButton_ = std::make_unique<TextureState>();
    if (auto found = buttonPictures_.find(mask); found != buttonPictures_.end()) {
        decisionButton_->capture(found->second->getTexture());
    }
    decisionButton_->setAlpha(255);
}

void ConfigScene::setAlphas(int mainAlpha, int keyAlpha)
{
    // The fades pass values beyond both ends, as the counter may step past 255 and make 255 -
    // counter_ negative. Clamping lets the last step land exactly on 0 and 255.
    const int main = std::clamp(mainAlpha, 0, 255);
    const int keys = std::clamp(keyAlpha, 0, 255);
    for (SelectGroup* group : {mainGroup_.get(), screenGroup_.get(), levelGroup_.get()}) {
        group->setAlpha(main);
    }
    musicBar_->setAlpha(main);
    effectBar_->setAlpha(main);
    keySubPicture_->setAlpha(keys);
    for (auto& row : keyRows_) {
        row->setAlpha(keys);
    }
    for (auto& [mask, view] : buttonPictures_) {
        view->setAlpha(keys);
    }
}

// Brings the window to the mode in the settings. It returns early when the two already agree, so
// resetToDefaults can call it without forcing a mode change.
void ConfigScene::updateScreenMode()
{
    kolt::dxt::DXFrame* frame = getSceneControl() != nullptr ? getSceneControl()->getMainWindow() : nullptr;
    if (frame == nullptr || frame->isFullScreen() == settings_->isFullScreen()) {
        return;
    }
    frame->setFullScreen(settings_->isFullScreen());
    frame->applyScreenMode();
    platform::current().windows().showCursor(false);
    // A device that could not go full screen leaves the window as it was;
    // the settings say so too, so setting.dat never asks for a mode that
    // failed.
    if (frame->isFullScreen() != settings_->isFullScreen()) {
        settings_->setFullScreen(frame->isFullScreen());
        // The choice was already moved to the mode that failed, so it is set back to the corrected
        // setting.
        initializeCursor();
    }
}

// The mode is stepped before the input is used, so a fade that ends in this frame already lets the
// main rows or the capture see this frame's buttons. The word is polled once and shared by both.
void ConfigScene::update(event::InputInterface* input)
{
    const int word = input->poll();
    stepMode();
    if (mode_ == MODE_MAIN) {
        mainStep(input, word);
    } else if (mode_ == MODE_KEYS && captureStep(word)) {
        finishCapture();
    }
}

// Advances the timed modes; the main and key modes wait for input and fall to the default. The
// counter is back at 0 whenever a mode is left for another, so whoever sets a new mode from the
// main or key mode need not reset it.
void ConfigScene::stepMode()
{
    switch (mode_) {
    case MODE_FADE_IN:
        counter_ += FADE_STEP;
        if (counter_ > 255) {
            mode_ = MODE_MAIN;
            counter_ = 0;
        }
        break;
    case MODE_FADE_OUT:
        counter_ += FADE_STEP;
        if (counter_ > 255) {
            // Held at 255 so that the black cover stays opaque for any further frames drawn before
            // the scene is changed.
            counter_ = 255;
            // Back to the scene that opened the config, whose music plays on.
            getSceneControl()->setReleaseSounds(false);
            setState(kolt::dxt::SCENE_BACK);
        }
        break;
    case MODE_TO_KEYS:
        counter_ += FADE_STEP;
        setAlphas(255 - counter_, counter_);
        if (counter_ > 255) {
            mode_ = MODE_KEYS;
            counter_ = 0;
        }
        break;
    case MODE_TO_MAIN:
        counter_ += FADE_STEP;
        setAlphas(counter_, 255 - counter_);
        if (counter_ > 255) {
            mode_ = MODE_MAIN;
            counter_ = 0;
        }
        break;
    // A pause at PAUSE_STEP a frame, with the alphas untouched, which leaves the finished bindings
    // readable before the key screen fades out.
    case MODE_KEYS_DONE:
        counter_ += PAUSE_STEP;
        if (counter_ > 255) {
            mode_ = MODE_TO_MAIN;
            counter_ = 0;
        }
        break;
    default:
        break;
    }
}

void ConfigScene::mainStep(event::InputInterface* input, int word)
{
    // Set after a reset to defaults or a key capture. Input is ignored until a frame with no
    // button down; otherwise the same press would fire the row again frame after frame.
    if (waitRelease_) {
        if (word != 0) {
            return;
        }
        waitRelease_ = false;
    }
    mainGroup_->update(word);
    if ((word & (event::BUTTON_UP | event::BUTTON_DOWN)) != 0) {
        // A choice not confirmed is dropped when the cursor leaves its row.
        initializeCursor();
    }
    // Tests the level of the button, not its press, so the rows that act on it must change the
    // mode or set waitRelease_ to act once for one press.
    const bool decideHeld = (word & decideKey_) != 0;
    switch (mainGroup_->getIndex()) {
    case ROW_SCREEN:
        if (screenGroup_->update(word)) {
            settings_->setFullScreen(screenGroup_->getIndex() == kScreenFull);
            updateScreenMode();
        }
        break;
    case ROW_LEVEL:
        if (levelGroup_->update(word)) {
            const int index = levelGroup_->getIndex();
            // The reverse of the index worked out in initializeCursor: index 0 is stored as
            // LEVEL_ONE_HIT. An index outside the group falls back to LEVEL_NORMAL.
            settings_->setLevel(index >= 0 && index < levelGroup_->size() ? LEVEL_ONE_HIT + index : LEVEL_NORMAL);
            playTestSound();
        }
        break;
    case ROW_MUSIC:
        changeMusic(input);
        break;
    case ROW_EFFECT:
        changeEffect(input);
        break;
    case ROW_KEYS:
        if (decideHeld) {
            openKeyScreen();
        }
        break;
    case ROW_DEFAULT:
        if (decideHeld) {
            resetToDefaults();
        }
        break;
    case ROW_RETURN:
        if (decideHeld) {
            mode_ = MODE_FADE_OUT;
        }
        break;
    default:
        break;
    }
}

// Moves the music volume by one for a pushed left or right, with left winning when both are
// pushed. The setting is read back after the change, so the bar and the sound manager follow the
// value it really holds, and the sound manager is called only if that value differs.
void ConfigScene::changeMusic(event::InputInterface* input)
{
    // A release is answered once, so each state is read once a frame.
    const event::ButtonState left = input->getState(event::BUTTON_LEFT);
    const event::ButtonState right = input->getState(event::BUTTON_RIGHT);
    const int before = settings_->getMusicVolume();
    if (left == event::BUTTON_PUSHED) {
        settings_->setMusicVolume(before - 1);
    } else if (right == event::BUTTON_PUSHED) {
        settings_->setMusicVolume(before + 1);
    }
    musicBar_->setValue(settings_->getMusicVolume());
    if (settings_->getMusicVolume() != before && soundManager() != nullptr) {
        soundManager()->setBGMVolume(settings_->getMusicVolume());
    }
}

// While a direction is held only the setting and its bar move; the sound manager gets the new
// volume on the release, just before the test sound is played with it.
void ConfigScene::changeEffect(event::InputInterface* input)
{
    const event::ButtonState left = input->getState(event::BUTTON_LEFT);
    const event::ButtonState right = input->getState(event::BUTTON_RIGHT);
    const int before = settings_->getSoundEffectVolume();
    if (left == event::BUTTON_PUSHED) {
        settings_->setSoundEffectVolume(before - 1);
    } else if (right == event::BUTTON_PUSHED) {
        settings_->setSoundEffectVolume(before + 1);
    }
    effectBar_->setValue(settings_->getSoundEffectVolume());
    // The new volume is heard once, when the player lets go.
    if (left == event::BUTTON_RELEASED || right == event::BUTTON_RELEASED) {
        if (soundManager() != nullptr) {
            soundManager()->setSEVolume(settings_->getSoundEffectVolume());
        }
        // Stopped first so that the sound starts afresh when the last one is still playing.
        if (testSound_ != nullptr) {
            testSound_->stop();
        }
        playTestSound();
    }
}

// Starts a capture in which every listed action is bound anew. The bindings are cleared to 0,
// which means unbound here: drawKeyScreen shows no button for it, and it can never equal a
// captured mask.
void ConfigScene::openKeyScreen()
{
    playTestSound();
    mode_ = MODE_TO_KEYS;
    keyRows_[0]->setSelected(true);
    for (const KeyRow& row : kKeyRows) {
        settings_->setButton(row.action, 0);
    }
    setAlphas(255, 0);
    // The decide button that opened the screen is still down; without this wait it would be taken
    // at once as the attack button.
    waitRelease_ = true;
}

// Restores the settings first and then makes sound, choices, bars and decide key follow them. The
// screen mode comes after the choices are set, because a failed switch corrects both the setting
// and the choice.
void ConfigScene::resetToDefaults()
{
    settings_->setDefaults();
    if (kolt::sound::SoundManager* sounds = soundManager(); sounds != nullptr) {
        sounds->setBGMVolume(settings_->getMusicVolume());
        sounds->setSEVolume(settings_->getSoundEffectVolume());
    }
    screenGroup_->setIndex(settings_->isFullScreen() ? kScreenFull : kScreenWindow);
    const int level = settings_->getLevel();
    levelGroup_->setIndex(isDifficultyLevel(level) ? level - LEVEL_ONE_HIT : 0);
    musicBar_->setValue(settings_->getMusicVolume());
    effectBar_->setValue(settings_->getSoundEffectVolume());
    // The reset may have changed the attack binding, and the decide key is a copy of it that does
    // not follow by itself.
    setDecideKey(settings_->getButton(SettingData::ACTION_ATTACK));
    updateScreenMode();
    playTestSound();
    waitRelease_ = true;
}

// Takes one button for the current row and returns true once the pause row is bound. Rows already
// bound stay selected, so the current row is the last selected one, which is why the search runs
// from the end.
bool ConfigScene::captureStep(int word)
{
    // Clearing the lowest set bit leaves 0 only for a single button: 0x20 & 0x1F is 0, while 0x30
    // & 0x2F is 0x20, so two buttons together are refused. No button, several buttons or a
    // direction also end the wait for a release.
    const bool singleBit = word > 0 && (word & (word - 1)) == 0;
    if (!singleBit || (word & kDirections) != 0) {
        waitRelease_ = false;
        return false;
    }
    if (waitRelease_) {
        // The button taken last is still held.
        return false;
    }
    int current = -1;
    for (int order = kPauseRow; order >= 0; --order) {
        if (keyRows_[order]->isSelected()) {
            current = order;
            break;
        }
    }
    if (current < 0) {
        return false;
    }
    const SettingData::ButtonAction action = kKeyRows[current].action;
    settings_->setButton(action, word);
    // The first row cannot clash, because openKeyScreen has just cleared the other bindings.
    if (current != 0) {
        resolveClashes(action, word);
    }
    waitRelease_ = true;
    if (current == kPauseRow) {
        // Read from the settings only now, since a later row may have taken the attack button and
        // resolveClashes then moved attack to another one.
        setDecideKey(settings_->getButton(SettingData::ACTION_ATTACK));
        return true;
    }
    keyRows_[current + 1]->setSelected(true);
    return false;
}

// The newest binding keeps its button, and an action that held it moves to the lowest-numbered
// free one. If attack has button 1 and jump then takes 1, the search finds 1 held by jump and 2
// free, so attack moves to 2. Should no button be free, the clashing action keeps its old mask.
void ConfigScene::resolveClashes(SettingData::ButtonAction action, int mask)
{
    for (const KeyRow& clash : kKeyRows) {
        if (clash.action == action || settings_->getButton(clash.action) != mask) {
            continue;
        }
        for (int number = 1; number <= event::ACTION_BUTTON_COUNT; ++number) {
            const int free = buttonMask(number);
            const bool held = std::any_of(kKeyRows.begin(), kKeyRows.end(), [&](const KeyRow& other) {
                // The clashing action is left out of the test because it is about to give up its
                // own button; the new action is included, so its mask is never offered.
                return other.action != clash.action && settings_->getButton(other.action) == free;
            });
            if (!held) {
                settings_->setButton(clash.action, free);
                break;
            }
        }
    }
}

// Clears the selection of all rows, because the next capture looks for the last selected one and
// would otherwise begin at the pause row. The bindings are applied here, when the whole set is
// complete, not row by row.
void ConfigScene::finishCapture()
{
    for (auto& row : keyRows_) {
        row->setSelected(false);
    }
    settings_->applyButtons();
    playTestSound();
    mode_ = MODE_KEYS_DONE;
}

void ConfigScene::playTestSound()
{
    // The sound stays null when there is no sound manager, and the screen then works silently.
    if (testSound_ != nullptr) {
        testSound_->play(false);
    }
}

kolt::sound::SoundManager* ConfigScene::soundManager()
{
    return getSceneControl() != nullptr ? getSceneControl()->getSoundManager() : nullptr;
}

// Draws a texture at its own size and untinted. A null texture is skipped, so callers can pass
// what a view returns without checking it.
void ConfigScene::queue(kolt::dxt::DirectGraphics* graphics, Texture* texture, int x, int y)
{
    if (texture != nullptr) {
        graphics->drawTexture(texture, x, y, 1.0f, 1.0f, 0, texture->getCellWidth() >> 1,
                              texture->getCellHeight() >> 1, 0xFFFFFFFFu);
    }
}

// Later calls go over earlier ones, so the background comes first and the fade last. The sprite
// queue is flushed at the very end, after everything has been added.
void ConfigScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    const int width = getWidth();
    const int height = getHeight();
    graphics->drawSurface(background_.get());
    queue(graphics, decisionLabel_.get(), width - 225, 20);
    if (decisionButton_ != nullptr) {
        queue(graphics, decisionButton_->apply(), width - 100, 45);
    }
    mainGroup_->draw(graphics);
    screenGroup_->draw(graphics);
    levelGroup_->draw(graphics);
    musicBar_->draw(graphics);
    effectBar_->draw(graphics);
    drawKeyScreen(graphics);
    if (mode_ == MODE_FADE_IN || mode_ == MODE_FADE_OUT) {
        // The one-pixel black texture is stretched over the scene. Its alpha falls while fading in
        // and rises while fading out: at counter 100 it is 155 or 100.
        fade_->setAlpha(std::clamp(mode_ == MODE_FADE_IN ? 255 - counter_ : counter_, 0, 255));
        graphics->drawTextureScaled(fade_.get(), 0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    graphics->flushSpriteQueue();
}

// Runs in the main mode too, where the alphas set by setAlphas keep it unseen. The bindings are
// read from the settings on each draw, so a button moved by a clash shows beside its row at once.
void ConfigScene::drawKeyScreen(kolt::dxt::DirectGraphics* graphics)
{
    queue(graphics, keySubPicture_.get(), 20, 150);
    for (auto& row : keyRows_) {
        row->draw(graphics);
    }
    for (size_t order = 0; order < kKeyRows.size(); ++order) {
        const int mask = settings_->getButton(kKeyRows[order].action);
        auto found = buttonPictures_.find(mask);
        if (mask == 0 || found == buttonPictures_.end()) {
            continue;
        }
        const SelectComponent& row = *keyRows_[order];
        queue(graphics, found->second->apply(), row.getX() + row.getWidth() + 5, row.getY() + 20);
    }
}

// Also run by the destructor, and harmless when repeated or when loading stopped halfway.
void ConfigScene::release()
{
    background_.reset();
    fade_.reset();
    keySubPicture_.reset();
    decisionLabel_.reset();
    // Dropped before buttonPictures_, whose entry supplied the texture this view was given.
    decisionButton_.reset();
    for (auto& row : keyRows_) {
        row.reset();
    }
    buttonPictures_.clear();
    mainGroup_.reset();
    screenGroup_.reset();
    levelGroup_.reset();
    musicBar_.reset();
    effectBar_.reset();
    // Obtained from the sound manager and not owned here, so the pointer is only forgotten.
    testSound_ = nullptr;
}

}  // namespace morva::config
