#include "shell/save/FileAccessScene.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/util/KMessageBox.h"
#include "shell/config/SettingData.h"
#include "shell/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/scene/SceneLabel.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "shell/widget/SaveSlotPanel.h"

#include <algorithm>

namespace morva::save {

using action::data::PlayerData;
using config::SettingData;
using kolt::KString;
using kolt::dxt::material::Texture;
using widget::SaveConfirmDialog;
using widget::SaveSlotPanel;
namespace event = kolt::dxt::event;

namespace {

constexpr const char16_t* kAreaPath = u"image\\save\\save_area.kte";
constexpr const char16_t* kReturnPath = u"image\\config_return.kte";
constexpr int kFirstAreaY = 200;
constexpr int kAreaGap = 5;
constexpr int kReturnX = 117;
constexpr int kReturnBelow = 30;
constexpr int kPanelLeftOfCentre = 80;

}  // namespace

FileAccessScene::FileAccessScene(kolt::dxt::SceneControl* sceneControl, SettingData* settings, PlayerData* progress)
    : Scene(sceneControl), progress_(progress), settings_(settings)
{
    event::ButtonData::getInstance();
    setState(kolt::dxt::SCENE_STAY);
    setNextLabel(0);
    init();
}

FileAccessScene::~FileAccessScene()
{
    release();
}

void FileAccessScene::init()
{
    waitRelease_ = false;
    mode_ = MODE_FADE_IN;
    counter_ = 0;
    request_ = -1;
    dialogFadeStep_ = DIALOG_FADE_STEP;
    background_.reset();
    fade_.reset();
    index_ = 0;
    upHeld_ = downHeld_ = false;
    decideKey_ = settings_->getButton(SettingData::ACTION_ATTACK);
    cancelKey_ = settings_->getButton(SettingData::ACTION_JUMP);
}

void FileAccessScene::setKeys(event::InputInterface* input)
{
    for (int button :
         {event::BUTTON_UP, event::BUTTON_DOWN, event::BUTTON_LEFT, event::BUTTON_RIGHT, decideKey_, cancelKey_}) {
        input->setRepeat(button, 0, 0, 0, 0);
    }
}

bool FileAccessScene::create(platform::Window*, platform::gfx::Device* device)
{
    SetSize(device);
    try {
        createAreas(device);
        background_ = std::make_unique<kolt::dxt::material::Surface>();
        background_->read(getBackgroundImagePath(), device);
        const int areaWidth = areas_[0].picture->getCellWidth();
        const int areaHeight = areas_[0].picture->getCellHeight();
        for (int i = 0; i < SLOT_COUNT; ++i) {
            panels_[i] = std::make_unique<SaveSlotPanel>();
            panels_[i]->loadImages(device);
            panels_[i]->setPosition(areas_[i].x - (areaWidth / 4 + kPanelLeftOfCentre), areas_[i].y - areaHeight / 2);
        }
        fade_ = std::make_unique<Texture>();
        fade_->create(device, 1, 1, 0xFF000000u);
        dialog_ = std::make_unique<SaveConfirmDialog>(getWidth(), getHeight());
        dialog_->create(device, getConfirmImagePath());
        dialog_->setMasks(decideKey_, cancelKey_);
    } catch (const kolt::excp::FileNotFoundException& e) {
        kolt::util::KMessageBox::getInstance()->showError(KString(u"FileAccessScene::create()"), e.getMessage());
        return false;
    }
    readSaveData();
    return true;
}

std::unique_ptr<Texture> FileAccessScene::readTwoState(const KString& path, platform::gfx::Device* device)
{
    Texture whole;
    whole.read(path, device);
    auto picture = std::make_unique<Texture>();
    picture->readCells(path, device, whole.getWidth(), whole.getHeight() / 2);
    return picture;
}

// The slot areas stand one under the other in the middle of the screen, the
// return button below them on the left.
void FileAccessScene::createAreas(platform::gfx::Device* device)
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        areas_[i].picture = readTwoState(KString(kAreaPath), device);
    }
    areas_[RETURN_INDEX].picture = readTwoState(KString(kReturnPath), device);
    const int height = areas_[0].picture->getCellHeight();
    areas_[0].x = areas_[1].x = areas_[2].x = getWidth() / 2;
    areas_[0].y = kFirstAreaY;
    areas_[1].y = kFirstAreaY + kAreaGap + height;
    areas_[2].y = areas_[1].y + height + kAreaGap;
    areas_[RETURN_INDEX].x = kReturnX;
    areas_[RETURN_INDEX].y = areas_[2].y + height / 2 + kReturnBelow;
    // The first slot holds the cursor, but no area shows its selected cell
    // until the cursor first moves.
    for (Area& area : areas_) {
        area.selected = false;
    }
}

