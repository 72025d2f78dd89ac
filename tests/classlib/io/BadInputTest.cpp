/*
 * Feeds damaged, empty, oversized and unreadable files to the record, text and property readers,
 * and checks which exception comes out and that its message names the file by absolute path. A
 * table drives the damaged cases: the test writes a row's bytes into a scratch folder, calls the
 * row's read function and compares the type and the whole message. Separate tests cover files that
 * merely end, which do not raise, a file too large to count, and FIFOs, where opening must not
 * wait.
 */
#include "classlib/excp/EOFException.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/PropertyFile.h"
#include "classlib/io/TextFileReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Fifo.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <typeinfo>

using kolt::KString;
using morva::datagen::RecordBuilder;

namespace {

const char16_t* const kEof = u"EOFException::ファイルの終端に来ています。";
const char16_t* const kIo = u"IOException::ファイル入出力の際に何か失敗しました。";
const char16_t* const kBadLength = u"ByteFileReader::readLine()###文字列長が不正です。";
const char16_t* const kNoElement = u"NoSuchElementException::値が取得できません。";
// Already ends with the separator that namingFile() adds to the other reasons.
const char16_t* const kBadText = u"TextFileReader::readLine()###文字コードが不正です。：";

enum class Kind { eof, io, noSuchElement };

// Reads every record of a line file until the end.
void readAllLines(const KString& path)
{
    kolt::io::ByteFileReader in(path);
    while (in.readLine()) {
    }
}

void readAllText(const KString& path)
{
    kolt::io::TextFileReader in(path);
    while (in.readLine()) {
    }
}

void readInt(const KString& path)
{
    kolt::io::ByteFileReader(path).readInt();
}

void readByte(const KString& path)
{
    kolt::io::ByteFileReader(path).readByte();
}

void readRest(const KString& path)
{
    kolt::Bytes bytes;
    kolt::io::ByteFileReader(path).read(bytes);
}

// Takes both formats used in the table: length-prefixed records in setting.dat and CP932 text in
// setting.ini.
void openProperties(const KString& path)
{
    kolt::io::PropertyFile properties;
    properties.open(path);
}

struct BadFile {
    const char* name;
    const char* file;
    std::string bytes;
    std::function<void(const KString&)> read;
    Kind kind;
    const char16_t* message;  // the reason; the message goes on with "：" and the file's path
};

// googletest prints a parameter through this function, so a failure shows the row's name and not
// the raw bytes of the object.
void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

std::string cp932Lines(std::vector<std::u16string> lines)
{
    return morva::datagen::encodeCp932Text(lines);
}

// The size is given because a literal alone would end at its first zero byte. The field claims 5
// code units and none follow.
const std::string kLengthOnly("\x05\x00\x00\x00", 4);

class BadInput : public morva::test::ScratchFolder, public ::testing::WithParamInterface<BadFile> {};

// The message about a damaged file: the reason, then the file, once.
KString namingFile(const char16_t* reason, const KString& path)
{
    KString message(reason);
    if (!message.ends_with(u"：")) {
        message.append(u"：");
    }
    return message.append(path);
}

// Each damaged file raises the library's exception with its message, which
// names the file so that the player knows which one to restore: no crash,
// no hang and nothing allocated by a length the file claims.
TEST_P(BadInput, RaisesTheNamedException)
{
    const BadFile& c = GetParam();
    writeBytes(c.file, c.bytes);
    // The reader gets the relative name, yet the message must hold the absolute path.
    const KString expected = namingFile(c.message, absolute(c.file));
    try {
        c.read(KString::fromUtf8(c.file));
        ADD_FAILURE() << "nothing was raised";
    } catch (const kolt::excp::Exception& e) {
        switch (c.kind) {
        case Kind::eof:
            // The cast also accepts a subclass of the expected type; the message below is compared
            // in full.
            EXPECT_NE(dynamic_cast<const kolt::excp::EOFException*>(&e), nullptr) << typeid(e).name();
            break;
        case Kind::io:
            EXPECT_NE(dynamic_cast<const kolt::excp::IOException*>(&e), nullptr) << typeid(e).name();
            break;
        case Kind::noSuchElement:
            EXPECT_NE(dynamic_cast<const kolt::excp::NoSuchElementException*>(&e), nullptr) << typeid(e).name();
            break;
        }
        EXPECT_EQ(e.getMessage(), expected);
    }
}

// A code unit takes 2 bytes after a 4-byte length. ABC is therefore 10 bytes, and cutting it to 9
// leaves a length the file cannot fill. The length 0x40000001 means 0x80000002 bytes, too many for
// a signed 32-bit count, so a check must not let that product wrap. A file that ends exactly where
// text is due raises EOFException, even for a zero length; a partial field or text raises
// IOException. The byte 0x81 opens a two-byte CP932 character, which neither a space nor the end
// of the file can complete.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadFile{"empty_file_int", "empty.dat", "", readInt, Kind::eof, kEof},
        BadFile{"empty_file_byte", "empty.dat", "", readByte, Kind::eof, kEof},
        BadFile{"empty_file_rest", "empty.dat", "", readRest, Kind::eof, kEof},
        BadFile{"three_byte_int", "cut.dat", "\x01\x02\x03", readInt, Kind::io, kIo},
        BadFile{"cut_length_field", "cut.dat", RecordBuilder().addString(u"A").addRaw("\x01\x00").bytes(),
                readAllLines, Kind::io, kIo},
        BadFile{"length_is_the_last_thing", "cut.dat", kLengthOnly, readAllLines, Kind::eof, kEof},
        BadFile{"zero_length_last_record", "last.dat", RecordBuilder().addString(u"A").addString(u"").bytes(),
                readAllLines, Kind::eof, kEof},
        BadFile{"truncated_text", "cut.dat", RecordBuilder().addString(u"ABC").bytes().substr(0, 9), readAllLines,
                Kind::io, kBadLength},
        BadFile{"length_larger_than_file", "long.dat", kLengthOnly + std::string("\x41\x00", 2), readAllLines,
                Kind::io, kBadLength},
        BadFile{"huge_length", "huge.dat", RecordBuilder().addInt(0x7FFFFFFF).addRaw("ab").bytes(), readAllLines,
                Kind::io, kBadLength},
        BadFile{"length_overflowing_32_bits", "huge.dat", RecordBuilder().addInt(0x40000001).addRaw("ab").bytes(),
                readAllLines, Kind::io, kBadLength},
        BadFile{"negative_length", "negative.dat", RecordBuilder().addInt(-1).addRaw("ab").bytes(), readAllLines,
                Kind::io, kIo},
        BadFile{"invalid_cp932_byte", "map.txt", "ok\r\nbad\x81\x20\r\n", readAllText, Kind::io, kBadText},
        BadFile{"cp932_lead_byte_at_end", "map.txt", "ok\x81", readAllText, Kind::io, kBadText},
        BadFile{"one_token_property_line", "setting.dat",
                RecordBuilder().addString(u"[A] = 1").addString(u"[K] = ").bytes(), openProperties,
                Kind::noSuchElement, kNoElement},
        BadFile{"separator_only_property_line", "setting.ini", cp932Lines({u"[] = "}), openProperties,
                Kind::noSuchElement, kNoElement},
        BadFile{"cut_property_record", "setting.dat",
                RecordBuilder().addString(u"[A] = 1").bytes() + std::string("\x0b\x00\x00\x00", 4), openProperties,
                Kind::eof, kEof},
        BadFile{"huge_property_record", "setting.dat", RecordBuilder().addInt(0x7FFFFFF0).addRaw("[").bytes(),
                openProperties, Kind::io, kBadLength}),
    [](const auto& info) { return std::string(info.param.name); });

