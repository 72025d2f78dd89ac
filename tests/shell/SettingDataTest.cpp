/*
 * Checks how the settings record turns setting.dat into values and back, for files that are
 * missing, odd, damaged or interrupted while being saved. Constructing a SettingData reads the
 * file and also hands the button masks to the shared ButtonData, so the tests write the file first
 * and then compare both views of the masks. Changes stay in memory until save(). Expected files
 * come from the datagen encoder and are compared byte for byte.
 */
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/PropertyFile.h"
#include "platform/core/AtomicFileWriter.h"
#include "records/config/SettingData.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using kolt::KString;
using kolt::dxt::event::ButtonData;
using morva::config::SettingData;
using morva::datagen::Properties;
using morva::datagen::RecordBuilder;
namespace fs = std::filesystem;

namespace {

using Masks = std::array<int32_t, SettingData::ACTION_COUNT>;
// Indexed by ButtonAction: attack, jump, skill, soak, liberate, help, pause. Each default is a
// single bit, doubling from 16 to 1024.
constexpr Masks kDefaultMasks = {16, 32, 64, 128, 256, 512, 1024};

const char16_t* const kLoadCaption = u"SettingData::load()";

// The file written for the defaults with the given combo value.
Properties defaultFile(const std::u16string& combo = u"0")
{
    // The stored numbers have their own scale: SCREEN 1 is windowed and 2 full screen, and LEVEL
    // runs from 10 (one hit) to 14 (nightmare), so 12 is normal.
    return {{u"COMBO", combo},       {u"KEYattack", u"16"}, {u"KEYhelp", u"512"},  {u"KEYjump", u"32"},
            {u"KEYliberate", u"256"}, {u"KEYpause", u"1024"}, {u"KEYskill", u"64"},  {u"KEYsoak", u"128"},
            {u"LEVEL", u"12"},        {u"SCREEN", u"1"},      {u"VOLUMEbgm", u"50"}, {u"VOLUMEse", u"50"},
            {u"VOLUMEvoice", u"50"}};
}

// Writes the lines as they stand and in the order given, so a test can also produce malformed
// content, such as a line without a value.
std::string records(std::initializer_list<std::u16string> lines)
{
    RecordBuilder builder;
    for (const std::u16string& line : lines) {
        builder.addString(line);
    }
    return builder.bytes();
}

class Settings : public morva::test::ScratchFolder {
protected:
    static Masks recordMasks(const SettingData& settings)
    {
        Masks masks{};
        for (int a = 0; a < SettingData::ACTION_COUNT; ++a) {
            masks[a] = settings.getButton(static_cast<SettingData::ButtonAction>(a));
        }
        return masks;
    }

    static Masks buttonDataMasks()
    {
        Masks masks{};
        for (int a = 0; a < SettingData::ACTION_COUNT; ++a) {
            // ButtonData numbers its buttons from 1 where ButtonAction starts at 0, so attack is
            // read from button 1 and pause from button 7.
            masks[a] = ButtonData::getInstance()->getButton(a + 1);
        }
        return masks;
    }

