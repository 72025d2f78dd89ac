/*
 * Checks the text lines made from a MapFile, the two byte forms those lines are encoded to, and
 * the inputs refused with GeneratorError. mapFileLines validates the map it is given, while
 * mapFileLinesUnchecked lets a missing row through.
 */
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using morva::datagen::GeneratorError;
using morva::datagen::MapFile;

namespace {

TEST(MapFileGenerator, WritesHeaderIdBackgroundAndLayers)
{
    MapFile map;
    map.columns = 2;
    map.rows = 1;
    map.tileWidth = 32;
    map.tileHeight = 16;
    map.field5 = 3;
    map.headerValue6 = 4;
    map.id = 7;
    map.background = u"(null)";
    // A layer without the optional number ends its line after the picture; the second one's 128
    // adds a field. tileSheetValue(13) comes out as 21.
    map.layers = {{u"asiba", 1, u"image/a.png", std::nullopt, {{2, 0}}},
                  {u"back-back", 24, u"image/b.png", 128, {{morva::datagen::tileSheetValue(13), -1}}}};
    const std::vector<std::u16string> expected = {u"2,1,32,16,3,4",  u"ID:7",   u"background:(null)",
                                                  u"layer:asiba:1:image/a.png", u"2,0",
                                                  u"layer:back-back:24:image/b.png:128", u"21,-1"};
    EXPECT_EQ(morva::datagen::mapFileLines(map), expected);
}

TEST(MapFileGenerator, EncodesRecordsAndText)
{
    const std::vector<std::u16string> lines = {u"2,1", u"ID:あ"};
    // Each record is a 4-byte little-endian count of UTF-16 units, then the units: 4 + 6 + 4 + 8 =
    // 22 bytes, passed explicitly because of the zeros. The literal is split so that \0 does not
    // swallow the digit after it.
    EXPECT_EQ(morva::datagen::encodeMapFile(lines, true),
              std::string("\x03\0\0\0" "2\0,\0" "1\0" "\x04\0\0\0" "I\0D\0:\0\x42\x30", 22));
    EXPECT_EQ(morva::datagen::encodeMapFile(lines, false), std::string("2,1\r\nID:\x82\xa0\r\n"));
}

TEST(MapFileGenerator, RefusesLinesTheGameWouldReadOtherwise)
{
    MapFile room = morva::datagen::roomWithLayers(2, 2, {}, {});
    MapFile idPicture = room;
    idPicture.layers[3].picture = u"image/IDtiles.png";
    EXPECT_THROW(morva::datagen::mapFileLines(idPicture), GeneratorError);
    MapFile idBackground = room;
    idBackground.background = u"image/ID.png";
    EXPECT_THROW(morva::datagen::mapFileLines(idBackground), GeneratorError);
    MapFile shortRow = room;
    shortRow.layers[0].rows[1].pop_back();
    EXPECT_THROW(morva::datagen::mapFileLines(shortRow), GeneratorError);
    MapFile missingRow = room;
    missingRow.layers[0].rows.pop_back();
    EXPECT_THROW(morva::datagen::mapFileLines(missingRow), GeneratorError);
    EXPECT_NO_THROW(morva::datagen::mapFileLinesUnchecked(missingRow));
}

TEST(MapFileGenerator, DrawsCollisionGrids)
{
    const std::vector<std::vector<int32_t>> expected = {{0, 1, 2, 15}, {3, 9, 10, 14}};
    // Digits and letters stand for their hexadecimal values, so a is 10 and e is 14.
    EXPECT_EQ(morva::datagen::gridFromArt({".-#~", "39ae"}), expected);
    EXPECT_THROW(morva::datagen::gridFromArt({"x"}), GeneratorError);
}

}  // namespace
