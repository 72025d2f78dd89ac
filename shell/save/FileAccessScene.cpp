/*
 * Runs the slot screen shared by saving and loading as a state machine: update() looks at mode_
 * and hands the frame to the dialog, the write, the input or a scene fade. A picked slot goes to
 * the subclass through selectSlot() and a yes in the dialog through decideSlot(); these call back
 * into openDialog(), writeSlot() or loadSlot(), which set the next mode. slots_, states_ and
 * panels_ run in parallel by slot index. The scene fades and the dialog overlay share counter_, so
 * whatever starts a fade sets it to 0 first. init() must come before create(), and taking input
 * relies on a create() that succeeded.
 */
#include "shell/save/FileAccessScene.h"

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
#include "classlib/io/FileInfo.h"
#include "classlib/util/KMessageBox.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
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

// init() reads the keys from settings_, so settings must not be null. Called from a constructor,
// it runs this class's version even when a subclass is being built.
FileAccessScene::FileAccessScene(kolt::dxt::SceneControl* sceneControl, SettingData* settings, PlayerData* progress)
    : Scene(sceneControl), progress_(progress), settings_(settings)
{
    event::ButtonData::getInstance();
    setState(kolt::dxt::SCENE_STAY);
    setNextLabel(0);
    init();
}

// release() may have run already; it copes with a second call because resetting an empty pointer
// does nothing and the panels are tested first.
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
    // draw() tests these three, so after init() it shows nothing until create() has built them
    // again.
    background_.reset();
    fade_.reset();
    group_.reset();
    // setKeys(), the group and the dialog all take these two values, so a changed button setting
    // reaches them only through init() followed by setKeys() and create().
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
    // The group's layout and the dialog both use getWidth(), so the size is set first.
    SetSize(device);
    try {
        createGroup(device);
        background_ = std::make_unique<kolt::dxt::material::Surface>();
        background_->read(getBackgroundImagePath(), device);
        const int areaWidth = group_->get(0)->getWidth();
        const int areaHeight = group_->get(0)->getHeight();
        for (int i = 0; i < SLOT_COUNT; ++i) {
            const kolt::dxt::cmp::SelectComponent* area = group_->get(i);
            panels_[i] = std::make_unique<SaveSlotPanel>();
            panels_[i]->loadImages(device);
            // An area's position is its middle, while the panel's is worked out from it to the
            // left and up. For an area 400 wide the panel starts 400 / 4 + 80 = 180 left of the
            // middle, and half the area's height above it.
            panels_[i]->setPosition(area->getX() - (areaWidth / 4 + kPanelLeftOfCentre), area->getY() - areaHeight / 2);
        }
        fade_ = std::make_unique<Texture>();
        // One opaque black pixel is enough: drawOverlay() stretches it over the screen and sets
        // its alpha.
        fade_->create(device, 1, 1, 0xFF000000u);
        dialog_ = std::make_unique<SaveConfirmDialog>(getWidth(), getHeight());
        dialog_->create(device, getConfirmImagePath());
        dialog_->setMasks(decideKey_, cancelKey_);
    } catch (const kolt::excp::Exception& e) {
        // A file that is there but damaged or cut short fails the scene as
        // a missing one does, in the same box (its message names it).
        kolt::util::KMessageBox::getInstance()->showError(KString(u"FileAccessScene::create()"), e.getMessage());
        return false;
    }
    // Needs the panels to show the records and the group for the cursor, so it follows their
    // creation.
    readSaveData();
    return true;
}

// The slot areas stand one under the other in the middle of the screen, the
// return button below them on the left.
void FileAccessScene::createGroup(platform::gfx::Device* device)
{
    const kolt::dxt::cmp::ComponentFactory factory(device);
    group_ = std::make_unique<kolt::dxt::cmp::SelectGroup>(true, 0);
    std::array<std::unique_ptr<kolt::dxt::cmp::SelectComponent>, SLOT_COUNT + 1> items;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        items[i] = factory.createSelectComponent(KString(kAreaPath), true);
    }
    items[RETURN_INDEX] = factory.createSelectComponent(KString(kReturnPath), true);
    const int centreX = getWidth() / 2;
    const int height = items[0]->getHeight();
    // Positions are middles, so neighbours stand one height plus the gap apart. With areas 100
    // high the slots lie at 200, 305 and 410, and the return button at 410 + 50 + 30 = 490.
    items[0]->setLocation(centreX, kFirstAreaY);
    items[1]->setLocation(centreX, kFirstAreaY + kAreaGap + height);
    items[2]->setLocation(centreX, items[1]->getY() + items[1]->getHeight() + kAreaGap);
    items[RETURN_INDEX]->setLocation(kReturnX, items[2]->getY() + items[2]->getHeight() / 2 + kReturnBelow);
    // The order of adding gives the group's indexes: slots 0 to 2, then RETURN_INDEX. Moving
    // empties the array, so sizes and places are settled before this.
    for (auto& item : items) {
        group_->add(std::move(item));
    }
    group_->setDecideButton(decideKey_);
    group_->setSelected(0);
    // The first slot holds the cursor, but no area shows its selected cell
    // until the cursor first moves.
    group_->get(0)->setSelected(!group_->get(0)->isSelected());
}

