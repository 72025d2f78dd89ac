/*
 * Moves up to two faces of one side through a talk as a state machine. setFaces() and changeFace()
 * choose the state to enter, update() advances counter_ and moves on when a step is done, and
 * frontPosition() and backPosition() turn state and counter into places for draw(). The meaning of
 * counter_ depends on the state, so it has to start from 0 with each new step. Faces are asked for
 * by number, and their textures are only pointed to, never freed.
 */
#include "action/cmp/TalkPortrait.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

#include <algorithm>
#include <cmath>

namespace morva::action::cmp {

namespace {

constexpr int32_t STEP_FORWARD = 10;

void setAlpha(kolt::dxt::material::Texture* face, int32_t alpha)
{
    if (face != nullptr) {
        face->setAlpha(alpha);
    }
}

}  // namespace

TalkPortrait::TalkPortrait(bool leftSide, int32_t x, int32_t y)
    : leftSide_(leftSide),
      x_(x),
      y_(y),
      backOffsetX_(leftSide ? -CURVE_SIZE : CURVE_SIZE),
      backOffsetY_(-CURVE_SIZE),
      curveSteps_((CURVE_SIZE + 10) / 10)
{
    const double a = curveWidth_;
    const double b = curveHeight_;
    const double bigA = a + 10;
    const double bigB = b - 10;
    // With both sizes 100 there are 12 entries, for steps 0 to 11. Curve 0 rises from 0 to 90,
    // curve 1 is 90 minus curve 0 and so falls from 90 to 0, and curve 2 falls from 100 to 0.
    for (int32_t i = 0; i <= curveSteps_; ++i) {
        const double u = (10.0 * i - bigA) / bigA;
        const auto t0 = static_cast<int32_t>(bigB * std::sqrt(std::max(0.0, 1.0 - u * u)));
        curves_[0].push_back(t0);
        curves_[1].push_back(static_cast<int32_t>(bigB) - t0);
        const double v = (10.0 * i - a) / a;
        const double argument = b * b * (1.0 - v * v);
        const double t2 = argument < 0 ? 0.0 : b - std::sqrt(argument);
        curves_[2].push_back(t2 < 0 ? 0 : static_cast<int32_t>(t2));
    }
    reset();
}

// The face numbers and widths are kept, so a later changeFace() still matches its number against
// them.
void TalkPortrait::reset()
{
    closing_ = false;
    halfWidth_ = 0;
    state_ = STATE_HIDDEN;
    counter_ = 0;
    frontFace_ = nullptr;
    backFace_ = nullptr;
}

void TalkPortrait::setFaces(kolt::dxt::material::Texture* first, kolt::dxt::material::Texture* second)
{
    reset();
    if (first == nullptr) {
        return;
    }
    frontFace_ = first;
    first->setAlpha(WAIT_ALPHA);
    frontNumber_ = 1;
    widths_[0] = first->getCellWidth();
    halfWidth_ = first->getCellWidth() / 2;
    if (second != nullptr) {
        backFace_ = second;
        second->setAlpha(WAIT_ALPHA);
        backNumber_ = 2;
        widths_[1] = second->getCellWidth();
    }
    state_ = STATE_SLIDE_IN;
    counter_ = 0;
}

void TalkPortrait::changeFace(int32_t faceNumber, kolt::dxt::material::Texture* picture)
{
    int32_t n = faceNumber;
    // A side that spoke without a face gets its first picture here; it is treated as new and
    // brought in as face 1, whatever number was asked for.
    if (state_ == STATE_STEP_BACK && picture != nullptr && !hasFace()) {
        state_ = STATE_HIDDEN;
        frontNumber_ = -1;
        n = 1;
    }
    // A number that names neither face of the side means the front face, so
    // the speaker still comes forward and the talk goes on.
    const bool known = n == frontNumber_ || (backNumber_ > 0 && n == backNumber_) || (n == 1 && frontNumber_ == -1);
    if (!known) {
        n = frontNumber_ != -1 ? frontNumber_ : 1;
    }
    if (n == 1 && frontNumber_ == -1) {
        reset();
        if (picture != nullptr) {
            // setFaces() is used for the width and the face itself; its slow slide-in is replaced
            // by the fast one below.
            setFaces(picture, nullptr);
        }
        frontNumber_ = 1;
        state_ = STATE_FAST_SLIDE_IN;
        counter_ = 0;
    } else if (n == frontNumber_) {
        if (state_ == STATE_WAITING) {
            state_ = STATE_BRIGHTEN;
        }
    } else if (backNumber_ > 0 && n == backNumber_) {
        swapFaces();
    }
    // A hidden speaker comes in fast, also when it still holds the faces of
    // an earlier talk: left hidden it would never speak and the talk would
    // wait for it for good.
    if (state_ == STATE_HIDDEN) {
        state_ = STATE_FAST_SLIDE_IN;
    }
    if (picture != nullptr) {
        // After a swap the numbers are already exchanged, so the picture asked for lands in front.
        if (n == frontNumber_) {
            frontFace_ = picture;
        } else {
            backFace_ = picture;
        }
        picture->setAlpha(255);
        counter_ = 0;
    } else {
        state_ = STATE_SPEAKING;
        counter_ = 0;
    }
}

void TalkPortrait::swapFaces()
{
    // The curve starts at the height where the old front face stands: 10 above rest when speaking
    // (-100 + 90), at rest when waiting (-100 + 100).
    if (state_ == STATE_SPEAKING) {
        currentBackCurve_ = &curves_[1];
    } else if (state_ == STATE_WAITING) {
        currentBackCurve_ = &curves_[2];
    }
    // A swap from any other state before any earlier one takes the waiting curve.
    if (currentBackCurve_ == nullptr) {
        currentBackCurve_ = &curves_[2];
    }
    std::swap(frontNumber_, backNumber_);
    state_ = STATE_SWAP;
    counter_ = 0;
    backFace_ = frontFace_;
    setAlpha(backFace_, WAIT_ALPHA);
}

void TalkPortrait::close()
{
    if (!hasFace()) {
        // Nothing to slide out: the side is done at once.
        state_ = STATE_HIDDEN;
    } else if (state_ == STATE_SPEAKING) {
        // A speaker first steps back to its rest place; closing_ then makes that step end in the
        // slide-out instead of in waiting.
        closing_ = true;
        state_ = STATE_STEP_BACK;
    } else {
        state_ = STATE_SLIDE_OUT;
    }
    setAlpha(frontFace_, WAIT_ALPHA);
    setAlpha(backFace_, WAIT_ALPHA);
    counter_ = 0;
}

void TalkPortrait::stepBack()
{
    state_ = STATE_STEP_BACK;
    counter_ = 0;
}

void TalkPortrait::endStep(int32_t next)
{
    state_ = next;
    counter_ = 0;
}

bool TalkPortrait::update(bool skip)
{
    const int32_t width = widths_[0];
    bool slidOut = false;
    switch (state_) {
    case STATE_SLIDE_IN:
        // A face 256 wide takes 52 updates of 5 here, against 14 updates of 20 for the fast
        // slide-in.
        counter_ = skip ? width : counter_ + 5;
        if (counter_ >= width) {
            endStep(STATE_WAITING);
        }
        break;
    case STATE_FAST_SLIDE_IN:
        // The extra 10 carries the face past its rest place to where a speaker stands, so it does
        // not jump when the state changes.
        counter_ = skip ? width + 10 : counter_ + 20;
        if (counter_ >= width + 10) {
            endStep(STATE_SPEAKING);
        }
        break;
    case STATE_BRIGHTEN:
        // Five updates of 2 take an alpha of 200 to 250; a skipped step adds 10 just once.
        counter_ = skip ? STEP_FORWARD : counter_ + 2;
        if (frontFace_ != nullptr) {
            frontFace_->setAlpha(std::min(255, frontFace_->getAlpha() + 10));
        }
        if (counter_ >= STEP_FORWARD) {
            endStep(STATE_SPEAKING);
        }
        break;
    case STATE_STEP_BACK:
        counter_ = skip ? STEP_FORWARD : counter_ + 2;
        if (frontFace_ != nullptr) {
            frontFace_->setAlpha(std::max(0, frontFace_->getAlpha() - 10));
        }
        if (counter_ >= STEP_FORWARD) {
            endStep(closing_ ? STATE_SLIDE_OUT : STATE_WAITING);
        }
        break;
    case STATE_SWAP:
        counter_ = skip ? curveSteps_ : counter_ + 1;
        if (counter_ >= curveSteps_) {
            setAlpha(frontFace_, 255);
            endStep(STATE_SPEAKING);
        }
        break;
    case STATE_SLIDE_OUT:
        counter_ += 3;
        // For a width of 256 the limit is 128 + 20 = 148, reached after 50 updates.
        if (counter_ >= halfWidth_ + 20) {
            endStep(STATE_HIDDEN);
            slidOut = true;
        }
        break;
    default:
        break;
    }
    return slidOut || !hasFace();
}

int32_t TalkPortrait::curveAt(const std::vector<int32_t>& curve) const
{
    // Each curve holds curveSteps_ + 1 values, so the clamped counter is a valid index at both
    // ends.
    const auto index = static_cast<size_t>(std::clamp(counter_, 0, curveSteps_));
    return curve[index];
}

TalkPortrait::Point TalkPortrait::frontPosition() const
{
    const int32_t s = sign();
    const int32_t c = counter_;
    const int32_t w = widths_[0];
    switch (state_) {
    // Sliding starts one face width outside the rest place, to the left for the left side and to
    // the right for the other.
    case STATE_SLIDE_IN:
        return {x_ - s * (w - c), y_};
    case STATE_FAST_SLIDE_IN:
        return {x_ - s * (w - c), y_ - 10};
    case STATE_BRIGHTEN:
        return {x_ + s * c, y_ - c};
    case STATE_SPEAKING:
        return {x_ + STEP_FORWARD * s, y_ - STEP_FORWARD};
    case STATE_STEP_BACK:
        return {x_ + s * (STEP_FORWARD - c), y_ - (STEP_FORWARD - c)};
    // Relative to rest, a left face goes from (-100, -100) at step 0 to (10, -10) at step 11,
    // which is the speaker's place.
    case STATE_SWAP:
        return {x_ + backOffsetX_ + 10 * s * c, y_ + backOffsetY_ + curveAt(curves_[0])};
    case STATE_SLIDE_OUT:
        return {x_ - s * c, y_};
    default:
        return {x_, y_};
    }
}

TalkPortrait::Point TalkPortrait::backPosition() const
{
    switch (state_) {
    // The back face rides along with the front one while they slide; while the speaker brightens,
    // speaks or steps back it stays put, so the front face moves alone.
    case STATE_SLIDE_IN:
    case STATE_WAITING:
    case STATE_FAST_SLIDE_IN:
    case STATE_SLIDE_OUT: {
        const Point front = frontPosition();
        return {front.x + backOffsetX_, front.y + backOffsetY_};
    }
    case STATE_SWAP: {
        const std::vector<int32_t>& curve = currentBackCurve_ != nullptr ? *currentBackCurve_ : curves_[2];
        return {x_ - 10 * sign() * counter_, y_ + backOffsetY_ + curveAt(curve)};
    }
    default:
        return {x_ + backOffsetX_, y_ + backOffsetY_};
    }
}

void TalkPortrait::draw(kolt::dxt::DirectGraphics& graphics) const
{
    if (state_ == STATE_HIDDEN) {
        return;
    }
    graphics.setCenterMode(false);
    auto drawFace = [&graphics](kolt::dxt::material::Texture* face, Point at) {
        if (face != nullptr) {
            graphics.drawTextureToSprite(0, face, at.x, at.y, 1.0f, 1.0f, face->getCellWidth() / 2,
                                         face->getCellHeight() / 2, 0xFFFFFFFF);
        }
    };
    // The back face is drawn first, so the front one covers it where they overlap.
    drawFace(backFace_, backPosition());
    drawFace(frontFace_, frontPosition());
}

}  // namespace morva::action::cmp
