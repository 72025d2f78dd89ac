/*
 * Runs the title menu as a chain of phases: fade in, scroll the background, flash up three
 * pictures, offer the rows, fade out. Each update polls the input once and passes the result to
 * the step of the current phase, and draw reads the same counter, shade and scroll position to
 * build the screen. init must come before setKeys and create, since both use the confirm button it
 * looks up. Choosing a row only stores a request, which goes to the scene control when the fade
 * out is complete. A scene that is entered again skips the scroll and the flashes.
 */
#include "shell/menu/MenuScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/cmp/ComponentFactory.h"
#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Thread.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"

#include <algorithm>

namespace morva::menu {

using kolt::KString;
using kolt::dxt::material::Surface;
using kolt::dxt::material::Texture;
namespace event = kolt::dxt::event;

namespace {

// The order here becomes the row index that choose receives, so it must agree with the ITEM_
// constants.
constexpr std::array<const char16_t*, 4> kItemPictures{
    u"image\\menu\\menu_start.kte",
    u"image\\menu\\menu_load.kte",
    u"image\\menu\\menu_config.kte",
    u"image\\menu\\menu_end.kte",
};

// White rises from 0 in 26 steps (25 * 10 = 250, then the cap at 255) and falls again in 255 / 5 =
// 51.
constexpr int kFlashRise = 10;
constexpr int kFlashFall = 5;
// Counts of updates in PHASE_PICTURES before the second and third flashes begin; the first begins
// at once.
constexpr int kKarenFrame = 20;
constexpr int kRuziFrame = 50;

std::unique_ptr<Texture> readPicture(platform::gfx::Device* device, const char16_t* path)
{
    auto texture = std::make_unique<Texture>();
    texture->read(KString(path), device);
    // Starts unseen; stepFlash also takes a colour picture's alpha of 0 to mean that its flash is
    // still rising.
    texture->setAlpha(0);
    return texture;
}

}  // namespace

// Both records are used later without a null test, so they must be valid and outlive the scene.
MenuScene::MenuScene(kolt::dxt::SceneControl* sceneControl, config::SettingData* settings,
                     action::data::PlayerData* progress)
    : Scene(sceneControl), settings_(settings), progress_(progress)
{
}

MenuScene::~MenuScene()
{
    release();
}

void MenuScene::init()
{
    phase_ = PHASE_FADE_IN;
    request_ = -1;
    counter_ = 0;
    reentered_ = false;
    decideButton_ = event::ButtonData::getInstance()->getButton(1);
    scrollPosition_ = 0;
    fadeStep_ = FADE_STEP;
    scrollSpeed_ = SCROLL_SPEED;
    shade_ = 0;
    background_.reset();
    fade_.reset();
    items_.reset();
}

void MenuScene::setKeys(event::InputInterface* input)
{
    input->setRepeat(event::BUTTON_UP, 0, 0, 0, 0);
    input->setRepeat(event::BUTTON_DOWN, 0, 0, 0, 0);
    input->setRepeat(event::BUTTON_LEFT, 2, 0, 0, 0);
    input->setRepeat(event::BUTTON_RIGHT, 2, 0, 0, 0);
    input->setRepeat(decideButton_, 0, 0, 0, 0);
}

bool MenuScene::create(platform::Window*, platform::gfx::Device* device)
{
    try {
        loadResources(device);
    } catch (const kolt::excp::Exception& e) {
        // A file that is there but damaged or cut short fails the scene as
        // a missing one does, in the same box (its message names it).
        kolt::util::KMessageBox::getInstance()->showError(KString(u"MenuScene::create()"), e.getMessage());
        return false;
    }
    return true;
}

void MenuScene::loadResources(platform::gfx::Device* device)
{
    kolt::dxt::cmp::ComponentFactory factory(device);
    SetSize(device);

    items_ = std::make_unique<kolt::dxt::cmp::SelectGroup>(true, 0);
    items_->setDecideButton(decideButton_);
    int y = ITEMS_Y;
    for (const char16_t* picture : kItemPictures) {
        auto item = factory.createSelectComponent(KString(picture), true);
        item->setLocation(ITEMS_X, y);
        // Stacks the rows by their own heights, so a taller picture pushes down those after it.
        y += item->getHeight();
        items_->add(std::move(item));
    }

    background_ = std::make_unique<Surface>();
    background_->read(KString(u"image\\menu\\menu_back.ksf"), device);
    fade_ = std::make_unique<Texture>();
    // One black texel, stretched over the screen by draw, both for the shade behind the pictures
    // and for the fades.
    fade_->create(device, 1, 1, 0xFF000000u);
    logo_ = readPicture(device, u"image\\menu\\menu_logo.kte");
    ruzi_ = readPicture(device, u"image\\menu\\menu_ruzi.kte");
    karen_ = readPicture(device, u"image\\menu\\menu_karen.kte");
    whiteLogo_ = readPicture(device, u"image\\menu\\menu_logo_white.kte");
    whiteRuzi_ = readPicture(device, u"image\\menu\\menu_ruzi_white.kte");
    whiteKaren_ = readPicture(device, u"image\\menu\\menu_karen_white.kte");

    // Without a sound manager the scene still runs, as later uses of the two sounds test for null.
    if (kolt::sound::SoundManager* sounds = soundManager(); sounds != nullptr) {
        sounds->setBGMVolume(settings_->getMusicVolume());
        sounds->setSEVolume(settings_->getSoundEffectVolume());
        startSound_ = sounds->getSE(u"sound\\start.wav");
        music_ = sounds->getBGM(u"sound\\lrpd_menu.ogg");
    }

    items_->setSelected(ITEM_START);
}

void MenuScene::update(event::InputInterface* input)
{
    const int word = input->poll();
    // Read after the poll above, so that it belongs to the same update as word.
    const bool decided = input->getState(decideButton_) == event::BUTTON_PUSHED;
    switch (phase_) {
    case PHASE_FADE_IN:
        updateFadeIn();
        break;
    case PHASE_SCROLL:
        updateScroll(decided);
        break;
    case PHASE_PICTURES:
        updatePictures(decided);
        break;
    case PHASE_MENU:
        updateMenu(word, decided);
        break;
    case PHASE_FADE_OUT:
        updateFadeOut();
        break;
    default:
        break;
    }
}

void MenuScene::updateFadeIn()
{
    counter_ += FADE_IN_STEP;
    // The counter is cleared in the same update that takes it past 255, so 255 - counter_ in draw
    // does not go below 0.
    if (counter_ > 255) {
        phase_ = reentered_ ? PHASE_MENU : PHASE_SCROLL;
        counter_ = 0;
    }
}

void MenuScene::updateScroll(bool decided)
{
    if (decided) {
        // The higher speed lasts for the rest of the scroll, and taking the maximum keeps a
        // further press from slowing it.
        scrollSpeed_ = std::max(scrollSpeed_, FAST_SCROLL_SPEED);
    }
    scrollPosition_ += scrollSpeed_;
    if (scrollPosition_ >= SCROLL_END) {
        // The step may overshoot, so the position is set back to the exact end.
        scrollPosition_ = SCROLL_END;
        counter_ = 0;
        phase_ = PHASE_PICTURES;
        // A tune that is already playing goes on instead of starting over.
        if (music_ != nullptr && !music_->isPlaying()) {
            music_->play(true);
        }
    }
}

// Starts the logo at count 1, Karen at 20 and Ruzi at 50. Each flash takes 26 rising and 51
// falling updates, so the last runs from 50 to 126, and the menu follows unless a press ends the
// show sooner.
void MenuScene::updatePictures(bool decided)
{
    counter_ += 1;
    // A press puts all three pictures in their final state and the shade at full, so picturesShown
    // holds in this same update and the menu has no darkening left to do.
    if (decided) {
        showPictures();
        shade_ = SHADE_FULL;
    }
    const std::array<Flash, 3> pairs = flashes();
    stepFlash(pairs[0]);
    if (counter_ >= kKarenFrame) {
        stepFlash(pairs[2]);
    }
    if (counter_ >= kRuziFrame) {
        stepFlash(pairs[1]);
    }
    if (picturesShown()) {
        counter_ = 0;
        phase_ = PHASE_MENU;
    }
}

// White covers the place first, the colour picture is switched on beneath it at full white, and
// white then fades to uncover it. This relies on setAlpha holding values within 0..255: the rise
// passes 250 to 260 but must read exactly 255, and a finished flash keeps being lowered from 0.
void MenuScene::stepFlash(const Flash& flash)
{
    if (flash.colour->getAlpha() == 0) {
        flash.white->setAlpha(flash.white->getAlpha() + kFlashRise);
        if (flash.white->getAlpha() == 255) {
            flash.colour->setAlpha(255);
        }
    } else {
        flash.white->setAlpha(flash.white->getAlpha() - kFlashFall);
    }
}

bool MenuScene::picturesShown() const
{
    for (const Flash& flash : flashes()) {
        if (flash.colour->getAlpha() != 255 || flash.white->getAlpha() != 0) {
            return false;
        }
    }
    return true;
}

// Logo, Ruzi, Karen.
std::array<MenuScene::Flash, 3> MenuScene::flashes() const
{
    return {Flash{logo_.get(), whiteLogo_.get()}, Flash{ruzi_.get(), whiteRuzi_.get()},
            Flash{karen_.get(), whiteKaren_.get()}};
}

void MenuScene::showPictures()
{
    for (const Flash& flash : flashes()) {
        // No pictures are loaded before create, and then there is nothing to set.
        if (flash.colour != nullptr) {
            flash.colour->setAlpha(255);
            flash.white->setAlpha(0);
        }
    }
}

// Darkens the background before the rows respond. A press during that time only completes the
// shade, because the return keeps it from also choosing a row.
void MenuScene::updateMenu(int word, bool decided)
{
    if (shade_ < SHADE_FULL) {
        shade_ += SHADE_STEP;
        if (decided || shade_ > SHADE_FULL) {
            // Set to the exact value, since draw shows the rows only when the shade equals
            // SHADE_FULL.
            shade_ = SHADE_FULL;
        }
        return;
    }
    items_->update(word);
    if (decided) {
        choose(items_->getIndex());
    }
}

// Starts the fade out without touching counter_, which is 0 here because both ways into PHASE_MENU
// clear it.
void MenuScene::choose(int item)
{
    switch (item) {
    case ITEM_START:
        playStartSound();
        phase_ = PHASE_FADE_OUT;
        request_ = LABEL_PROLOGUE;
        fadeStep_ = FADE_STEP;
        // The start sound plays out over a still screen before the fade.
        platform::sleepMs(START_PAUSE_MS);
        if (music_ != nullptr) {
            music_->stop();
        }
        getSceneControl()->setReleaseSounds(true);
        // A new game begins from a cleared progress record; the other rows leave the record alone.
        progress_->reset();
        break;
    case ITEM_LOAD:
    case ITEM_CONFIG:
        request_ = item == ITEM_LOAD ? LABEL_LOAD : LABEL_CONFIG;
        phase_ = PHASE_FADE_OUT;
        fadeStep_ = FADE_STEP;
        playStartSound();
        // The menu's music plays on in the scene it calls.
        getSceneControl()->setReleaseSounds(false);
        break;
    case ITEM_END:
        playStartSound();
        phase_ = PHASE_FADE_OUT;
        request_ = kolt::dxt::SCENE_REQUEST_QUIT;
        fadeStep_ = END_FADE_STEP;
        break;
    default:
        break;
    }
}

void MenuScene::updateFadeOut()
{
    counter_ += fadeStep_;
    if (counter_ > 255) {
        // Held at full black. The phase stays the same, so a further update would make the same
        // request again.
        counter_ = 255;
        setNextScene(request_);
        if (request_ == kolt::dxt::SCENE_REQUEST_QUIT && music_ != nullptr) {
            music_->stop();
        }
    }
}

void MenuScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    graphics->drawSurfaceWindow(background_.get(), scrollPosition_);
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // The texture serves twice in a frame, so its alpha is set before each use: here for the shade
    // under the pictures, below for the fade over everything.
    fade_->setAlpha(std::clamp(shade_, 0, 255));
    graphics->drawTextureScaled(fade_.get(), 0, 0, width, height);
    // Each white picture goes over its colour picture at the same spot, which hides the moment the
    // colour is switched on.
    graphics->drawTextureAt(logo_.get(), -50, 0);
    graphics->drawTextureAt(whiteLogo_.get(), -50, 0);
    graphics->drawTextureAt(karen_.get(), 400, 0);
    graphics->drawTextureAt(whiteKaren_.get(), 400, 0);
    graphics->drawTextureAt(ruzi_.get(), 50, 180);
    graphics->drawTextureAt(whiteRuzi_.get(), 50, 180);
    if (phase_ == PHASE_MENU && shade_ == SHADE_FULL) {
        items_->draw(graphics);
    }
    if (phase_ == PHASE_FADE_IN) {
        fade_->setAlpha(255 - counter_);
        graphics->drawTextureScaled(fade_.get(), 0, 0, width, height);
    } else if (phase_ == PHASE_FADE_OUT) {
        fade_->setAlpha(std::clamp(counter_, 0, 255));
        graphics->drawTextureScaled(fade_.get(), 0, 0, width, height);
    }
    graphics->flushSpriteQueue();
}

// May run more than once, as the destructor calls it too. The two sounds are only forgotten, not
// deleted.
void MenuScene::release()
{
    background_.reset();
    fade_.reset();
    logo_.reset();
    ruzi_.reset();
    karen_.reset();
    whiteLogo_.reset();
    whiteRuzi_.reset();
    whiteKaren_.reset();
    items_.reset();
    startSound_ = nullptr;
    music_ = nullptr;
}

// Must follow init, which clears reentered_ and the scroll position, and create, which loads the
// pictures with alpha 0. Called before create, it would leave the menu without its pictures.
void MenuScene::reenter()
{
    reentered_ = true;
    scrollPosition_ = SCROLL_END;
    shade_ = SHADE_FULL;
    showPictures();
}

kolt::sound::SoundManager* MenuScene::soundManager()
{
    return getSceneControl() != nullptr ? getSceneControl()->getSoundManager() : nullptr;
}

void MenuScene::playStartSound()
{
    if (startSound_ != nullptr) {
        startSound_->play(false);
    }
}

}  // namespace morva::menu