    std::vector<platform::headless::BoxRecord> boxes() { return headless().boxRecorder().records(); }
};

TEST_F(Settings, MissingFileGivesTheDefaultsAndNoFileUntilSaved)
{
    SettingData settings;
    EXPECT_FALSE(settings.isFullScreen());
    EXPECT_EQ(settings.getLevel(), morva::LEVEL_NORMAL);
    EXPECT_EQ(recordMasks(settings), kDefaultMasks);
    EXPECT_EQ(buttonDataMasks(), kDefaultMasks);
    EXPECT_EQ(settings.getSoundEffectVolume(), 50);
    EXPECT_EQ(settings.getVoiceVolume(), 50);
    EXPECT_EQ(settings.getMusicVolume(), 50);
    EXPECT_EQ(settings.getCombo(), 0);
    // Loading must not create the file, and a missing one is a normal start, so no box appears
    // either.
    EXPECT_FALSE(fs::exists("setting.dat"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Settings, SavedAtExitDecodesToTheDefaultsInKeyOrder)
{
    SettingData settings;
    settings.save();
    const std::string bytes = readBytes("setting.dat");
    EXPECT_EQ(bytes, morva::datagen::encodePropertyFile(defaultFile(), false));
    // The 13 records each have a 4-byte length, 52 bytes in all, and their 195 UTF-16 units take
    // 390 more: 442 together.
    EXPECT_EQ(bytes.size(), 442u);
    EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"}) << "no temporary file is left";
}

TEST_F(Settings, ChangesSurviveASaveAndAFreshRead)
{
    {
        SettingData settings;
        settings.setFullScreen(true);
        settings.setLevel(morva::LEVEL_NIGHTMARE);
        settings.setButton(SettingData::ACTION_ATTACK, 0x2000);
        settings.setButton(SettingData::ACTION_PAUSE, 16);
        settings.setSoundEffectVolume(80);
        settings.setVoiceVolume(0);
        settings.setMusicVolume(100);
        // The combo is not held within a range as the volumes are: -7 must come back unchanged.
        settings.setCombo(-7);
        settings.save();
    }
    // The first record is already destroyed by the end of its block; releasing the global objects
    // as well makes the values checked below come from the file.
    kolt::manager::GlobalObject::releaseAll();

    SettingData again;
    EXPECT_TRUE(again.isFullScreen());
    EXPECT_EQ(again.getLevel(), morva::LEVEL_NIGHTMARE);
    const Masks expected = {0x2000, 32, 64, 128, 256, 512, 16};
    EXPECT_EQ(recordMasks(again), expected);
    EXPECT_EQ(buttonDataMasks(), expected);
    EXPECT_EQ(again.getSoundEffectVolume(), 80);
    EXPECT_EQ(again.getVoiceVolume(), 0);
    EXPECT_EQ(again.getMusicVolume(), 100);
    EXPECT_EQ(again.getCombo(), -7);
    kolt::io::PropertyFile file;
    file.open(KString(u"setting.dat"));
    EXPECT_EQ(file.get(KString(u"SCREEN")), KString(u"2"));
    EXPECT_EQ(file.get(KString(u"LEVEL")), KString(u"14"));
}

TEST_F(Settings, DefaultsKeepTheComboAndKeysTheRecordDoesNotKnow)
{
    writeBytes("setting.dat", records({u"[COMBO] = 9", u"[EXTRA] = x", u"[LEVEL] = 10", u"[SCREEN] = 2"}));
    SettingData settings;
    settings.setButton(SettingData::ACTION_JUMP, 0x800);
    settings.setMusicVolume(3);
    // Resets screen, level, masks and volumes, and passes the masks to ButtonData at once, before
    // any save. COMBO 9 and the unknown EXTRA stay, while LEVEL 10 and SCREEN 2 give way to 12 and
    // 1.
    settings.setDefaults();
    EXPECT_EQ(buttonDataMasks(), kDefaultMasks);
    settings.save();
    Properties expected = defaultFile(u"9");
    expected[u"EXTRA"] = u"x";
    EXPECT_EQ(readBytes("setting.dat"), morva::datagen::encodePropertyFile(expected, false));
}

TEST_F(Settings, KeyNames)
{
    // The ids run without a gap from 0x123456 to 0x123463, with the seven keys in ButtonAction
    // order. 0x123455 and 0x123464 are the neighbours just outside, so an off-by-one at either end
    // is caught.
    const std::pair<int32_t, const char16_t*> names[] = {
        {0x123456, u"SCREEN"},    {0x123457, u"LEVEL"},       {0x123458, u"KEYattack"}, {0x123459, u"KEYjump"},
        {0x12345A, u"KEYskill"},  {0x12345B, u"KEYsoak"},     {0x12345C, u"KEYliberate"}, {0x12345D, u"KEYhelp"},
        {0x12345E, u"KEYpause"},  {0x12345F, u"COMBO"},       {0x123460, u"VOLUMEse"},  {0x123461, u"VOLUMEvoice"},
        {0x123462, u"VOLUMEbgm"}, {0x123463, u"SCENEid"},     {0x123455, u""},          {0x123464, u""},
        {0, u""}};
    for (const auto& [id, name] : names) {
        EXPECT_EQ(SettingData::keyName(id), KString(name)) << std::hex << id;
    }
}

// What a file holding the given entries loads as.
struct LoadCase {
    // Keys left out load as their defaults, so a row needs only the entries it is about.
    Properties file;
    bool fullScreen;
    int32_t level;
    Masks masks;
    int32_t soundEffect, voice, music, combo;
};

// GoogleTest finds this by argument-dependent lookup and prints it in place of the object's raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.file.size() << " entries";
}

class SettingsLoad : public Settings, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ReadsAsTheRecordSays)
{
    const LoadCase& c = GetParam();
    writeBytes("setting.dat", morva::datagen::encodePropertyFile(c.file, false));
    SettingData settings;
    EXPECT_EQ(settings.isFullScreen(), c.fullScreen);
    EXPECT_EQ(settings.getLevel(), c.level);
    EXPECT_EQ(recordMasks(settings), c.masks);
    EXPECT_EQ(buttonDataMasks(), c.masks);
    EXPECT_EQ(settings.getSoundEffectVolume(), c.soundEffect);
    EXPECT_EQ(settings.getVoiceVolume(), c.voice);
    EXPECT_EQ(settings.getMusicVolume(), c.music);
    EXPECT_EQ(settings.getCombo(), c.combo);
    // A value out of range is corrected without telling the player; the warning is for files whose
    // records cannot be read.
    EXPECT_TRUE(boxes().empty());
}

// Attack and jump trade places and pause moves to 8192, which is 0x2000; the other four are absent
// from that row's file.
constexpr Masks kSwapped = {32, 16, 64, 128, 256, 512, 0x2000};

// Levels 9, 15 and the lowest int32 lie outside 10 to 14 and fall back to normal. 99999999999 does
// not fit in 32 bits and must end at 100 instead of wrapping. The bad masks are no bit (0), two
// bits (48 is 32 + 16), single bits that are not action buttons (1 and 16384) and a negative
// number. Their rows also hold a good KEYattack of 32, so the expected 16 shows that one bad key
// resets the good ones too.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLoad,
    ::testing::Values(
        LoadCase{{{u"LEVEL", u"13"}}, false, morva::LEVEL_HARD, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"VOLUMEse", u"80"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 80, 50, 50, 0},
        LoadCase{{{u"SCREEN", u"1"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"SCREEN", u"0"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"SCREEN", u"2"}}, true, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"LEVEL", u"9"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"LEVEL", u"10"}}, false, morva::LEVEL_ONE_HIT, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"LEVEL", u"14"}}, false, morva::LEVEL_NIGHTMARE, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"LEVEL", u"15"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"LEVEL", u"-2147483648"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"COMBO", u"123"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 123},
        // Volumes are kept within 0 .. 100; a text reads as 0.
        LoadCase{{{u"VOLUMEse", u"-5"}, {u"VOLUMEvoice", u"101"}, {u"VOLUMEbgm", u"99999999999"}},
                 false, morva::LEVEL_NORMAL, kDefaultMasks, 0, 100, 100, 0},
        LoadCase{{{u"VOLUMEse", u"abc"}, {u"VOLUMEvoice", u"100"}, {u"VOLUMEbgm", u"0"}},
                 false, morva::LEVEL_NORMAL, kDefaultMasks, 0, 100, 0, 0},
        // Any one action button per action is taken, however they are shared out.
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYjump", u"16"}, {u"KEYpause", u"8192"}},
                 false, morva::LEVEL_NORMAL, kSwapped, 50, 50, 50, 0},
        // A mask of no single action button puts all seven back.
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYjump", u"0"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYsoak", u"48"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYhelp", u"1"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYliberate", u"16384"}},
                 false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0},
        LoadCase{{{u"KEYattack", u"32"}, {u"KEYskill", u"-16"}}, false, morva::LEVEL_NORMAL, kDefaultMasks, 50, 50, 50, 0}),
    morva::test::RowName());