int FileAccessScene::getCursor() const
{
    return group_ ? group_->getIndex() : 0;
}

void FileAccessScene::readSaveData()
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slots_[i] = action::data::readSaveSlot(i, &states_[i]);
        if (slots_[i]) {
            panels_[i]->setPlayerData(slots_[i].get());
        }
        panels_[i]->setHighlighted(i == getCursor());
    }
    // Called after the loop, when states_ is filled for all slots, so that a single box can list
    // them.
    tellDamagedSaves();
}

// A damaged save drawn as an empty slot with no word would be taken for a
// lost one, and a save there for the end of it: the player learns which
// file it is (to mend or restore it) and that a save keeps it.
void FileAccessScene::tellDamagedSaves() const
{
    KString text;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (holdsDamagedSave(i)) {
            // Slots count from 0 but the player sees them from 1.
            text.append(u"セーブ").append(i + 1).append(DAMAGED_SAVE_TEXT);
            text.append(kolt::io::FileInfo(action::data::saveFilePath(i)).getPath()).append(u"\n");
        }
    }
    if (text.empty()) {
        return;
    }
    text.append(DAMAGED_SAVE_KEPT_TEXT);
    kolt::util::KMessageBox::getInstance()->showWarning(KString(DAMAGED_SAVE_CAPTION), text);
}

void FileAccessScene::update(event::InputInterface* input)
{
    // All dialog modes contain 0x10, so one bit test catches 0x10, 0x11, 0x12 and 0x14; the plain
    // fades below are compared whole.
    if ((mode_ & MODE_DIALOG) != 0) {
        dialogStep(input);
    } else if ((mode_ & MODE_WRITING) != 0) {
        writeStep();
    } else if (mode_ == MODE_INPUT) {
        if (takeInput(input)) {
            // -1 means that no destination was chosen, so leaving by cancel or the return button
            // goes back.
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
        // In steps of 10 the counter reaches 260 on the 26th update, and input is taken from the
        // next one.
        if (counter_ >= 255) {
            counter_ = 0;
            mode_ = MODE_INPUT;
        }
    } else if (mode_ == MODE_FADE_OUT) {
        counter_ += FADE_STEP;
        if (counter_ >= 255) {
            // The mode does not change here, so the screen stays black and the request is repeated
            // on further updates.
            counter_ = 255;
            setNextScene(request_);
        }
    }
}

// Returns true only when the scene is to be left. A picked slot returns false, since selectSlot()
// may have set a new mode that update() would otherwise replace with the fade out.
bool FileAccessScene::takeInput(event::InputInterface* input)
{
    const int held = input->poll();
    const bool decide = input->getState(decideKey_) == event::BUTTON_PUSHED;
    const bool cancel = input->getState(cancelKey_) == event::BUTTON_PUSHED;
    // While the key that answered the dialog is still held, nothing is taken, neither cursor nor
    // cancel, so that the answer does not pick the slot again.
    if (waitRelease_) {
        if ((held & decideKey_) != 0) {
            return false;
        }
        waitRelease_ = false;
    }
    group_->update(held);
    const int index = group_->getIndex();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        panels_[i]->setHighlighted(i == index);
    }
    if (cancel) {
        return true;
    }
    if (decide && index < SLOT_COUNT) {
        selectSlot(index, slots_[index].get());
        // The press that picked the slot must not also answer the dialog it opened.
        dialog_->setWaitRelease(true);
        return false;
    }
    return decide && index == RETURN_INDEX;
}

