/*
 * Checks the player's progress record: its new-game values, reset and copy, the stage nodes it
 * opens, and its way to a save file and back. Expected contents come in two forms, Fields for the
 * record in memory and Properties for the file, and most tests start from the new game's version
 * of either and change a little. A loaded record keeps its property file and is saved back there,
 * while one without such a file is saved to the path it is given. The table tests write edited and
 * broken saves to see which still load and what the record makes of odd values.
 */
#include "classlib/excp/IOException.h"
#include "classlib/io/PropertyFile.h"
#include "platform/core/AtomicFileWriter.h"
#include "records/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kolt::KString;
using morva::action::data::PlayerData;
using morva::action::data::readSaveSlot;
using morva::action::data::saveFilePath;
using morva::datagen::Properties;
using morva::datagen::RecordBuilder;
using LoadResult = PlayerData::LoadResult;
namespace fs = std::filesystem;

namespace {

// Pairs a saved key with a pointer to member, so that loops over kFlags can set, read and compare
// the flags by index.
struct Flag {
    const char16_t* key;
    bool PlayerData::*field;
};

// Every flag of the record with the key it is saved under.
const Flag kFlags[] = {
    {u"RuziSkillN", &PlayerData::RuziSkillN},     {u"RuziSkillF", &PlayerData::RuziSkillF},
    {u"RuziSkillU", &PlayerData::RuziSkillU},     {u"RuziSkillD", &PlayerData::RuziSkillD},
    {u"RuziSkillJN", &PlayerData::RuziSkillJN},   {u"RuziSkillJF", &PlayerData::RuziSkillJF},
    {u"RuziSkillJU", &PlayerData::RuziSkillJU},   {u"RuziSkillJD", &PlayerData::RuziSkillJD},
    {u"TraningStage", &PlayerData::TraningStage}, {u"StageEx1", &PlayerData::StageEx1},
    {u"StageEx2", &PlayerData::StageEx2},         {u"StageEx3", &PlayerData::StageEx3},
    {u"StageEx4", &PlayerData::StageEx4},         {u"Stage1", &PlayerData::Stage1},
    {u"Stage2", &PlayerData::Stage2},             {u"Stage3", &PlayerData::Stage3},
    {u"Stage4", &PlayerData::Stage4},             {u"Stage5", &PlayerData::Stage5},
    {u"Stage6", &PlayerData::Stage6},             {u"Stage7", &PlayerData::Stage7},
    {u"FireAmulet", &PlayerData::FireAmulet},     {u"WaterAmulet", &PlayerData::WaterAmulet},
    {u"EarthAmulet", &PlayerData::EarthAmulet},   {u"WindAmulet", &PlayerData::WindAmulet},
    {u"AngelAmulet", &PlayerData::AngelAmulet},   {u"Kakera1", &PlayerData::Kakera1},
    {u"Kakera2", &PlayerData::Kakera2},           {u"Kakera3", &PlayerData::Kakera3},
};

// The fields a save or a copy carries, as one comparable value.
struct Fields {
    std::vector<bool> flags;
    int32_t nowStage, playerKind, spare, maxCombo;
    bool operator==(const Fields&) const = default;
};

// The item codes and the property file are not part of the value; tests that care about them check
// them separately.
Fields fieldsOf(const PlayerData& record)
{
    Fields fields{{}, record.NowStage, record.PlayerKind, record.Spare, record.MaxCombo};
    for (const Flag& flag : kFlags) {
        fields.flags.push_back(record.*flag.field);
    }
    return fields;
}

void PrintTo(const Fields& fields, std::ostream* os)
{
    for (size_t i = 0; i < fields.flags.size(); ++i) {
        if (fields.flags[i]) {
            *os << KString(kFlags[i].key).toUtf8() << ' ';
        }
    }
    *os << "NowStage " << fields.nowStage << " PlayerKind " << fields.playerKind << " Spare " << fields.spare
        << " MaxCombo " << fields.maxCombo;
}

Fields newGameFields()
{
    Fields fields{std::vector<bool>(std::size(kFlags), false), 0, 1, 3, 0};
    // Index 8 is the place of TraningStage in kFlags, after the eight RuziSkill entries at 0 to 7.
    // Adding or moving an entry ahead of it means changing this index and the one in
    // EachFieldSurvivesASaveAndALoad.
    fields.flags[8] = true;  // TraningStage
    return fields;
}

// The file a new record writes.
Properties newGameFile()
{
    // The 28 flags and three numbers make the 31 entries of a save. Spare gets none, since a save
    // does not store it.
    Properties file;
    for (const Flag& flag : kFlags) {
        file[flag.key] = u"false";
    }
    file[u"TraningStage"] = u"true";
    file[u"NowStage"] = u"0";
    file[u"PlayerKind"] = u"1";
    file[u"MaxCombo"] = u"0";
    return file;
}

class Progress : public morva::test::ScratchFolder {
protected:
    Progress() { fs::create_directories("data"); }

