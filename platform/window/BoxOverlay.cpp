/*
 * Lays out a message box for a picture's size, paints it, and finds the button under a point.
 * layout is the single source of geometry: draw calls it with the image's own size, so a caller
 * testing clicks with buttonAt needs a layout made from the same request, glyphs and size. A
 * button's index is the same in buttons, in answers, in the selected argument and in buttonAt's
 * result.
 */
#include "platform/window/BoxOverlay.h"

#include "platform/gfx/Rasterizer.h"

#include <algorithm>

namespace platform {

namespace {

using gfx::Pipeline;
using gfx::Rasterizer;
using gfx::Rect;

constexpr uint32_t kBorder = 0xFF404040u;
constexpr uint32_t kBody = 0xFFF0F0F0u;
constexpr uint32_t kCaption = 0xFF2050A0u;
constexpr uint32_t kCaptionText = 0xFFFFFFFFu;
constexpr uint32_t kText = 0xFF000000u;
constexpr uint32_t kButton = 0xFFD0D0D0u;

const char16_t* labelFor(int answer)
{
    switch (answer) {
    case kBoxYes: return u"はい";
    case kBoxNo: return u"いいえ";
    default: return u"OK";
    }
}

int widthOf(const std::u16string& text, const BoxGlyphs& glyphs)
{
    int w = 0;
    for (char16_t ch : text) {
        w += glyphs.advance(ch);
    }
    return w;
}

// Breaks between any two characters, not at words. Carriage returns are dropped, so CR LF makes
// one break. Even empty text yields one line, which layout and draw rely on for a visible line
// count of at least 1.
std::vector<std::u16string> wrap(const std::u16string& text, const BoxGlyphs& glyphs, int width)
{
    std::vector<std::u16string> lines(1);
    int x = 0;
    for (char16_t ch : text) {
        if (ch == u'\r') {
            continue;
        }
        if (ch == u'\n') {
            lines.emplace_back();
            x = 0;
            continue;
        }
        const int a = glyphs.advance(ch);
        // A character wider than the whole line still goes onto an empty line; without that test
        // it would leave a blank line before it.
        if (x + a > width && !lines.back().empty()) {
            lines.emplace_back();
            x = 0;
        }
        lines.back().push_back(ch);
        x += a;
    }
    return lines;
}

void writeText(gfx::PixelBuffer& image, const std::u16string& text, const BoxGlyphs& glyphs, int x, int y,
               uint32_t argb, int right)
{
    for (char16_t ch : text) {
        const int a = glyphs.advance(ch);
        // Text ends before the first character that would cross the right edge, so no character is
        // cut in half.
        if (x + a > right) {
            return;
        }
        glyphs.draw(image, x, y, ch, argb);
        x += a;
    }
}

void outline(gfx::PixelBuffer& image, Rect r, int thickness, uint32_t argb)
{
    Rasterizer::fillRect(image, {r.left, r.top, r.right, r.top + thickness}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(image, {r.left, r.bottom - thickness, r.right, r.bottom}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(image, {r.left, r.top, r.left + thickness, r.bottom}, argb, Pipeline::Copy, 0);
    Rasterizer::fillRect(image, {r.right - thickness, r.top, r.right, r.bottom}, argb, Pipeline::Copy, 0);
}

}  // namespace

// The order here is the order of the buttons from left to right.
std::vector<int> BoxOverlay::answersFor(BoxKind kind)
{
    if (kind == BoxKind::Question) {
        return {kBoxYes, kBoxNo};
    }
    return {kBoxOk};
}

BoxLayout BoxOverlay::layout(const BoxRequest& request, const BoxGlyphs& glyphs, ScreenSize screen)
{
    BoxLayout out;
    const int line = glyphs.lineHeight();
    // On a picture 640 wide with 16-pixel lines this is min(760, max(616, 64)) = 616, leaving 592
    // for text. The floor of four line heights keeps the text width positive at that line height
    // when the picture is tiny.
    const int maxWidth = std::min(kMaxWidth, std::max(screen.width - 2 * kPadding, 4 * line));
    const int textWidth = maxWidth - 2 * kPadding;
    out.lines = wrap(request.text, glyphs, textWidth);
    out.answers = answersFor(request.kind);

    const int buttonWidth = 6 * line;
    // The 12 extra pixels match the label's offset of 6 in draw, as the caption's 8 match its
    // offset of 4; both texts sit centred in height.
    const int buttonHeight = line + 12;
    int contentWidth = widthOf(request.caption, glyphs);
    for (const auto& l : out.lines) {
        contentWidth = std::max(contentWidth, widthOf(l, glyphs));
    }
    // Each button is counted with one padding, so a short question still gets room for both: 2 *
    // (96 + 12) = 216, and a box 240 wide.
    contentWidth = std::max(contentWidth, static_cast<int>(out.answers.size()) * (buttonWidth + kPadding));
    const int width = std::min(maxWidth, contentWidth + 2 * kPadding);

    const int captionHeight = line + 8;
    // The three paddings lie above the text, between text and buttons, and below the buttons.
    const int fixed = captionHeight + 3 * kPadding + buttonHeight;
    const int maxHeight = std::max(screen.height - 2 * kPadding, fixed + line);
    // With 16-pixel lines, fixed is 24 + 36 + 28 = 88; a picture 480 high allows 456, so (456 -
    // 88) / 16 = 23 lines fit and the rest must be scrolled to.
    const int fit = std::max(1, (maxHeight - fixed) / line);
    out.visibleLines = std::min(static_cast<int>(out.lines.size()), fit);
    const int height = fixed + out.visibleLines * line;

    const int left = (screen.width - width) / 2;
    const int top = (screen.height - height) / 2;
    out.frame = {left, top, left + width, top + height};
    out.captionBar = {left, top, left + width, top + captionHeight};
    out.textArea = {left + kPadding, top + captionHeight + kPadding, left + width - kPadding,
                    top + captionHeight + kPadding + out.visibleLines * line};
    const int count = static_cast<int>(out.answers.size());
    const int rowWidth = count * buttonWidth + (count - 1) * kPadding;
    // Centres the row: in a 240-wide box at left 200, two buttons take 204 pixels and start at 218
    // and 326.
    int x = left + (width - rowWidth) / 2;
    const int y = out.frame.bottom - kPadding - buttonHeight;
    for (int i = 0; i < count; ++i) {
        out.buttons.push_back({x, y, x + buttonWidth, y + buttonHeight});
        x += buttonWidth + kPadding;
    }
    return out;
}

void BoxOverlay::draw(gfx::PixelBuffer& image, const BoxRequest& request, const BoxGlyphs& glyphs, int selected,
                      int scroll)
{
    const BoxLayout l = layout(request, glyphs, {image.width(), image.height()});
    const int line = glyphs.lineHeight();
    Rasterizer::fillRect(image, l.frame, kBody, Pipeline::Copy, 0);
    Rasterizer::fillRect(image, l.captionBar, kCaption, Pipeline::Copy, 0);
    outline(image, l.frame, 1, kBorder);
    writeText(image, request.caption, glyphs, l.captionBar.left + kPadding, l.captionBar.top + 4, kCaptionText,
              l.captionBar.right - kPadding);
    const int first = std::clamp(scroll, 0, static_cast<int>(l.lines.size()) - l.visibleLines);
    for (int i = 0; i < l.visibleLines; ++i) {
        writeText(image, l.lines[static_cast<size_t>(first + i)], glyphs, l.textArea.left, l.textArea.top + i * line,
                  kText, l.textArea.right);
    }
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const Rect& b = l.buttons[i];
        Rasterizer::fillRect(image, b, kButton, Pipeline::Copy, 0);
        // The selected button is marked by a thicker frame in the caption's colour; an index
        // outside the row marks none.
        outline(image, b, static_cast<int>(i) == selected ? 3 : 1, static_cast<int>(i) == selected ? kCaption : kBorder);
        const std::u16string label = labelFor(l.answers[i]);
        const int w = widthOf(label, glyphs);
        writeText(image, label, glyphs, b.left + (b.width() - w) / 2, b.top + 6, kText, b.right);
    }
}

int BoxOverlay::buttonAt(const BoxLayout& layout, int x, int y)
{
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const Rect& b = layout.buttons[i];
        // Right and bottom edges are exclusive, as in the filled rectangles, so a button from 218
        // to 314 ends at pixel 313.
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
