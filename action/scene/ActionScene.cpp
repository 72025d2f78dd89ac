/*
 * Runs one stage as a frame-by-frame state machine whose mode sits in the bits of stateFlags.
 * create builds the parts, wires the world to the stage data and loads the stage; update then
 * steps pause, board, talk, room changes, play and fades as the bits ask, and draw layers the same
 * state on the screen. The world moves only while the word equals ACTION_PLAY exactly, so adding
 * another bit is what stops it. A death fades out into restart, which reuses the loaded parts, and
 * a cleared stage fades out into the next scene.
 */
#include "action/scene/ActionScene.h"

#include "action/cmp/TalkDisplay.h"
#include "action/cmp/pause/PausePanel.h"
#include "action/obj/CharaObject.h"
#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/IWorldPlayer.h"
#include "action/obj/MotionState.h"
#include "action/obj/TexturePicture.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/shift/EffectMapShifter.h"
#include "adventure/GraphicsCanvas.h"
#include "adventure/ShiftLayer.h"
#include "adventure/TexturePicture.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/PictureLookScope.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/NullPointerException.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "platform/core/Thread.h"
#include "platform/gfx/Device.h"
#include "records/config/SettingData.h"

#include <algorithm>

namespace morva::action {

using kolt::dxt::event::BUTTON_PUSHED;
using kolt::dxt::event::InputInterface;
using config::SettingData;

namespace {

// Colours are 0xAARRGGBB: 0xFFFFA500 is opaque, with red FF, green A5 and blue 00.
constexpr uint32_t LIFE_COLOUR = 0xFFFFFF00u;
constexpr uint32_t LIFE_TRAIL = 0xFFFF0000u;
constexpr uint32_t SKILL_COLOUR = 0xFF00FF00u;
constexpr uint32_t SKILL_TRAIL = 0xFFFFA500u;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr int32_t JUMP_REPEAT_MODE = 4;
// Stands in as the boss gauge's maximum until startBossBattle sets the real one from the boss's
// HP.
constexpr int32_t BOSS_GAUGE_RANGE = 100;
constexpr int32_t BOSS_FILL_FRAMES = 50;

// A maker the program must have filled: a missing one fails the create.
template <typename Maker, typename... Args>
auto make(const Maker& maker, const char16_t* what, Args... args)
{
    // The maker itself and what it returns are checked apart, but both fail with the part's name
    // in the message. The exception leaves build and ends in create, which shows it and returns
    // false.
    if (!maker) {
        throw kolt::excp::NullPointerException(kolt::KString(u"ActionScene::create()###").append(what));
    }
    auto made = maker(args...);
    if (made == nullptr) {
        throw kolt::excp::NullPointerException(kolt::KString(u"ActionScene::create()###").append(what));
    }
    return made;
}

int32_t buttonOf(const SettingData* settings, SettingData::ButtonAction action)
{
    // Without settings the action serves as an index into the default table, so it must be a valid
    // ButtonAction.
    return settings != nullptr ? settings->getButton(action) : SettingData::DEFAULT_BUTTONS[action];
}

}  // namespace

ActionScene::ActionScene(kolt::dxt::SceneControl* sceneControl, const char16_t* stageListPath,
                         const char16_t* boardPath, config::SettingData* settings, data::PlayerData* playerData)
    : Scene(sceneControl), stageListFile_(stageListPath), boardFile_(boardPath), settings_(settings),
      playerData_(playerData)
{
    setState(kolt::dxt::SCENE_STAY);
    setNextLabel(0);
    ActionScene::init();
}

// Any derived part of the scene is already destroyed here, so the call names this class's own
// release.
ActionScene::~ActionScene() { ActionScene::release(); }

void ActionScene::init()
{
    showBanners = true;
    darkness = 0;
    fadeCounter = 0;
    // -1 means no label was chosen: leave then asks for SCENE_NEXT instead of a labelled scene.
    nextLabel = -1;
    stateFlags = ACTION_FADE_IN | ACTION_PLAY;
    screenCovered = false;
    coverColour = kolt::KColor(0, 0, 0, 255);
}

void ActionScene::setKeys(InputInterface* input)
{
    if (input == nullptr) {
        return;
    }
    for (int32_t direction : {1, 2, 4, 8}) {
        input->setRepeat(direction, 0, 0, 0, 0);
    }
    for (auto action : {SettingData::ACTION_ATTACK, SettingData::ACTION_SKILL, SettingData::ACTION_SOAK,
                        SettingData::ACTION_PAUSE}) {
        input->setRepeat(buttonOf(settings_, action), 0, 0, 0, 0);
    }
    // Jump alone gets a different repeat mode from the other buttons; runTalk also reads it
    // differently, through poll.
    input->setRepeat(buttonOf(settings_, SettingData::ACTION_JUMP), JUMP_REPEAT_MODE, 0, 0, 0);
    input->setRepeat(SPARE_BUTTON, 0, 0, 0, 0);
}

// --- create -------------------------------------------------------------------

bool ActionScene::create(platform::Window*, platform::gfx::Device* device)
{
    // Every file and picture the stage needs is read here, so a stage never
    // runs with one missing. The load takes one look at each picture file
    // however many of its parts read it.
    try {
        const kolt::dxt::material::PictureLookScope looks;
        build(device);
    } catch (const kolt::excp::Exception& failure) {
        kolt::util::KMessageBox::getInstance()->showError(u"ActionScene::create()", failure.getMessage());
        return false;
    }
    return true;
}

// The order of the steps is part of the contract. The world and the stage data must exist before
// wireWorld links them, the links and picture readers must be in place before loadStage, and the
// player must exist before createGauges reads his HP and skill points. A failure at any step
// leaves by exception and reaches create.
void ActionScene::build(platform::gfx::Device* device)
{
    SetSize(device);
    fadeTexture_ = std::make_unique<kolt::dxt::material::Texture>();
    darkTexture_ = std::make_unique<kolt::dxt::material::Texture>();
    textureMap_ = std::make_unique<obj::ObjectManager::TextureMap>();
    camera_ = std::make_unique<Camera>();
    camera_->screenWidth = getWidth();
    camera_->screenHeight = getHeight();

    objectManager_ = std::make_unique<obj::ObjectManager>();
    stageData_ = createStageData();
    // Caught here because wireWorld writes through this pointer without a check.
    if (stageData_ == nullptr) {
        throw kolt::excp::NullPointerException(kolt::KString(u"ActionScene::create()###stage data"));
    }
    makeParts();
    makeBanners();

    fadeTexture_->create(device, 1, 1, BLACK);
    darkTexture_->create(device, 1, 1, BLACK);
    // darkness is forced into the alpha range, so 300 becomes 255 and -5 becomes 0. At 0 drawStage
    // leaves the dark layer out.
    darkTexture_->setAlpha(std::clamp(darkness, 0, 255));
    startBanner_->create(device, getStartImage());
    startLogo_->create(device, getStartLogoImage());
    endBanner_->create(device, getEndImage());

    wireWorld();
    // A reader supplied from outside was already installed by wireWorld and must not be replaced.
    // Otherwise both readers are bound to the device; they keep the plain pointer, so the device
    // has to outlive their use.
    if (!pictureReader_) {
        objectManager_->pictureReader = [device](const kolt::KString& path, int32_t w, int32_t h, int32_t frames) {
            return std::unique_ptr<obj::IPicture>(obj::TexturePicture::read(device, path, w, h, frames));
        };
        objectManager_->plainPictureReader = [device](const kolt::KString& path, int32_t w, int32_t h,
                                                      int32_t frames) {
            return std::unique_ptr<obj::IPicture>(
                obj::TexturePicture::read(device, path, w, h, frames, obj::TexturePicture::PLAIN));
        };
    }
    objectManager_->screenEffectsKeeper = [device](int32_t screens) {
        // The callback can be called with no device behind it, in which case it does nothing.
        if (device != nullptr) {
            device->keepScreenQuadsReady(screens);
        }
    };
    stageData_->loadStage(device, boardFile_, stageListFile_);

    objectManager_->createPlayer();
    objectManager_->getPartner(getPartnerCode());
    objectManager_->registBoss(stageData_->getStageNumber());
    objectManager_->loadResources();
    stageData_->enterMap();
    // The map size is asked for after enterMap has put the player's first room in place.
    camera_->mapWidth = stageData_->getMapWidth();
    camera_->mapHeight = stageData_->getMapHeight();
    camera_->marginX = Camera::WAKE_MARGIN;
    camera_->marginY = Camera::WAKE_MARGIN;

    createDisplay(device);
    createGauges(device);
    comboCounter_->create(device, getHeight());
    pausePanel_->create(device);
    pausePanel_->setButtons(buttonOf(settings_, SettingData::ACTION_ATTACK),
                            buttonOf(settings_, SettingData::ACTION_PAUSE));
    createBossDisplay(device);
    takeMusic();
    // Comes after enterMap, the same order restart uses, so the player is set up against a room
    // that has been entered.
    objectManager_->resetPlayer();
}

void ActionScene::makeParts()
{
    const cmp::hud::HudFactories empty;
    // With no factories given, a default-made set is used, so a missing maker is reported by make
    // under the part's name instead of failing on a null pointer.
    const cmp::hud::HudFactories& hud = hudFactories_ != nullptr ? *hudFactories_ : empty;
    shiftLayer_ = std::make_unique<kado::adv::ShiftLayer>();
    shiftLayer_->setSize(getWidth(), getHeight());
    talkDisplay_ = std::make_unique<cmp::TalkDisplay>();
    gaugeFrame_ = make(hud.gaugeFrame, u"gauge frame");
    bossGaugeFrame_ = make(hud.bossGaugeFrame, u"boss gauge frame");
    comboCounter_ = make(hud.comboCounter, u"combo counter");
    pausePanel_ = std::make_unique<cmp::pause::PausePanel>(getWidth(), getHeight(), playerData_,
                                                           make(hud.itemArea, u"item area"));
    skillNameBanner_ = make(hud.skillNameBanner, u"skill name banner");
    boardWindow_ = make(hud.boardWindow, u"board window", getWidth(), getHeight());
    skillBackdrop_ = make(hud.skillBackdrop, u"skill backdrop");
    flowerGauge_ = make(hud.flowerGauge, u"flower gauge");
}

void ActionScene::makeBanners()
{
    const cmp::hud::HudFactories empty;
    const cmp::hud::HudFactories& hud = hudFactories_ != nullptr ? *hudFactories_ : empty;
    // Banner heights are offsets from the middle of the screen: on a screen 600 high the start
    // banner gets 220, the logo 315 and the end banner 280.
    const int32_t middle = getHeight() / 2;
    startBanner_ = make(hud.banner, u"banner", middle - 80, 8, 5, 30);
    startLogo_ = make(hud.banner, u"banner", middle + 15, 8, 7, 60);
    endBanner_ = make(hud.banner, u"banner", middle - 20, 10, 3, 60);
    for (auto* banner : {startBanner_.get(), startLogo_.get(), endBanner_.get()}) {
        banner->setX(getWidth() / 2);
    }
}

// Hands out plain pointers in both directions: the world knows the camera, textures and stage
// data, and the stage data knows the world. The scene keeps ownership through its unique pointers,
// which is why release has to take them down in a set order.
void ActionScene::wireWorld()
{
    obj::ObjectManager& world = *objectManager_;
    world.textureMap = textureMap_.get();
    world.camera = camera_.get();
    world.settings = settings_;
    world.playerData = playerData_;
    world.stageData = stageData_.get();
    world.sceneLink = this;
    world.soundManager = sounds();
    world.factories = worldFactories_;
    if (pictureReader_) {
        world.pictureReader = pictureReader_;
    }
    stageData_->objectManager = objectManager_.get();
    stageData_->sceneLink = this;
}

void ActionScene::createDisplay(platform::gfx::Device* device)
{
    kado::adv::TexturePictureFactory pictures(device);
    shiftLayer_->createTexture(pictures);
    skillBackdrop_->create(device);
    boardWindow_->create(device);
    talkDisplay_->create(device, getWidth(), getHeight());
}

void ActionScene::createGauges(platform::gfx::Device* device)
{
    const cmp::hud::HudFactories& hud = *hudFactories_;
    const int32_t hp = objectManager_->getPlayerHp();
    // The pointer may be null, and -1 then stands for the skill points, the same value updateHud
    // passes later.
    const obj::IWorldPlayer* player = objectManager_->player.get();
    const int32_t skill = player != nullptr ? player->getSkillPoints() : -1;
    // The current HP is given for both numbers, so the gauge starts full. restart relies on this
    // maximum to refill it.
    lifeGauge_ = make(hud.lifeGauge, u"life gauge", hp, hp);
    skillGauge_ = make(hud.skillGauge, u"skill gauge", skill, skill);
    lifeGauge_->createTextures(device, LIFE_COLOUR, LIFE_TRAIL);
    skillGauge_->createTextures(device, SKILL_COLOUR, SKILL_TRAIL);
    // The trail's step comes from the maximum; without this the first
    // damage trail would never drain and a death would never fade out.
    lifeGauge_->resetTrail();
    skillGauge_->resetTrail();
    flowerGauge_->createTextures(device);
    gaugeFrame_->create(device);
    gaugeFrame_->setPosition(0, 0);
    gaugeFrame_->setGauges(lifeGauge_.get(), skillGauge_.get(), flowerGauge_.get());
    lifeGauge_->setPosition(158, 59);
    skillGauge_->setPosition(158, 78);
    flowerGauge_->setPosition(0, 0);
    gaugeFrame_->setVisible(true);
}

void ActionScene::createBossDisplay(platform::gfx::Device* device)
{
    // The boss gauge comes from the same maker as the player's life gauge and is then mirrored.
    bossGauge_ = make(hudFactories_->lifeGauge, u"boss gauge", 0, BOSS_GAUGE_RANGE);
    bossGauge_->createTextures(device, LIFE_COLOUR, LIFE_TRAIL);
    bossGaugeFrame_->create(device, getBossNameImage(), getBossGaugeCoverImage());
    // Set flush with the right edge: a frame 300 wide on a screen 800 wide starts at x 500.
    bossGaugeFrame_->setPosition(getWidth() - bossGaugeFrame_->getWidth(), 0);
    bossGaugeFrame_->setGauge(bossGauge_.get());
    bossGauge_->setPosition(642, 59);
    bossGauge_->setMirrored(true);
    // Hidden until startBossBattle shows it; updateHud and drawHud skip the boss gauge while it is
    // hidden.
    bossGaugeFrame_->setVisible(false);
}

void ActionScene::takeMusic()
{
    kolt::sound::SoundManager* manager = sounds();
    // With no sound manager both music pointers keep their value; playLooping and stop accept
    // null, so the stage can run silent.
    if (manager == nullptr) {
        return;
    }
    if (settings_ != nullptr) {
        manager->setBGMVolume(settings_->getMusicVolume());
        manager->setSEVolume(settings_->getSoundEffectVolume());
    }
    const char16_t* stagePath = getBgmPath();
    stageBgm_ = stagePath != nullptr ? manager->getBGM(stagePath) : nullptr;
    const char16_t* bossPath = getBossBgmPath();
    bossBgm_ = bossPath != nullptr ? manager->getBGM(bossPath) : nullptr;
}

// --- release ------------------------------------------------------------------

void ActionScene::release()
{
    // The members are left null, so the destructor can call this again after an earlier release
    // without harm, and update and draw return early once objectManager_ is gone.
    fadeTexture_.reset();
    darkTexture_.reset();
    // The world goes before the pictures, the camera and the stage it
    // refers to.
    objectManager_.reset();
    stageData_.reset();
    textureMap_.reset();
    camera_.reset();
    skillBackdrop_.reset();
    shiftLayer_.reset();
    startBanner_.reset();
    startLogo_.reset();
    endBanner_.reset();
    talkDisplay_.reset();
    // The frames were given plain pointers to the gauges, so they are destroyed before the gauges.
    gaugeFrame_.reset();
    bossGaugeFrame_.reset();
    lifeGauge_.reset();
    skillGauge_.reset();
    flowerGauge_.reset();
    bossGauge_.reset();
    comboCounter_.reset();
    pausePanel_.reset();
    skillNameBanner_.reset();
    boardWindow_.reset();
    // The sound manager's cache owns the music.
    stageBgm_ = nullptr;
    bossBgm_ = nullptr;
}

// --- the frame ----------------------------------------------------------------

void ActionScene::update(InputInterface* input)
{
    if (objectManager_ == nullptr) {
        return;
    }
    try {
        // An exception ends this frame's step where it was raised, fades included, and is shown
        // instead of leaving update. The next frame steps again from whatever state was reached.
        step(input);
    } catch (const kolt::excp::Exception& failure) {
        kolt::util::RepeatedBoxGuard::getInstance()->showError(u"ActionScene::update()", failure.getMessage());
    }
}

void ActionScene::step(InputInterface* input)
{
    // Pause shuts out board, talk and play, but the fades below still run. A talk replaces the
    // play step, while a board does not: with a board open the stage itself is still stepped, and
    // the world stands still because the word is no longer plain ACTION_PLAY.
    if ((stateFlags & ACTION_PAUSE) != 0) {
        runPause(input);
    } else {
        if ((stateFlags & ACTION_BOARD) != 0) {
            runBoard(input);
        }
        if ((stateFlags & ACTION_TALK) != 0) {
            runTalk(input);
        } else if ((stateFlags & ACTION_PLAY) != 0 && !runPlay(input)) {
            // runPlay returns false when a shift effect is still running or pause was just opened;
            // the fades then wait as well.
            return;
        }
    }
    runFades();
}

void ActionScene::runPause(InputInterface* input)
{
    const int32_t chosen = pausePanel_->update(input);
    if (chosen == cmp::pause::PausePanel::SELECT_RESUME) {
        togglePause();
    } else if (chosen == cmp::pause::PausePanel::SELECT_STAGE) {
        setNextScene(STAGE_SELECT_LABEL);
    }
}

bool ActionScene::isPushed(InputInterface* input, int action) const
{
    const auto which = static_cast<SettingData::ButtonAction>(action);
    // A missing input counts as not pushed, so the callers need no check of their own.
    return input != nullptr && input->getState(buttonOf(settings_, which)) == BUTTON_PUSHED;
}

void ActionScene::runBoard(InputInterface* input)
{
    const bool turn = isPushed(input, SettingData::ACTION_ATTACK) || isPushed(input, SettingData::ACTION_JUMP);
    // A press counts only while a page stands open. Pressing during a page turn or while the board
    // closes has no effect, so a page cannot be skipped by accident.
    if (turn && boardWindow_->getState() == cmp::hud::IBoardWindow::BOARD_PAGE) {
        boardWindow_->setSlideY(0);
        boardWindow_->setState(boardWindow_->hasNextPage() ? cmp::hud::IBoardWindow::BOARD_NEXT_PAGE
                                                           : cmp::hud::IBoardWindow::BOARD_CLOSING);
    }
    if (boardWindow_->update()) {
        stateFlags &= ~ACTION_BOARD;
    }
}

void ActionScene::runTalk(InputInterface* input)
{
    const int32_t jumpButton = buttonOf(settings_, SettingData::ACTION_JUMP);
    const bool advance =
        isPushed(input, SettingData::ACTION_ATTACK) || (input != nullptr && (input->poll() & jumpButton) != 0);
    // Fetched before the update, because the talk's id is still needed once the display has
    // finished with it.
    stage::data::TalkData* talk = talkDisplay_->getTalk();
    if (talkDisplay_->update(advance)) {
        // The bit goes before onEvent is called. If the hook answers by starting another talk,
        // startTalk sets the bit again, and clearing it afterwards would lose that talk.
        stateFlags &= ~ACTION_TALK;
        onEvent(talk != nullptr ? talk->getId() : -1);
    }
}

bool ActionScene::runPlay(InputInterface* input)
{
    if ((stateFlags & ACTION_PAUSE) != 0 || !runShiftEffect()) {
        return false;
    }
    // An exact comparison, not a bit test: a fade, board or effect bit beside ACTION_PLAY holds
    // back the pause button, the world and the HUD, while runStage below still runs.
    if (stateFlags == ACTION_PLAY) {
        if (isPushed(input, SettingData::ACTION_PAUSE)) {
            togglePause();
            return false;
        }
        runPurePlay(input);
    }
    if (runStage()) {
        // Replaces the whole word, which also removes a shift effect bit the finished change of
        // room left behind.
        stateFlags = ACTION_PLAY;
    }
    return true;
}

// The stage's step; true when a change of room has just finished, also when
// a hook of the change raised (the failure then goes on to the frame's box).
bool ActionScene::runStage()
{
    const bool shifting = stageData_->getShifter() != nullptr;
    try {
        return stageData_->update();
    } catch (const kolt::excp::Exception&) {
        // There was a shifter before the call and there is none now, so the change ended inside
        // it. The normal return value is lost to the exception, so the word is reset here instead
        // of in runPlay.
        if (shifting && stageData_->getShifter() == nullptr) {
            stateFlags = ACTION_PLAY;
        }
        throw;
    }
}

// Returns false while an effect is still moving, which holds the stage back. Once the out-effect
// is done the stage steps again under the cover, so the shifter can swap rooms unseen; the
// in-effect then holds the stage until the new room is uncovered.
bool ActionScene::runShiftEffect()
{
    if ((stateFlags & ACTION_EFFECT_OUT) != 0) {
        if (!shiftLayer_->update(false)) {
            return false;
        }
        // The word keeps the out bit until the shifter starts the in-effect.
        screenCovered = true;
        // The colour is copied because the layer's effect is replaced when the in-effect arrives,
        // while drawStage needs the colour for as long as the cover stays.
        if (const auto* effect = shiftLayer_->getEffect()) {
            coverColour = effect->getColor();
        }
    } else if ((stateFlags & ACTION_EFFECT_IN) != 0) {
        if (!shiftLayer_->update(false)) {
            return false;
        }
        stateFlags &= ~ACTION_EFFECT_IN;
    }
    return true;
}

void ActionScene::runPurePlay(InputInterface* input)
{
    runStartBanners();
    // Tested before the world is stepped, so a cleared stage does not move any further. The death
    // test reads the life gauge as the previous frame's updateHud left it, since the HUD is
    // refreshed last.
    if (isCleared()) {
        stateFlags |= ACTION_FADE_OUT;
    } else if (objectManager_->update(input) && lifeGauge_->getValue() == 0 && lifeGauge_->isTrailIdle()) {
        // The damage trail drains before the screen darkens.
        stateFlags |= ACTION_FADE_OUT;
    }
    updateHud();
}

// Runs the opening as a chain. fadeIn starts the banner; when its update reports true the idle
// logo starts, and when the logo's update reports true both fade out together. Once both are idle
// again, showBanners goes false and the chain does not run again.
void ActionScene::runStartBanners()
{
    if (!showBanners || !startBanner_->hasPicture()) {
        return;
    }
    if (startBanner_->isIdle() && startLogo_->isIdle()) {
        showBanners = false;
        return;
    }
    if (startBanner_->update() && startLogo_->isIdle()) {
        startLogo_->startFadeIn();
    }
    if (startLogo_->hasPicture() && startLogo_->update()) {
        startBanner_->startFadeOut();
        startLogo_->startFadeOut();
    }
}

void ActionScene::updateHud()
{
    obj::ObjectManager& world = *objectManager_;
    const obj::IWorldPlayer* player = world.player.get();
    lifeGauge_->setValue(world.getPlayerHp());
    skillGauge_->setValue(player != nullptr ? player->getSkillPoints() : -1);
    const obj::EvilSpiritReceiver* receiver = world.receiver.get();
    flowerGauge_->setValue(receiver != nullptr ? receiver->gauge : 0);
    if (const obj::CharaObject* me = world.getPlayerChara()) {
        // The start of liberation makes the flower gauge blink and hold; the following state lets
        // go of the hold.
        if (me->has(obj::MS_LIBERATION_START)) {
            flowerGauge_->restartBlink();
            flowerGauge_->setHold(true);
        } else if (me->has(obj::MS_LIBERATION)) {
            flowerGauge_->setHold(false);
        }
    }
    if (receiver != nullptr && receiver->particleCounter < 0 &&
        flowerGauge_->getValue() < cmp::hud::IFlowerGauge::MAXIMUM) {
        flowerGauge_->restartBlink();
    }
    lifeGauge_->update();
    flowerGauge_->update();
    if (bossGaugeFrame_->isVisible()) {
        // While the frame is filling the gauge, the boss's HP is not written to it, since that
        // would jump the bar straight to its final value.
        if (!bossGaugeFrame_->isFilling()) {
            bossGauge_->setValue(bossHp());
        }
        bossGaugeFrame_->update();
    }
    skillNameBanner_->update();
    comboCounter_->setCombo(world.countCombo());
    comboCounter_->update();
}

int32_t ActionScene::bossHp() const { return objectManager_->getBossHp(); }

void ActionScene::runFades()
{
    if ((stateFlags & ACTION_FADE_IN) != 0) {
        fadeIn();
    } else if ((stateFlags & ACTION_FADE_OUT) != 0) {
        fadeOut();
    }
}

void ActionScene::fadeIn()
{
    // Capped at 255 so the alpha passed below stays between 0 and 255 whatever the step is.
    fadeCounter = std::min(fadeCounter + FADE_STEP, 255);
    fadeTexture_->setAlpha(255 - fadeCounter);
    if (fadeCounter < 255) {
        return;
    }
    // Back to 0 because fadeOut counts with the same variable and expects to start from there.
    fadeCounter = 0;
    stateFlags = ACTION_PLAY;
    if (showBanners && startBanner_->hasPicture()) {
        startBanner_->startFadeIn();
    }
    playLooping(stageBgm_);
}

void ActionScene::fadeOut()
{
    // A negative counter marks that the fade and the end banner's showing are over. It is tested
    // before the counter is raised, or the fade would begin anew.
    if (fadeCounter < 0) {
        leave();
        return;
    }
    fadeCounter = std::min(fadeCounter + FADE_STEP, 255);
    fadeTexture_->setAlpha(fadeCounter);
    // Full black with an idle end banner is the fork: a death restarts, and a cleared stage shows
    // its end banner, or goes on at once if there is no picture. While the banner is up it is not
    // idle, so later frames take the branch below, which sets the counter to -1 once the banner's
    // update reports true.
    if (fadeCounter >= 255 && endBanner_->isIdle()) {
        if (!isCleared()) {
            restart();
            return;
        }
        if (endBanner_->hasPicture()) {
            endBanner_->startFadeIn();
            return;
        }
        fadeCounter = -1;
    } else if (endBanner_->hasPicture() && !endBanner_->isIdle() && endBanner_->update()) {
        endBanner_->startFadeOut();
        fadeCounter = -1;
    }
}

void ActionScene::leave()
{
    if (endBanner_->hasPicture()) {
        endBanner_->update();
    }
    // The scene stays until the end banner has faded; the music plays on until then.
    if (!endBanner_->isIdle()) {
        return;
    }
    stop(stageBgm_);
    if (nextLabel == -1) {
        setState(kolt::dxt::SCENE_NEXT);
    } else {
        setNextScene(nextLabel);
    }
}

// --- the stage hooks' helpers -------------------------------------------------------

void ActionScene::startBossBattle()
{
    // A boss whose class is still to come was never built (the world has
    // said so): there is no battle to start, and a gauge of -1 would raise.
    if (objectManager_->boss == nullptr && objectManager_->multiBoss == nullptr) {
        return;
    }
    // The full HP becomes the gauge's range, and dividing it by 50 gives the fill step: 1000 HP
    // fills by 20 at a time.
    const int32_t hp = bossHp();
    bossGauge_->setRange(0, hp);
    bossGauge_->resetTrail();
    bossGaugeFrame_->setFillStep(hp / BOSS_FILL_FRAMES);
    bossGaugeFrame_->setFilling(true);
    bossGaugeFrame_->setVisible(true);
    stop(stageBgm_);
    playLooping(bossBgm_);
}

void ActionScene::restart()
{
    screenCovered = false;
    fadeCounter = 0;
    stateFlags = ACTION_FADE_IN | ACTION_PLAY;
    stop(stageBgm_);
    stop(bossBgm_);
    // The chapter banners are not shown again: showBanners keeps its value.
    startBanner_->reset();
    startLogo_->reset();
    comboCounter_->reset();
    // Has to precede enterMap: a change of room or queued walk left over from before the death
    // would otherwise act on the room entered now.
    endUnfinishedScripts();
    objectManager_->clearForRestart();
    stageData_->enterMap();
    objectManager_->resetPlayer();
    talkDisplay_->restart();
    // Refilled by hand, because updateHud does not run during the fade-in. The gauge would show 0
    // all that time, and the first play frame tests it for a death before updateHud refreshes it.
    lifeGauge_->setValue(lifeGauge_->getMaximum());
    lifeGauge_->resetTrail();
    skillGauge_->setValue(skillGauge_->getMaximum());
    skillGauge_->resetTrail();
    if (bossGaugeFrame_->isVisible()) {
        bossGauge_->setValue(bossGauge_->getMaximum());
        bossGauge_->resetTrail();
        bossGaugeFrame_->setVisible(false);
    }
    onRestart();
    // Blocks the calling thread, so no frame is stepped or drawn by it during this time.
    platform::sleepMs(RESTART_PAUSE_MS);
}

// A death can be seen on the frame the player opens a way out, and a long
// scroll outlasts the fade-out; a walk the stage queues as he enters a room
// outlasts it too, since the world stops while the screen fades. Left
// running, the scroll would end under the fade-in in the room it led to,
// with the restarted player, and the walk would drive him instead of the
// keys; a covered change would wait for good for an effect the scene no
// longer runs, and no way out would open again. The restart gives them up,
// with the stop a walk's end may have made, as a fresh entry has none.
void ActionScene::endUnfinishedScripts()
{
    stageData_->abandonShift();
    // Goes to the layer directly, since setShiftEffect ignores null. The effect bits are already
    // gone: restart has rewritten the word.
    shiftLayer_->setEffect(nullptr);
    objectManager_->eventQueue.clear();
    objectManager_->state = obj::STATE_PLAY;
    objectManager_->halted = false;
}

void ActionScene::togglePause()
{
    if ((stateFlags & ACTION_PAUSE) != 0) {
        stateFlags &= ~ACTION_PAUSE;
        return;
    }
    stateFlags |= ACTION_PAUSE;
    // Opened only from the closed state; a panel in another state is left as it is.
    if (pausePanel_->state == cmp::pause::PausePanel::PANEL_CLOSED) {
        pausePanel_->open();
    }
}

// --- SceneLink ----------------------------------------------------------------------

void ActionScene::startTalk(stage::data::TalkData* talk)
{
    talkDisplay_->start(talk);
    stateFlags |= ACTION_TALK;
}

void ActionScene::openBoard(stage::data::BoardData* board)
{
    boardWindow_->open(board);
    stateFlags |= ACTION_BOARD;
}

// Can be asked before the banners are built, and answers false then.
bool ActionScene::hasStartBanner() const { return startBanner_ != nullptr && startBanner_->hasPicture(); }

void ActionScene::resetStartBanners()
{
    startBanner_->reset();
    startLogo_->reset();
}

void ActionScene::showSkillName(obj::IPicture* picture) { skillNameBanner_->show(picture); }

// --- ShiftLink ----------------------------------------------------------------------

void ActionScene::setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect)
{
    if (effect == nullptr) {
        return;
    }
    // The in and out bits exclude each other, so setting one clears the other. This is also what
    // ends the out bit that runShiftEffect leaves set.
    if (effect->isIn()) {
        stateFlags = (stateFlags & ~ACTION_EFFECT_OUT) | ACTION_EFFECT_IN;
    } else {
        stateFlags = (stateFlags & ~ACTION_EFFECT_IN) | ACTION_EFFECT_OUT;
    }
    shiftLayer_->setEffect(std::move(effect));
    // The cover is lifted only after the new effect is in the layer, so the room next appears
    // beneath that effect.
    if ((stateFlags & ACTION_EFFECT_IN) != 0) {
        screenCovered = false;
    }
}

