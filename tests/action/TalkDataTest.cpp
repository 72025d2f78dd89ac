/*
 * Checks how talks are read from lines of text, and how the generator's output reads back. Lines
 * reach the reader from memory or from files in the scratch folder; the resulting talks are
 * flattened into plain values and compared whole with the expected ones. The fixture supplies the
 * drawing device and three pictures, because reading a talk loads its portraits and draws its
 * messages. Text too long for a message, missing files and talks the generator must refuse have
 * their own tests.
 */
#include "action/stage/data/TalkData.h"
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/io/FileInfo.h"
#include "tests/action/StageTextFixture.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/StageTexts.h"

#include <gtest/gtest.h>

using morva::action::stage::data::TalkData;
using morva::action::stage::data::TalkList;

namespace {

// A message reduced to comparable values. The picture is kept as present or absent, and the text
// is what was drawn, with a newline after each line.
struct MessageShape {
    bool player;
    int32_t face;
    bool picture;
    std::string text;
    bool operator==(const MessageShape&) const = default;
};

// A talk reduced the same way. The flag once holds the talk's delete flag, and the face counts run
// from 0 to 2, one for each portrait slot that holds a texture.
struct TalkShape {
    int32_t id, areaId, posi, posj;
    bool once;
    int playerFaces, enemyFaces;
    std::vector<MessageShape> messages;
    bool operator==(const TalkShape&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TalkShape; a failed comparison then shows readable fields.
void PrintTo(const TalkShape& t, std::ostream* os)
{
    *os << "talk " << t.id << " area " << t.areaId << " (" << t.posi << ", " << t.posj << ") once " << t.once
        << " faces " << t.playerFaces << "/" << t.enemyFaces << " messages [";
    for (const MessageShape& m : t.messages) {
        *os << (m.player ? "player " : "enemy ") << m.face << (m.picture ? " pic " : " ") << "\"" << m.text << "\"; ";
    }
    *os << "]";
}

struct TalkCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::vector<TalkShape> talks;
};

// The constructor runs anew for each test, so the pictures named in the lines exist before any
// reading starts.
class TalkFileTest : public morva::test::StageTextFixture {
protected:
    TalkFileTest()
    {
        writePicture("p1.png", 64, 96);
        writePicture("p2.png", 48, 96);
        writePicture("e1.png", 80, 96);
    }
    static int faces(TalkData& talk, bool player)
    {
        // An empty slot is null. With "init_player NULL p2.png" the count is 0, since a null first
        // name leaves the second unloaded too.
        int count = 0;
        for (int i = 0; i < 2; ++i) {
            count += (player ? talk.getPlayerPortrait(i) : talk.getEnemyPortrait(i)) != nullptr ? 1 : 0;
        }
        return count;
    }
    static std::vector<TalkShape> shapes(const TalkList& talks)
    {
        std::vector<TalkShape> result;
        for (const auto& talk : talks) {
            TalkShape shape{talk->getId(),       talk->getAreaId(),    talk->getPosi(),
                            talk->getPosj(),     talk->getDeleteFlag(), faces(*talk, true),
                            faces(*talk, false), {}};
            for (const auto& m : talk->getMessages()) {
                // The text comes from the label of the drawn texture, not from the stored string.
                // The texture is dereferenced unchecked, so even a message with empty text must
                // have one.
                shape.messages.push_back({m->isPlayerSide(), m->getFaceNumber(), m->getPicture() != nullptr,
                                          morva::test::renderedText(*m->getText())});
            }
            result.push_back(shape);
        }
        return result;
    }
    TalkList read(std::vector<std::u16string> lines)
    {
        morva::test::MemoryLines reader(std::move(lines));
        TalkList talks;
        readTalkLines(device(), reader, talks);
        return talks;
    }
};

class TalkLinesTest : public TalkFileTest, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(TalkLinesTest, ReadsTalks)
{
    EXPECT_EQ(shapes(read(GetParam().lines)), GetParam().talks);
    // Odd input in the table, such as the id "x" or the face number "seven", must be taken without
    // a message box. The call comes after the reading because it empties the recorder.
    EXPECT_TRUE(warnings().empty());
}

// These two strings must stay above the table: globals in one source file are initialised in order
// of definition, and the table copies them.
const std::u16string kOpen = u"{";
const std::u16string kFaces = u"init_player p1.png p2.png";

// Values absent from a header expect area -1, positions 0 and a true delete flag, so "DATA id 5
// posi 3" gives 5, -1, 3, 0, true. Text lines lose their leading tab and gain a newline: "\tHello"
// becomes "Hello\n", a lone tab "\n". A block without a header or a first player face stops the
// whole reading, so good blocks after it expect no talk. "}} not a close" leaves its block open,
// and the e1.png that follows still counts as an enemy face.
const TalkCase kTalkCases[] = {
    {"TypicalBlock",
     {u"data(id:3, areaid:2, posi:10, posj:14, delete:true)", kOpen, kFaces, u"init_enemy e1.png",
      u"talk player p1.png 1", u"[", u"\tHello", u"]", u"talk enemy null 1", u"[", u"Who", u"are you", u"]", u"}"},
     {{3, 2, 10, 14, true, 2, 1, {{true, 1, true, "Hello\n"}, {false, 1, false, "Who\nare you\n"}}}}},
    {"HeaderKeywordLowerCased", {u"DATA id 5 posi 3", kOpen, kFaces, u"}"}, {{5, -1, 3, 0, true, 2, 0, {}}}},
    {"RejectedNumberIsZero", {u"data(id:x)", kOpen, kFaces, u"}"}, {{0, -1, 0, 0, true, 2, 0, {}}}},
    {"StrictTruthValue", {u"data(id:1, delete:TRUE)", kOpen, kFaces, u"}", u"data(id:2, delete:false)", kOpen, kFaces,
                          u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}, {2, -1, 0, 0, false, 2, 0, {}}}},
    {"HeaderAnywhereInBlock", {kOpen, kFaces, u"data(id:8)", u"data(areaid:4)", u"}"}, {{8, 4, 0, 0, true, 2, 0, {}}}},
    {"NullFaceLoadsNothing", {u"data(id:1)", kOpen, u"init_player NULL p2.png", u"init_enemy e1.png", u"}"},
     {{1, -1, 0, 0, true, 0, 1, {}}}},
    {"OneFaceLoadsFirstOnly", {u"data(id:1)", kOpen, u"init_player p1.png", u"}"}, {{1, -1, 0, 0, true, 1, 0, {}}}},
    {"LinesBeforeOpenAreIgnored", {u"data(id:1)", u"init_enemy e1.png", kOpen, kFaces, u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}}},
    {"SideNameLowerCased", {u"data(id:1)", kOpen, kFaces, u"talk Player null 2", u"[", u"a", u"]", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {{true, 2, false, "a\n"}}}}},
    // The rest of the block is lost; the next line starts a new block.
    {"UnknownSideEndsBlock",
     {u"data(id:1)", kOpen, kFaces, u"talk boss null 1", u"[", u"a", u"]", u"talk player null 1", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}}},
    {"MissingFieldEndsBlock", {u"data(id:1)", kOpen, kFaces, u"talk player null", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}}},
    {"TabOnlyLineIsEmptyTextLine", {u"data(id:1)", kOpen, kFaces, u"talk enemy null 1", u"[", u"Hello", u"\t",
                                    u"World", u"]", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {{false, 1, false, "Hello\n\nWorld\n"}}}}},
    {"CloseBeforeOpenBracketIsEmptyText", {u"data(id:1)", kOpen, kFaces, u"talk enemy null 1", u"ignored", u"]", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {{false, 1, false, ""}}}}},
    {"NoHeaderEndsReading", {kOpen, kFaces, u"}", u"data(id:2)", kOpen, kFaces, u"}"}, {}},
    {"NoFirstFaceEndsReading",
     {u"data(id:1)", kOpen, kFaces, u"}", u"data(id:2)", kOpen, u"init_player null", u"}", u"data(id:3)", kOpen,
      kFaces, u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}}},
    {"CloseComparedExactly",
     {u"data(id:1)", kOpen, kFaces, u"}} not a close", u"init_enemy e1.png", u"} a close", u"data(id:2)", kOpen,
      kFaces, u"}"},
     {{1, -1, 0, 0, true, 2, 1, {}}, {2, -1, 0, 0, true, 2, 0, {}}}},
    {"SeparatorOnlyLinesAreEmpty", {u" , ", u"data(id:1)", u"\t", kOpen, kFaces, u"()", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {}}}},
    // A message that reaches the end of the file ends there.
    {"TextRunningToEndOfFile", {u"data(id:1)", kOpen, kFaces, u"talk player null 1", u"[", u"last", u"words"},
     {{1, -1, 0, 0, true, 2, 0, {{true, 1, false, "last\nwords\n"}}}}},
    {"BadFaceNumberIsKept", {u"data(id:1)", kOpen, kFaces, u"talk player null seven", u"[", u"a", u"]", u"}"},
     {{1, -1, 0, 0, true, 2, 0, {{true, 0, false, "a\n"}}}}},
};

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Talks, TalkLinesTest, ::testing::ValuesIn(kTalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TalkFileTest, LongTextIsCutWithAWarning)
{
    // Three lines of 700 with their newlines make 2103 characters. The first line survives whole,
    // which the 701-character prefix checks, and the overflow gives one warning for the message,
    // not one per line.
    const std::u16string longLine(700, u'x');
    const TalkList talks = read({u"data(id:1)", kOpen, kFaces, u"talk player null 1", u"[", longLine, longLine,
                                 longLine, u"]", u"talk enemy null 1", u"[", u"next", u"]", u"}"});
    ASSERT_EQ(talks.size(), 1u);
    ASSERT_EQ(talks[0]->getMessages().size(), 2u);
    const kolt::KString& text = talks[0]->getMessages()[0]->getTextString();
    EXPECT_EQ(text.size(), TalkData::MAX_TEXT_LENGTH - 1);
    EXPECT_EQ(text.substr(0, 701), longLine + u"\n");
    EXPECT_EQ(talks[0]->getMessages()[1]->getTextString(), u"next\n") << "the reading goes on after the cut";
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(TalkFileTest, TextJustBelowTheLimitIsWhole)
{
    // With its newline this makes 1023 characters, which must fit uncut and without a warning.
    const std::u16string line(1022, u'y');
    const TalkList talks = read({u"data(id:1)", kOpen, kFaces, u"talk player null 1", u"[", line, u"]", u"}"});
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0]->getMessages()[0]->getTextString(), line + u"\n");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(TalkFileTest, DiagnosticText)
{
    const TalkList talks = read({u"data(id:10, areaid:13, posi:5, posj:16, delete:false)", kOpen, kFaces, u"}"});
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0]->toString(), u"TalkData(ID = 10, AreaI = 13, PosI = 5, PosJ = 16, DeleteFlag = false)");
}