// CHOICE_MADE only starts the closing fade; CHOICE_YES or CHOICE_NO is what leaves the dialog.
void FileAccessScene::dialogStep(event::InputInterface* input)
{
    switch (dialog_->update(input)) {
    case SaveConfirmDialog::CHOICE_YES:
        decideSlot(getCursor());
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
    // Opening (0x12) holds the fade-out bit and closing (0x11) the fade-in bit. Each runs 20, 40
    // and so on to 200, ten updates in all. After a yes that called loadSlot() the mode is plain
    // MODE_FADE_OUT, and this step already moves the scene's fade on by 20.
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
            // The bare dialog bit holds no fade bit, so the counter stops here until the dialog
            // gives its yes or no.
            mode_ = MODE_DIALOG;
            counter_ = DIALOG_OVERLAY;
        }
        overlayAlpha_ = std::clamp(counter_, 0, 255);
    }
}

// Raises the fading panel by 5 an update and returns early until it is done. The step that takes
// alpha from 250 to 255 also writes the file.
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
    // Set before the write, so that input resumes whether it succeeds or throws. The cursor still
    // names the slot being written, because only takeInput() moves it.
    mode_ = MODE_INPUT;
    const int index = getCursor();
    try {
        saveSlot(index);
    } catch (const kolt::excp::Exception& e) {
        showWriteFailure(index, e);
    }
}

// The slot must already have a record, which writeSlot() sees to. If the write throws, the state
// is left as it was and showWriteFailure() reads the slot again.
void FileAccessScene::saveSlot(int index)
{
    PlayerData::copy(*progress_, *slots_[index]);
    if (holdsDamagedSave(index)) {
        slots_[index]->saveOver(action::data::saveFilePath(index), action::data::keptSavePath(index));
    } else {
        slots_[index]->save(action::data::saveFilePath(index));
    }
    states_[index] = PlayerData::LoadResult::Loaded;
}

void FileAccessScene::rereadSlot(int index)
{
    slots_[index] = action::data::readSaveSlot(index, &states_[index]);
    panels_[index]->setPlayerData(slots_[index].get());
}

// The old file is whole after any failed write, so the slot shows it again;
// the player can try another slot or go back, and the game goes on.
void FileAccessScene::showWriteFailure(int index, const kolt::excp::Exception& failure)
{
    rereadSlot(index);
    KString text(u"セーブ");
    text.append(index + 1).append(u"に書き込めませんでした。\n").append(failure.getMessage());
    kolt::util::KMessageBox::getInstance()->showError(KString(u"FileAccessScene::writeStep()"), text);
}

void FileAccessScene::writeSlot(int index)
{
    mode_ = MODE_WRITING;
    // Taken before the blank record is made, so an empty slot gives the panel null as its old
    // side. A filled slot's record stays unchanged during the fade, as saveSlot() copies the
    // progress in only afterwards.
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

// The slot must hold a record, as it is dereferenced here. The progress is replaced at once,
// before the fade out has run.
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
    // create() makes fade_ after the panels, so this test covers them too.
    if (!background_ || !fade_ || !group_) {
        return;
    }
    graphics->drawSurface(background_.get());
    graphics->startSprite();
    if (!graphics->isSpriteBegun()) {
        return;
    }
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(true);
    group_->drawSprite(graphics);
    for (auto& panel : panels_) {
        const int alpha = panel->getAlpha();
        if (panel->getOldData() != nullptr && panel->getState() == SaveSlotPanel::STATE_CROSS_FADING) {
            // Old and new are drawn with opposite alphas, such as 200 and 55. The panel's own
            // value is put back afterwards, because writeStep() counts on from it.
            panel->setAlpha(255 - alpha);
            panel->draw(graphics, panel->getOldData(), panel->getOldDigits());
        }
        panel->setAlpha(alpha);
        panel->draw(graphics, panel->getData(), panel->getNewDigits());
    }
    // Tested before the fade-in bit, which this mode also holds: the overlay starts from 200, so a
    // counter of 20 gives 180, not 235.
    if (mode_ == MODE_DIALOG_CLOSING) {
        // The overlay lightens as it darkened.
        drawOverlay(graphics, DIALOG_OVERLAY - counter_);
    } else if ((mode_ & MODE_FADE_IN) != 0) {
        drawOverlay(graphics, 255 - counter_);
    } else if ((mode_ & MODE_FADE_OUT) != 0) {
        drawOverlay(graphics, counter_);
    }
    if ((mode_ & MODE_DIALOG) != 0) {
        // Only MODE_DIALOG_SHOWN holds both bits. The counter has stopped there, and the overlay
        // keeps its last alpha, 200.
        if ((mode_ & MODE_INPUT) != 0) {
            drawOverlay(graphics, overlayAlpha_);
        }
        dialog_->draw(graphics);
    }
    // drawOverlay() switches centring off, so the caller's setting is restored here.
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
    group_.reset();
}

}  // namespace morva::save
