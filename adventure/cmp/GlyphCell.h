#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/util/KString.h"

namespace kado::adv::cmp {

// One character of a talk page with its own alpha and font.
class GlyphCell {
public:
    // Empty, alpha 0, the components' font (height 20, no face).
    GlyphCell();
    // One character, alpha 255; ArrayIndexOutOfBoundsException with the
    // length for a longer text.
    explicit GlyphCell(const kolt::KString& character);

    void setCharacter(const kolt::KString& character);
    void setFont(const kolt::awt::FontRecord& font) { font_ = font; }

    char16_t getCharacter() const { return character_; }
    int getAlpha() const { return alpha_; }
    void setAlpha(int alpha) { alpha_ = alpha; }
    const kolt::awt::FontRecord& getFont() const { return font_; }

private:
    char16_t character_ = 0;
    int alpha_ = 0;
    kolt::awt::FontRecord font_;
};

}  // namespace kado::adv::cmp