TEST_F(TalkFileTest, GeneratedFilesReadBackInBothForms)
{
    morva::datagen::TalkSpec talk{10, 13, 5, 16, false, {u"p1.png", u"p2.png"}, {u"e1.png"}, {}};
    talk.messages.push_back({true, u"p2.png", 2, {u"そこをどいて。"}});
    // The tab is there to be dropped: the expected text has the second line without it. The name
    // "null" expects a message with no picture.
    talk.messages.push_back({false, u"null", 1, {u"断る。", u"\t行かせない。"}});
    const auto lines = morva::datagen::talkFileLines({talk});
    writeBytes(root() / "stage_talk.dat", morva::datagen::encodeRecordLines(lines));
    writeBytes(root() / "stage_talk.txt", morva::datagen::encodeCp932Text(lines));
    const std::vector<TalkShape> expected{
        {10, 13, 5, 16, false, 2, 1, {{true, 2, true, "そこをどいて。\n"}, {false, 1, false, "断る。\n行かせない。\n"}}}};
    for (const char* name : {"stage_talk.dat", "stage_talk.txt"}) {
        SCOPED_TRACE(name);
        // The name is relative although the file was written under root(), so this relies on the
        // scratch folder being the working folder.
        EXPECT_EQ(shapes(morva::action::stage::data::readTalkFile(device(), kolt::io::FileInfo(kolt::KString(name)))),
                  expected);
    }
}