    static void writeSave(const std::string& path, const Properties& entries)
    {
        writeBytes(path, morva::datagen::encodePropertyFile(entries, false));
    }

    // A record unlike the new game in every stored field.
    static void fillDistinct(PlayerData& record)
    {
        for (size_t i = 0; i < std::size(kFlags); ++i) {
            // Runs true, false, true along kFlags, so both values occur: entries 0 and 2 are set,
            // entry 1 is cleared.
            record.*kFlags[i].field = i % 3 != 1;
        }
        record.NowStage = 104;
        record.PlayerKind = 2;
        record.Spare = -9;
        record.MaxCombo = -12345;
        record.otherItemCodes = {0x56017, 0x56018};
    }
};

TEST_F(Progress, NewRecordHasTheNewGameValues)
{
    PlayerData record;
    EXPECT_EQ(fieldsOf(record), newGameFields());
    EXPECT_EQ(record.getPropertyFile(), nullptr);
    EXPECT_TRUE(record.otherItemCodes.empty());
}

// The load gives the record a property file, and comparing pointers then shows that reset keeps
// the same object. The fields are changed in between, or the reset would have nothing to undo.
TEST_F(Progress, ResetGivesTheNewGameValuesAndKeepsThePropertyFile)
{
    writeSave("data/morva1.sav", newGameFile());
    PlayerData record;
    ASSERT_EQ(record.load(saveFilePath(0)), LoadResult::Loaded);
    const kolt::io::PropertyFile* file = record.getPropertyFile();
    fillDistinct(record);
    record.reset();
    EXPECT_EQ(fieldsOf(record), newGameFields());
    EXPECT_TRUE(record.otherItemCodes.empty());
    EXPECT_EQ(record.getPropertyFile(), file);
}

// The records are loaded from different files so that each has a property file of its own, and the
// copy must leave both pointers as they were. The target's item list is emptied, not replaced:
// 0x56019 goes, while 0x56017 and 0x56018 do not arrive.
TEST_F(Progress, CopyCarriesTheFieldsButNeitherListNorFile)
{
    writeSave("data/morva1.sav", newGameFile());
    writeSave("data/morva2.sav", newGameFile());
    PlayerData source;
    PlayerData target;
    ASSERT_EQ(source.load(saveFilePath(0)), LoadResult::Loaded);
    ASSERT_EQ(target.load(saveFilePath(1)), LoadResult::Loaded);
    const kolt::io::PropertyFile* sourceFile = source.getPropertyFile();
    const kolt::io::PropertyFile* targetFile = target.getPropertyFile();
    fillDistinct(source);
    target.otherItemCodes = {0x56019};

    PlayerData::copy(source, target);
    EXPECT_EQ(fieldsOf(target), fieldsOf(source));
    EXPECT_TRUE(target.otherItemCodes.empty());
    EXPECT_EQ(source.otherItemCodes, (std::vector<int32_t>{0x56017, 0x56018}));
    EXPECT_EQ(source.getPropertyFile(), sourceFile);
    EXPECT_EQ(target.getPropertyFile(), targetFile);
}

TEST_F(Progress, EachNodeIsOpenedByItsOwnFlag)
{
    const std::pair<int32_t, bool PlayerData::*> nodes[] = {
        {0, &PlayerData::TraningStage}, {101, &PlayerData::StageEx1}, {102, &PlayerData::StageEx2},
        {103, &PlayerData::StageEx3},   {104, &PlayerData::StageEx4}, {1, &PlayerData::Stage1},
        {2, &PlayerData::Stage2},       {3, &PlayerData::Stage3},     {4, &PlayerData::Stage4},
        {5, &PlayerData::Stage5},       {6, &PlayerData::Stage6},     {7, &PlayerData::Stage7}};
    for (const auto& [node, flag] : nodes) {
        PlayerData record;
        // A new record has node 0 open, which would spoil the other rounds. It is closed before
        // the flag under test is set, so that the round for TraningStage itself can open it again.
        record.TraningStage = false;
        record.*flag = true;
        for (const auto& [other, otherFlag] : nodes) {
            EXPECT_EQ(record.isNodeOpen(other), other == node) << node << " open, asking " << other;
        }
    }
    PlayerData all;
    for (const auto& entry : kFlags) {
        all.*entry.field = true;
    }
    // With all flags set, a false can come only from the number. Most of these values border the
    // ranges 0 to 7 and 101 to 104; 0x10000 would pass for node 0 if only its low 16 bits were
    // used.
    for (int32_t unknown : {-1, 8, 100, 105, 0x10000}) {
        EXPECT_FALSE(all.isNodeOpen(unknown)) << unknown;
    }
}

// Slots 0 to 2 give file numbers one higher. A slot outside that range is no error but gives the
// path without a number.
TEST_F(Progress, SaveFilePaths)
{
    const std::pair<int, const char16_t*> paths[] = {
        {0, u"data\\morva1.sav"}, {1, u"data\\morva2.sav"}, {2, u"data\\morva3.sav"},
        {-1, u"data\\morva.sav"}, {3, u"data\\morva.sav"}};
    for (const auto& [slot, path] : paths) {
        EXPECT_EQ(saveFilePath(slot), KString(path)) << slot;
    }
}

TEST_F(Progress, NewRecordSavedAtOnce)
{
    PlayerData record;
    record.save(saveFilePath(0));
    const std::string bytes = readBytes("data/morva1.sav");
    EXPECT_EQ(bytes, morva::datagen::encodePropertyFile(newGameFile(), false));
    // There are 31 records, each a four-byte length and UTF-16 text. The texts have 567 characters
    // together, so 567 * 2 + 31 * 4 = 1258.
    EXPECT_EQ(bytes.size(), 1258u);
    kolt::io::PropertyFile file;
    file.open(saveFilePath(0));
    // 3 is the new game's Spare and the value of no other field, so finding it would mean that
    // Spare had been written.
    for (const auto& [key, value] : file.entries()) {
        EXPECT_NE(value, KString(u"3")) << "Spare is stored nowhere, found under " << key.toUtf8();
    }
    EXPECT_EQ(namesIn(root() / "data"), std::vector<std::string>{"morva1.sav"});
}

// Each stored field on its own goes out under its key and comes back.
TEST_F(Progress, EachFieldSurvivesASaveAndALoad)
{
    for (const Flag& flag : kFlags) {
        PlayerData record;
        record.*flag.field = !(record.*flag.field);
        record.save(saveFilePath(2));
        kolt::io::PropertyFile file;
        file.open(saveFilePath(2));
        EXPECT_EQ(file.get(KString(flag.key)), KString(record.*flag.field ? u"true" : u"false"));
        EXPECT_EQ(file.entries().size(), 31u);

        PlayerData loaded;
        ASSERT_EQ(loaded.load(saveFilePath(2)), LoadResult::Loaded);
        // In the round that saves TraningStage as false it still comes back true, so there the
        // expectation differs from the saved record.
        Fields expected = fieldsOf(record);
        expected.flags[8] = true;  // a load never closes the training node
        EXPECT_EQ(fieldsOf(loaded), expected) << KString(flag.key).toUtf8();
        fs::remove("data/morva3.sav");
    }

    PlayerData record;
    // NowStage 2 needs Stage2 set, or the load would fall back to node 0 and the two records would
    // differ.
    record.Stage2 = true;
    record.NowStage = 2;
    record.PlayerKind = 2;
    record.MaxCombo = -40;
    record.save(saveFilePath(1));
    PlayerData loaded;
    ASSERT_EQ(loaded.load(saveFilePath(1)), LoadResult::Loaded);
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(record));
    kolt::io::PropertyFile file;
    file.open(saveFilePath(1));
    EXPECT_EQ(file.get(KString(u"MaxCombo")), KString(u"-40"));
}

