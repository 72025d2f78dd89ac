#pragma once
#include "platform/core/BoxService.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/window/BoxGlyphs.h"
#include "platform/window/WindowBackend.h"

#include <string>
#include <vector>

namespace platform {

// Where the parts of one message box go over a picture of the given size.
struct BoxLayout {
    gfx::Rect frame;
    gfx::Rect captionBar;
    gfx::Rect textArea;
    std::vector<std::u16string> lines;  // the text wrapped at the box's width
    int visibleLines = 0;               // lines beyond these scroll
    std::vector<gfx::Rect> buttons;
    std::vector<int> answers;           // the button codes, left to right
};

// The layer's own message box, drawn onto a copy of the shown picture.
class BoxOverlay {
public:
    static constexpr int kMaxWidth = 760;
    static constexpr int kPadding = 12;

    static std::vector<int> answersFor(BoxKind kind);
    static BoxLayout layout(const BoxRequest& request, const BoxGlyphs& glyphs, ScreenSize screen);
    static void draw(gfx::PixelBuffer& image, const BoxRequest& request, const BoxGlyphs& glyphs, int selected,
                     int scroll);
    // The button under a point, or -1.
    static int buttonAt(const BoxLayout& layout, int x, int y);
};

}  // namespace platform