bool ActionScene::isShiftEffectRunning() const
{
    const auto* effect = shiftLayer_ != nullptr ? shiftLayer_->getEffect() : nullptr;
    // No layer, no effect and a finished effect all count as not running.
    return effect != nullptr && !effect->isFinished();
}

// Each room draws through its own view; drawing changes only the pictures'
// state, not the room.
void ActionScene::drawMapBack(const stage::StageMap& map, kolt::dxt::DirectGraphics& graphics)
{
    const_cast<stage::StageMap&>(map).drawBack(&graphics);
}

void ActionScene::drawMapFront(const stage::StageMap& map, kolt::dxt::DirectGraphics& graphics)
{
    const_cast<stage::StageMap&>(map).drawFront(&graphics);
}

// --- drawing ------------------------------------------------------------------------

void ActionScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (graphics == nullptr || objectManager_ == nullptr) {
        return;
    }
    graphics->startSprite();
    if (graphics->isSpriteBegun()) {
        // Later layers lie over earlier ones: the fade covers the stage, the end banner stands on
        // the black, and board, talk and pause panel come above that.
        if ((stateFlags & ACTION_PLAY) != 0) {
            drawStage(graphics);
        }
        if ((stateFlags & (ACTION_FADE_IN | ACTION_FADE_OUT)) != 0) {
            stretch(graphics, fadeTexture_.get(), WHITE);
        }
        if (endBanner_->hasPicture()) {
            endBanner_->draw(graphics);
        }
        if ((stateFlags & ACTION_BOARD) != 0) {
            boardWindow_->draw(graphics);
        }
        if ((stateFlags & ACTION_TALK) != 0) {
            talkDisplay_->draw(*graphics);
        }
        if ((stateFlags & ACTION_PAUSE) != 0) {
            pausePanel_->draw(graphics);
        }
        graphics->endSprite();
    }
    // Outside the test for an open sprite pass, so blended quads queued during drawing do not
    // linger when the pass could not begin.
    graphics->flushBlendQueue(discardsBlends());
    // The objects and the quads leave centred placement on; what draws
    // after the stage places by corners.
    graphics->setCenterMode(false);
}

