/*
 * Checks the record file format from both sides: the exact bytes the writer puts out, and what the
 * reader gives back from them. A record generator builds the same format for comparison. Integers,
 * string lengths and text follow one another without markers, so reads must come in the order of
 * the writes, with keys set at the same points. The later tests inject write faults and check that
 * an interrupted save leaves the old file alone, and that messages name the intended file and the
 * cause.
 */
#include "classlib/excp/EOFException.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/ByteFileWriter.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/AtomicFileWriter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <cerrno>

using kolt::KString;
using kolt::io::ByteFileReader;
using kolt::io::ByteFileWriter;
using kolt::io::FileInfo;
using morva::datagen::RecordBuilder;
namespace fs = std::filesystem;

namespace {

class ByteFiles : public morva::test::ScratchFolder {};

TEST_F(ByteFiles, TwoStringRecordsHaveTheirGoldenBytes)
{
    {
        ByteFileWriter out(FileInfo(u"lines.dat"));
        out.write(KString(u"A"));
        // Adds no bytes: the length in front of each text is what separates records, as the 14
        // bytes below show, 4 + 2 for A and 4 + 4 for BC.
        out.newLine();
        out.write(u"BC");
        out.close();
    }
    EXPECT_EQ(readBytes("lines.dat"), std::string("\x01\x00\x00\x00\x41\x00\x02\x00\x00\x00\x42\x00\x43\x00", 14));

    ByteFileReader in(KString(u"lines.dat"));
    EXPECT_EQ(in.getRemaining(), 14);
    EXPECT_EQ(in.readLine(), KString(u"A"));
    EXPECT_EQ(in.readLine(), KString(u"BC"));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.readLine(), std::nullopt);
}

TEST_F(ByteFiles, MixedRecordsReadBackInOrder)
{
    writeBytes("mixed.dat", RecordBuilder()
                                .addInt(-2)
                                .addByte(0xFE)
                                .addString(u"三つの雫")
                                .addInt(0x7FFFFFFF)
                                .addString(u"")
                                .addString(u"end")
                                .addRest("\x01\x02\x03")
                                .bytes());
    ByteFileReader in(KString(u"mixed.dat"));
    EXPECT_EQ(in.readInt(), -2);
    // The byte comes back unsigned, as 254 and not -2.
    EXPECT_EQ(in.readByte(), 0xFE);
    EXPECT_EQ(in.readLine(), KString(u"三つの雫"));
    EXPECT_EQ(in.readInt(), 0x7FFFFFFF);
    EXPECT_EQ(in.readLine(), KString(u"")) << "an empty record in the middle is allowed";
    EXPECT_EQ(in.readLine(), KString(u"end"));
    kolt::Bytes rest;
    // Takes all that is left, with no length field in front.
    in.read(rest);
    ASSERT_EQ(rest.getSize(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rest.getData()), 3), "\x01\x02\x03");
    EXPECT_TRUE(in.eof());
}

TEST_F(ByteFiles, IntRecordsAreLittleEndianAndXorTheWholeKey)
{
    {
        ByteFileWriter out(FileInfo(u"ints.dat"));
        out.write(-2);
        // The key affects only what is written after it is set, so the first -2 stays plain and
        // the second does not.
        out.setIntKey(0x12345678);
        out.write(-2);
        out.close();
    }
    const int32_t scrambled = -2 ^ 0x12345678;
    std::string expected("\xFE\xFF\xFF\xFF", 4);
    for (int shift = 0; shift < 32; shift += 8) {
        // For -2 the keyed value is 0xEDCBA986, stored as 86 A9 CB ED. The cast to unsigned keeps
        // the shift free of sign bits.
        expected.push_back(static_cast<char>((static_cast<uint32_t>(scrambled) >> shift) & 0xFF));
    }
    EXPECT_EQ(readBytes("ints.dat"), expected);

    ByteFileReader in(KString(u"ints.dat"));
    EXPECT_EQ(in.readInt(), -2);
    in.setIntKey(0x12345678);
    EXPECT_EQ(in.readInt(), -2);
}

