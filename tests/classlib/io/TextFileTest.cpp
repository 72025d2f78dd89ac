/*
 * Checks the reader and writer for CP932 text files. The reader splits at line feeds, drops the
 * carriage return before one and hands out lines until readLine() gives no value, with eof() true
 * from then on. The writer puts out CRLF line ends, and its errors show in good() instead of being
 * raised, leaving an existing file as it was.
 */
#include "classlib/excp/IOException.h"
#include "classlib/io/TextFileReader.h"
#include "classlib/io/TextFileWriter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"

#include <gtest/gtest.h>

using kolt::KString;
using kolt::io::FileInfo;
using kolt::io::TextFileReader;
using kolt::io::TextFileWriter;

namespace {

class TextFiles : public morva::test::ScratchFolder {
protected:
    static std::vector<KString> allLines(const char16_t* path)
    {
        TextFileReader in{KString(path)};
        std::vector<KString> lines;
        // The loop tests whether there is a line, not whether it has text, so blank lines are
        // collected too.
        while (std::optional<KString> line = in.readLine()) {
            lines.push_back(*line);
        }
        EXPECT_TRUE(in.eof());
        return lines;
    }
};

struct TextCase {
    const char* name;
    std::string bytes;
    std::vector<KString> lines;
};

// GoogleTest finds this by argument type and prints the short name for a case instead of its raw
// content.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLines : public TextFiles, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextLines, SplitAtLineFeedsWithoutTheCarriageReturn)
{
    writeBytes("map.txt", GetParam().bytes);
    EXPECT_EQ(allLines(u"map.txt"), GetParam().lines);
}

// A final line break is followed by one more, empty line: "a\r\nb\r\n" gives three lines, "a\nb"
// two. For the same reason an empty file has one empty line, while a missing file has none.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLines,
    ::testing::Values(TextCase{"crlf_with_final_break", "a\r\nb\r\n", {u"a", u"b", u""}},
                      TextCase{"lf_without_final_break", "a\nb", {u"a", u"b"}},
                      TextCase{"lone_carriage_return_kept", "a\rb\r\n", {u"a\rb", u""}},
                      TextCase{"empty_file", "", {u""}},
                      TextCase{"blank_lines", "\r\n\r\nx", {u"", u"", u"x"}},
                      TextCase{"japanese", "\x8e\x4f\x82\xc2\x82\xcc\x8e\xb4\r\n\x87\x40", {u"三つの雫", u"①"}},
                      TextCase{"long_line", std::string(10000, 'z') + "\r\nend", {KString(std::u16string(10000, u'z')), u"end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFiles, MissingFileIsAtItsEndAtOnce)
{
    TextFileReader in{KString(u"missing.txt")};
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.readLine(), std::nullopt);
}

TEST_F(TextFiles, InvalidByteRaisesWithThePathAndEndsTheReader)
{
    // The byte 0xA0 starts no valid CP932 character. Lines before it are still delivered, but the
    // error ends the reader, so "after" can't be reached by reading on.
    writeBytes("talk.txt", "first\r\n\xa0\x81\r\nafter\r\n");
    TextFileReader in{KString(u"talk.txt")};
    EXPECT_EQ(in.readLine(), KString(u"first"));
    try {
        in.readLine();
        ADD_FAILURE() << "an invalid byte went through";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"TextFileReader::readLine()###文字コードが不正です。：").append(absolute("talk.txt")));
    }
    EXPECT_TRUE(in.eof());
}

TEST_F(TextFiles, WriterWritesCp932WithCrLf)
{
    {
        TextFileWriter out(FileInfo(u"out.txt"));
        out.write(KString(u"[A] = 三"));
        out.newLine();
        // A bare line feed inside the text is written as CRLF as well, so this one call makes two
        // lines in the file.
        out.write(u"x\ny");
        out.newLine();
        out.close();
    }
    EXPECT_EQ(readBytes("out.txt"), "[A] = \x8e\x4f\r\nx\r\ny\r\n");
    EXPECT_EQ(readBytes("out.txt"), morva::datagen::encodeCp932Text({u"[A] = 三", u"x", u"y"}));
    EXPECT_EQ(allLines(u"out.txt"), (std::vector<KString>{u"[A] = 三", u"x", u"y", u""}));
}

TEST_F(TextFiles, WriterThatFailsReportsNothingAndKeepsTheOldFile)
{
    writeBytes("out.txt", "old\r\n");
    {
        TextFileWriter out(FileInfo(u"out.txt"));
        out.write(u"fine");
        out.newLine();
        out.write(u"\U0001F600");  // no CP932 form
        out.newLine();
        // The writer goes out of scope without close(), and the good first line must not reach the
        // disk: the old content stays and no temporary file is left.
        EXPECT_FALSE(out.good());
    }
    EXPECT_EQ(readBytes("out.txt"), "old\r\n");
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"out.txt"});

    // A missing folder raises nothing at construction, write or close; good() is the one sign that
    // the text was lost.
    TextFileWriter nowhere(FileInfo(u"missing/out.txt"));
    nowhere.write(u"lost");
    nowhere.newLine();
    nowhere.close();
    EXPECT_FALSE(nowhere.good());
}

}  // namespace
