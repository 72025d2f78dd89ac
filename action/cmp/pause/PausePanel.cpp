/*
 * Runs the pause menu as a small state machine: open puts the panel one panel height down, update
 * slides it in, takes input while it is open and slides it out again, and draw paints it at the
 * resulting y. While the panel is open, mode decides whether the buttons go to the item panel or
 * to the row of two entries, and focusItems and focusMenu pass control between them. A choice
 * waits in result and reaches the caller of update only when the sliding out ends.
 */
#include "action/cmp/pause/PausePanel.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"

namespace morva::action::cmp::pause {

using kolt::dxt::event::BUTTON_DOWN;
using kolt::dxt::event::BUTTON_LEFT;
using kolt::dxt::event::BUTTON_PUSHED;
using kolt::dxt::event::BUTTON_RIGHT;
using kolt::dxt::event::BUTTON_UP;

const char16_t* const PausePanel::CURSOR_PATH = u"image\\icon_pause.kte";
const char16_t* const PausePanel::PICTURE_PATH = u"image\\action\\cmp\\pause.kte";

namespace {
constexpr int32_t DIRECTIONS = BUTTON_UP | BUTTON_DOWN | BUTTON_LEFT | BUTTON_RIGHT;
}

// Takes over the item panel, which may be null, so its uses here are guarded. The player data
// stays a plain pointer that this class never deletes, and it is only passed on in open.
PausePanel::PausePanel(int32_t width, int32_t height, data::PlayerData* playerData,
                       std::unique_ptr<IItemArea> itemPanel)
    : width(width), height(height), itemPanel_(std::move(itemPanel)), playerData_(playerData)
{
    placeCursor();
}

void PausePanel::create(platform::gfx::Device* device)
{
    cursor_.read(device, CURSOR_PATH);
    if (itemPanel_ != nullptr) {
        itemPanel_->create(device);
    }
    picture_.read(PICTURE_PATH, device, 0, 0, 0, 0);
}

void PausePanel::placeCursor()
{
    if (selection == SELECT_RESUME) {
        cursor_.setLocation(RESUME_X, CURSOR_Y);
    } else if (selection == SELECT_STAGE) {
        cursor_.setLocation(STAGE_X, CURSOR_Y);
    }
}

// Serves both the end of the sliding in and the return from the items, so the selection starts at
// resume each time, whatever was marked before.
void PausePanel::focusMenu()
{
    mode = MODE_MENU;
    cursor_.setVisible(true);
    if (itemPanel_ != nullptr) {
        itemPanel_->setActive(false);
        itemPanel_->setSelectedMarked(false);
    }
    selection = SELECT_RESUME;
    placeCursor();
}

void PausePanel::focusItems(int32_t buttons)
{
    // With no item panel or nothing in it the menu keeps the focus, so the player cannot end up in
    // an empty list.
    if (itemPanel_ == nullptr || !itemPanel_->hasItems()) {
        return;
    }
    mode = MODE_ITEMS;
    cursor_.setVisible(false);
    itemPanel_->setActive(true);
    // Up enters the list from below and lands on the last item, down enters from above and lands
    // on the first.
    if ((buttons & BUTTON_UP) != 0) {
        itemPanel_->selectLast();
    } else if ((buttons & BUTTON_DOWN) != 0) {
        itemPanel_->selectFirst();
    }
}

// Leaves mode and selection alone, because focusMenu sets both when the sliding in ends. The owned
// items are handed over again at each opening.
void PausePanel::open()
{
    y = height;
    state = PANEL_SLIDING_IN;
    result = -1;
    if (itemPanel_ != nullptr) {
        itemPanel_->setOwned(playerData_);
    }
}

int32_t PausePanel::readButtons(kolt::dxt::event::InputInterface* input, bool& attack, bool& pause) const
{
    // The item panel sees the other buttons as held, but a direction only on
    // the frame it is pushed.
    int32_t buttons = input->poll() & ~DIRECTIONS;
    for (int32_t direction : {BUTTON_UP, BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT}) {
        if (input->getState(direction) == BUTTON_PUSHED) {
            buttons |= direction;
        }
    }
    attack = input->getState(attackMask) == BUTTON_PUSHED;
    pause = input->getState(pauseMask) == BUTTON_PUSHED;
    return buttons;
}

int32_t PausePanel::update(kolt::dxt::event::InputInterface* input)
{
    bool attack = false;
    bool pause = false;
    // A null input counts as no buttons, so a slide in progress still moves on.
    const int32_t buttons = input != nullptr ? readButtons(input, attack, pause) : 0;
    switch (state) {
    case PANEL_SLIDING_IN:
        return slideIn();
    case PANEL_SLIDING_OUT:
        return slideOut();
    case PANEL_OPEN:
        runOpen(buttons, attack, pause);
        return 0;
    default:
        return 0;
    }
}

// With a height of 600, y reaches 0 on the 15th update. With 590 that update would give -10, which
// the clamp brings back to 0.
int32_t PausePanel::slideIn()
{
    y -= SLIDE_STEP;
    if (y <= 0) {
        y = 0;
        state = PANEL_OPEN;
        focusMenu();
    }
    return 0;
}

int32_t PausePanel::slideOut()
{
    y += SLIDE_STEP;
    if (y < height) {
        return 0;
    }
    // Closing the state here makes the result a one-time answer: the following updates return 0
    // until open is called again.
    y = height;
    state = PANEL_CLOSED;
    return result;
}

void PausePanel::runOpen(int32_t buttons, bool attack, bool pause)
{
    if (pause) {
        choose(SELECT_RESUME);
    }
    if (mode == MODE_ITEMS && itemPanel_ != nullptr) {
        const int32_t answer = itemPanel_->navigate(buttons);
        if (answer == IItemArea::LEFT_UP || answer == IItemArea::LEFT_DOWN) {
            focusMenu();
        }
    } else if (mode == MODE_MENU) {
        runMenu(buttons, attack);
    }
}

void PausePanel::runMenu(int32_t buttons, bool attack)
{
    cursor_.spin();
    if ((buttons & (BUTTON_UP | BUTTON_DOWN)) != 0) {
        focusItems(buttons);
    }
    // Left and right wrap between the two entries: left from 5 gives 4, which is below
    // SELECT_STAGE, so it becomes 6.
    if ((buttons & BUTTON_LEFT) != 0) {
        selection -= 1;
        if (selection < SELECT_STAGE) {
            selection = SELECT_RESUME;
        }
        placeCursor();
    }
    if ((buttons & BUTTON_RIGHT) != 0) {
        selection += 1;
        if (selection > SELECT_RESUME) {
            selection = SELECT_STAGE;
        }
        placeCursor();
    }
    if (attack) {
        result = selection;
        if (state == PANEL_OPEN) {
            state = PANEL_SLIDING_OUT;
            y = 0;
        }
    }
}

void PausePanel::choose(int32_t entry)
{
    result = entry;
    state = PANEL_SLIDING_OUT;
    y = 0;
}

void PausePanel::draw(kolt::dxt::DirectGraphics* graphics)
{
    // The centre mode belongs to the shared graphics object, so it is saved here and put back at
    // the end for whoever draws next.
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(false);
    graphics->drawTextureToSprite(0, &picture_, x, y, 1.0F, 1.0F, picture_.getCellWidth() / 2,
                                  picture_.getCellHeight() / 2, 0xFFFFFFFFu);
    // The items and the cursor have fixed places that do not follow y, so they appear only once
    // the picture has stopped sliding.
    if (state == PANEL_OPEN) {
        if (itemPanel_ != nullptr) {
            itemPanel_->drawEntries(graphics);
        }
        cursor_.drawSprite(graphics);
    }
    graphics->setCenterMode(centred);
}

}  // namespace morva::action::cmp::pause
