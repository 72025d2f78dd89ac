/*
 * Keeps the description of a font together with the one font made from it. createFont turns the
 * description into a handle that the record owns, and each setter drops that handle, so getFont
 * gives null until createFont runs again. A pointer taken from either call must not be kept across
 * a change, a new createFont or the record's end.
 */
#include "classlib/awt/FontRecord.h"

namespace kolt::awt {

namespace {

KString limited(const KString& face)
{
    // The face is kept as a zero-terminated field of fixed length.
    KString cut;
    for (char16_t ch : face) {
        // At most 63 characters are kept, since one of the 64 places belongs to the terminator; a
        // zero inside the name ends it early.
        if (ch == 0 || static_cast<int>(cut.size()) >= FontRecord::FACE_LENGTH - 1) {
            break;
        }
        cut.push_back(ch);
    }
    return cut;
}

}  // namespace

FontRecord::FontRecord() : height_(23), face_(u"ＭＳ ゴシック") {}

FontRecord::FontRecord(int height, const KString& face) : height_(height), face_(limited(face)) {}

FontRecord FontRecord::forComponent()
{
    return FontRecord(20, KString());
}

FontRecord::FontRecord(const FontRecord& other)
    : height_(other.height_), style_(other.style_), face_(other.face_)
{
}

FontRecord& FontRecord::operator=(const FontRecord& other)
{
    if (this != &other) {
        height_ = other.height_;
        style_ = other.style_;
        face_ = other.face_;
        // The old font no longer fits the new description. The escapement keeps this record's own
        // value, so a caller who wants it must carry it over separately.
        font_.reset();
    }
    return *this;
}

FontRecord::~FontRecord() = default;

const FontHandle* FontRecord::createFont()
{
    font_.reset();
    auto made = std::make_unique<FontHandle>();
    made->request.face = face_;
    made->request.height = height_;
    made->request.styleFlags = style_;
    made->request.escapement = escapement_;
    // Light wins over bold: style 6 has both bits and gives 300, style 4 gives 700 and style 0
    // gives 400.
    made->weight = (style_ & STYLE_LIGHT) != 0 ? 300 : (style_ & STYLE_BOLD) != 0 ? 700 : 400;
    made->italic = (style_ & STYLE_ITALIC) != 0;
    made->underline = (style_ & STYLE_UNDERLINE) != 0;
    made->strikeOut = (style_ & STYLE_STRIKEOUT) != 0;
    made->orientation = escapement_;
    font_ = std::move(made);
    return font_.get();
}

void FontRecord::setHeight(int height)
{
    height_ = height;
    font_.reset();
}

void FontRecord::setStyle(int style)
{
    style_ = style;
    font_.reset();
}

void FontRecord::setEscapement(int escapement)
{
    escapement_ = escapement;
    font_.reset();
}

void FontRecord::setFace(const KString& face)
{
    face_ = limited(face);
    font_.reset();
}

}  // namespace kolt::awt