// A damaged file starts with the defaults, says so once, and the next save
// replaces it with the defaults alone.
struct DamagedCase {
    const char* name;
    std::string bytes;
    // The first part of the box text; the test appends a full-width colon and the file's absolute
    // path.
    const char16_t* message;
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsDamaged : public Settings, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SettingsDamaged, StartsWithTheDefaultsAndOneWarning)
{
    expectBox(u"SettingData::load()");
    const DamagedCase& c = GetParam();
    writeBytes("setting.dat", c.bytes);
    SettingData settings;
    EXPECT_FALSE(settings.isFullScreen());
    // Entries read before the damage are dropped as well: the line_without_a_value file holds
    // LEVEL 14, yet normal is expected.
    EXPECT_EQ(settings.getLevel(), morva::LEVEL_NORMAL);
    EXPECT_EQ(buttonDataMasks(), kDefaultMasks);
    EXPECT_EQ(settings.getSoundEffectVolume(), 50);
    EXPECT_EQ(settings.getCombo(), 0);

    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.kind, platform::BoxKind::Warning);
    EXPECT_EQ(shown[0].request.caption, std::u16string(kLoadCaption));
    // The warning tells the player which file was set aside.
    EXPECT_EQ(shown[0].request.text, KString(c.message).append(u"：").append(absolute("setting.dat")));
    EXPECT_EQ(readBytes("setting.dat"), c.bytes) << "left alone until the save";

    settings.save();
    EXPECT_EQ(readBytes("setting.dat"), morva::datagen::encodePropertyFile(defaultFile(), false));
}

