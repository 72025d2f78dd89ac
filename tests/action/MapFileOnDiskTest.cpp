/*
 * Checks that a StageMap loads a room from real files, in a record form and in a text form. The
 * fixture encodes lines either way into the scratch folder, with .dat for records and .txt for
 * text, and the tests load them by relative name. A room short of its last line still loads and is
 * reported through message boxes, while a missing or damaged file is expected to throw.
 */
#include "action/stage/StageMap.h"
#include "classlib/excp/EOFException.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kolt::KString;
using morva::action::stage::StageMap;

namespace {

class MapFileOnDiskTest : public morva::test::ScratchFolder {
protected:
    void write(const std::string& name, const std::vector<std::u16string>& lines, bool recordForm)
    {
        writeBytes(root() / name, morva::datagen::encodeMapFile(lines, recordForm));
    }

    static std::vector<std::u16string> sampleLines()
    {
        auto file = morva::datagen::roomWithLayers(3, 2, morva::datagen::gridFromArt({"..3", "##~"}),
                                                   {{0, 0, 0}, {4, 0, 0}});
        file.id = 6;
        // The 17 checks that values are converted on reading, since the test expects 9 back, while
        // the negative -2 has to come through unchanged.
        file.layers[4].rows = {{17, 0, -2}, {0, 0, 1}};
        file.layers[4].alpha = 90;
        return morva::datagen::mapFileLines(file);
    }

    size_t boxCount() { return headless().boxRecorder().records().size(); }
};

TEST_F(MapFileOnDiskTest, RecordAndTextFormsReadTheSame)
{
    write("room.dat", sampleLines(), true);
    write("room.txt", sampleLines(), false);
    StageMap records(800, 600);
    records.load(KString(u"room.dat"));
    StageMap text(800, 600);
    text.load(KString(u"room.txt"));

    for (const StageMap* map : {&records, &text}) {
        EXPECT_EQ(map->getMapId(), 6);
        EXPECT_EQ(map->getMapWidth(), 96);
        EXPECT_EQ(map->cell(2, 0), 3);
        EXPECT_EQ(map->cell(2, 1), 15);
        // Column comes before row here: event(0, 1) is the 4 that starts the second row.
        EXPECT_EQ(map->event(0, 1), 4);
        const auto* backFront = map->getGrid(StageMap::GRID_BACK_FRONT);
        EXPECT_EQ(backFront->get(0, 0), 9);
        EXPECT_EQ(backFront->get(2, 0), -2);
        EXPECT_EQ(backFront->getAlpha(), 90);
    }
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(MapFileOnDiskTest, MissingFileInEitherForm)
{
    for (const char16_t* name : {u"data/none.dat", u"data/none.txt"}) {
        StageMap map(800, 600);
        EXPECT_THROW(map.load(KString(name)), kolt::excp::FileNotFoundException) << KString(name).toUtf8();
    }
}

TEST_F(MapFileOnDiskTest, CutLastLayerIsReportedOnceInEitherForm)
{
    expectBox(u"エラー");
    std::vector<std::u16string> lines = sampleLines();
    lines.pop_back();  // front-front loses its last row
    write("cut.dat", lines, true);
    write("cut.txt", lines, false);
    for (const char16_t* name : {u"cut.dat", u"cut.txt"}) {
        // Drops the boxes of the form before, so the two expected per load are not added up.
        headless().boxRecorder().clear();
        StageMap map(800, 600);
        map.load(KString(name));
        EXPECT_EQ(boxCount(), 2u) << KString(name).toUtf8();
        // The load returns instead of throwing, and the lost row reads as 0.
        EXPECT_EQ(map.getGrid(StageMap::GRID_FRONT_FRONT)->get(0, 1), 0);
    }
}

TEST_F(MapFileOnDiskTest, DamagedFilesLeaveTheLoader)
{
    // A record file that ends on a length: the record reader's end-of-file.
    std::string records = morva::datagen::encodeMapFile(sampleLines(), true);
    // The length 4 is given because the text holds zero bytes. The four bytes announce a record of
    // 5 bytes, and none follow.
    writeBytes(root() / "short.dat", records + std::string("\x05\0\0\0", 4));
    StageMap cut(800, 600);
    EXPECT_THROW(cut.load(KString(u"short.dat")), kolt::excp::EOFException);

    // Bytes that are no CP932 text after a whole room.
    writeBytes(root() / "bad.txt", morva::datagen::encodeMapFile(sampleLines(), false) + "ID:\x82\r\n");
    // The line after the room ends in 0x82, which opens a two-byte CP932 character that the
    // carriage return cannot complete.
    StageMap bad(800, 600);
    EXPECT_THROW(bad.load(KString(u"bad.txt")), kolt::excp::IOException);
}

}  // namespace