void FileAccessScene::readSaveData()
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slots_[i] = action::data::readSaveSlot(i);
        if (slots_[i]) {
            panels_[i]->setPlayerData(slots_[i].get());
        }
        panels_[i]->setHighlighted(i == index_);
    }
}

void FileAccessScene::update(event::InputInterface* input)
{
    if ((mode_ & MODE_DIALOG) != 0) {
        dialogStep(input);
    } else if ((mode_ & MODE_WRITING) != 0) {
        writeStep();
    } else if (mode_ == MODE_INPUT) {
        if (takeInput(input)) {
            if (request_ == -1) {
                request_ = kolt::dxt::SCENE_REQUEST_BACK;
            }
            // The music of the scene that led here plays on.
            if (getSceneControl() != nullptr) {
                getSceneControl()->setReleaseSounds(false);
            }
            mode_ = MODE_FADE_OUT;
            counter_ = 0;
        }
    } else if (mode_ == MODE_FADE_IN) {
        counter_ += FADE_STEP;
        if (counter_ >= 255) {
            counter_ = 0;
            mode_ = MODE_INPUT;
        }
    } else if (mode_ == MODE_FADE_OUT) {
        counter_ += FADE_STEP;
        if (counter_ >= 255) {
            counter_ = 255;
            setNextScene(request_);
        }
    }
}

bool FileAccessScene::takeInput(event::InputInterface* input)
{
    const int held = input->poll();
    const bool decide = input->getState(decideKey_) == event::BUTTON_PUSHED;
    const bool cancel = input->getState(cancelKey_) == event::BUTTON_PUSHED;
    if (waitRelease_) {
        if ((held & decideKey_) != 0) {
            return false;
        }
        waitRelease_ = false;
    }
    moveCursor(held);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        panels_[i]->setHighlighted(i == index_);
    }
    if (cancel) {
        return true;
    }
    if (decide && index_ < SLOT_COUNT) {
        selectSlot(index_, slots_[index_].get());
        dialog_->setWaitRelease(true);
        return false;
    }
    return decide && index_ == RETURN_INDEX;
}

// One step per press of up or down, wrapping at both ends, as a vertical
// select group moves.
void FileAccessScene::moveCursor(int held)
{
    const int count = static_cast<int>(areas_.size());
    int moved = index_;
    if ((held & event::BUTTON_UP) == 0) {
        upHeld_ = false;
    } else if (!upHeld_) {
        moved = (moved + count - 1) % count;
        upHeld_ = true;
    }
    if ((held & event::BUTTON_DOWN) == 0) {
        downHeld_ = false;
    } else if (!downHeld_) {
        moved = (moved + 1) % count;
        downHeld_ = true;
    }
    if (moved != index_ || (held & (event::BUTTON_UP | event::BUTTON_DOWN)) != 0) {
        index_ = moved;
        for (int i = 0; i < count; ++i) {
            areas_[i].selected = i == index_;
        }
    }
}

void FileAccessScene::dialogStep(event::InputInterface* input)
{
    switch (dialog_->update(input)) {
    case SaveConfirmDialog::CHOICE_YES:
        decideSlot(index_);
        break;
    case SaveConfirmDialog::CHOICE_NO:
        mode_ = MODE_INPUT;
        break;
    case SaveConfirmDialog::CHOICE_MADE:
        mode_ = MODE_DIALOG_CLOSING;
        counter_ = 0;
        waitRelease_ = true;
        break;
    default:
        break;
    }
    if ((mode_ & MODE_FADE_OUT) != 0) {
        counter_ += dialogFadeStep_;
        if (counter_ >= DIALOG_OVERLAY && (mode_ & MODE_DIALOG) != 0) {
            mode_ = MODE_DIALOG_SHOWN;
            counter_ = DIALOG_OVERLAY;
        }
        overlayAlpha_ = std::clamp(counter_, 0, 255);
    } else if ((mode_ & MODE_FADE_IN) != 0) {
        counter_ += dialogFadeStep_;
        if (counter_ >= DIALOG_OVERLAY) {
            mode_ = MODE_DIALOG;
            counter_ = DIALOG_OVERLAY;
        }
        overlayAlpha_ = std::clamp(counter_, 0, 255);
    }
}

