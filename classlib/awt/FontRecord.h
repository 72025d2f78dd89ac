#pragma once
#include "classlib/awt/FontHandle.h"
#include "classlib/util/KString.h"

#include <memory>

namespace kolt::awt {

// The description of a font every rendered text uses, and the font made
// from it.
class FontRecord {
public:
    static constexpr int STYLE_LIGHT = 2;
    static constexpr int STYLE_BOLD = 4;
    static constexpr int STYLE_ITALIC = 8;
    static constexpr int STYLE_UNDERLINE = 16;
    static constexpr int STYLE_STRIKEOUT = 32;
    static constexpr int FACE_LENGTH = 64;  // with the terminating zero

    FontRecord();
    FontRecord(int height, const KString& face);
    // The components' variant: height 20, no face.
    static FontRecord forComponent();
    // A copy describes the same font (height, style, face); the escapement
    // and the made font are not copied.
    FontRecord(const FontRecord& other);
    FontRecord& operator=(const FontRecord& other);
    ~FontRecord();

    // Makes the font anew (the old one is dropped) and keeps it.
    const FontHandle* createFont();
    const FontHandle* getFont() const { return font_.get(); }

    int getHeight() const { return height_; }
    int getStyle() const { return style_; }
    int getEscapement() const { return escapement_; }
    const KString& getFace() const { return face_; }
    // Each change of the description drops the made font.
    void setHeight(int height);
    void setStyle(int style);
    void setEscapement(int escapement);
    void setFace(const KString& face);

private:
    int height_;
    int style_ = 0;
    int escapement_ = 0;
    std::unique_ptr<FontHandle> font_;
    KString face_;
};

}  // namespace kolt::awt