TEST_F(ByteFiles, StringKeyScramblesOnlyTheText)
{
    {
        ByteFileWriter out(FileInfo(u"script.dat"));
        out.setStringKey(kolt::security::DATA_FILE_KEY);
        out.write(u"A");
        out.write(u"BC");
        out.close();
    }
    const char k = static_cast<char>(kolt::security::DATA_FILE_KEY & 0xFF);
    // Both bytes of a code unit are XORed with the low byte of the key, so the zero high byte of A
    // becomes k itself. The length fields stay plain.
    const std::string expected{'\x01', '\0', '\0', '\0', static_cast<char>('\x41' ^ k), k, '\x02', '\0', '\0', '\0',
                               static_cast<char>('\x42' ^ k), k, static_cast<char>('\x43' ^ k), k};
    EXPECT_EQ(readBytes("script.dat"), expected);

    ByteFileReader in(KString(u"script.dat"));
    in.setStringKey(kolt::security::DATA_FILE_KEY);
    EXPECT_EQ(in.readLine(), KString(u"A"));
    EXPECT_EQ(in.readLine(), KString(u"BC"));
}

struct KeyPair {
    const char* name;
    int32_t intKey;
    int32_t stringKey;
};

void PrintTo(const KeyPair& c, std::ostream* os)
{
    *os << c.name;
}

class ScramblingRoundTrip : public ByteFiles, public ::testing::WithParamInterface<KeyPair> {};

// The game's writer, the generator and the reader agree for every pair of keys.
TEST_P(ScramblingRoundTrip, WriterGeneratorAndReaderAgree)
{
    const KeyPair& keys = GetParam();
    {
        ByteFileWriter out(FileInfo(u"keyed.dat"));
        out.setIntKey(keys.intKey);
        out.setStringKey(keys.stringKey);
        out.write(-123456);
        out.write(u"ＭＳ ゴシック");
        // An empty text can be read back only with another record after it; as the last record it
        // makes readLine() raise EOFException.
        out.write(u"");
        out.write(u"last");
        out.close();
    }
    RecordBuilder generated;
    generated.setIntKey(keys.intKey).setStringKey(keys.stringKey);
    generated.addInt(-123456).addString(u"ＭＳ ゴシック").addString(u"").addString(u"last");
    // Comparing with the generator's bytes catches a change made to both writer and reader, which
    // a round trip alone would let through.
    EXPECT_EQ(readBytes("keyed.dat"), generated.bytes());

    ByteFileReader in(KString(u"keyed.dat"));
    in.setIntKey(keys.intKey);
    in.setStringKey(keys.stringKey);
    EXPECT_EQ(in.readInt(), -123456);
    EXPECT_EQ(in.readLine(), KString(u"ＭＳ ゴシック"));
    EXPECT_EQ(in.readLine(), KString(u""));
    EXPECT_EQ(in.readLine(), KString(u"last"));
    EXPECT_EQ(in.readLine(), std::nullopt);
}

// The last pair tells the two keys apart: only the low byte of the string key counts, so 0x200
// leaves the text plain, while the integer key is used whole, so 0x100 still changes integers.
INSTANTIATE_TEST_SUITE_P(Keys, ScramblingRoundTrip,
                         ::testing::Values(KeyPair{"plain", 0, 0}, KeyPair{"string_key", 0, 0x2A7},
                                           KeyPair{"int_key", 0x12345678, 0}, KeyPair{"both_keys", -7, 0x1A5},
                                           KeyPair{"low_byte_zero", 0x100, 0x200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ByteFiles, RestOfFileIsUnscrambledWithTheIntKeyLowByte)
{
    // A picture container's shape: plain header ints, then the body under the key.
    writeBytes("picture.kte",
               RecordBuilder().addInt(1).addInt(4).setIntKey(kolt::security::DATA_FILE_KEY).addRest("body").bytes());
    ByteFileReader in(KString(u"picture.kte"));
    EXPECT_EQ(in.readInt(), 1);
    EXPECT_EQ(in.readInt(), 4);
    // Set after the two header integers, which are plain; set earlier, it would garble them. For
    // the body, the low byte of the key is applied to each byte.
    in.setIntKey(kolt::security::DATA_FILE_KEY);
    kolt::Bytes body;
    in.read(body);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.getData()), static_cast<size_t>(body.getSize())), "body");
}

TEST_F(ByteFiles, CodeUnitZeroEndsTheDeliveredText)
{
    // The length 3 is passed because the zero would otherwise end the literal. The record holds
    // three units, of which A is delivered, but the reader still moves past all 6 bytes; stopping
    // at the zero would take B for part of the next length.
    writeBytes("zero.dat", RecordBuilder().addString(std::u16string(u"A\0B", 3)).addString(u"next").bytes());
    ByteFileReader in(KString(u"zero.dat"));
    EXPECT_EQ(in.readLine(), KString(u"A"));
    EXPECT_EQ(in.readLine(), KString(u"next")) << "the whole record is consumed";
}