TEST_F(Progress, MissingFileLeavesTheRecordAlone)
{
    PlayerData record;
    record.MaxCombo = 77;
    EXPECT_EQ(record.load(saveFilePath(0)), LoadResult::Missing);
    EXPECT_EQ(record.MaxCombo, 77);
    EXPECT_EQ(record.getPropertyFile(), nullptr);
    EXPECT_FALSE(fs::exists("data/morva1.sav"));

    // Starts as Loaded, so the check below proves that readSaveSlot() wrote the result.
    LoadResult result = LoadResult::Loaded;
    EXPECT_EQ(readSaveSlot(0, &result), nullptr);
    EXPECT_EQ(result, LoadResult::Missing);
}

// The record comes from slot 1 and is saved with slot 0's path, but the file it was loaded from
// wins: morva2.sav changes and morva1.sav does not appear. Saving to another slot takes a record
// without a property file, such as a new one filled by PlayerData::copy().
TEST_F(Progress, ALoadedRecordIsWrittenBackToItsOwnFile)
{
    writeSave("data/morva2.sav", newGameFile());
    auto record = readSaveSlot(1);
    ASSERT_NE(record, nullptr);
    record->MaxCombo = 12;
    record->save(saveFilePath(0));
    EXPECT_FALSE(fs::exists("data/morva1.sav"));
    Properties expected = newGameFile();
    expected[u"MaxCombo"] = u"12";
    EXPECT_EQ(readBytes("data/morva2.sav"), morva::datagen::encodePropertyFile(expected, false));
}

