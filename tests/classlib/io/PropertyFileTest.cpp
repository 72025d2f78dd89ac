/*
 * Checks PropertyFile, a sorted key and value map that open() fills from a file and save() writes
 * back. The file name picks the form: .txt and .ini hold CP932 text lines, other names hold binary
 * records, and both carry lines such as "[A] = 1". Most tests write raw bytes, open them and look
 * at entries(), or set values, save and compare the bytes. Changes stay in memory until save(),
 * and a later open() replaces them.
 */
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/io/PropertyFile.h"
#include "platform/core/AtomicFileWriter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

using kolt::KString;
using kolt::io::PropertyFile;
using morva::datagen::RecordBuilder;
namespace fs = std::filesystem;

namespace {

class PropertyFiles : public morva::test::ScratchFolder {
protected:
    // Builds the binary form by way of the data generator's RecordBuilder, so the expected bytes
    // don't come from PropertyFile's own writer.
    static std::string records(std::initializer_list<std::u16string> lines)
    {
        RecordBuilder builder;
        for (const std::u16string& line : lines) {
            builder.addString(line);
        }
        return builder.bytes();
    }
};

TEST_F(PropertyFiles, MissingFileReadsEmptyAndIsNotCreated)
{
    PropertyFile settings;
    EXPECT_FALSE(settings.open(KString(u"setting.dat")));
    EXPECT_FALSE(fs::exists("setting.dat")) << "only a save writes the file";
    EXPECT_EQ(settings.get(KString(u"LEVEL")), KString());
    EXPECT_FALSE(settings.hasKey(KString(u"LEVEL")));
    EXPECT_TRUE(settings.entries().empty()) << "get adds nothing";
}

TEST_F(PropertyFiles, BinaryFormIsSavedInKeyOrder)
{
    fs::create_directories("data");
    PropertyFile file;
    file.open(KString(u"data\\morva1.sav"));
    // Set in reverse order, so that the saved order can only come from the sorting of the keys.
    file.set(KString(u"B"), KString(u"2"));
    file.set(KString(u"A"), KString(u"1"));
    file.save();
    EXPECT_EQ(readBytes("data/morva1.sav"), records({u"[A] = 1", u"[B] = 2"}));

    PropertyFile again;
    EXPECT_TRUE(again.open(KString(u"data\\morva1.sav")));
    EXPECT_EQ(again.get(KString(u"A")), KString(u"1"));
    EXPECT_EQ(again.get(KString(u"B")), KString(u"2"));
}

TEST_F(PropertyFiles, TextFormIsSavedAsCrLfLines)
{
    for (const char16_t* name : {u"config.txt", u"config.ini"}) {
        PropertyFile file;
        file.open(KString(name));
        EXPECT_FALSE(file.isBinary());
        file.set(KString(u"b"), KString(u"true"));
        file.set(KString(u"Z"), KString(u"-5"));
        file.save();
        // Z is 0x5A and b is 0x62, so upper case sorts first; an order that ignores case would
        // swap the two lines.
        EXPECT_EQ(readBytes(KString(name).toUtf8()), "[Z] = -5\r\n[b] = true\r\n") << "code-unit order: Z before b";
        PropertyFile again;
        EXPECT_TRUE(again.open(KString(name)));
        EXPECT_EQ(again.entries(), file.entries());
    }
}

TEST_F(PropertyFiles, ExtensionTestIsCaseSensitive)
{
    PropertyFile file;
    file.open(KString(u"CONFIG.TXT"));
    // The form depends on the name alone, as no such file exists here. The upper-case extension
    // isn't recognised, so this name gets the binary form.
    EXPECT_TRUE(file.isBinary());
}

TEST_F(PropertyFiles, EmptyLineEndsTheLoad)
{
    // An empty line stops the load without an error, so Y is never read although its line is well
    // formed. In the binary form a record of length zero does the same.
    writeBytes("config.txt", morva::datagen::encodeCp932Text({u"[X] = 1", u"", u"[Y] = 2"}));
    PropertyFile file;
    EXPECT_TRUE(file.open(KString(u"config.txt")));
    EXPECT_EQ(file.entries(), (std::map<KString, KString>{{u"X", u"1"}}));

    writeBytes("setting.dat", records({u"[X] = 1", u"", u"[Y] = 2"}));
    EXPECT_TRUE(file.open(KString(u"setting.dat")));
    EXPECT_EQ(file.entries(), (std::map<KString, KString>{{u"X", u"1"}}));
}

TEST_F(PropertyFiles, FirstOccurrenceWinsAndSetReplaces)
{
    // Duplicates are treated differently by source: while loading, a key already present keeps its
    // first value, whereas set() overwrites it.
    writeBytes("setting.dat", records({u"[K] = first", u"[K] = second"}));
    PropertyFile file;
    file.open(KString(u"setting.dat"));
    EXPECT_EQ(file.get(KString(u"K")), KString(u"first"));
    file.set(KString(u"K"), KString(u"third"));
    EXPECT_EQ(file.get(KString(u"K")), KString(u"third"));
    EXPECT_EQ(file.entries().size(), 1u);
}

TEST_F(PropertyFiles, WordsAreCutAtTheSeparators)
{
    // The first two words of a line become key and value, and the rest is dropped. Brackets,
    // blanks, commas and equals signs all separate, so "[my key] = 7" splits into my, key and 7
    // and is stored as my with the value key.
    writeBytes("setting.dat", records({u"[VOLUMEse] = 12,5", u"[my key] = 7", u"[a]=b=c"}));
    PropertyFile file;
    file.open(KString(u"setting.dat"));
    EXPECT_EQ(file.get(KString(u"VOLUMEse")), KString(u"12"));
    EXPECT_EQ(file.get(KString(u"my")), KString(u"key"));
    EXPECT_EQ(file.get(KString(u"a")), KString(u"b"));
}

TEST_F(PropertyFiles, OneTokenLineRaisesAndKeepsWhatWasRead)
{
    // The second line has a key but no value word, so it raises. The load isn't rolled back: A
    // stays, and B is never reached.
    writeBytes("setting.dat", records({u"[A] = 1", u"[K] = ", u"[B] = 2"}));
    PropertyFile file;
    EXPECT_THROW(file.open(KString(u"setting.dat")), kolt::excp::NoSuchElementException);
    EXPECT_EQ(file.entries(), (std::map<KString, KString>{{u"A", u"1"}}));
}

TEST_F(PropertyFiles, TextFileEndingInALineBreakLoadsEveryLine)
{
    // The final line break yields one more, empty line, which ends the load only after both
    // entries are in.
    writeBytes("config.ini", "[A] = 1\r\n[B] = 2\r\n");
    PropertyFile file;
    file.open(KString(u"config.ini"));
    EXPECT_EQ(file.entries().size(), 2u);
}

TEST_F(PropertyFiles, OpenAgainReplacesTheEntries)
{
    writeBytes("setting.dat", records({u"[A] = 1"}));
    PropertyFile file;
    file.open(KString(u"setting.dat"));
    writeBytes("setting.dat", records({u"[B] = 2"}));
    file.open(KString(u"setting.dat"));
    EXPECT_EQ(file.entries(), (std::map<KString, KString>{{u"B", u"2"}}));
}

TEST_F(PropertyFiles, SaveIntoAMissingFolderIsNotFound)
{
    PropertyFile save;
    EXPECT_FALSE(save.open(KString(u"data\\morva2.sav")));
    save.set(KString(u"NowStage"), KString(u"3"));
    // open() tolerates the missing folder and returns false; save() raises and doesn't create the
    // folder.
    EXPECT_THROW(save.save(), kolt::excp::FileNotFoundException);
    EXPECT_FALSE(fs::exists("data"));
}

// The settings file the game writes on first start: 13 records, 442 bytes.
TEST_F(PropertyFiles, DefaultSettingsFileHasItsKnownSize)
{
    PropertyFile settings;
    settings.open(KString(u"setting.dat"));
    const std::pair<const char16_t*, const char16_t*> defaults[] = {
        {u"SCREEN", u"1"},       {u"LEVEL", u"12"},     {u"KEYattack", u"16"},  {u"KEYjump", u"32"},
        {u"KEYskill", u"64"},    {u"KEYsoak", u"128"},  {u"KEYliberate", u"256"}, {u"KEYhelp", u"512"},
        {u"KEYpause", u"1024"},  {u"COMBO", u"0"},      {u"VOLUMEse", u"50"},   {u"VOLUMEvoice", u"50"},
        {u"VOLUMEbgm", u"50"}};
    for (const auto& [key, value] : defaults) {
        settings.set(KString(key), KString(value));
    }
    settings.save();
    const std::string bytes = readBytes("setting.dat");
    // Each record takes a 4-byte length and two bytes per character of "[key] = value". The keys
    // have 101 characters, the values 29 and the punctuation 13 * 5 = 65, so 195 * 2 + 13 * 4 =
    // 442.
    EXPECT_EQ(bytes.size(), 442u);
    // The length counts characters, not bytes: "[COMBO] = 0" has 11 (0x0b), and the next record,
    // "[KEYattack] = 16", has 16 (0x10). The literal is split before B and C because those letters
    // would otherwise be read as part of the hex escape, and the size 30 is given because of the
    // zero bytes.
    EXPECT_EQ(bytes.substr(0, 30), std::string("\x0b\x00\x00\x00[\x00" "C\x00O\x00M\x00" "B\x00O\x00]\x00 \x00=\x00 \x00"
                                               "0\x00\x10\x00\x00\x00",
                                               30));
}

TEST_F(PropertyFiles, FailedSaveRaisesAndKeepsTheOldFile)
{
    const std::string old = records({u"[LEVEL] = 12"});
    writeBytes("setting.dat", old);
    PropertyFile settings;
    settings.open(KString(u"setting.dat"));
    settings.set(KString(u"LEVEL"), KString(u"14"));
    {
        // The faults last for this block only, so the save() after it can succeed.
        platform::files::ScopedWriteFaults faults({false, 0, true});
        EXPECT_THROW(settings.save(), kolt::excp::IOException);
    }
    EXPECT_EQ(readBytes("setting.dat"), old);
    // The failed save must leave no temporary file beside the old one. The entries survive it as
    // well, so the next save() still writes 14.
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"});
    settings.save();
    EXPECT_EQ(readBytes("setting.dat"), records({u"[LEVEL] = 14"}));
}

}  // namespace