TEST_F(TalkFileTest, EmptyFileHasNoTalksAndMissingFileThrows)
{
    writeBytes(root() / "empty.dat", "");
    EXPECT_TRUE(morva::action::stage::data::readTalkFile(device(), kolt::io::FileInfo(u"empty.dat")).empty());
    EXPECT_THROW(morva::action::stage::data::readTalkFile(device(), kolt::io::FileInfo(u"none_talk.dat")),
                 kolt::excp::FileNotFoundException);
}

TEST_F(TalkFileTest, MissingPictureFailsTheReading)
{
    // Unlike the name "null", which just loads nothing, a named picture that does not exist makes
    // the whole reading throw.
    EXPECT_THROW(read({u"data(id:1)", kOpen, u"init_player gone.png", u"}"}), kolt::excp::FileNotFoundException);
}

// A picture name garbled in the talk file names the picture it points to and
// the talk file, which is the one to restore, in either form of the file.
TEST_F(TalkFileTest, AGarbledPictureNameNamesThePictureAndTheTalkFile)
{
    // The odd character is a katakana that CP932 can encode, so both forms of the file carry it
    // unchanged.
    const std::u16string garbled = u"p1.p\u30a5g";
    // The bad name is tried as a portrait and as a message picture, since both load a file.
    const std::vector<std::vector<std::u16string>> talks{
        {u"data(id:1)", kOpen, u"init_player " + garbled, u"}"},
        {u"data(id:1)", kOpen, u"init_player p1.png", u"talk player " + garbled + u" 1", u"[", u"Ab", u"]", u"}"},
    };
    for (const auto& lines : talks) {
        writeBytes(root() / "stage_talk.dat", morva::datagen::encodeRecordLines(lines));
        writeBytes(root() / "stage_talk.txt", morva::datagen::encodeCp932Text(lines));
        for (const char* name : {"stage_talk.dat", "stage_talk.txt"}) {
            SCOPED_TRACE(name);
            try {
                morva::action::stage::data::readTalkFile(device(), kolt::io::FileInfo(kolt::KString::fromUtf8(name)));
                // Without this, a reading that threw nothing would skip the comparison and pass.
                ADD_FAILURE() << "read with a picture that is not there";
            } catch (const kolt::excp::FileNotFoundException& e) {
                // The expected message is the one for the picture alone, then a full-width colon
                // and the absolute path of the talk file.
                kolt::KString expected = kolt::excp::FileNotFoundException(garbled).getMessage();
                EXPECT_EQ(e.getMessage().toUtf8(), expected.append(u"：").append(absolute(name)).toUtf8());
            }
        }
    }
}