// A hand-edited save that still reads loads by the record's rules. Each
// case's entries replace or join those of a new game's save, since a save
// without one of the 31 is damaged.
struct EditedCase {
    Properties file;
    Fields expected;
    Properties savedBack;  // entries expected in the file after a save (besides the 31)
};

// The key is compared as text, since comparing two char16_t pointers would compare addresses. A
// key that is not in kFlags leaves the fields as they are.
Fields withFlag(Fields fields, const char16_t* key, bool value = true)
{
    for (size_t i = 0; i < std::size(kFlags); ++i) {
        if (std::u16string(kFlags[i].key) == key) {
            fields.flags[i] = value;
        }
    }
    return fields;
}

Fields withNumbers(Fields fields, int32_t nowStage, int32_t playerKind, int32_t maxCombo)
{
    fields.nowStage = nowStage;
    fields.playerKind = playerKind;
    fields.maxCombo = maxCombo;
    return fields;
}

void PrintTo(const EditedCase& c, std::ostream* os)
{
    *os << c.file.size() << " entries";
}

class EditedSave : public Progress, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(EditedSave, LoadsAsTheRecordSays)
{
    const EditedCase& c = GetParam();
    // The case is laid over a complete save. Replacing a known key keeps the total at 31, while an
    // unknown key adds one and must survive the save: the case with Note and Spare ends at 33
    // entries.
    Properties edited = newGameFile();
    for (const auto& [key, value] : c.file) {
        edited[key] = value;
    }
    writeSave("data/morva1.sav", edited);
    auto record = readSaveSlot(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(fieldsOf(*record), c.expected);

    record->save(saveFilePath(0));
    kolt::io::PropertyFile file;
    file.open(saveFilePath(0));
    EXPECT_EQ(file.entries().size(), 31u + c.savedBack.size());
    for (const auto& [key, value] : c.savedBack) {
        EXPECT_EQ(file.get(KString(key)), KString(value));
    }
}

// Expectations start from the new game's fields, so a row states what its edit changes. PlayerKind
// is taken as it reads, so -3 comes through, while NowStage counts only if its node is open. The
// Spare entry of 8 stays in the file without reaching the record, whose Spare is still 3.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedSave,
    ::testing::Values(
        // Only the exact text "true" sets a flag; nothing clears one.
        EditedCase{{{u"RuziSkillN", u"TRUE"}, {u"RuziSkillF", u"1"}, {u"RuziSkillU", u"true"},
                    {u"TraningStage", u"false"}},
                   withFlag(withNumbers(newGameFields(), 0, 1, 0), u"RuziSkillU"), {}},
        // Numbers that are no numbers read as 0, texts as their leading number.
        EditedCase{{{u"PlayerKind", u"2"}, {u"NowStage", u"abc"}}, withNumbers(newGameFields(), 0, 2, 0), {}},
        EditedCase{{{u"MaxCombo", u"345x"}, {u"PlayerKind", u"-3"}}, withNumbers(newGameFields(), 0, -3, 345), {}},
        // The current node is kept when it is open...
        EditedCase{{{u"Stage5", u"true"}, {u"NowStage", u"5"}, {u"PlayerKind", u"1"}},
                   withNumbers(withFlag(newGameFields(), u"Stage5"), 5, 1, 0), {}},
        EditedCase{{{u"StageEx3", u"true"}, {u"NowStage", u"103"}, {u"PlayerKind", u"1"}},
                   withNumbers(withFlag(newGameFields(), u"StageEx3"), 103, 1, 0), {}},
        // ...and falls back to the training node when it is closed or no node.
        EditedCase{{{u"Stage5", u"true"}, {u"NowStage", u"6"}, {u"PlayerKind", u"1"}},
                   withNumbers(withFlag(newGameFields(), u"Stage5"), 0, 1, 0), {}},
        EditedCase{{{u"NowStage", u"55"}, {u"PlayerKind", u"1"}}, withNumbers(newGameFields(), 0, 1, 0), {}},
        EditedCase{{{u"NowStage", u"-1"}, {u"PlayerKind", u"1"}}, withNumbers(newGameFields(), 0, 1, 0), {}},
        // Keys the record does not know stay in the file.
        EditedCase{{{u"Note", u"hello"}, {u"PlayerKind", u"1"}, {u"Spare", u"8"}},
                   withNumbers(newGameFields(), 0, 1, 0), {{u"Note", u"hello"}, {u"Spare", u"8"}}}),
    morva::test::RowName());