class EmptyFiles : public morva::test::ScratchFolder {};

TEST_F(EmptyFiles, EndAtOnceWithoutRaising)
{
    writeBytes("empty.dat", "");
    kolt::io::ByteFileReader records(KString(u"empty.dat"));
    // Reading lines ends quietly with nullopt, unlike readInt() and readByte(), which raise
    // EOFException for the same empty file.
    EXPECT_TRUE(records.eof());
    EXPECT_EQ(records.readLine(), std::nullopt);

    kolt::io::PropertyFile properties;
    // An empty property file is valid and has no entries.
    EXPECT_TRUE(properties.open(KString(u"empty.dat")));
    EXPECT_TRUE(properties.entries().empty());
}

TEST_F(EmptyFiles, FileTooLargeForTheCountIsRefusedAtOpen)
{
    {
        std::FILE* file = std::fopen("big.kte", "wb");
        ASSERT_NE(file, nullptr);
        // Extends the empty file to 2 GiB plus 4 bytes without writing data. That is past
        // 0x7FFFFFFF, the largest signed 32-bit count. A file system that refuses the size leads
        // to a skip, not a failure.
        const bool sized = ::ftruncate(::fileno(file), 0x80000004LL) == 0;
        std::fclose(file);
        if (!sized) {
            GTEST_SKIP() << "no sparse files here";
        }
    }
    try {
        kolt::io::ByteFileReader in(KString(u"big.kte"));
        ADD_FAILURE() << "opened a file of 2 GiB";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), namingFile(kIo, absolute("big.kte")));
    }
}