void ActionScene::drawStage(kolt::dxt::DirectGraphics* graphics)
{
    if (screenCovered) {
        // The cover hides the stage in the effect's colour.
        const int32_t alpha = fadeTexture_->getAlpha();
        fadeTexture_->setAlpha(coverColour.getAlpha());
        // The cover's alpha is already set on the texture, so the colour's own alpha byte is made
        // full: 0x80102030 becomes 0xFF102030. The fade's alpha is put back afterwards because
        // both share this texture.
        stretch(graphics, fadeTexture_.get(), coverColour.getARGB() | 0xFF000000u);
        fadeTexture_->setAlpha(alpha);
    } else {
        if (skillBackdrop_->isActive()) {
            skillBackdrop_->draw(graphics);
        }
        drawMap(graphics, false);
        objectManager_->draw(graphics);
        drawMap(graphics, true);
        if (darkTexture_->getAlpha() > 0) {
            stretch(graphics, darkTexture_.get(), WHITE);
        }
        drawHud(graphics);
    }
    if (showBanners && startBanner_->hasPicture()) {
        startBanner_->draw(graphics);
        startLogo_->draw(graphics);
    }
    // Drawn last, so the effect also passes over the HUD and the start banners.
    if ((stateFlags & (ACTION_EFFECT_IN | ACTION_EFFECT_OUT)) != 0) {
        kado::adv::GraphicsCanvas canvas(*graphics, kado::adv::GraphicsCanvas::Mode::InSpritePass);
        shiftLayer_->draw(canvas);
    }
}