// A damaged save cannot be loaded: its slot reads as empty and can be saved
// over, and nothing is raised.
struct DamagedCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedSave : public Progress, public ::testing::WithParamInterface<DamagedCase> {};

// A failed load must leave the record as new and without a property file. Reading must not change
// the broken file either; it is replaced only when a record is saved to its path.
TEST_P(DamagedSave, IsNotLoadableAndCanBeSavedOver)
{
    const DamagedCase& c = GetParam();
    writeBytes("data/morva3.sav", c.bytes);

    PlayerData record;
    EXPECT_EQ(record.load(saveFilePath(2)), LoadResult::Damaged);
    EXPECT_EQ(fieldsOf(record), newGameFields());
    EXPECT_EQ(record.getPropertyFile(), nullptr);

    LoadResult result = LoadResult::Loaded;
    EXPECT_EQ(readSaveSlot(2, &result), nullptr);
    EXPECT_EQ(result, LoadResult::Damaged);
    EXPECT_EQ(readBytes("data/morva3.sav"), c.bytes);
    EXPECT_TRUE(headless().boxRecorder().records().empty());

    PlayerData fresh;
    fresh.save(saveFilePath(2));
    EXPECT_EQ(readBytes("data/morva3.sav"), morva::datagen::encodePropertyFile(newGameFile(), false));
}

