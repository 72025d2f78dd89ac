#pragma once
#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::stage::data {
class BoardData;
}

namespace morva::action::cmp {

// The window a sign board is read in. It unfolds from one pixel (across,
// then down), fades the first page in, turns pages on request (the old page
// fading out as it rises) and after the last page folds away the other way
// round. The page pictures belong to the sign-board data.
class BoardDisplay {
public:
    static constexpr int BOARD_CLOSED = 0;
    static constexpr int BOARD_OPENING = 1;
    static constexpr int BOARD_SHOWN = 2;
    static constexpr int BOARD_TURNING = 3;
    static constexpr int BOARD_CLOSING = 4;

    static constexpr float OPEN_STEP = 0.08f;
    static constexpr float CLOSE_STEP = 0.09f;
    static constexpr int FADE_IN_STEP = 10;
    static constexpr int FADE_OUT_STEP = 20;
    static constexpr int SLIDE_STEP = 2;
    static constexpr int TEXT_MARGIN_X = 100;
    static constexpr int TEXT_MARGIN_Y = 20;

    // Centred at (w / 2, h x 3 / 8) of the screen.
    BoardDisplay(int screenWidth, int screenHeight);
    virtual ~BoardDisplay();
    BoardDisplay(const BoardDisplay&) = delete;
    BoardDisplay& operator=(const BoardDisplay&) = delete;

    // Places the window elsewhere, the pages with it.
    void setCentre(int centreX, int centreY);
    // "image/board.kte", and the pages' place from its size.
    // FileNotFoundException with the path when there is no file.
    void create(platform::gfx::Device* device);
    // Starts unfolding with the first of the pages; true when it did, so the
    // scene runs the window. A board without pages (or a window without its
    // picture) never opens.
    bool open(kolt::dxt::material::Texture* const* pages, int pageCount);
    bool open(const stage::data::BoardData& board);
    // The reader's key: heard only while a page is shown, it turns to the
    // next page or, on the last, closes the window.
    void requestPage();
    // One frame; true once the window has folded away.
    bool update();
    // At once, inside a sprite pass; leaves the centre mode off.
    virtual void draw(kolt::dxt::DirectGraphics* graphics);

    // Whether a page request now turns the page rather than closing.
    bool hasNextPage() const { return pageIndex_ + 1 < pageCount_; }
    bool isOpen() const { return boardState_ != BOARD_CLOSED; }
    int getBoardState() const { return boardState_; }
    int getSlideY() const { return slideY_; }
    int getCentreX() const { return centreX_; }
    int getCentreY() const { return centreY_; }
    int getTextX() const { return textX_; }
    int getTextY() const { return textY_; }
    int getTextAlpha() const { return textAlpha_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    int getPageIndex() const { return pageIndex_; }
    int getPageCount() const { return pageCount_; }
    kolt::dxt::material::Texture* getBoardPicture() const { return boardPicture_.get(); }

private:
    void placeText();
    void unfold();
    void turn();
    void fold();
    kolt::dxt::material::Texture* currentPage() const;
    void drawBoard(kolt::dxt::DirectGraphics* graphics, float scaleX, float scaleY);
    void drawPage(kolt::dxt::DirectGraphics* graphics, int alpha, int y);
    float pixelWidth() const;
    float pixelHeight() const;

    int slideY_ = 0;
    int boardState_ = BOARD_CLOSED;
    int centreX_;
    int centreY_;
    int textX_ = 0;
    int textY_ = 0;
    int textAlpha_ = 0;
    float scaleX_ = 0.0f;
    float scaleY_ = 0.0f;
    int pageIndex_ = 0;
    std::unique_ptr<kolt::dxt::material::Texture> boardPicture_;
    int pageCount_ = 0;
    kolt::dxt::material::Texture* const* pages_ = nullptr;
};

}  // namespace morva::action::cmp
