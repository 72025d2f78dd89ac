/*
 * Holds a single UTF-16 unit with the alpha and font to draw it in, and refuses longer text.
 */
#include "adventure/cmp/GlyphCell.h"

#include "classlib/excp/ArrayIndexOutOfBoundsException.h"

namespace kado::adv::cmp {

GlyphCell::GlyphCell() : font_(kolt::awt::FontRecord::forComponent()) {}

GlyphCell::GlyphCell(const kolt::KString& character) : GlyphCell()
{
    setCharacter(character);
    alpha_ = 255;
}

void GlyphCell::setCharacter(const kolt::KString& character)
{
    // Tested before the assignment, so a refused text leaves the old character in place; an empty
    // text stores NUL.
    if (character.size() > 1) {
        throw kolt::excp::ArrayIndexOutOfBoundsException(static_cast<int>(character.size()));
    }
    character_ = character.empty() ? u'\0' : character[0];
}

}  // namespace kado::adv::cmp