void ActionScene::drawMap(kolt::dxt::DirectGraphics* graphics, bool front)
{
    // Tiles are placed by their cells' corners; the objects drawn before the
    // front half leave centred placement on, which would shift every front
    // tile (water, the scenery in front) half a cell up and left.
    graphics->setCenterMode(false);
    stage::shift::Shifter* shifter = stageData_->getShifter();
    // Most of the choice is who draws the rooms: a shifter of another kind than EffectMapShifter
    // draws them itself, while an EffectMapShifter leaves the current room to be drawn as usual
    // beneath its effect.
    if (shifter != nullptr && dynamic_cast<stage::shift::EffectMapShifter*>(shifter) == nullptr) {
        if (front) {
            shifter->drawFront(*graphics);
        } else {
            shifter->drawBack(*graphics);
        }
        return;
    }
    if (stage::StageMap* map = stageData_->currentMap()) {
        if (front) {
            map->drawFront(graphics);
        } else {
            map->drawBack(graphics);
        }
    }
}

void ActionScene::drawHud(kolt::dxt::DirectGraphics* graphics)
{
    gaugeFrame_->draw(graphics);
    comboCounter_->draw(graphics);
    skillNameBanner_->draw(graphics);
    if (bossGaugeFrame_->isVisible()) {
        bossGaugeFrame_->draw(graphics);
    }
}

