#pragma once
#include "action/stage/data/UnitTalkData.h"
#include "classlib/util/KString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt::material {
class Texture;
}
namespace kolt::io {
class FileInfo;
class FileReader;
}  // namespace kolt::io

namespace morva::action::stage::data {

// One talk event of a stage: the trigger cell, whether it plays once per
// visit, the faces of both sides and the messages in order.
class TalkData {
public:
    // A message text is cut to stay below this many characters.
    static constexpr size_t MAX_TEXT_LENGTH = 1024;

    TalkData() = default;
    ~TalkData();
    TalkData(const TalkData&) = delete;
    TalkData& operator=(const TalkData&) = delete;

    // Parses one block from the reader's current line into `talk`; returns at
    // the block's end or the reader's.
    static void analyze(platform::gfx::Device* device, kolt::io::FileReader& reader, TalkData& talk);
    // Reads a message text after its "talk" line and makes its textures. A
    // text that reaches the end of the file ends there; one of 1024
    // characters or more is cut (with a warning box).
    static std::unique_ptr<UnitTalkData> analyzeUnitTalkData(kolt::io::FileReader& reader, bool playerSide,
                                                             const std::optional<kolt::KString>& picturePath,
                                                             int32_t faceNumber, platform::gfx::Device* device);
    // The text lines of a message, as analyzeUnitTalkData reads them.
    static kolt::KString readMessageText(kolt::io::FileReader& reader);

    kolt::KString toString() const;

    // Kept by the stage only with a header id and at least one side's first face.
    bool isUsable() const;

    bool isShown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    bool getDeleteFlag() const { return delete_; }
    int32_t getId() const { return id_; }
    int32_t getAreaId() const { return areaId_; }
    int32_t getPosi() const { return posi_; }
    int32_t getPosj() const { return posj_; }
    kolt::dxt::material::Texture* getPlayerPortrait(int index) const { return playerPortraits_[index].get(); }
    kolt::dxt::material::Texture* getEnemyPortrait(int index) const { return enemyPortraits_[index].get(); }
    const std::vector<std::unique_ptr<UnitTalkData>>& getMessages() const { return messages_; }

private:
    bool shown_ = false;
    bool delete_ = true;
    int32_t id_ = -1;
    int32_t areaId_ = -1;
    int32_t posi_ = 0;
    int32_t posj_ = 0;
    std::array<std::unique_ptr<kolt::dxt::material::Texture>, 2> playerPortraits_;
    std::array<std::unique_ptr<kolt::dxt::material::Texture>, 2> enemyPortraits_;
    std::vector<std::unique_ptr<UnitTalkData>> messages_;
};

using TalkList = std::vector<std::unique_ptr<TalkData>>;

// Reads every talk of a talk file (string records for ".dat", CP932 text
// otherwise) until a block that is not usable, which ends the reading.
// FileNotFoundException with the path when there is no file.
TalkList readTalkFile(platform::gfx::Device* device, const kolt::io::FileInfo& file);
void readTalkLines(platform::gfx::Device* device, kolt::io::FileReader& reader, TalkList& talks);

}  // namespace morva::action::stage::data