TEST(TalkWriterTest, RefusesWhatWouldReadOtherwise)
{
    const morva::datagen::TalkSpec good{1, 1, 1, 1, std::nullopt, {u"a.png"}, {}, {{true, u"null", 1, {u"hi"}}}};
    // The unchanged talk must be accepted first; otherwise the refusals below could come from
    // something else in it.
    EXPECT_NO_THROW(morva::datagen::talkFileLines({good}));
    auto broken = [&](auto change) {
        morva::datagen::TalkSpec talk = good;
        change(talk);
        return talk;
    };
    // Each talk differs from the good one in a single field. "\t]" would lose its tab and close
    // the text early, three faces exceed the two slots, and 1023 characters plus a newline make
    // 1024, one more than the longest text shown to fit above.
    const std::vector<morva::datagen::TalkSpec> bad{
        broken([](auto& t) { t.id = -1; }),
        broken([](auto& t) { t.playerFaces.clear(); }),
        broken([](auto& t) { t.playerFaces = {u"a", u"b", u"c"}; }),
        broken([](auto& t) { t.messages[0].faceNumber = 3; }),
        broken([](auto& t) { t.messages[0].lines = {u"\t]"}; }),
        broken([](auto& t) { t.messages[0].lines = {std::u16string(1023, u'z')}; }),
    };
    for (const auto& talk : bad) {
        EXPECT_THROW(morva::datagen::talkFileLines({talk}), morva::datagen::GeneratorError);
    }
}

}  // namespace

namespace {

TEST_F(TalkFileTest, MessagesAreWhiteTextTwentyFiveHigh)
{
    const TalkList talks = read({u"data(id:1)", u"{", u"init_player p1.png", u"talk player null 1", u"[", u"Ab",
                                 u"cd", u"]", u"}"});
    ASSERT_EQ(talks.size(), 1u);
    ASSERT_EQ(talks[0]->getMessages().size(), 1u);
    const auto& message = *talks[0]->getMessages()[0];
    EXPECT_EQ(message.getColour(), 0xFFFFFFFFu);
    EXPECT_EQ(message.getFont().getHeight(), 25);
    EXPECT_EQ(message.getFont().getStyle(), 0);
    EXPECT_EQ(message.getFont().getEscapement(), 0);
    EXPECT_EQ(message.getFont().getFace(), kolt::KString(u"ＭＳ ゴシック"));
    kolt::awt::FontRecord font;
    font.setHeight(25);
    kolt::dxt::material::Texture expected;
    expected.createStringTexture(device(), font, u"Ab\ncd\n", 0xFFFFFFFF);
    // The same text is drawn directly with a font whose height alone is set, so equal hashes mean
    // the message's pixels match that font's defaults, colour and line breaks.
    EXPECT_EQ(message.getText()->getTexture()->pixels().hash(), expected.getTexture()->pixels().hash());
}

}  // namespace
