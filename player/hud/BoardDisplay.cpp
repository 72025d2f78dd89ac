/*
 * Runs the reading window as a small state machine: open() arms it, update() advances the current
 * state by one frame, and draw() shows that state. create() has to come first, since open()
 * refuses to start without the board picture and the scales are measured against its size. From
 * the shown state only requestPage() leads on, either to a page turn that returns to the shown
 * state or to the folding that ends closed. The page array is borrowed, so it must stay valid
 * while the window is in use.
 */
#include "player/hud/BoardDisplay.h"

#include "action/stage/data/BoardData.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/util/KString.h"

#include <algorithm>

namespace morva::action::cmp {

// On a 640 x 480 screen the centre is (320, 180). Multiplying by 3 before dividing by 8 loses less
// to integer division.
BoardDisplay::BoardDisplay(int screenWidth, int screenHeight)
    : centreX_(screenWidth / 2), centreY_(screenHeight * 3 / 8)
{
}

BoardDisplay::~BoardDisplay() = default;

void BoardDisplay::create(platform::gfx::Device* device)
{
    // The old picture goes before the new one is read, and the member is filled only after a
    // successful read. If read() throws, the member stays null and open() refuses.
    boardPicture_.reset();
    auto picture = std::make_unique<kolt::dxt::material::Texture>();
    picture->read(kolt::KString(u"image/board.kte"), device);
    boardPicture_ = std::move(picture);
    placeText();
}

void BoardDisplay::setCentre(int centreX, int centreY)
{
    centreX_ = centreX;
    centreY_ = centreY;
    placeText();
}

void BoardDisplay::placeText()
{
    // The text place is the board's top left corner plus the margins: a picture 400 wide centred
    // at 320 gives 320 - 200 + 100 = 220. Without a picture the old place stays until create()
    // calls this again.
    if (boardPicture_ != nullptr) {
        textX_ = centreX_ - boardPicture_->getWidth() / 2 + TEXT_MARGIN_X;
        textY_ = centreY_ - boardPicture_->getHeight() / 2 + TEXT_MARGIN_Y;
    }
}

bool BoardDisplay::open(kolt::dxt::material::Texture* const* pages, int pageCount)
{
    // Its hook has run already; with nothing to read there is no window, and
    // a window with no picture would have no size to unfold to.
    if (pages == nullptr || pageCount <= 0 || boardPicture_ == nullptr || boardPicture_->getWidth() <= 0 ||
        boardPicture_->getHeight() <= 0) {
        return false;
    }
    pages_ = pages;
    pageCount_ = pageCount;
    // Alpha 0 keeps the page undrawn until the board has fully unfolded.
    textAlpha_ = 0;
    pageIndex_ = 0;
    scaleX_ = pixelWidth();
    scaleY_ = pixelHeight();
    boardState_ = BOARD_OPENING;
    return true;
}

bool BoardDisplay::open(const stage::data::BoardData& board)
{
    return board.canOpen() && open(board.getPages(), board.getPageCount());
}

void BoardDisplay::requestPage()
{
    if (boardState_ != BOARD_SHOWN) {
        return;
    }
    slideY_ = 0;
    boardState_ = hasNextPage() ? BOARD_TURNING : BOARD_CLOSING;
}

bool BoardDisplay::update()
{
    switch (boardState_) {
    case BOARD_OPENING: unfold(); return false;
    case BOARD_TURNING: turn(); return false;
    case BOARD_CLOSING:
        fold();
        // True comes only on the frame that finishes the folding; later calls land in the default
        // case and return false, so the caller must act on it at once.
        return boardState_ == BOARD_CLOSED;
    default: return false;
    }
}

void BoardDisplay::unfold()
{
    // The exact float comparison works because std::min lands on 1.0f itself. Width grows first,
    // then height, then the text fades in: at 10 a frame the alpha passes 255 on the 26th frame
    // and is cut back to it.
    if (scaleX_ == 1.0f && scaleY_ == 1.0f) {
        textAlpha_ += FADE_IN_STEP;
        if (textAlpha_ >= 255) {
            textAlpha_ = 255;
            boardState_ = BOARD_SHOWN;
        }
    } else if (scaleX_ < 1.0f) {
        scaleX_ = std::min(scaleX_ + OPEN_STEP, 1.0f);
    } else {
        scaleY_ = std::min(scaleY_ + OPEN_STEP, 1.0f);
    }
}

void BoardDisplay::turn()
{
    textAlpha_ -= FADE_OUT_STEP;
    slideY_ += SLIDE_STEP;
    // From 255 at 20 a frame the old page is gone on the 13th frame. The index moves in that same
    // frame, and the new page appears at full alpha in its normal place, with no fade of its own.
    if (textAlpha_ <= 0) {
        ++pageIndex_;
        boardState_ = BOARD_SHOWN;
        textAlpha_ = 255;
    }
}

void BoardDisplay::fold()
{
    // Both scales stay at exactly 1 while the text fades. The frame that ends the fade takes the
    // first step off the height, which leaves this branch for good.
    if (scaleX_ == 1.0f && scaleY_ == 1.0f) {
        textAlpha_ -= FADE_OUT_STEP;
        if (textAlpha_ <= 0) {
            textAlpha_ = 0;
            scaleY_ -= CLOSE_STEP;
        }
    } else if (scaleX_ < 1.0f) {
        scaleX_ -= CLOSE_STEP;
        if (scaleX_ <= pixelWidth()) {
            boardState_ = BOARD_CLOSED;
        }
    } else {
        scaleY_ -= CLOSE_STEP;
        if (scaleY_ <= pixelHeight()) {
            scaleY_ = pixelHeight();
            // This first step off the width is what sends the next frame into the width branch;
            // without it the height branch would repeat.
            scaleX_ -= CLOSE_STEP;
        }
    }
}

void BoardDisplay::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (boardState_ == BOARD_CLOSED || boardPicture_ == nullptr) {
        return;
    }
    switch (boardState_) {
    case BOARD_OPENING:
    case BOARD_CLOSING:
        drawBoard(graphics, scaleX_, scaleY_);
        if (textAlpha_ > 0) {
            drawPage(graphics, textAlpha_, textY_);
        }
        break;
    case BOARD_SHOWN:
        drawBoard(graphics, 1.0f, 1.0f);
        drawPage(graphics, 255, textY_);
        break;
    case BOARD_TURNING:
        drawBoard(graphics, 1.0f, 1.0f);
        drawPage(graphics, textAlpha_, textY_ - slideY_);
        break;
    default: break;
    }
    // drawBoard() turns the centre mode on and drawPage() may return before turning it off, so it
    // is switched off here for either path.
    graphics->setCenterMode(false);
}

