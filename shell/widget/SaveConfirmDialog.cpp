/*
 * Asks a yes/no question through four states: open starts the slide in, update moves on to
 * choosing, close starts the slide out, and its last frame ends closed. update has to run once a
 * frame, as it drives the slides and reads the input. The caller first gets CHOICE_MADE and, when
 * the slide out ends, the answer itself. setMasks must come before choosing, since the masks start
 * at 0 and match no button.
 */
#include "shell/widget/SaveConfirmDialog.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "records/cmp/pause/SelectIcon.h"
#include "shell/widget/SaveSlotPanel.h"

#include <algorithm>

namespace morva::widget {

using kolt::KString;
namespace event = kolt::dxt::event;

SaveConfirmDialog::SaveConfirmDialog(int width, int height) : x_(width / 2), width_(width), height_(height) {}

SaveConfirmDialog::~SaveConfirmDialog()
{
    release();
}

void SaveConfirmDialog::create(platform::gfx::Device* device, const KString& picturePath)
{
    cursor_ = std::make_unique<action::cmp::pause::SelectIcon>();
    cursor_->read(device, KString(u"image\\icon_pause.kte"));
    picture_ = std::make_unique<kolt::dxt::material::Texture>();
    picture_->read(picturePath, device);
    preview_ = std::make_unique<SaveSlotPanel>();
    preview_->loadImages(device);
    placeCursor();
}

void SaveConfirmDialog::open(const action::data::PlayerData* record)
{
    if (state_ != STATE_CLOSED) {
        return;
    }
    // The record is not copied: the preview reads it again while drawing, so it must stay alive as
    // long as the dialog shows it.
    shown_ = record;
    if (preview_) {
        preview_->setPlayerData(record);
        preview_->setState(SaveSlotPanel::STATE_EMPTY);
    }
    state_ = STATE_OPENING;
    stateFrames_ = 0;
    choice_ = CHOICE_NO;
    y_ = height_ / 2 + PREVIEW_ABOVE;
    placeCursor();
    // Stays at -1 if close is called from outside without a choice, and the last closing frame
    // then returns -1.
    result_ = -1;
    if (picture_) {
        picture_->setAlpha(0);
    }
}

void SaveConfirmDialog::close()
{
    if (state_ != STATE_CHOOSING) {
        return;
    }
    state_ = STATE_CLOSING;
    y_ = height_ / 2;
    if (preview_) {
        preview_->setState(SaveSlotPanel::STATE_EMPTY);
    }
}

void SaveConfirmDialog::placeCursor()
{
    if (!cursor_) {
        return;
    }
    if (choice_ == CHOICE_YES) {
        cursor_->setLocation(YES_X, CURSOR_Y);
    } else if (choice_ == CHOICE_NO) {
        cursor_->setLocation(NO_X, CURSOR_Y);
    }
}

void SaveConfirmDialog::fade(int step)
{
    if (picture_) {
        picture_->setAlpha(std::clamp(picture_->getAlpha() + step, 0, 255));
        if (preview_) {
            // The preview takes the picture's clamped alpha, so the two stay in step; without a
            // picture neither changes.
            preview_->setAlpha(picture_->getAlpha());
        }
    }
}

int SaveConfirmDialog::update(event::InputInterface* input)
{
    const int held = input->poll();
    const bool sideways = input->getState(event::BUTTON_LEFT) == event::BUTTON_PUSHED ||
                          input->getState(event::BUTTON_RIGHT) == event::BUTTON_PUSHED;
    // Ends the wait in any state once decide is up. Until then a button still held from before
    // cannot answer the question.
    if ((held & decideMask_) == 0) {
        waitRelease_ = false;
    }
    switch (state_) {
    case STATE_OPENING:
        fade(fadeStep_);
        y_ -= slideStep_;
        // The count is compared before it grows, so the slide takes 11 calls: with a height of
        // 480, y_ goes from 290 down to 235 and is then set to 240, while the alpha climbs by 25
        // to 250 and is cut to 255.
        if (stateFrames_++ == SLIDE_FRAMES) {
            y_ = height_ / 2;
            stateFrames_ = 0;
            state_ = STATE_CHOOSING;
            if (picture_) {
                picture_->setAlpha(255);
            }
            if (preview_) {
                preview_->setState(SaveSlotPanel::STATE_SHOWING);
            }
        }
        return 0;
    case STATE_CHOOSING:
        if (cursor_) {
            cursor_->spin();
        }
        // Left and right both flip the choice. Decide and cancel are passed over on this frame,
        // but one still held counts on the next.
        if (sideways) {
            choice_ = choice_ == CHOICE_YES ? CHOICE_NO : CHOICE_YES;
            placeCursor();
            return 0;
        }
        if (!waitRelease_ && (held & decideMask_) != 0) {
            result_ = choice_;
            close();
            return CHOICE_MADE;
        }
        // Tested after decide, so decide wins when both are held; waitRelease_ does not hold
        // cancel back.
        if ((held & cancelMask_) != 0) {
            result_ = CHOICE_NO;
            close();
            return CHOICE_MADE;
        }
        return 0;
    case STATE_CLOSING:
        fade(-fadeStep_);
        y_ += slideStep_;
        if (stateFrames_++ == SLIDE_FRAMES) {
            stateFrames_ = 0;
            y_ = height_ / 2 + PREVIEW_ABOVE;
            state_ = STATE_CLOSED;
            if (picture_) {
                picture_->setAlpha(0);
            }
            return result_;
        }
        return 0;
    default:
        return 0;
    }
}

void SaveConfirmDialog::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (state_ == STATE_CLOSED || !picture_) {
        return;
    }
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(picture_.get(), x_, y_);
    if (state_ == STATE_CHOOSING && cursor_) {
        cursor_->drawSprite(graphics);
    }
    graphics->setCenterMode(centred);
    if (preview_) {
        preview_->setPosition(PREVIEW_X, y_ - PREVIEW_ABOVE);
        preview_->setHighlighted(false);
        // Both records are drawn with the same textures, so the alpha is set for the old one (155
        // when the new one has 100) and put back before the new one is drawn.
        const int alpha = preview_->getAlpha();
        if (preview_->getOldData() != nullptr) {
            preview_->setAlpha(255 - alpha);
            preview_->draw(graphics, preview_->getOldData(), preview_->getOldDigits());
            preview_->setAlpha(alpha);
        }
        preview_->draw(graphics, preview_->getData(), preview_->getNewDigits());
    }
}

void SaveConfirmDialog::release()
{
    cursor_.reset();
    picture_.reset();
    if (preview_) {
        preview_->release();
        preview_.reset();
    }
}

}  // namespace morva::widget
