/*
 * Finds one font family's file through fontconfig, checks that its widths fit, and turns its
 * outlines into sixteen-step coverage bitmaps. The service keeps one FreeType library, the
 * accepted path and a flag that the check has passed; open runs the check first, then gives each
 * font a face of its own from that path. A font answers metrics from numbers fixed at
 * construction, and asks its face for advances and glyphs at each call. Failures on the way to a
 * font are thrown as FontUnavailable, while a glyph that cannot be rendered comes back with just
 * its advance.
 */
#include "platform/font/FreeTypeFontService.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdlib>

namespace platform::font {

namespace {

std::string unavailable(const std::string& why)
{
    return std::string("font: ") + why + "; install the package " + FreeTypeFontService::PACKAGE;
}

// The file fontconfig holds for the family, only when the match really is that
// family and not a substitute.
std::string findFamilyFile(const char* family)
{
    // This builds a configuration separate from fontconfig's current one, so it is owned here and
    // destroyed at the end.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // The configuration's rules and then the defaults must be applied before FcFontMatch, which
    // expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        // FcFontMatch returns the nearest font even when the family is not installed. A font may
        // list several family names, for instance in different languages, so each is compared,
        // ignoring case.
        bool sameFamily = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) {
                sameFamily = true;
            }
        }
        FcChar8* path = nullptr;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

// The advance in font units, independent of the pixel size set on the face. A character the font
// lacks has index 0 and gets the missing glyph's width; a failed lookup gives 0.
FT_Fixed unscaledAdvance(FT_Face face, char16_t ch)
{
    FT_UInt index = FT_Get_Char_Index(face, ch);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) {
        return 0;
    }
    return advance;
}

// Owns its face and closes it when destroyed, hence no copying.
class FreeTypeFont : public gfx::Font {
public:
    FreeTypeFont(FT_Face face, int32_t height) : face_(face)
    {
        metrics_.height = height;
        const int64_t em = face_->units_per_EM;
        // Rounds height * ascender / em to the nearest pixel in whole numbers. With height 24,
        // ascender 880 and em 1000, (42240 + 1000) / 2000 gives 21, and descent takes the
        // remaining 3, so the two always add up to the height.
        metrics_.ascent = static_cast<int32_t>((2 * int64_t{height} * face_->ascender + em) / (2 * em));
        metrics_.descent = height - metrics_.ascent;
        // A width of 0 means the same as the height. The face is sized to at least one pixel even
        // where the metrics say 0.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(1, height)));
    }
    ~FreeTypeFont() override { FT_Done_Face(face_); }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    gfx::FontMetrics metrics() const override { return metrics_; }

    // The face has two widths: a full em and half of it. The model rounds the
    // half width up, as the layouts expect.
    int32_t advance(char16_t ch) override
    {
        FT_Fixed units = unscaledAdvance(face_, ch);
        if (units <= 0) {
            return 0;
        }
        // The line between the widths is three quarters of an em. With an em of 2048, an advance
        // of 2048 gives 8192 >= 6144 and the full height; 1024 gives 4096 and the half width.
        return units * 4 >= int64_t{face_->units_per_EM} * 3 ? metrics_.height
                                                              : gfx::halfWidthAdvance(metrics_.height);
    }

    gfx::GlyphBitmap glyph(char16_t ch) override
    {
        gfx::GlyphBitmap g;
        g.advance = advance(ch);
        FT_UInt index = FT_Get_Char_Index(face_, ch);
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) {
            return g;
        }
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A blank character such as a space has no bitmap and keeps only its advance, with an
        // empty box.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
            return g;
        }
        g.boxWidth = static_cast<int32_t>(bitmap.width);
        g.boxHeight = static_cast<int32_t>(bitmap.rows);
        g.originX = slot->bitmap_left;
        g.originY = slot->bitmap_top;
        g.levels.resize(static_cast<size_t>(g.boxWidth) * static_cast<size_t>(g.boxHeight));
        const int maxGrey = std::max(1, static_cast<int>(bitmap.num_grays) - 1);
        for (int32_t r = 0; r < g.boxHeight; ++r) {
            // The pitch is the distance in bytes between rows and may differ from the width, so
            // rows are stepped by it while levels is packed without gaps.
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
            for (int32_t c = 0; c < g.boxWidth; ++c) {
                int coverage = row[c] * 255 / maxGrey;
                // Coverage 0 to 255 becomes a level from 0 to 16, rounded: 7 gives 0, 8 gives 1,
                // 128 gives 8 and 255 gives 16.
                g.levels[static_cast<size_t>(r) * static_cast<size_t>(g.boxWidth) + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((coverage * 16 + 127) / 255);
            }
        }
        return g;
    }

private:
    FT_Face face_;
    gfx::FontMetrics metrics_;
};

}  // namespace

struct FreeTypeFontService::State {
    FT_Library library = nullptr;
    std::string file;
    bool checked = false;
};

FreeTypeFontService::FreeTypeFontService() : state_(std::make_unique<State>()) {}

// Closing the library also discards faces still open in it, so a font's own release of its face
// has to come earlier.
FreeTypeFontService::~FreeTypeFontService()
{
    if (state_->library != nullptr) {
        FT_Done_FreeType(state_->library);
    }
}

const std::string& FreeTypeFontService::fontFile() const { return state_->file; }

// The path and the flag are set only after every check passes. A failed call therefore leaves
// fontFile empty and the next call searches again, reusing the library if it started.
void FreeTypeFontService::ensureAvailable()
{
    if (state_->checked) {
        return;
    }
    if (state_->library == nullptr && FT_Init_FreeType(&state_->library) != 0) {
        state_->library = nullptr;
        throw gfx::FontUnavailable("font: FreeType cannot start");
    }
    std::string file = findFamilyFile(FAMILY);
    if (file.empty()) {
        throw gfx::FontUnavailable(unavailable(std::string("fontconfig finds no ") + FAMILY));
    }
    FT_Face face = nullptr;
    if (FT_New_Face(state_->library, file.c_str(), 0, &face) != 0) {
        throw gfx::FontUnavailable(unavailable("cannot open " + file));
    }
    const FT_Fixed em = face->units_per_EM;
    const bool hasA = FT_Get_Char_Index(face, u'あ') != 0;
    // Latin letters must be exactly half an em and kana a full one, because advance knows just
    // these two widths. With an em of 2048 that is 1024 and 2048.
    const bool fixedPitch = unscaledAdvance(face, u'i') * 2 == em && unscaledAdvance(face, u'W') * 2 == em &&
                            unscaledAdvance(face, u'あ') == em;
    // The trial face is closed before the verdict, so the throw below does not leak it.
    FT_Done_Face(face);
    if (!hasA || !fixedPitch) {
        throw gfx::FontUnavailable(unavailable(file + " is not the fixed-pitch Japanese Gothic expected"));
    }
    state_->file = file;
    state_->checked = true;
}

std::unique_ptr<gfx::Font> FreeTypeFontService::open(const gfx::FontRequest& request)
{
    ensureAvailable();
    FT_Face face = nullptr;
    if (FT_New_Face(state_->library, state_->file.c_str(), 0, &face) != 0) {
        throw gfx::FontUnavailable(unavailable("cannot open " + state_->file));
    }
    // The font takes over the face. A negative height is treated as 0.
    return std::make_unique<FreeTypeFont>(face, std::max(0, request.height));
}

}  // namespace platform::font