kolt::dxt::material::Texture* BoardDisplay::currentPage() const
{
    if (pages_ == nullptr || pageIndex_ < 0 || pageIndex_ >= pageCount_) {
        return nullptr;
    }
    return pages_[pageIndex_];
}

void BoardDisplay::drawBoard(kolt::dxt::DirectGraphics* graphics, float scaleX, float scaleY)
{
    graphics->setCenterMode(true);
    graphics->drawTextureToSprite(0, boardPicture_.get(), centreX_, centreY_, scaleX, scaleY,
                                  boardPicture_->getCellWidth() >> 1, boardPicture_->getCellHeight() >> 1,
                                  0xFFFFFFFFu);
}

void BoardDisplay::drawPage(kolt::dxt::DirectGraphics* graphics, int alpha, int y)
{
    kolt::dxt::material::Texture* page = currentPage();
    if (page == nullptr) {
        return;
    }
    // The alpha is set on the page texture itself, which this class does not own, so the page
    // keeps the last value after the window closes.
    page->setAlpha(std::clamp(alpha, 0, 255));
    graphics->setCenterMode(false);
    graphics->drawTextureToSprite(0, page, textX_, y, 1.0f, 1.0f, page->getCellWidth() >> 1,
                                  page->getCellHeight() >> 1, 0xFFFFFFFFu);
}

// The scale that shrinks the board to one pixel across: 0.0025 for a picture 400 wide. It needs a
// loaded picture of non-zero width, which open() checks before the first use.
float BoardDisplay::pixelWidth() const
{
    return 1.0f / static_cast<float>(boardPicture_->getWidth());
}

float BoardDisplay::pixelHeight() const
{
    return 1.0f / static_cast<float>(boardPicture_->getHeight());
}

}  // namespace morva::action::cmp
