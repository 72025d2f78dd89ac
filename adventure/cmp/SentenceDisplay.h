#pragma once
#include "adventure/cmp/ADVComponent.h"
#include "adventure/cmp/GlyphCell.h"
#include "classlib/awt/FontRecord.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform::gfx {
class Font;
}

namespace kado::adv::cmp {

class ADVTalkArea;

// One page of talk: the speaker in brackets over up to three lines typed a
// cell a frame, then a blinking page mark until the player goes on, then a
// short fade-out. The text picture is rendered from glyphs after every change.
class SentenceDisplay : public ADVComponent {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_TYPING = 1;
    static constexpr int STATE_WAITING = 2;
    static constexpr int STATE_FADING = 3;
    static constexpr int LINE_CELLS = 23;
    static constexpr int MAX_LINES = 3;
    static constexpr int DISPLAY_FONT_HEIGHT = 23;
    static constexpr int TYPING_FADE_STEP = 30;
    static constexpr int BLINK_FRAMES = 20;
    static constexpr int FADE_OUT_STEP = 50;

    SentenceDisplay(PictureFactory& factory, ADVTalkArea* talkArea);
    ~SentenceDisplay() override;

    void setSentence(int size, const kolt::KString& speaker, const kolt::KString& text, bool typingFade, bool instant);
    void clear();
    // True when idle.
    bool update(int buttons);
    void draw(Canvas& canvas) override;

    void setAdvanceButton(int mask) { advanceButton_ = mask; }
    void setFastForwardButton(int mask) { fastForwardButton_ = mask; }

    int getState() const { return state_; }
    int getStep() const { return step_; }
    bool isBlink() const { return blink_; }
    const kolt::KString& getSpeaker() const { return speaker_; }
    const std::vector<GlyphCell>& getCells() const { return cells_; }
    int getLineCount(int line) const { return lines_[static_cast<size_t>(line)]; }
    int getMarkX() const { return markX_; }
    int getMarkY() const { return markY_; }
    Picture* getTextPicture() const { return textPicture_.get(); }
    // The text picture's pixels as last rendered (ARGB), for checks.
    int getTextWidth() const { return textWidth_; }
    int getTextHeight() const { return textHeight_; }
    const std::vector<uint32_t>& getTextPixels() const { return textPixels_; }

private:
    // A rendered line of cells: ARGB, `width` x `height`.
    struct LineImage {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };

    void layOut(int size, const kolt::KString& text, bool instant);
    void rebuild();
    LineImage renderLine(const std::vector<GlyphCell>& cells);
    platform::gfx::Font* fontFor(int height);
    void showAll();

    kolt::KString face_;
    bool held_ = false;
    bool blink_ = false;
    bool typingFade_ = false;
    bool instant_ = false;
    int state_ = STATE_IDLE;
    int step_ = 0;
    int advanceButton_ = 0x10;
    int fastForwardButton_ = 0x20;
    int markX_ = 0;
    int markY_ = 0;
    int charHeight_ = 0;
    kolt::awt::FontRecord font_;
    kolt::KString speaker_;
    kolt::KString text_;
    PictureFactory& factory_;
    std::unique_ptr<Picture> textPicture_;
    std::unique_ptr<Picture> markPicture_;
    std::array<int, MAX_LINES> lines_{};
    std::vector<GlyphCell> cells_;
    ADVTalkArea* talkArea_;
    int textWidth_ = 0;
    int textHeight_ = 0;
    std::vector<uint32_t> textPixels_;
    // Fonts by height: a cache the page never sees, kept only to spare
    // opening a face for every glyph of every frame.
    std::map<int, std::unique_ptr<platform::gfx::Font>> fonts_;
};

}  // namespace kado::adv::cmp
