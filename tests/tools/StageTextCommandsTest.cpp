/*
 * Feeds small hand-written texts to the generator's command line in a scratch folder, then reads
 * the produced files back through the readers of the class library and compares lines. Boards and
 * stage lists are produced twice, as .dat for ByteFileReader and as .txt for TextFileReader, and
 * both must give the same lines. The exit status is part of what is checked: 0 for success, 1 for
 * a list with nothing in it, 2 when the output argument is left out.
 */
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/TextFileReader.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class StageTextCommands : public morva::test::ScratchFolder {
protected:
    int run(std::vector<std::string> arguments)
    {
        // Emptied before each run, so errors() tells only what the latest command complained of.
        err_.str("");
        std::ostringstream out;
        return morva::datagen::runCommandLine(arguments, out, err_);
    }
    std::string errors() const { return err_.str(); }
    static std::vector<std::u16string> linesOf(kolt::io::FileReader& reader)
    {
        std::vector<std::u16string> lines;
        // The loop ends on a missing line, not on an empty one: the blank line between two board
        // pages has to survive into the result.
        while (auto line = reader.readLine()) {
            lines.push_back(*line);
        }
        return lines;
    }

private:
    std::ostringstream err_;
};

TEST_F(StageTextCommands, BoardsInBothForms)
{
    // The header's numbers go to id, areaid, posi and posj in turn, so "9 3 12 15" gives id 9,
    // area 3 and place 12, 15. A "---" line comes out as an empty line, and the next "board" line
    // closes the block before it.
    writeBytes("in/boards.txt", "board 9 3 12 15\n一頁目\n---\n二頁目\nboard 1 2 3 4\nonly\n");
    const std::vector<std::u16string> expected{
        u"data(id:9, areaid:3, posi:12, posj:15)", u"{", u"一頁目", u"", u"二頁目", u"}",
        u"data(id:1, areaid:2, posi:3, posj:4)",   u"{", u"only",   u"}"};
    ASSERT_EQ(run({"boards", "in/boards.txt", "data/stage1_board.dat"}), 0) << errors();
    ASSERT_EQ(run({"boards", "in/boards.txt", "data/stage1_board.txt"}), 0) << errors();
    kolt::io::ByteFileReader records(kolt::KString(u"data/stage1_board.dat"));
    EXPECT_EQ(linesOf(records), expected);
    kolt::io::TextFileReader text(kolt::KString(u"data/stage1_board.txt"));
    // The text reader hands out the empty rest after the last line break too.
    std::vector<std::u16string> textLines = linesOf(text);
    // back() and pop_back() need at least one line, so an empty read has to stop the test here.
    ASSERT_FALSE(textLines.empty());
    EXPECT_EQ(textLines.back(), u"");
    textLines.pop_back();
    EXPECT_EQ(textLines, expected);
}

// A stage list: one path a line, comments and blank lines left out, in the
// form the output's extension asks for.
TEST_F(StageTextCommands, StageListInBothForms)
{
    // The blanks around the second path go, but its backslashes stay as written.
    writeBytes("in/list.txt", "# the rooms\ndata/room/a_01.dat\n\n  data\\room\\a_02.txt  \n");
    const std::vector<std::u16string> expected{u"data/room/a_01.dat", u"data\\room\\a_02.txt"};
    ASSERT_EQ(run({"stage-list", "in/list.txt", "data/stage9.dat"}), 0) << errors();
    ASSERT_EQ(run({"stage-list", "in/list.txt", "data/stage9.txt"}), 0) << errors();
    kolt::io::ByteFileReader records(kolt::KString(u"data/stage9.dat"));
    EXPECT_EQ(linesOf(records), expected);
    kolt::io::TextFileReader text(kolt::KString(u"data/stage9.txt"));
    std::vector<std::u16string> textLines = linesOf(text);
    ASSERT_FALSE(textLines.empty());
    textLines.pop_back();
    EXPECT_EQ(textLines, expected);

    writeBytes("in/none.txt", "# nothing\n\n");
    EXPECT_EQ(run({"stage-list", "in/none.txt", "data/stage0.dat"}), 1);
    EXPECT_NE(errors().find("at least one map file"), std::string::npos) << errors();
    EXPECT_EQ(run({"stage-list", "in/list.txt"}), 2);
}

TEST_F(StageTextCommands, Talks)
{
    // The closing "again" becomes delete:false, and each spoken text gets its own pair of square
    // brackets.
    writeBytes("in/talks.txt",
               "talk 10 13 5 16 again\nplayer image/talk/a1.kte image/talk/a2.kte\nenemy image/talk/b1.kte\n"
               "say player image/talk/a2.kte 2\nどいて。\nsay enemy null 1\n断る。\n");
    ASSERT_EQ(run({"talks", "in/talks.txt", "data/stage1_talk.dat"}), 0) << errors();
    kolt::io::ByteFileReader records(kolt::KString(u"data/stage1_talk.dat"));
    EXPECT_EQ(linesOf(records),
              (std::vector<std::u16string>{u"data(id:10, areaid:13, posi:5, posj:16, delete:false)", u"{",
                                           u"init_player image/talk/a1.kte image/talk/a2.kte",
                                           u"init_enemy image/talk/b1.kte", u"talk player image/talk/a2.kte 2", u"[",
                                           u"どいて。", u"]", u"talk enemy null 1", u"[", u"断る。", u"]", u"}"}));
}

TEST_F(StageTextCommands, RefusesWhatWouldReadOtherwise)
{
    writeBytes("in/bad_board.txt", "board 1 1 1 1\nmail@example\n");
    EXPECT_NE(run({"boards", "in/bad_board.txt", "out.dat"}), 0);
    EXPECT_NE(errors().find("would not read back"), std::string::npos) << errors();
    writeBytes("in/bad_talk.txt", "talk 1 1 1 1\nplayer a.kte\nsay boss null 1\nhi\n");
    EXPECT_NE(run({"talks", "in/bad_talk.txt", "out.dat"}), 0);
}

}  // namespace