// Encodes the lines just as they stand and adds none of the keys a save needs, so whole, readable
// records can still make a damaged save.
std::string saveRecords(std::initializer_list<std::u16string> lines)
{
    RecordBuilder builder;
    for (const std::u16string& line : lines) {
        builder.addString(line);
    }
    return builder.bytes();
}

// record_cut_short ends inside its second record: the first takes 4 + 20 * 2 = 44 bytes, so a cut
// at 50 leaves the second one's length and a single character. Literals holding zero bytes are
// passed with their size, since std::string would otherwise stop at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSave,
    ::testing::Values(
        DamagedCase{"record_cut_short", saveRecords({u"[AngelAmulet] = true", u"[Stage1] = true"}).substr(0, 50)},
        DamagedCase{"length_without_its_record", saveRecords({u"[Stage1] = true"}) + std::string("\x0b\x00\x00\x00", 4)},
        DamagedCase{"line_without_a_value", saveRecords({u"[Stage1] = true", u"[Stage2] = ", u"[Stage3] = true"})},
        DamagedCase{"huge_length", RecordBuilder().addInt(0x7FFFFFF0).addRaw(std::string("[\0", 2)).bytes()},
        DamagedCase{"negative_length", RecordBuilder().addInt(-1).addRaw(std::string("[\0", 2)).bytes()},
        // Cut between two records, or before the first: every key a save
        // writes is missing from the end on.
        DamagedCase{"empty_file", ""},
        DamagedCase{"cut_at_a_record_boundary", saveRecords({u"[AngelAmulet] = true", u"[EarthAmulet] = false"})},
        DamagedCase{"all_but_the_last_record", morva::datagen::encodePropertyFile(
                                                   [] {
                                                       Properties file = newGameFile();
                                                       // WindAmulet sorts last among the 31 keys, so
                                                       // without it the save has 30 whole records and lacks
                                                       // just the final one.
                                                       file.erase(u"WindAmulet");
                                                       return file;
                                                   }(),
                                                   false)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each set of write faults makes the save throw. The earlier file must then be the same byte for
// byte and alone in its folder, with no half-written file beside it.
TEST_F(Progress, InterruptedSaveLeavesThePreviousFile)
{
    PlayerData record;
    record.Stage1 = true;
    record.save(saveFilePath(0));
    const std::string previous = readBytes("data/morva1.sav");

    record.Stage2 = true;
    for (const platform::files::WriteFaults& faults :
         {platform::files::WriteFaults{false, 7, false}, platform::files::WriteFaults{false, 0, true}}) {
        // In force until the end of the round, so the load after the loop runs without faults.
        platform::files::ScopedWriteFaults inject(faults);
        EXPECT_THROW(record.save(saveFilePath(0)), kolt::excp::IOException);
        EXPECT_EQ(readBytes("data/morva1.sav"), previous);
        EXPECT_EQ(namesIn(root() / "data"), std::vector<std::string>{"morva1.sav"});
    }
    // Stage2 was set in memory only, so the file still holds the state of the first save.
    auto loaded = readSaveSlot(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Stage1);
    EXPECT_FALSE(loaded->Stage2);
}

}  // namespace
