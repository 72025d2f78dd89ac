#pragma once
#include "classlib/io/PropertyFile.h"
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morva::action::data {

// The player's progress: skills learned, stage-select nodes open, amulets
// and memory fragments found, the node last chosen on the map, the character
// shown on the save panels and the highest combo. The game main owns the
// current progress; the save and load scenes hold one more per used slot.
// Saved as a property file of 31 keys (see save).
class PlayerData {
public:
    enum class LoadResult {
        Missing,  // no such file: the record is unchanged
        Loaded,   // read and applied
        Damaged,  // the file could not be read whole: the record is unchanged
    };

    // The stage-select node a new game starts on; the others are 1 .. 7
    // (the story stages) and 101 .. 104 (the extra stages).
    static constexpr int32_t TRAINING_NODE = 0;

    static constexpr int32_t PLAYER_KIND_RUZI = 1;
    static constexpr int32_t PLAYER_KIND_KAREN = 2;

    // The new-game values, no property file, no item codes.
    PlayerData();
    virtual ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // The new-game values again and no item codes; the property file stays.
    void reset();
    // Every flag, NowStage, PlayerKind, Spare and MaxCombo; the target's
    // item codes are emptied; neither property file changes.
    static void copy(const PlayerData& source, PlayerData& target);

    // Reads a save file over the record: a flag becomes set when its text is
    // exactly "true" and is never cleared; the numbers are read as they are.
    // A NowStage that names a closed node becomes the training node.
    LoadResult load(const kolt::KString& path);
    // Writes the 31 keys into the property file of the last load or save, or
    // of the path when there was none (keeping keys it does not know), and
    // replaces the file whole. FileNotFoundException or IOException when it
    // cannot be written; the file on disk is then as it was.
    void save(const kolt::KString& path);
    // Writes the record as a new file at `path` over one there that could
    // not be read, which is first kept at `keptPath` beside it (replacing an
    // older one); nothing of the damaged file is read or taken over. Raises
    // as save does, and the damaged file is then where it was.
    void saveOver(const kolt::KString& path, const kolt::KString& keptPath);

    // The flag that opens a stage-select node; false for an unknown id.
    bool isNodeOpen(int32_t nodeId) const;

    const kolt::io::PropertyFile* getPropertyFile() const { return propertyFile.get(); }

    bool RuziSkillN = false;
    bool RuziSkillF = false;
    bool RuziSkillU = false;
    bool RuziSkillD = false;
    bool RuziSkillJN = false;
    bool RuziSkillJF = false;
    bool RuziSkillJU = false;
    bool RuziSkillJD = false;
    bool TraningStage = true;
    bool StageEx1 = false;
    bool StageEx2 = false;
    bool StageEx3 = false;
    bool StageEx4 = false;
    bool Stage1 = false;
    bool Stage2 = false;
    bool Stage3 = false;
    bool Stage4 = false;
    bool Stage5 = false;
    bool Stage6 = false;
    bool Stage7 = false;
    int32_t NowStage = TRAINING_NODE;
    bool FireAmulet = false;
    bool WaterAmulet = false;
    bool EarthAmulet = false;
    bool WindAmulet = false;
    bool AngelAmulet = false;
    bool Kakera1 = false;
    bool Kakera2 = false;
    bool Kakera3 = false;
    int32_t PlayerKind = PLAYER_KIND_RUZI;
    int32_t Spare = 3;
    int32_t MaxCombo = 0;
    // Codes of picked-up special items that have no flag of their own.
    std::vector<int32_t> otherItemCodes;

private:
    void readFlags(const kolt::io::PropertyFile& file);
    void settleNowStage();
    void writeKeys(kolt::io::PropertyFile& file) const;

    std::unique_ptr<kolt::io::PropertyFile> propertyFile;
};

}  // namespace morva::action::data
