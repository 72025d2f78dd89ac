#pragma once
#include "classlib/awt/TextMeasurer.h"

namespace kolt::awt {

// The metric rule every font here follows, without a font file: a
// full-width character is as wide as the font is high, a half-width one
// (ASCII, half-width kana) floor((height + 1) / 2); lines are the height.
class SyntheticTextMeasurer : public TextMeasurer {
public:
    static bool isHalfWidth(char16_t ch);
    static int advance(int height, char16_t ch);

    bool extent(const FontHandle& font, std::u16string_view text, int& width, int& height) override;
};

}  // namespace kolt::awt
