/*
 * Turns the lines of a talk file into a list of talks with their portraits and rendered messages.
 * readTalkFile opens the reader, readTalkLines calls analyze once per block, and analyze passes
 * each "talk" line on to analyzeUnitTalkData, which takes the bracketed text from readMessageText.
 * All of them advance the same reader, so each has to consume its own lines, up to "]" or "}",
 * before the next one reads on. A malformed line inside a block ends that block early, while
 * exceptions from pictures travel up to readTalkFile.
 */
#include "action/stage/data/TalkData.h"

#include "action/stage/data/DataLines.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/NumberFormatException.h"
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileReader.h"
#include "classlib/util/KMessageBox.h"

#include <string>

namespace morva::action::stage::data {

namespace {

kolt::awt::FontRecord messageFont()
{
    kolt::awt::FontRecord font;
    font.setHeight(UnitTalkData::FONT_HEIGHT);
    font.setStyle(0);
    font.setEscapement(0);
    return font;
}

std::unique_ptr<kolt::dxt::material::Texture> readPortrait(platform::gfx::Device* device, const kolt::KString& path)
{
    auto texture = std::make_unique<kolt::dxt::material::Texture>();
    texture->read(path, device);
    return texture;
}

// The word stands for "no picture" in any letter case.
bool isNull(const kolt::KString& field) { return field.toLowerCase() == u"null"; }

// The next line that has a field; a line of separators alone counts as empty.
std::optional<std::vector<kolt::KString>> nextFields(kolt::io::FileReader& reader)
{
    while (!reader.eof()) {
        const std::optional<kolt::KString> line = reader.readLine();
        if (!line) {
            return std::nullopt;
        }
        std::vector<kolt::KString> fields = splitFields(*line, FIELD_SEPARATORS);
        if (!fields.empty()) {
            return fields;
        }
    }
    return std::nullopt;
}

kolt::KString decimal(int32_t value) { return kolt::KString::fromUtf8(std::to_string(value)); }

}  // namespace

// Defined here, where Texture is a complete type, because the unique_ptr members must be able to
// delete it.
TalkData::~TalkData() = default;

bool TalkData::isUsable() const
{
    // A block without a parsed id keeps the default -1. Testing slot 0 alone is enough, since
    // analyze fills slot 1 only after slot 0.
    return id_ != -1 && (playerPortraits_[0] != nullptr || enemyPortraits_[0] != nullptr);
}

kolt::KString TalkData::toString() const
{
    kolt::KString text(u"TalkData(ID = ");
    text += decimal(id_);
    text += u", AreaI = ";
    text += decimal(areaId_);
    text += u", PosI = ";
    text += decimal(posi_);
    text += u", PosJ = ";
    text += decimal(posj_);
    text += u", DeleteFlag = ";
    text += delete_ ? u"true" : u"false";
    text += u")";
    return text;
}

void TalkData::analyze(platform::gfx::Device* device, kolt::io::FileReader& reader, TalkData& talk)
{
    bool opened = false;
    while (true) {
        const std::optional<std::vector<kolt::KString>> read = nextFields(reader);
        if (!read) {
            return;
        }
        const std::vector<kolt::KString>& fields = *read;
        const kolt::KString& first = fields.front();
        // Tested before the "{" check, so a "}" ends the block even when nothing was opened.
        if (first == u"}") {
            return;
        }
        const kolt::KString keyword = first.toLowerCase();
        // Headers are accepted on either side of the "{", and a later one overwrites the fields it
        // names. For example "data id:3, posi:5" splits into data, id, 3, posi, 5 and sets id_ to
        // 3 and posi_ to 5.
        if (keyword == u"data") {
            readHeaderPairs(
                fields,
                [](const kolt::KString& key) {
                    return key == u"id" || key == u"areaid" || key == u"posi" || key == u"posj" || key == u"delete";
                },
                [&talk](const kolt::KString& key, const kolt::KString& value) {
                    if (key == u"id") {
                        // When the conversion throws NumberFormatException, readHeaderPairs goes
                        // on to the next pair and the field keeps its earlier value.
                        talk.id_ = kolt::stringToInt(value);
                    } else if (key == u"areaid") {
                        talk.areaId_ = kolt::stringToInt(value);
                    } else if (key == u"posi") {
                        talk.posi_ = kolt::stringToInt(value);
                    } else if (key == u"posj") {
                        talk.posj_ = kolt::stringToInt(value);
                    } else {
                        // The key test above lets five names through, so what is left here is
                        // "delete".
                        talk.delete_ = kolt::stringToBool(value);
                    }
                });
            continue;
        }
        // Until a line starting with "{" has been met, other lines are passed over, including
        // portrait and talk lines.
        if (!opened) {
            opened = first == u"{";
            continue;
        }
        if (keyword == u"init_player" || keyword == u"init_enemy") {
            auto& portraits = keyword == u"init_player" ? talk.playerPortraits_ : talk.enemyPortraits_;
            // Returning here leaves the rest of the block in the reader, where the next analyze
            // call would start.
            if (fields.size() < 2) {
                return;
            }
            if (isNull(fields[1])) {
                continue;
            }
            portraits[0] = readPortrait(device, fields[1]);
            // The second face is optional; with one path given, slot 1 is not touched.
            if (fields.size() >= 3) {
                portraits[1] = readPortrait(device, fields[2]);
            }
            continue;
        }
        if (keyword == u"talk") {
            // Keyword, side, picture and face number are all required: "talk player null 2" means
            // the player's side, no picture, face 2.
            if (fields.size() < 4) {
                return;
            }
            const kolt::KString side = fields[1].toLowerCase();
            if (side != u"player" && side != u"enemy") {
                return;
            }
            std::optional<kolt::KString> picture;
            if (!isNull(fields[2])) {
                picture = fields[2];
            }
            int32_t face = 0;
            try {
                face = kolt::stringToInt(fields[3]);
            } catch (const kolt::excp::NumberFormatException&) {
                return;
            }
            // This call also consumes the message lines through "]", so the loop resumes with the
            // line after the message.
            auto message = analyzeUnitTalkData(reader, side == u"player", picture, face, device);
            if (message) {
                talk.messages_.push_back(std::move(message));
            }
        }
    }
}

kolt::KString TalkData::readMessageText(kolt::io::FileReader& reader)
{
    kolt::KString text;
    bool begun = false;
    bool cut = false;
    // The end of the file ends the message as its "]" would.
    while (!reader.eof()) {
        const std::optional<kolt::KString> read = reader.readLine();
        if (!read) {
            break;
        }
        // Empty lines are dropped, but a line holding just tabs passes this test and adds a bare
        // line break.
        if (read->empty()) {
            continue;
        }
        // Removing tabs before the bracket tests lets "[" and "]" be indented with them. Spaces
        // stay, so " ]" counts as text.
        const kolt::KString line = read->replaceAll(u"\t", u"");
        if (line == u"]") {
            break;
        }
        if (!begun) {
            begun = line == u"[";
            continue;
        }
        // Reading continues to the "]" after a cut; otherwise analyze would take the leftover text
        // for lines of the block.
        if (cut) {
            continue;
        }
        text += line;
        text += u"\n";
        // Line breaks count towards the limit. With 1020 characters held, a line of 10 plus its
        // break makes 1031, which is cut to 1023; a total of exactly 1023 is left whole.
        if (text.size() >= MAX_TEXT_LENGTH) {
            text.resize(MAX_TEXT_LENGTH - 1);
            cut = true;
        }
    }
    if (cut) {
        kolt::util::KMessageBox::getInstance()->showWarning(
            u"TalkData::analyzeUnitTalkData()", u"会話の文章が長すぎるため、1023文字で切りました。");
    }
    return text;
}

std::unique_ptr<UnitTalkData> TalkData::analyzeUnitTalkData(kolt::io::FileReader& reader, bool playerSide,
                                                            const std::optional<kolt::KString>& picturePath,
                                                            int32_t faceNumber, platform::gfx::Device* device)
{
    const kolt::KString text = readMessageText(reader);
    auto message = std::make_unique<UnitTalkData>(messageFont(), playerSide, faceNumber);
    message->createTextures(device, picturePath, text);
    return message;
}

void readTalkLines(platform::gfx::Device* device, kolt::io::FileReader& reader, TalkList& talks)
{
    while (!reader.eof()) {
        auto talk = std::make_unique<TalkData>();
        TalkData::analyze(device, reader, *talk);
        // Blank lines after the last block produce a talk whose id is still -1, which ends the
        // reading here and is discarded.
        if (!talk->isUsable()) {
            return;
        }
        talks.push_back(std::move(talk));
    }
}

TalkList readTalkFile(platform::gfx::Device* device, const kolt::io::FileInfo& file)
{
    TalkList talks;
    auto reader = openDataLines(file);
    try {
        readTalkLines(device, *reader, talks);
    } catch (kolt::excp::Exception& e) {
        // A picture the file names that cannot be read (a name garbled in a
        // damaged file) is named by its own message; the talk file, which
        // is the one to restore, is named after it.
        reader->close();
        // The exception is caught by reference and rethrown with a bare throw, so the name added
        // here reaches the caller with its original type.
        e.nameFile(file.getPath());
        throw;
    } catch (...) {
        reader->close();
        throw;
    }
    reader->close();
    return talks;
}

}  // namespace morva::action::stage::data
