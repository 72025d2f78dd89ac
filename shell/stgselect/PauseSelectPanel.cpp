/*
 * Runs a small pause menu as a four-state cycle: closed, opening, choosing, closing. open() starts
 * it, update() is called once a frame to slide, fade and read the buttons, and a choice is kept in
 * result_ until the closing slide is over. create() has to load the pictures before draw() shows
 * anything.
 */
#include "shell/stgselect/PauseSelectPanel.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "records/cmp/pause/SelectIcon.h"

#include <algorithm>

namespace morva::stgselect {

namespace event = kolt::dxt::event;

namespace {

// The cursor's centre for entries 5 .. 9.
constexpr int kEntryY[] = {265, 296, 327, 358, 389};

}  // namespace

// x_ is the panel's middle, as it is drawn centred; y_ gets its real value in open().
PauseSelectPanel::PauseSelectPanel(int height, int width)
    : x_(width / 2), width_(width), height_(height), cursor_(std::make_unique<action::cmp::pause::SelectIcon>()),
      picture_(std::make_unique<kolt::dxt::material::Texture>())
{
    placeCursor();
}

PauseSelectPanel::~PauseSelectPanel() = default;

void PauseSelectPanel::create(platform::gfx::Device* device)
{
    cursor_->read(device, kolt::KString(u"image\\icon_pause.kte"));
    picture_->read(kolt::KString(u"image\\stage\\stage_select_pause.kte"), device);
}

void PauseSelectPanel::open()
{
    if (state_ != STATE_CLOSED) {
        return;
    }
    stateFrames_ = 0;
    state_ = STATE_OPENING;
    y_ = height_ / 2 + OPEN_BELOW;
    // Stands for no choice yet. If close() is called from outside while choosing, update() returns
    // this -1 when the slide ends.
    result_ = -1;
    picture_->setAlpha(0);
}

void PauseSelectPanel::close()
{
    if (state_ != STATE_CHOOSING) {
        return;
    }
    // stateFrames_ is already 0 here, since the end of the opening reset it.
    state_ = STATE_CLOSING;
    y_ = height_ / 2;
}

void PauseSelectPanel::placeCursor()
{
    // Keeps the index inside kEntryY: entry 7 takes index 2, so the cursor sits at 327.
    if (entry_ >= ENTRY_CLOSE && entry_ <= ENTRY_TITLE) {
        cursor_->setLocation(CURSOR_X, kEntryY[entry_ - ENTRY_CLOSE]);
    }
}

void PauseSelectPanel::fade(int step)
{
    picture_->setAlpha(std::clamp(picture_->getAlpha() + step, 0, 255));
}

int PauseSelectPanel::update(int buttonWord)
{
    switch (state_) {
    case STATE_OPENING:
        y_ -= slideStep_;
        fade(fadeStep_);
        // The old count is compared, so this holds on the 11th update. By then y_ has moved 55 for
        // a distance of 50, and the exact position is set before anything is drawn.
        if (stateFrames_++ == SLIDE_FRAMES) {
            y_ = height_ / 2;
            stateFrames_ = 0;
            state_ = STATE_CHOOSING;
            picture_->setAlpha(255);
        }
        return 0;
    case STATE_CHOOSING:
        cursor_->spin();
        // One action a frame: up beats down, and both beat the decide button. The ends wrap round.
        if ((buttonWord & event::BUTTON_UP) != 0) {
            entry_ = entry_ == ENTRY_CLOSE ? ENTRY_TITLE : entry_ - 1;
            placeCursor();
        } else if ((buttonWord & event::BUTTON_DOWN) != 0) {
            entry_ = entry_ == ENTRY_TITLE ? ENTRY_CLOSE : entry_ + 1;
            placeCursor();
        } else if ((buttonWord & decideMask_) != 0) {
            result_ = entry_;
            close();
        } else if ((buttonWord & (jumpMask_ | pauseMask_)) != 0) {
            result_ = ENTRY_CLOSE;
            close();
        }
        return 0;
    case STATE_CLOSING:
        y_ += slideStep_;
        fade(-fadeStep_);
        if (stateFrames_++ == SLIDE_FRAMES) {
            stateFrames_ = 0;
            y_ = height_ / 2 + OPEN_BELOW;
            state_ = STATE_CLOSED;
            picture_->setAlpha(0);
            // Entries start at 5, so a choice can't be mistaken for the 0 of an ordinary frame.
            return result_;
        }
        return 0;
    default:
        return 0;
    }
}

void PauseSelectPanel::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (state_ == STATE_CLOSED || picture_->getTexture() == nullptr) {
        return;
    }
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(picture_.get(), x_, y_);
    if (state_ == STATE_CHOOSING) {
        cursor_->drawSprite(graphics);
    }
    // The centre mode belongs to the shared graphics object, so the caller's setting is put back.
    graphics->setCenterMode(centred);
}

}  // namespace morva::stgselect
