#include "classlib/awt/SyntheticTextMeasurer.h"

#include <atomic>
#include <cstdlib>

namespace kolt::awt {

namespace {

SyntheticTextMeasurer synthetic;
std::atomic<TextMeasurer*> current{nullptr};

}  // namespace

TextMeasurer& TextMeasurer::installed()
{
    TextMeasurer* m = current.load();
    return m != nullptr ? *m : synthetic;
}

void TextMeasurer::install(TextMeasurer* measurer)
{
    current.store(measurer);
}

bool SyntheticTextMeasurer::isHalfWidth(char16_t ch)
{
    return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xFF61 && ch <= 0xFF9F);
}

int SyntheticTextMeasurer::advance(int height, char16_t ch)
{
    return isHalfWidth(ch) ? (height + 1) / 2 : height;
}

bool SyntheticTextMeasurer::extent(const FontHandle& font, std::u16string_view text, int& width, int& height)
{
    // A negative height asks for the character height, as a positive one does
    // here: the synthetic face has no internal leading.
    const int h = std::abs(font.height);
    width = 0;
    for (char16_t ch : text) {
        width += advance(h, ch);
    }
    height = h;
    return true;
}

}  // namespace kolt::awt