// A FIFO where a data file should be is a file that cannot be read, found
// without waiting for a writer that never comes.
class SpecialFiles : public morva::test::ScratchFolder {};

TEST_F(SpecialFiles, ARecordFileThatIsAFifoIsOneThatCannotBeOpened)
{
    std::filesystem::create_directories("data");
    morva::test::makeFifo("data/stage.dat");
    // Carries the exception out of the callback, so the wait is judged first and the type
    // afterwards.
    std::exception_ptr raised;
    EXPECT_TRUE(morva::test::finishesBesideFifo("data/stage.dat", [&] {
        try {
            kolt::io::ByteFileReader in(KString(u"data/stage.dat"));
        } catch (...) {
            raised = std::current_exception();
        }
    })) << "the open waited for a writer";
    ASSERT_NE(raised, nullptr);
    try {
        std::rethrow_exception(raised);
    } catch (const kolt::excp::FileNotFoundException& e) {
        // A FIFO exists, so being reported as a missing file is a failure here.
        ADD_FAILURE() << "reported as missing: " << e.getMessage().toUtf8();
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"ByteFileReader::read(Bytes*)###読込みに失敗しました。：").append(absolute("data/stage.dat")));
    }
}

TEST_F(SpecialFiles, ATextFileThatIsAFifoReadsAsOneThatCannotBeOpened)
{
    std::filesystem::create_directories("data");
    morva::test::makeFifo("data/board.txt");
    // Starts as true so that the check below fails if the callback never sets it.
    bool opened = true;
    std::optional<KString> line;
    EXPECT_TRUE(morva::test::finishesBesideFifo("data/board.txt", [&] {
        kolt::io::TextFileReader in(KString(u"data/board.txt"));
        opened = in.isOpen();
        line = in.readLine();
    })) << "the open waited for a writer";
    EXPECT_FALSE(opened);
    EXPECT_EQ(line, std::nullopt);
    try {
        // The text reader does not raise when it cannot open; it gives no lines, and the caller
        // has to call requireOpen() to get the exception.
        kolt::io::TextFileReader in(KString(u"data/board.txt"));
        in.requireOpen();
        ADD_FAILURE() << "a FIFO taken for an open file";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"TextFileReader::readLine()###読込みに失敗しました。：").append(absolute("data/board.txt")));
    }
}

TEST_F(SpecialFiles, ATextFileIsReadAsFarAsItsSizeWhenItOpened)
{
    writeBytes("grows.txt", "a\nb");
    kolt::io::TextFileReader in(KString(u"grows.txt"));
    EXPECT_EQ(in.readLine(), KString(u"a"));
    // The reader was opened at 3 bytes, so of the longer file it delivers b, the third byte, and
    // then ends, though more text now follows.
    writeBytes("grows.txt", "a\nbcdef\nmore\n");
    EXPECT_EQ(in.readLine(), KString(u"b"));
    EXPECT_EQ(in.readLine(), std::nullopt);
}

}  // namespace
