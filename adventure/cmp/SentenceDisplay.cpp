/*
 * Lays a page of text out into cells, raises their alpha over successive updates and renders them
 * into one picture. setSentence fills cells_ and the per-line counts in lines_; update then takes
 * the page through typing, waiting and fading. Each typing step calls rebuild, which cuts cells_
 * back into lines by those counts, while draw only shows the finished picture. step_ is shared by
 * the three states with a different meaning in each: cells released, blink frames, fade amount.
 */
#include "adventure/cmp/SentenceDisplay.h"

#include "adventure/cmp/ADVTalkArea.h"
#include "classlib/awt/TextMetrics.h"
#include "platform/core/Platform.h"
#include "platform/gfx/FontService.h"

#include <algorithm>

namespace kado::adv::cmp {

namespace {

constexpr char16_t IDEOGRAPHIC_SPACE = u'\u3000';
constexpr char16_t LINE_BREAK = u'+';
constexpr int LINE_GAP = 5;
constexpr int NO_SPEAKER_ROWS = 25;
constexpr int EXTRA_HEIGHT = 15;

// Characters that may overhang the line limit rather than start a line.
bool mayOverhang(char16_t ch)
{
    static constexpr std::u16string_view kOverhang = u"、。…♪☆★！？）」％～";
    return kOverhang.find(ch) != std::u16string_view::npos;
}

bool isWrapped(const kolt::KString& text, char16_t open, char16_t close)
{
    return !text.empty() && text.front() == open && text.back() == close;
}

uint32_t glyphAlpha(int level, int cellAlpha)
{
    // Coverage counts in sixteenths and is scaled by the cell's alpha: level 8 gives grey 127,
    // which a cell at alpha 120 turns into 59.
    if (level >= 16) {
        return static_cast<uint32_t>(cellAlpha);
    }
    const int grey = level * 255 / 16;
    return static_cast<uint32_t>(static_cast<double>(cellAlpha) / 255.0 * grey);
}

}  // namespace

SentenceDisplay::SentenceDisplay(PictureFactory& factory, ADVTalkArea* talkArea)
    : face_(u"ＭＳ ゴシック"), font_(DISPLAY_FONT_HEIGHT, face_), factory_(factory), talkArea_(talkArea)
{
    if (talkArea_ != nullptr) {
        x_ = talkArea_->getX() + 200;
        y_ = talkArea_->getY() + 25;
    }
    markPicture_ = factory_.createString(u"▼", DISPLAY_FONT_HEIGHT, COLOR_WHITE);
    kolt::awt::TextMetrics metrics(font_);
    const int cw = metrics.getStringWidth(u"＠");
    charHeight_ = metrics.getCharHeight();
    // Worked out once from x_ and y_: past the 23rd cell and 10 rows below three lines. A later
    // setPosition moves the text but not the mark.
    markX_ = x_ + LINE_CELLS * cw;
    markY_ = y_ + MAX_LINES * charHeight_ + 10;
}

SentenceDisplay::~SentenceDisplay() { clear(); }

void SentenceDisplay::clear()
{
    // held_ is left alone on purpose of the button logic: a button still down from the last page
    // must be released before it can reveal the next one.
    state_ = STATE_IDLE;
    step_ = 0;
    blink_ = false;
    typingFade_ = false;
    instant_ = false;
    speaker_.clear();
    text_.clear();
    lines_.fill(0);
    cells_.clear();
    textPicture_.reset();
    textPixels_.clear();
    textWidth_ = 0;
    textHeight_ = 0;
}

void SentenceDisplay::setSentence(int size, const kolt::KString& speaker, const kolt::KString& text, bool typingFade,
                                  bool instant)
{
    // layOut appends to cells_, so the old page has to go first.
    clear();
    text_ = text;
    typingFade_ = typingFade;
    instant_ = instant;
    // The literal text "null" stands for no speaker; an empty name still gets its brackets.
    if (speaker == kolt::KString(u"null")) {
        speaker_.clear();
    } else {
        speaker_ = kolt::KString(u"【") + speaker + kolt::KString(u"】");
    }
    layOut(size, text, instant);
    state_ = STATE_TYPING;
}

void SentenceDisplay::layOut(int size, const kolt::KString& text, bool instant)
{
    // A text in matching brackets gets 24 cells a line instead of 23. The opening bracket fills
    // the extra cell on the first line and an indent space fills it on later ones, so the text
    // lines up.
    const int indent = isWrapped(text, u'「', u'」') || isWrapped(text, u'（', u'）') ? 1 : 0;
    const int limit = LINE_CELLS + indent;
    const kolt::awt::FontRecord cellFont(size, face_);
    int line = 0;
    int n = 0;
    // A fourth line has nowhere to go: its cells are dropped with everything
    // after them, so typing ends with the last line shown.
    bool full = false;
    // Stores the count before moving on. On the third line it raises full instead, which keeps
    // line a valid index into lines_.
    auto closeLine = [&] {
        lines_[static_cast<size_t>(line)] = n;
        if (line == MAX_LINES - 1) {
            full = true;
        } else {
            line += 1;
        }
    };
    auto append = [&](char16_t ch, int alpha) {
        GlyphCell cell;
        cell.setCharacter(kolt::KString(std::u16string(1, ch)));
        cell.setAlpha(alpha);
        cell.setFont(cellFont);
        cells_.push_back(cell);
    };
    // The indent of a wrapped line keeps a cell's own font (height 20, no
    // face): it is drawn in the display's font, and as the line's first cell
    // it gives the line the height of that font, whatever the text's size.
    auto appendIndent = [&] {
        GlyphCell cell(kolt::KString(std::u16string(1, IDEOGRAPHIC_SPACE)));
        cells_.push_back(cell);
    };
    const int alpha = instant ? 255 : 0;
    for (char16_t ch : text) {
        if (full) {
            break;
        }
        // The break character itself takes no cell.
        if (ch == LINE_BREAK) {
            closeLine();
            n = 0;
            if (indent == 1 && !full) {
                appendIndent();
                n = 1;
            }
        } else if (n >= limit && !mayOverhang(ch)) {
            closeLine();
            if (full) {
                break;
            }
            n = 1;
            if (indent == 1) {
                appendIndent();
                n = 2;
            }
            append(ch, alpha);
        } else {
            n += 1;
            append(ch, alpha);
        }
    }
    // When full is set, closeLine has already stored the last count, and after a break n is 0,
    // which would wipe the third line.
    if (!full) {
        lines_[static_cast<size_t>(line)] = n;
    }
}

void SentenceDisplay::showAll()
{
    for (GlyphCell& cell : cells_) {
        cell.setAlpha(255);
    }
}

bool SentenceDisplay::update(int buttons)
{
    const bool advance = (buttons & advanceButton_) != 0;
    const bool fastForward = (buttons & fastForwardButton_) != 0;
    switch (state_) {
    case STATE_TYPING: {
        // A press counts only if the button was up before, so holding it reveals the page once and
        // does not carry on through the waiting state.
        bool pressed = false;
        if (advance) {
            if (!held_) {
                held_ = true;
                showAll();
                pressed = true;
            }
        } else {
            held_ = false;
        }
        if (!pressed && fastForward) {
            showAll();
        }
        // An empty page has nothing to type.
        if (cells_.empty() || cells_.back().getAlpha() == 255) {
            // The last cell starts last, so its full alpha means typing is over. The test comes
            // before the typing below and so notices a call later: three cells without a fade
            // appear on calls 2 to 4, and waiting starts on call 5.
            state_ = STATE_WAITING;
            step_ = 0;
        }
        // Cells below step_ brighten together, each starting a call after the one before. At 30 a
        // call, a cell needs nine calls to reach 255.
        for (size_t i = 0; i < cells_.size() && static_cast<int>(i) < step_; ++i) {
            GlyphCell& cell = cells_[i];
            if (cell.getAlpha() < 255) {
                cell.setAlpha(typingFade_ ? std::min(cell.getAlpha() + TYPING_FADE_STEP, 255) : 255);
            }
        }
        step_ += 1;
        // Only this state renders, so text revealed by a press must be drawn here, even on the
        // call that switches to waiting.
        rebuild();
        return false;
    }
    case STATE_WAITING:
        step_ += 1;
        // Typing hands over with step_ at 1, so the first flip comes after 19 calls and later ones
        // after 20.
        if (step_ == BLINK_FRAMES) {
            step_ = 0;
            blink_ = !blink_;
        }
        if (advance && !held_) {
            step_ = 0;
            state_ = STATE_FADING;
            held_ = true;
        } else if (!advance) {
            held_ = false;
        }
        // Fast-forward needs no release: held down from the start, it takes a page through in
        // three calls, one for each state.
        if (fastForward) {
            state_ = STATE_FADING;
            step_ = 0;
        }
        return false;
    case STATE_FADING:
        if (fastForward) {
            step_ = 255;
        }
        if (step_ == 255) {
            clear();
            return true;
        }
        // The cap makes step_ land on 255 for the equality test above: 50, 100 and so on to 250,
        // then 255, and the seventh call clears the page.
        step_ = std::min(step_ + FADE_OUT_STEP, 255);
        return false;
    default:
        return true;
    }
}

platform::gfx::Font* SentenceDisplay::fontFor(int height)
{
    auto found = fonts_.find(height);
    if (found == fonts_.end()) {
        platform::gfx::FontRequest request;
        request.height = height;
        request.face = face_;
        // open runs before anything is stored, so if it throws, the map is unchanged and the next
        // call tries again. The map owns the font; callers borrow the pointer.
        found = fonts_.emplace(height, platform::current().fonts().open(request)).first;
    }
    return found->second.get();
}

SentenceDisplay::LineImage SentenceDisplay::renderLine(const std::vector<GlyphCell>& cells)
{
    LineImage line;
    if (cells.empty()) {
        return line;
    }
    // A line not yet typed still takes its height in the picture.
    line.height = fontFor(cells.front().getFont().getHeight())->metrics().height;
    if (cells.front().getAlpha() == 0) {
        line.pixels.clear();
        return line;
    }
    struct Placed {
        platform::gfx::GlyphBitmap glyph;
        int ascent;
        int alpha;
        bool blank;
    };
    std::vector<Placed> placed;
    for (const GlyphCell& cell : cells) {
        // Typing runs from the left, so the first clear cell ends the visible part and the image
        // is only as wide as what has been typed.
        if (cell.getAlpha() == 0) {
            break;
        }
        // Cells without a face, such as the speaker's, are drawn at height 23, while the line
        // height above goes by the 20 they record.
        const bool ownFace = !cell.getFont().getFace().empty();
        platform::gfx::Font* font = fontFor(ownFace ? cell.getFont().getHeight() : DISPLAY_FONT_HEIGHT);
        const char16_t ch = cell.getCharacter();
        Placed each{font->glyph(ch), font->metrics().ascent, cell.getAlpha(), ch == IDEOGRAPHIC_SPACE || ch == u' '};
        line.width += each.glyph.advance;
        placed.push_back(std::move(each));
    }
    line.pixels.assign(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0u);
    int pen = 0;
    for (const Placed& each : placed) {
        const platform::gfx::GlyphBitmap& glyph = each.glyph;
        if (!each.blank) {
            for (int r = 0; r < glyph.boxHeight; ++r) {
                // The box is placed from the baseline. Rows outside the line are dropped because y
                // indexes the buffer directly.
                const int y = each.ascent - glyph.originY + r;
                if (y < 0 || y >= line.height) {
                    continue;
                }
                for (int c = 0; c < glyph.boxWidth; ++c) {
                    const int x = glyph.originX + c;
                    const int level = glyph.level(c, r);
                    // Clipping to the advance keeps a glyph out of its neighbour's columns and the
                    // index inside the row.
                    if (level == 0 || x < 0 || x >= glyph.advance) {
                        continue;
                    }
                    // Lit pixels are white with their strength in the top byte, so draw can pass
                    // black or white for the same picture.
                    line.pixels[static_cast<size_t>(y) * static_cast<size_t>(line.width) +
                                static_cast<size_t>(pen + x)] = (glyphAlpha(level, each.alpha) << 24) | 0x00FFFFFFu;
                }
            }
        }
        pen += glyph.advance;
    }
    return line;
}

void SentenceDisplay::rebuild()
{
    // Until the first cell shows, nothing is rendered, so the speaker appears together with the
    // first character. An empty page gets past this and shows the speaker alone.
    if (!cells_.empty() && cells_.front().getAlpha() == 0) {
        return;
    }
    std::vector<LineImage> images;
    try {
        std::vector<GlyphCell> speakerCells;
        for (char16_t ch : speaker_) {
            speakerCells.emplace_back(kolt::KString(std::u16string(1, ch)));
        }
        // Entry 0 belongs to the speaker even when there is none, so the text lines start at 1
        // below.
        images.push_back(renderLine(speakerCells));
        size_t next = 0;
        // The counts cut cells_ into consecutive runs: 23 and 7 give cells 0 to 22 and 23 to 29. A
        // zero count ends the walk.
        for (int l = 0; l < MAX_LINES && lines_[static_cast<size_t>(l)] != 0; ++l) {
            const size_t end = std::min(cells_.size(), next + static_cast<size_t>(lines_[static_cast<size_t>(l)]));
            images.push_back(renderLine(std::vector<GlyphCell>(cells_.begin() + static_cast<long>(next),
                                                               cells_.begin() + static_cast<long>(end))));
            next = end;
        }
    } catch (const platform::gfx::FontUnavailable&) {
        // Without a face there is nothing to show; the page still runs.
        return;
    }
    int width = 0;
    // The 15 rows are the three gaps of 5 between a speaker and three lines. Without a speaker the
    // text starts at row 25, and charHeight_ is added to make room for that.
    int height = EXTRA_HEIGHT + (speaker_.empty() ? charHeight_ : 0);
    for (const LineImage& image : images) {
        width = std::max(width, image.width);
        height += image.height;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(std::max(height, 0)), 0u);
    int top = 0;
    auto blit = [&](const LineImage& image) {
        for (int y = 0; y < image.height && top + y < height; ++y) {
            std::copy_n(image.pixels.begin() + static_cast<long>(y) * image.width, image.width,
                        pixels.begin() + static_cast<long>(top + y) * width);
        }
    };
    if (speaker_.empty()) {
        top = NO_SPEAKER_ROWS;
    } else {
        blit(images.front());
        top = images.front().height + LINE_GAP;
    }
    for (size_t i = 1; i < images.size(); ++i) {
        // Zero width means no cell of the line shows yet, so there are no pixels to copy.
        if (images[i].width == 0) {
            break;
        }
        blit(images[i]);
        top += images[i].height + LINE_GAP;
    }
    textPicture_.reset();
    textWidth_ = width;
    textHeight_ = height;
    textPixels_ = std::move(pixels);
    // With no width there is no picture, which draw has to test for.
    if (width > 0 && height > 0) {
        textPicture_ = factory_.createFromPixels(width, height, textPixels_);
    }
}

void SentenceDisplay::draw(Canvas& canvas)
{
    // The text waits for the panel to finish its fade, but update goes on typing meanwhile.
    if (state_ == STATE_IDLE || talkArea_ == nullptr || talkArea_->getState() != ADVTalkArea::STATE_SHOWN) {
        return;
    }
    auto withShadow = [&canvas](Picture* picture, int x, int y) {
        // The shadow goes first, one pixel right and down, so the white text lies over it.
        canvas.drawPicture(picture, x + 1, y + 1, COLOR_BLACK);
        canvas.drawPicture(picture, x, y, COLOR_WHITE);
    };
    if (state_ == STATE_FADING) {
        if (textPicture_) {
            // Nothing is rendered again while fading; the last typed picture just loses alpha
            // until clear drops it.
            textPicture_->setAlpha(std::max(255 - step_, 0));
            withShadow(textPicture_.get(), x_, y_);
        }
        return;
    }
    if (textPicture_) {
        withShadow(textPicture_.get(), x_, y_);
    }
    if (state_ == STATE_WAITING && blink_ && markPicture_) {
        withShadow(markPicture_.get(), markX_, markY_);
    }
}

}  // namespace kado::adv::cmp
