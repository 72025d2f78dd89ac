/*
 * Reads generated scripts with the analyzer on its own, without playing a scene, and checks the
 * lines it queues and the pictures and sounds it caches. One call of read() names the script,
 * analyzes it and empties the queue into a list. The queue is then empty for the next script,
 * while the caches and the factory keep what they gathered, and the tests inspect them afterwards.
 */
#include "adventure/anz/ScriptAnalyzer.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "tests/adventure/SceneFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kado::adv::anz::ScriptAnalyzer;
using kolt::KString;

namespace {

class Script : public morva::test::AdventureFixture {
protected:
    void SetUp() override
    {
        writeFile("image/face.kte");
        writeFile("image/ruzi.kte");
        writeFile("image/ruzi2.kte");
        writeWav("sound/title.wav");
        analyzer.setPictureFactory(&factory);
        analyzer.setSoundManager(sounds.get());
        analyzer.setCaches(&caches);
        analyzer.setQueue(&queue);
    }
    std::vector<KString> read(const std::string& name)
    {
        analyzer.setScriptFile(kolt::io::FileInfo(KString::fromUtf8("script\\" + name)));
        analyzer.analyze();
        std::vector<KString> lines;
        while (!queue.empty()) {
            lines.push_back(queue.pop());
        }
        return lines;
    }

    morva::test::FakePictureFactory factory;
    kado::adv::SceneCaches caches;
    kolt::util::Queue<KString> queue;
    ScriptAnalyzer analyzer;
};

TEST_F(Script, ARecordScriptIsUnscrambledWithTheDataKeyAndLowerCased)
{
    writeDatScript("a.dat", {u"Sentence: Null, $Hello ルジ$, BIG, TRUE, false", u"", u"END"});
    // The text between the dollar signs is lower-cased like the rest, and the empty line leaves no
    // entry.
    EXPECT_EQ(read("a.dat"), (std::vector<KString>{u"sentence: null, $hello ルジ$, big, true, false", u"end"}));
}

TEST_F(Script, ATextScriptWithACapitalExtensionIsReadInTheJapaneseCodePage)
{
    // The characters ①, ㈱ and 髙 exist in code page 932 but not in standard Shift JIS, so they show
    // which of the two decodes the file.
    writeTextScript("b.TXT", {u"sentence: null, $①と㈱と髙$, normal, false, false", u"REM a remark"});
    EXPECT_EQ(read("b.TXT"), (std::vector<KString>{u"sentence: null, $①と㈱と髙$, normal, false, false", u"rem a remark"}));
}

TEST_F(Script, EachPictureIsLoadedOnceAndStopOrNullLoadNothing)
{
    std::vector<std::u16string> lines(10, u"face: image\\face.kte");
    lines.push_back(u"face: null");
    lines.push_back(u"bgm: stop");
    lines.push_back(u"se: stop");
    lines.push_back(u"bgm: sound\\title.wav");
    lines.push_back(u"back: image\\nothing.kte");
    writeDatScript("c.dat", lines);
    // All 15 lines are queued, though ten of them name the same picture, which is read once. The
    // missing `back` picture raises nothing here, as that statement does not preload its file.
    EXPECT_EQ(read("c.dat").size(), 15u);
    EXPECT_EQ(factory.reads, (std::vector<std::string>{"image\\face.kte"}));
    EXPECT_EQ(caches.faces.size(), 1u);
    EXPECT_EQ(caches.music.size(), 1u);
    EXPECT_TRUE(caches.soundEffects.empty());
}

TEST_F(Script, AChangeWithEffectQueuesTheClearOfTheOldSlot)
{
    writeDatScript("d.dat", {u"charachangewitheffect: 2, image\\ruzi2.kte, fade"});
    // The added line carries the slot number of the change, 2, so that the old picture goes once
    // the change has run.
    EXPECT_EQ(read("d.dat"), (std::vector<KString>{u"charachangewitheffect: 2, image\\ruzi2.kte, fade", u"characlear: 2"}));
    EXPECT_EQ(caches.charas.count(u"image\\ruzi2.kte"), 1u);
}

TEST_F(Script, SeparatorOnlyLinesAreEmptyAndShortLinesAreQueuedForTheInterpreter)
{
    writeDatScript("e.dat", {u" : , ", u"(  )", u"face", u"charaset"});
    EXPECT_EQ(read("e.dat"), (std::vector<KString>{u"face", u"charaset"}));
    EXPECT_TRUE(factory.reads.empty());
}

TEST_F(Script, PicturesSplitAtParenthesesAsWellAsTheOtherSeparators)
{
    writeDatScript("f.dat", {u"charaset(image\\ruzi.kte)center fit true"});
    read("f.dat");
    EXPECT_EQ(caches.charas.count(u"image\\ruzi.kte"), 1u);
}

TEST_F(Script, MissingAndUnsupportedFilesRaiseTheirMessages)
{
    expectBox(u"SoundManager::getSE()");
    auto messageOf = [this](const std::string& name) {
        try {
            read(name);
        } catch (const kolt::excp::Exception& e) {
            return e.getMessage().toUtf8();
        }
        // A read that throws nothing yields this text, which matches none of the expected
        // messages.
        return std::string("no exception");
    };
    // The empty file exists, so the extension is what gets refused.
    writeFile("script/g.csv", "");
    EXPECT_EQ(messageOf("g.csv"), "ファイルが対応していません。：g.csv");
    EXPECT_NE(messageOf("none.txt").find("ファイルが存在しません。：none.txt"), std::string::npos);
    writeDatScript("h.dat", {u"charaset: image\\none.kte, 0, 0, true"});
    EXPECT_NE(messageOf("h.dat").find("立ち絵ファイルが存在しません。：image\\none.kte"), std::string::npos);
    writeDatScript("i.dat", {u"se: sound\\hit.mid"});
    EXPECT_NE(messageOf("i.dat").find("SEファイルが存在しません。：sound\\hit.mid"), std::string::npos);
}

}  // namespace