// A "[LEVEL] = 14" record takes 28 bytes, 4 of length and 12 units of 2, so a cut at 40 leaves the
// second record its length and 8 of its 24 bytes. The second row ends right after a length of 11.
// The huge length has only 2 bytes behind it and gives the same message as the cut record. The
// explicit sizes passed to std::string keep the zero bytes, at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsDamaged,
    ::testing::Values(
        DamagedCase{"record_cut_short", records({u"[LEVEL] = 14", u"[SCREEN] = 2"}).substr(0, 40),
                    u"ByteFileReader::readLine()###文字列長が不正です。"},
        DamagedCase{"length_without_its_record", records({u"[LEVEL] = 14"}) + std::string("\x0b\x00\x00\x00", 4),
                    u"EOFException::ファイルの終端に来ています。"},
        DamagedCase{"line_without_a_value", records({u"[LEVEL] = 14", u"[SCREEN] = ", u"[COMBO] = 3"}),
                    u"NoSuchElementException::値が取得できません。"},
        DamagedCase{"huge_length", RecordBuilder().addInt(0x7FFFFFF0).addRaw(std::string("[\0", 2)).bytes(),
                    u"ByteFileReader::readLine()###文字列長が不正です。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, InterruptedSaveLeavesThePreviousFile)
{
    const std::string previous = records({u"[LEVEL] = 13"});
    writeBytes("setting.dat", previous);
    SettingData settings;
    settings.setLevel(morva::LEVEL_EASY);
    // Each fault lasts for one pass, as inject is destroyed at the end of the body. The save must
    // throw, keep the old bytes in place and leave no second file behind.
    for (const platform::files::WriteFaults& faults :
         {platform::files::WriteFaults{false, 5, false}, platform::files::WriteFaults{false, 0, true}}) {
        platform::files::ScopedWriteFaults inject(faults);
        EXPECT_THROW(settings.save(), kolt::excp::IOException);
        EXPECT_EQ(readBytes("setting.dat"), previous);
        EXPECT_EQ(namesIn(root()), std::vector<std::string>{"setting.dat"});
    }
    // The failed saves do not lose the change held in memory, so the same object can be saved
    // again; LEVEL_EASY is stored as 11.
    settings.save();
    kolt::io::PropertyFile file;
    file.open(KString(u"setting.dat"));
    EXPECT_EQ(file.get(KString(u"LEVEL")), KString(u"11"));
}

}  // namespace
