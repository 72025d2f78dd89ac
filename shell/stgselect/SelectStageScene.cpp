/*
 * Runs the stage map as a state machine: update acts on mode_, and a change of mode_ takes effect
 * on the next call. The usual path is fade in, place the cursor, choose and fade out, with the
 * pause panel branching off from choosing. request_ holds the label to leave for until the fade
 * out ends. counter_ serves both fades and is set to 0 before each. init must come before create,
 * because it drops the fade texture that create makes.
 */
#include "shell/stgselect/SelectStageScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/PauseSelectPanel.h"
#include "shell/stgselect/SelectStageData.h"

#include <algorithm>

namespace morva::stgselect {

using config::SettingData;
using kolt::KString;
namespace event = kolt::dxt::event;

namespace {

struct NodeLabel {
    int node;
    int label;
};

// The labels follow no formula (node 5 gives 19, node 6 gives 21, node 7 gives 44), so a new node
// needs its own row; without one, choosing it brings up an error box.
constexpr NodeLabel kNodeLabels[] = {
    {0, 13},   {1, 15},   {2, 16},   {3, 17},   {4, 18},   {5, 19},
    {6, 21},   {7, 44},   {101, 32}, {102, 33}, {103, 35}, {104, 37},
};

constexpr const char16_t* kMusic = u"sound\\select_stage.ogg";
constexpr const char16_t* kLastMusic = u"sound\\select_stage_last.ogg";

}  // namespace

SelectStageScene::SelectStageScene(kolt::dxt::SceneControl* sceneControl, SettingData* settings,
                                   action::data::PlayerData* progress)
    : Scene(sceneControl), settings_(settings), progress_(progress)
{
}

SelectStageScene::~SelectStageScene()
{
    release();
}

int SelectStageScene::labelOfNode(int nodeId)
{
    for (const NodeLabel& entry : kNodeLabels) {
        if (entry.node == nodeId) {
            return entry.label;
        }
    }
    return -1;
}

void SelectStageScene::init()
{
    event::ButtonData::getInstance();
    mode_ = MODE_FADE_IN;
    counter_ = 0;
    request_ = -1;
    fade_.reset();
}

void SelectStageScene::setKeys(event::InputInterface* input)
{
    for (int button : {event::BUTTON_UP, event::BUTTON_DOWN, event::BUTTON_LEFT, event::BUTTON_RIGHT,
                       settings_->getButton(SettingData::ACTION_ATTACK), settings_->getButton(SettingData::ACTION_JUMP),
                       settings_->getButton(SettingData::ACTION_PAUSE)}) {
        input->setRepeat(button, 0, 0, 0, 0);
    }
}

bool SelectStageScene::create(platform::Window*, platform::gfx::Device* device)
{
    SetSize(device);
    try {
        data_ = std::make_unique<SelectStageData>();
        data_->create(device);
        data_->applyProgress(*progress_);
        data_->setState(SelectStageData::STATE_CREATED);
        panel_ = std::make_unique<PauseSelectPanel>(getHeight(), getWidth());
        panel_->create(device);
        // pause puts the same three masks into the word it hands to the panel, so both places must
        // take them from the same settings.
        panel_->setMasks(settings_->getButton(SettingData::ACTION_ATTACK),
                         settings_->getButton(SettingData::ACTION_JUMP),
                         settings_->getButton(SettingData::ACTION_PAUSE));
        fade_ = std::make_unique<kolt::dxt::material::Texture>();
        fade_->create(device, 1, 1, 0xFF000000u);
    } catch (const kolt::excp::Exception& e) {
        // A file that is there but damaged or cut short fails the scene as
        // a missing one does, in the same box (its message names it).
        kolt::util::KMessageBox::getInstance()->showError(KString(u"SelectStageScene::create()"), e.getMessage());
        // Whatever was built before the failure stays in the members until release clears it.
        return false;
    }
    music_ = nullptr;
    if (kolt::sound::SoundManager* sounds = soundManager()) {
        sounds->setBGMVolume(settings_->getMusicVolume());
        sounds->setSEVolume(settings_->getSoundEffectVolume());
        // Only looked up here; fadeIn starts it. Without a scene control or a sound manager music_
        // stays null, which the later uses test for.
        music_ = sounds->getBGM(progress_->Stage6 ? kLastMusic : kMusic);
    }
    return true;
}

kolt::sound::SoundManager* SelectStageScene::soundManager()
{
    return getSceneControl() != nullptr ? getSceneControl()->getSoundManager() : nullptr;
}

void SelectStageScene::update(event::InputInterface* input)
{
    if (mode_ == MODE_CHOOSING) {
        choose(input);
    } else if (mode_ == MODE_PAUSE) {
        pause(input);
    } else if (mode_ == MODE_FADE_IN) {
        fadeIn();
    } else if (mode_ == MODE_FADE_OUT) {
        fadeOut();
    } else if (mode_ == MODE_PLACE_CURSOR) {
        // Placing the cursor takes an update of its own, so input is first read on the one after.
        mode_ = MODE_CHOOSING;
        // A node that is not open cannot be stood on, however it was saved.
        data_->setCursor(progress_->isNodeOpen(progress_->NowStage) ? progress_->NowStage
                                                                     : action::data::PlayerData::TRAINING_NODE);
    }
}

void SelectStageScene::fadeIn()
{
    // With a step of 3 the counter is 255 on the 85th call and 258 on the 86th, which ends the
    // fade. Mode and counter change together, so the counter's return to 0 is not drawn as a black
    // screen.
    counter_ += FADE_IN_STEP;
    if (counter_ > 255) {
        counter_ = 0;
        mode_ = MODE_PLACE_CURSOR;
        // Back from a scene that kept the sounds, the music is still playing.
        if (music_ != nullptr && !music_->isPlaying()) {
            music_->play(true);
        }
    }
}

void SelectStageScene::choose(event::InputInterface* input)
{
    const bool attack = input->getState(settings_->getButton(SettingData::ACTION_ATTACK)) == event::BUTTON_PUSHED;
    const bool pausePushed =
        input->getState(settings_->getButton(SettingData::ACTION_PAUSE)) == event::BUTTON_PUSHED;
    // The map handles the input first, so an attack on the same frame picks the node that is
    // current after any move.
    data_->update(input);
    // Pause is tested first and wins when both buttons are pushed on one frame.
    if (pausePushed) {
        counter_ = 0;
        mode_ = MODE_PAUSE;
        panel_->open();
    } else if (attack) {
        const int label = labelOfNode(data_->getCurrent()->id);
        if (label < 0) {
            kolt::util::RepeatedBoxGuard::getInstance()->showError(KString(u"SelectStageScene::update"),
                                                                   KString(u"存在しないステージIDが指定されましたよん"));
        } else {
            request_ = label;
        }
        counter_ = 0;
        mode_ = MODE_FADE_OUT;
    }
}

void SelectStageScene::pause(event::InputInterface* input)
{
    int word = 0;
    if (input->getState(event::BUTTON_UP) == event::BUTTON_PUSHED) {
        word |= event::BUTTON_UP;
    }
    if (input->getState(event::BUTTON_DOWN) == event::BUTTON_PUSHED) {
        word |= event::BUTTON_DOWN;
    }
    for (int mask : {settings_->getButton(SettingData::ACTION_ATTACK), settings_->getButton(SettingData::ACTION_JUMP),
                     settings_->getButton(SettingData::ACTION_PAUSE)}) {
        if (input->getState(mask) == event::BUTTON_PUSHED) {
            word |= mask;
        }
    }
    switch (panel_->update(word)) {
    case PauseSelectPanel::ENTRY_CLOSE:
        counter_ = 0;
        mode_ = MODE_CHOOSING;
        break;
    case PauseSelectPanel::ENTRY_SAVE:
        leaveFor(LABEL_SAVE);
        break;
    case PauseSelectPanel::ENTRY_LOAD:
        leaveFor(LABEL_LOAD);
        break;
    case PauseSelectPanel::ENTRY_CONFIG:
        leaveFor(LABEL_CONFIG);
        break;
    case PauseSelectPanel::ENTRY_TITLE:
        // Stopped explicitly, because leaveFor keeps the sounds through the switch and the map's
        // music could otherwise play on in the menu.
        if (music_ != nullptr) {
            music_->stop();
        }
        leaveFor(LABEL_MENU);
        break;
    default:
        break;
    }
}

// The scenes of the pause panel come back here: the cached sounds, this
// map's music among them, survive the switch.
void SelectStageScene::leaveFor(int label)
{
    request_ = label;
    counter_ = 0;
    mode_ = MODE_FADE_OUT;
    if (getSceneControl() != nullptr) {
        getSceneControl()->setReleaseSounds(false);
    }
}

void SelectStageScene::fadeOut()
{
    // At 10 a step the 26th call brings 260, which is cut to 255 so the screen stays covered. The
    // node is stored only now; MODE_PLACE_CURSOR reads it back when the map returns.
    counter_ += FADE_OUT_STEP;
    if (counter_ > 255) {
        counter_ = 255;
        progress_->NowStage = data_->getCurrent()->id;
        setNextScene(request_);
    }
}

void SelectStageScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    graphics->startSprite();
    if (!graphics->isSpriteBegun()) {
        return;
    }
    if (data_) {
        data_->draw(graphics);
    }
    if (panel_) {
        panel_->draw(graphics);
    }
    if (fade_ && (mode_ == MODE_FADE_IN || mode_ == MODE_FADE_OUT)) {
        // The cover thins as the fade in counts up and thickens in the fade out: a counter of 90
        // gives alpha 165 in the first and 90 in the second.
        fade_->setAlpha(std::clamp(mode_ == MODE_FADE_IN ? 255 - counter_ : counter_, 0, 255));
        const bool centred = graphics->getCenterMode();
        graphics->setCenterMode(false);
        // Stretches the one-pixel texture over the screen, last, so that it covers map and panel.
        // Centre mode is off to make 0, 0 the top left corner, and the earlier setting is put back
        // afterwards.
        graphics->drawTextureToSprite(0, fade_.get(), 0, 0, static_cast<float>(getWidth()),
                                      static_cast<float>(getHeight()), 0, 0, 0xFFFFFFFFu);
        graphics->setCenterMode(centred);
    }
    graphics->endSprite();
}

// The destructor calls this too, so a second run has to find nothing left: data_ is tested before
// destroy, and the resets leave null pointers. music_ is a plain pointer from the sound manager
// and is not freed here.
void SelectStageScene::release()
{
    if (data_) {
        data_->destroy();
        data_.reset();
    }
    panel_.reset();
    fade_.reset();
}

}  // namespace morva::stgselect