void FileAccessScene::writeStep()
{
    for (auto& panel : panels_) {
        if (panel->getState() != SaveSlotPanel::STATE_CROSS_FADING) {
            continue;
        }
        int alpha = panel->getAlpha() + WRITE_FADE_STEP;
        if (alpha >= 255) {
            alpha = 255;
            panel->setState(SaveSlotPanel::STATE_SHOWING);
        }
        panel->setAlpha(alpha);
        if (alpha < 255) {
            return;
        }
    }
    mode_ = MODE_INPUT;
    PlayerData::copy(*progress_, *slots_[index_]);
    slots_[index_]->save(action::data::saveFilePath(index_));
}

void FileAccessScene::writeSlot(int index)
{
    mode_ = MODE_WRITING;
    const PlayerData* old = slots_[index].get();
    if (!slots_[index]) {
        slots_[index] = std::make_unique<PlayerData>();
    }
    panels_[index]->setComparison(progress_, old);
}

void FileAccessScene::openDialog(const PlayerData* record)
{
    mode_ = MODE_DIALOG_OPENING;
    overlayAlpha_ = 0;
    counter_ = 0;
    dialog_->open(record);
}

void FileAccessScene::loadSlot(int index)
{
    mode_ = MODE_FADE_OUT;
    counter_ = 0;
    PlayerData::copy(*slots_[index], *progress_);
    request_ = LABEL_STAGE_SELECT;
    // The map starts its own music afresh.
    if (getSceneControl() != nullptr) {
        getSceneControl()->setReleaseSounds(true);
    }
}

void FileAccessScene::drawOverlay(kolt::dxt::DirectGraphics* graphics, int alpha)
{
    fade_->setAlpha(std::clamp(alpha, 0, 255));
    graphics->setCenterMode(false);
    graphics->drawTextureToSprite(0, fade_.get(), 0, 0, static_cast<float>(getWidth()),
                                  static_cast<float>(getHeight()), 0, 0, 0xFFFFFFFFu);
}

void FileAccessScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (!background_ || !fade_) {
        return;
    }
    graphics->drawSurface(background_.get());
    graphics->startSprite();
    if (!graphics->isSpriteBegun()) {
        return;
    }
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(true);
    for (Area& area : areas_) {
        area.picture->advanceFrame(-1);
        area.picture->advanceFrame(area.selected ? 1 : 0);
        graphics->drawTextureToSprite(area.picture.get(), area.x, area.y);
    }
    for (auto& panel : panels_) {
        const int alpha = panel->getAlpha();
        if (panel->getOldData() != nullptr && panel->getState() == SaveSlotPanel::STATE_CROSS_FADING) {
            panel->setAlpha(255 - alpha);
            panel->draw(graphics, panel->getOldData(), panel->getOldDigits());
        }
        panel->setAlpha(alpha);
        panel->draw(graphics, panel->getData(), panel->getNewDigits());
    }
    if (mode_ == MODE_DIALOG_CLOSING) {
        // The overlay lightens as it darkened.
        drawOverlay(graphics, DIALOG_OVERLAY - counter_);
    } else if ((mode_ & MODE_FADE_IN) != 0) {
        drawOverlay(graphics, 255 - counter_);
    } else if ((mode_ & MODE_FADE_OUT) != 0) {
        drawOverlay(graphics, counter_);
    }
    if ((mode_ & MODE_DIALOG) != 0) {
        if ((mode_ & MODE_INPUT) != 0) {
            drawOverlay(graphics, overlayAlpha_);
        }
        dialog_->draw(graphics);
    }
    graphics->setCenterMode(centred);
    graphics->endSprite();
}

void FileAccessScene::release()
{
    for (auto& slot : slots_) {
        slot.reset();
    }
    for (auto& panel : panels_) {
        if (panel) {
            panel->release();
            panel.reset();
        }
    }
    background_.reset();
    fade_.reset();
    dialog_.reset();
    for (Area& area : areas_) {
        area.picture.reset();
    }
}

}  // namespace morva::save