TEST_F(ByteFiles, LongRecordReadsBackWhole)
{
    std::u16string text;
    for (int i = 0; i < 3000; ++i) {
        // Cycles through 80 characters, so a dropped or doubled piece of the 6,000 bytes would
        // show up in the comparison.
        text.push_back(static_cast<char16_t>(u'あ' + i % 80));
    }
    {
        ByteFileWriter out(FileInfo(u"long.dat"));
        out.write(KString(text));
        out.close();
    }
    ByteFileReader in(KString(u"long.dat"));
    EXPECT_EQ(in.readLine(), KString(text));
}

TEST_F(ByteFiles, ReaderFindsTheFileCaseBlindAndNamesItAbsolutely)
{
    writeBytes("data/stageEX1.dat", RecordBuilder().addString(u"map").bytes());
    ByteFileReader in(KString(u"DATA\\stageex1.dat"));
    // The path has the spelling found on disk, not the one asked for.
    EXPECT_EQ(in.getFileInfo().getPath(), absolute("data/stageEX1.dat"));
    EXPECT_EQ(in.readLine(), KString(u"map"));
}

// A missing file is not found; a folder in a file's place is there and
// cannot be read, which the read failure says. Both name the absolute path.
TEST_F(ByteFiles, AMissingFileIsNotFoundAndAFolderIsAReadFailureWithItsAbsolutePath)
{
    fs::create_directories("folder.dat");
    try {
        ByteFileReader in{KString(u"missing.dat")};
        ADD_FAILURE() << "opened a missing file";
    } catch (const kolt::excp::FileNotFoundException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"FileNotFoundException::ファイルが見つかりませんでした。\n：").append(absolute("missing.dat")));
    }
    try {
        ByteFileReader in{KString(u"folder.dat")};
        ADD_FAILURE() << "opened a folder";
    } catch (const kolt::excp::FileNotFoundException& e) {
        ADD_FAILURE() << "a folder reported as missing: " << e.getMessage().toUtf8();
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"ByteFileReader::read(Bytes*)###読込みに失敗しました。：").append(absolute("folder.dat")));
    }
}

TEST_F(ByteFiles, WriterIntoAMissingFolderNamesItsFileNotTheTemporaryOne)
{
    try {
        // The failure comes from the constructor, so nothing has to be written to find it.
        ByteFileWriter out(FileInfo(u"nowhere\\setting.dat"));
        ADD_FAILURE() << "created a file in a missing folder";
    } catch (const kolt::excp::FileNotFoundException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"FileNotFoundException::ファイルが見つかりませんでした。\n：")
                                      .append(absolute("nowhere/setting.dat")));
    }
}

// A folder that cannot be written is no missing file: the message names the
// file and the cause.
TEST_F(ByteFiles, WriterThatCannotCreateItsFileNamesTheCause)
{
    struct Case {
        int error;
        const char16_t* cause;
    };
    for (const Case& c : {Case{EACCES, u"フォルダに書き込む権限がありません。"}, Case{EROFS, u"読み取り専用のフォルダです。"},
                          Case{ENOSPC, u"ディスクの空きがありません。"}}) {
        platform::files::WriteFaults faults;
        faults.failCreate = true;
        faults.error = c.error;
        platform::files::ScopedWriteFaults inject(faults);
        try {
            ByteFileWriter out(FileInfo(u"setting.dat"));
            ADD_FAILURE() << "created the file";
        } catch (const kolt::excp::IOException& e) {
            EXPECT_EQ(e.getMessage(), KString(u"ByteFileWriter::ByteFileWriter()###ファイルを作成できません。：")
                                          .append(absolute("setting.dat"))
                                          .append(u"\n")
                                          .append(c.cause));
        }
        // A failed create leaves nothing behind, not even a temporary file.
        EXPECT_TRUE(namesIn(root()).empty());
    }
}

// The message stands before the file's path in the text of the exception, and the cause after it
// on a line of its own.
struct WriteFailure {
    const char* name;
    platform::files::WriteFaults faults;
    const char16_t* message;
    const char16_t* cause;
};

void PrintTo(const WriteFailure& c, std::ostream* os)
{
    *os << c.name;
}