void ActionScene::stretch(kolt::dxt::DirectGraphics* graphics, kolt::dxt::material::Texture* texture,
                          uint32_t colour)
{
    // The rectangle starts at the top-left corner, so centred placement must be off for it to
    // cover the screen. The caller's setting is restored afterwards.
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(false);
    graphics->drawTextureToSprite(0, texture, 0, 0, static_cast<float>(getWidth()), static_cast<float>(getHeight()),
                                  0, 0, colour);
    graphics->setCenterMode(centred);
}

bool ActionScene::discardsBlends() const
{
    // The blend queue is flushed after the sprite pass, so its quads would land on top of the
    // pause panel, the fade or the shift effect. In those modes they are thrown away; with a board
    // or talk alone they are kept.
    return (stateFlags & (ACTION_PAUSE | ACTION_EFFECT_IN | ACTION_EFFECT_OUT | ACTION_FADE_IN | ACTION_FADE_OUT)) != 0;
}

// --- sound --------------------------------------------------------------------------

kolt::sound::SoundManager* ActionScene::sounds()
{
    // A manager set on the scene itself goes before the scene control's. The result is null when
    // there is neither, which takeMusic checks.
    if (soundManager_ != nullptr) {
        return soundManager_;
    }
    return getSceneControl() != nullptr ? getSceneControl()->getSoundManager() : nullptr;
}

void ActionScene::playLooping(kolt::sound::ISound* sound)
{
    if (sound != nullptr) {
        sound->play(true);
    }
}

void ActionScene::stop(kolt::sound::ISound* sound)
{
    if (sound != nullptr) {
        sound->stop();
    }
}

}  // namespace morva::action
