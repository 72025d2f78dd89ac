/*
 * Loads a panel picture, steps its fade once per update and draws it by state. state_ and counter_
 * are set separately by the caller, and update clears the counter itself when a fade ends. The
 * face is a borrowed pointer, drawn only in the shown state.
 */
#include "adventure/cmp/ADVTalkArea.h"

#include <algorithm>

namespace kado::adv::cmp {

void ADVTalkArea::load(PictureFactory& factory, const kolt::KString& fileName) { picture_ = factory.read(fileName); }

bool ADVTalkArea::update()
{
    if (state_ != STATE_FADE_IN && state_ != STATE_FADE_OUT) {
        return true;
    }
    // Counts of 10 to 200 keep fading; the 21st step from 0 makes 210 and ends the fade.
    counter_ += 10;
    if (counter_ <= SHOWN_ALPHA) {
        return false;
    }
    if (picture_) {
        picture_->setAlpha(SHOWN_ALPHA);
    }
    counter_ = 0;
    // Both fades end in STATE_SHOWN and draw tests only state_, so after a fade-out it is visible_
    // that tells the panel is gone.
    if (state_ == STATE_FADE_OUT) {
        visible_ = false;
    }
    state_ = STATE_SHOWN;
    return true;
}

void ADVTalkArea::draw(Canvas& canvas)
{
    if (!picture_) {
        return;
    }
    switch (state_) {
    case STATE_FADE_IN:
        picture_->setAlpha(std::clamp(counter_, 0, 255));
        canvas.drawPicture(picture_.get(), x_, y_, COLOR_WHITE);
        break;
    case STATE_FADE_OUT:
        picture_->setAlpha(std::clamp(SHOWN_ALPHA - counter_, 0, 255));
        canvas.drawPicture(picture_.get(), x_, y_, COLOR_WHITE);
        break;
    case STATE_SHOWN:
        canvas.drawPicture(picture_.get(), x_, y_, COLOR_WHITE);
        if (face_ != nullptr) {
            canvas.drawPicture(face_, x_ + faceOffsetX_, y_ + faceOffsetY_, COLOR_WHITE);
        }
        break;
    default:
        break;
    }
}

}  // namespace kado::adv::cmp