class InterruptedRecordWrite : public ByteFiles, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(InterruptedRecordWrite, RaisesAndKeepsTheOldFile)
{
    const std::string old = RecordBuilder().addString(u"[LEVEL] = 12").bytes();
    writeBytes("setting.dat", old);
    const WriteFailure& failure = GetParam();
    // Set after the old file is written, so that the fault does not hit the preparation.
    platform::files::ScopedWriteFaults faults(failure.faults);
    try {
        ByteFileWriter out(FileInfo(u"setting.dat"));
        out.write(u"[LEVEL] = 14");
        out.write(u"[SCREEN] = 2");
        out.close();
        ADD_FAILURE() << "the write went through";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(failure.message).append(u"：").append(absolute("setting.dat")).append(u"\n").append(failure.cause));
    }
    // New records do not touch the target until close() puts them in place, so whichever step
    // fails, the old bytes remain and no second file is left in the folder.
    EXPECT_EQ(readBytes("setting.dat"), old);
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"});
}

// The number picks the write that falls short, with 0 for none. A string record is two writes,
// length and then text, so 1 and 2 hit the first record and 4 hits the text of the second; a
// failing length is reported as write(int). The last flag makes the final rename fail. The error
// after the flags sets the cause line, and without one a short write reads as a full disk and a
// failed rename as an I/O error.
INSTANTIATE_TEST_SUITE_P(
    Faults, InterruptedRecordWrite,
    ::testing::Values(
        WriteFailure{"length_short", {false, 1, false},
                     u"ByteFileWriter::write(int)###書き込めたサイズと指定のサイズが異なっております。",
                     u"ディスクの空きがありません。"},
        WriteFailure{"text_short", {false, 2, false},
                     u"ByteFileWriter::write(KString&)###書き込めたサイズと指定のサイズが異なっております。",
                     u"ディスクの空きがありません。"},
        WriteFailure{"second_record_short", {false, 4, false, EFBIG},
                     u"ByteFileWriter::write(KString&)###書き込めたサイズと指定のサイズが異なっております。",
                     u"ファイルの大きさの上限を超えました。"},
        WriteFailure{"rename_fails", {false, 0, true}, u"ByteFileWriter::close()###ファイルを保存できません。",
                     u"入出力エラーが起きました。"},
        WriteFailure{"rename_over_a_folder", {false, 0, true, EISDIR}, u"ByteFileWriter::close()###ファイルを保存できません。",
                     u"同じ名前のフォルダがあります。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ByteFiles, WriterLeftByAnExceptionKeepsTheOldFile)
{
    writeBytes("setting.dat", "old");
    try {
        ByteFileWriter out(FileInfo(u"setting.dat"));
        out.write(u"half");
        // Leaves the writer's scope by unwinding, and its destructor then drops the half-written
        // file instead of putting it in place.
        throw std::runtime_error("the caller gave up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readBytes("setting.dat"), "old");
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"});
}

TEST_F(ByteFiles, WriterDestroyedUnclosedPutsTheFileInPlace)
{
    {
        ByteFileWriter out(FileInfo(u"new.dat"));
        // Without close() the destructor finishes the save, since the scope is left normally and
        // not by an exception as in the test above.
        out.write(7);
    }
    EXPECT_EQ(readBytes("new.dat"), std::string("\x07\x00\x00\x00", 4));
}

// A reader through a look the caller took reads the file with that look's
// size, and a file gone since the look is not found, named as a reader of
// its path names it.
TEST_F(ByteFiles, AReaderThroughALookReadsWhatTheLookFound)
{
    writeBytes("data/stageEX1.dat", RecordBuilder().addString(u"map").bytes());
    ByteFileReader in(platform::files::findFile(u"DATA\\stageex1.dat"));
    EXPECT_EQ(in.getFileInfo().getPath(), absolute("data/stageEX1.dat"));
    EXPECT_EQ(in.readLine(), KString(u"map"));
    EXPECT_TRUE(in.eof());

    // The look is kept while the file goes, so it is the open itself that must notice and report
    // the absolute path.
    const platform::files::FoundFile look = platform::files::findFile(u"data/stageEX1.dat");
    fs::remove("data/stageEX1.dat");
    try {
        ByteFileReader gone(look);
        ADD_FAILURE() << "opened a file that went";
    } catch (const kolt::excp::FileNotFoundException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"FileNotFoundException::ファイルが見つかりませんでした。\n：")
                                      .append(absolute("data/stageEX1.dat")));
    }
}

}  // namespace
