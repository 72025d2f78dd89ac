/*
 * Moves the progress record to and from a property file, driven by tables that pair each key text
 * with a pointer to its field. load checks that the file is whole before it touches a field, then
 * reads the tables and corrects the map position. save and saveOver both write through writeKeys
 * and differ in which file they write into. The held property file links these calls: a successful
 * load or an earlier save leaves it set, and the next save goes back to it. copy and reset use the
 * same tables but leave that file alone.
 */
#include "records/data/PlayerData.h"

#include "classlib/excp/Exception.h"
#include "classlib/io/FileInfo.h"

#include <iostream>

namespace morva::action::data {

using kolt::KString;
using kolt::io::PropertyFile;

namespace {

// The member pointer lets one loop read, write or copy every flag of a table; a flag missing from
// the tables would be neither saved nor copied.
struct FlagKey {
    const char16_t* key;
    bool PlayerData::*flag;
};

struct NumberKey {
    const char16_t* key;
    int32_t PlayerData::*number;
};

// The flags in the order a save sets them.
constexpr FlagKey kSkillFlags[] = {
    {u"RuziSkillN", &PlayerData::RuziSkillN},   {u"RuziSkillF", &PlayerData::RuziSkillF},
    {u"RuziSkillU", &PlayerData::RuziSkillU},   {u"RuziSkillD", &PlayerData::RuziSkillD},
    {u"RuziSkillJN", &PlayerData::RuziSkillJN}, {u"RuziSkillJF", &PlayerData::RuziSkillJF},
    {u"RuziSkillJU", &PlayerData::RuziSkillJU}, {u"RuziSkillJD", &PlayerData::RuziSkillJD},
};

constexpr FlagKey kFoundFlags[] = {
    {u"FireAmulet", &PlayerData::FireAmulet},   {u"WaterAmulet", &PlayerData::WaterAmulet},
    {u"EarthAmulet", &PlayerData::EarthAmulet}, {u"WindAmulet", &PlayerData::WindAmulet},
    {u"AngelAmulet", &PlayerData::AngelAmulet}, {u"Kakera1", &PlayerData::Kakera1},
    {u"Kakera2", &PlayerData::Kakera2},         {u"Kakera3", &PlayerData::Kakera3},
};

// A load reads the amulets in this order; the outcome is the same.
constexpr FlagKey kFoundFlagsReadOrder[] = {
    {u"WindAmulet", &PlayerData::WindAmulet},   {u"WaterAmulet", &PlayerData::WaterAmulet},
    {u"EarthAmulet", &PlayerData::EarthAmulet}, {u"FireAmulet", &PlayerData::FireAmulet},
    {u"AngelAmulet", &PlayerData::AngelAmulet}, {u"Kakera1", &PlayerData::Kakera1},
    {u"Kakera2", &PlayerData::Kakera2},         {u"Kakera3", &PlayerData::Kakera3},
};

// A row added to this table, kSkillFlags or kFoundFlags is also demanded by firstMissingKey, so a
// save written before the addition would then load as Damaged.
constexpr FlagKey kNodeFlags[] = {
    {u"TraningStage", &PlayerData::TraningStage},
    {u"StageEx1", &PlayerData::StageEx1},
    {u"StageEx2", &PlayerData::StageEx2},
    {u"StageEx3", &PlayerData::StageEx3},
    {u"StageEx4", &PlayerData::StageEx4},
    {u"Stage1", &PlayerData::Stage1},
    {u"Stage2", &PlayerData::Stage2},
    {u"Stage3", &PlayerData::Stage3},
    {u"Stage4", &PlayerData::Stage4},
    {u"Stage5", &PlayerData::Stage5},
    {u"Stage6", &PlayerData::Stage6},
    {u"Stage7", &PlayerData::Stage7},
};

// Which flag opens which stage-select node.
struct NodeFlag {
    int32_t node;
    bool PlayerData::*flag;
};

// Kept apart from kNodeFlags because the ids do not follow from the order there; a new node needs
// a row in both tables.
constexpr NodeFlag kNodes[] = {
    {0, &PlayerData::TraningStage}, {101, &PlayerData::StageEx1}, {102, &PlayerData::StageEx2},
    {103, &PlayerData::StageEx3},   {104, &PlayerData::StageEx4}, {1, &PlayerData::Stage1},
    {2, &PlayerData::Stage2},       {3, &PlayerData::Stage3},     {4, &PlayerData::Stage4},
    {5, &PlayerData::Stage5},       {6, &PlayerData::Stage6},     {7, &PlayerData::Stage7},
};

constexpr NumberKey kNowStage = {u"NowStage", &PlayerData::NowStage};
constexpr NumberKey kPlayerKind = {u"PlayerKind", &PlayerData::PlayerKind};
constexpr NumberKey kMaxCombo = {u"MaxCombo", &PlayerData::MaxCombo};

const char16_t* const kTrue = u"true";
const char16_t* const kFalse = u"false";

// Only ever raises a flag: with Stage3 already set, a file saying "false" leaves it set. To get
// the file's state alone, load into a new or reset record.
void readFlag(PlayerData& record, const PropertyFile& file, const FlagKey& entry)
{
    if (file.get(KString(entry.key)).equals(kTrue)) {
        record.*entry.flag = true;
    }
}

// Unlike a flag, a number replaces the earlier value whatever the file holds.
void readNumber(PlayerData& record, const PropertyFile& file, const NumberKey& entry)
{
    record.*entry.number = kolt::stringToInt(file.get(KString(entry.key)));
}

void writeFlag(const PlayerData& record, PropertyFile& file, const FlagKey& entry)
{
    // An unset flag is written out as "false" and not left away, because firstMissingKey takes an
    // absent key for a cut file.
    file.set(KString(entry.key), KString(record.*entry.flag ? kTrue : kFalse));
}

void writeNumber(const PlayerData& record, PropertyFile& file, const NumberKey& entry)
{
    file.set(KString(entry.key), KString().assign(record.*entry.number));
}

// Every save holds all the keys a save writes; one missing means the file
// was cut short (an empty file, or a cut between two records) and would
// load with progress silently lost.
KString firstMissingKey(const PropertyFile& file)
{
    // The braced list needs pointers of one type, which holds because both tables have eight rows.
    // kNodeFlags has twelve and so gets a loop of its own.
    for (const auto* table : {&kSkillFlags, &kFoundFlags}) {
        for (const FlagKey& entry : *table) {
            if (!file.hasKey(KString(entry.key))) {
                return KString(entry.key);
            }
        }
    }
    for (const FlagKey& entry : kNodeFlags) {
        if (!file.hasKey(KString(entry.key))) {
            return KString(entry.key);
        }
    }
    for (const NumberKey& entry : {kNowStage, kPlayerKind, kMaxCombo}) {
        if (!file.hasKey(KString(entry.key))) {
            return KString(entry.key);
        }
    }
    // The empty text means that nothing is missing; load tests for exactly that.
    return KString();
}

}  // namespace

PlayerData::PlayerData() = default;

PlayerData::~PlayerData() = default;

void PlayerData::reset()
{
    // A fresh record supplies the values, so the initialisers in the class stay the one place that
    // defines a new game.
    const PlayerData newGame;
    copy(newGame, *this);
}

void PlayerData::copy(const PlayerData& source, PlayerData& target)
{
    for (const FlagKey& entry : kSkillFlags) {
        target.*entry.flag = source.*entry.flag;
    }
    for (const FlagKey& entry : kFoundFlags) {
        target.*entry.flag = source.*entry.flag;
    }
    for (const FlagKey& entry : kNodeFlags) {
        target.*entry.flag = source.*entry.flag;
    }
    target.NowStage = source.NowStage;
    target.PlayerKind = source.PlayerKind;
    // Spare has no key in the save file: copy carries it over, while load leaves it as it was.
    target.Spare = source.Spare;
    target.MaxCombo = source.MaxCombo;
    target.otherItemCodes.clear();
}

PlayerData::LoadResult PlayerData::load(const KString& path)
{
    // Asked before anything changes, so a missing slot is told apart from a damaged one and the
    // property file held so far stays.
    if (!kolt::io::FileInfo(path).exists()) {
        return LoadResult::Missing;
    }
    // Dropped before the new file is read: after a Damaged result no file is held, and a later
    // save opens its own path instead of writing into the earlier file.
    propertyFile.reset();
    // A file that cannot be read whole is left alone, and the record with
    // it: a save into its slot keeps it beside the new one (saveOver).
    auto file = std::make_unique<PropertyFile>();
    try {
        file->open(path);
    } catch (const kolt::excp::Exception& e) {
        // The message names the file.
        std::cerr << e.getMessage().toUtf8() << '\n';
        return LoadResult::Damaged;
    }
    // The whole key set is checked before the first field is assigned, so a cut file cannot leave
    // the record half changed.
    if (const KString missing = firstMissingKey(*file); !missing.empty()) {
        std::cerr << path.toUtf8() << ": no " << missing.toUtf8() << " record\n";
        return LoadResult::Damaged;
    }
    propertyFile = std::move(file);
    readFlags(*propertyFile);
    // Has to follow readFlags, because whether a node is open depends on the flags just read.
    settleNowStage();
    return LoadResult::Loaded;
}

void PlayerData::readFlags(const PropertyFile& file)
{
    for (const FlagKey& entry : kSkillFlags) {
        readFlag(*this, file, entry);
    }
    for (const FlagKey& entry : kFoundFlagsReadOrder) {
        readFlag(*this, file, entry);
    }
    readNumber(*this, file, kNowStage);
    for (const FlagKey& entry : kNodeFlags) {
        readFlag(*this, file, entry);
    }
    readNumber(*this, file, kPlayerKind);
    readNumber(*this, file, kMaxCombo);
}

// A hand-edited save may name a node the player could never have stood on;
// the stage select would then start on a closed node.
void PlayerData::settleNowStage()
{
    // NowStage 5 with Stage5 unset goes back to 0, and so does an id such as 50 that kNodes does
    // not list.
    if (!isNodeOpen(NowStage)) {
        NowStage = TRAINING_NODE;
    }
}

void PlayerData::save(const KString& path)
{
    if (!propertyFile) {
        auto file = std::make_unique<PropertyFile>();
        try {
            file->open(path);
        } catch (const kolt::excp::Exception&) {
            // A damaged slot is saved over: nothing of it is worth keeping.
            file->clear();
        }
        propertyFile = std::move(file);
    }
    writeKeys(*propertyFile);
    propertyFile->save();
}

void PlayerData::saveOver(const KString& path, const KString& keptPath)
{
    // Replaces a held file too, where save would go on using it; later calls of save therefore
    // write to this path.
    propertyFile = std::make_unique<PropertyFile>();
    propertyFile->openEmpty(path);
    writeKeys(*propertyFile);
    propertyFile->saveKeepingReplaced(keptPath);
}

// Writes 8 + 8 + 12 flags and 3 numbers, the 31 keys firstMissingKey asks for; the two must change
// together, or new saves could be refused on loading. Item codes are not written.
void PlayerData::writeKeys(PropertyFile& file) const
{
    for (const FlagKey& entry : kSkillFlags) {
        writeFlag(*this, file, entry);
    }
    for (const FlagKey& entry : kFoundFlags) {
        writeFlag(*this, file, entry);
    }
    for (const FlagKey& entry : kNodeFlags) {
        writeFlag(*this, file, entry);
    }
    writeNumber(*this, file, kNowStage);
    writeNumber(*this, file, kPlayerKind);
    writeNumber(*this, file, kMaxCombo);
}

bool PlayerData::isNodeOpen(int32_t nodeId) const
{
    // Id 103 finds StageEx3 and returns that flag; id 8 has no row and falls through to false.
    for (const NodeFlag& node : kNodes) {
        if (node.node == nodeId) {
            return this->*node.flag;
        }
    }
    return false;
}

}  // namespace morva::action::data
