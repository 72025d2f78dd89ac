/*
 * Follows Japanese text from a CP932 script file to the pixels of the sentence display. The script
 * analyzer reads the file into a queue, the statement analyzer hands the queued sentence to the
 * display, and the display draws it with the installed platform's font service. Each drawn cell is
 * then compared, as rows of '#' and '.', with the glyph taken straight from the same service.
 * Pictures are replaced by empty ones, since only the text matters here.
 */
#include "adventure/anz/ScriptAnalyzer.h"
#include "adventure/anz/StatementAnalyzer.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/util/Queue.h"
#include "platform/font/FreeTypeFontService.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/datagen/Formats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The headless platform with the real face.
class IpaPlatform : public platform::headless::HeadlessPlatform {
public:
    platform::gfx::FontService& fonts() override { return ipa; }
    platform::font::FreeTypeFontService ipa;
};

class NoPicture : public kado::adv::Picture {
public:
    int getCellWidth() const override { return 0; }
    int getCellHeight() const override { return 0; }
    int getAlpha() const override { return 255; }
    void setAlpha(int) override {}
};

class NoPictures : public kado::adv::PictureFactory {
public:
    std::unique_ptr<kado::adv::Picture> read(const kolt::KString&) override { return std::make_unique<NoPicture>(); }
    std::unique_ptr<kado::adv::Picture> createColor(uint32_t, int, int) override { return std::make_unique<NoPicture>(); }
    std::unique_ptr<kado::adv::Picture> createFromPixels(int, int, const std::vector<uint32_t>&) override
    {
        return std::make_unique<NoPicture>();
    }
    std::unique_ptr<kado::adv::Picture> createString(const kolt::KString&, int, uint32_t) override
    {
        return std::make_unique<NoPicture>();
    }
};

class JapaneseScript : public ::testing::Test {
protected:
    // install_ is declared after platform_, so the platform is built before it is installed and
    // outlives the installation.
    JapaneseScript() : install_(platform_)
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("morva-adv-font-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~JapaneseScript() override
    {
        // The destructor body runs before the members are destroyed, so the global objects are
        // released while the platform is still installed.
        kolt::manager::GlobalObject::releaseAll();
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override
    {
        try {
            platform_.ipa.ensureAvailable();
        } catch (const platform::gfx::FontUnavailable& e) {
            GTEST_SKIP() << e.what();
        }
    }

    IpaPlatform platform_;
    platform::PlatformInstall install_;
    std::filesystem::path folder_;
};

// The ink of one cell of the text picture, as rows of '#' and '.'.
std::string cellInk(const kado::adv::cmp::SentenceDisplay& display, int left, int top, int width, int height)
{
    std::string ink;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // The top byte of a pixel is its alpha; whatever is not fully transparent counts as
            // ink, so shapes are compared and shades are not.
            ink += display.getTextPixels()[static_cast<size_t>(y * display.getTextWidth() + x)] >> 24 ? '#' : '.';
        }
        ink += '\n';
    }
    return ink;
}

// Draws one glyph into a cell of its advance by the font's height, in the same form as cellInk so
// that the two strings can be compared directly.
std::string glyphInk(platform::gfx::Font& font, char16_t ch)
{
    const platform::gfx::GlyphBitmap glyph = font.glyph(ch);
    const int height = font.metrics().height;
    // Each row has one extra place for its line break: an advance of 21 and a height of 21 give 22
    // * 21 = 462 characters.
    std::string ink(static_cast<size_t>((glyph.advance + 1) * height), '.');
    for (int y = 0; y < height; ++y) {
        ink[static_cast<size_t>(y * (glyph.advance + 1) + glyph.advance)] = '\n';
    }
    for (int r = 0; r < glyph.boxHeight; ++r) {
        // The baseline lies ascent rows below the cell's top and the glyph box begins originY rows
        // above the baseline; with an ascent of 18 and an originY of 16, the box starts at row 2.
        const int y = font.metrics().ascent - glyph.originY + r;
        for (int c = 0; c < glyph.boxWidth; ++c) {
            const int x = glyph.originX + c;
            // Ink outside the cell is dropped, which also keeps the index inside the string and
            // off the line breaks.
            if (y >= 0 && y < height && x >= 0 && x < glyph.advance && glyph.level(c, r) != 0) {
                ink[static_cast<size_t>(y * (glyph.advance + 1) + x)] = '#';
            }
        }
    }
    return ink;
}

TEST_F(JapaneseScript, ShowsNecRowCharactersFromACp932ScriptWithTheirOwnGlyphs)
{
    const std::filesystem::path script = folder_ / "talk.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the analyzer opens it.
    std::ofstream(script, std::ios::binary)
        << morva::datagen::encodeCp932Text({u"sentence: null, $①髙㈱あ$, normal, false, true"});
    kolt::util::Queue<kolt::KString> queue;
    kado::adv::SceneCaches caches;
    NoPictures pictures;
    kado::adv::anz::ScriptAnalyzer reader;
    reader.setPictureFactory(&pictures);
    reader.setCaches(&caches);
    reader.setQueue(&queue);
    reader.setScriptFile(kolt::io::FileInfo(kolt::KString::fromUtf8(script.string())));
    reader.analyze();
    ASSERT_EQ(queue.size(), 1);

    kado::adv::cmp::ADVTalkArea talkArea;
    kado::adv::cmp::SentenceDisplay display(pictures, &talkArea);
    kado::adv::anz::StatementAnalyzer interpreter;
    interpreter.setComponents(nullptr, &talkArea, &display, nullptr, nullptr);
    interpreter.setStatement(queue.pop());
    interpreter.analyze();
    display.update(0);

    // Each of these characters is a single UTF-16 unit, so the string's size is also the number of
    // cells.
    const std::u16string expected = u"①髙㈱あ";
    ASSERT_EQ(display.getCells().size(), expected.size());
    auto font = platform_.ipa.open(platform::gfx::FontRequest{21, 0, 0, u"ＭＳ ゴシック"});
    int left = 0;
    for (char16_t ch : expected) {
        // Every character here is full width, so left goes 0, 21, 42, 63 and the division gives
        // cells 0 to 3.
        EXPECT_EQ(display.getCells()[static_cast<size_t>(left / 21)].getCharacter(), ch);
        const std::string ink = glyphInk(*font, ch);
        // Without this check, two blank cells would compare as equal and pass.
        EXPECT_NE(ink.find('#'), std::string::npos);
        // No speaker: the text starts 25 rows down.
        EXPECT_EQ(cellInk(display, left, 25, 21, 21), ink);
        left += font->advance(ch);
    }
}

}  // namespace
