/*
 * Builds room descriptions for tests and writes them out in the map file's line format.
 * roomWithLayers() gives a complete plain room, with grids that may come from gridFromArt(); a
 * test changes what it needs, and mapFileLines() turns the result into lines. Those lines can then
 * be packed as length-prefixed records or as code page text. Sizes and grids are written as they
 * stand, without comparing them, so a test can also produce a file that contradicts itself.
 */
#include "tests/action/MapFileWriter.h"

#include "platform/core/TextCodec.h"

#include <stdexcept>

namespace morva::test {

using kolt::KString;

// Each string becomes one row of its own length; short rows are not padded.
std::vector<std::vector<int32_t>> gridFromArt(std::initializer_list<const char*> art)
{
    std::vector<std::vector<int32_t>> rows;
    for (const char* line : art) {
        std::vector<int32_t> row;
        for (const char* c = line; *c != '\0'; ++c) {
            switch (*c) {
            case '.':
                row.push_back(0);
                break;
            case '-':
                row.push_back(1);
                break;
            case '#':
                row.push_back(2);
                break;
            case '~':
                row.push_back(15);
                break;
            default:
                // The digits 0 to 2 are rejected because those values have signs of their own, and
                // 'f' because 15 is written '~'. As an example, 'c' gives 2 + 10 = 12.
                if (*c >= '3' && *c <= '9') {
                    row.push_back(*c - '0');
                } else if (*c >= 'a' && *c <= 'e') {
                    row.push_back(*c - 'a' + 10);
                } else {
                    throw std::invalid_argument("unknown cell character");
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<int32_t>> filledGrid(int32_t columns, int32_t rows, int32_t value)
{
    // Neither count may be negative: the cast to size_t would turn -1 into an enormous length.
    return std::vector<std::vector<int32_t>>(static_cast<size_t>(rows),
                                             std::vector<int32_t>(static_cast<size_t>(columns), value));
}

int32_t tileSheetValue(int32_t tile)
{
    // File values count 16 to a sheet row although the sheet has 8. Tile 13 is row 1, column 5, so
    // it becomes 16 + 5 = 21.
    return (tile / 8) * 16 + tile % 8;
}

MapFile roomWithLayers(int32_t columns, int32_t rows, std::vector<std::vector<int32_t>> asiba,
                       std::vector<std::vector<int32_t>> moveEvent)
{
    MapFile map;
    map.columns = columns;
    map.rows = rows;
    map.id = 1;
    map.background = u"(null)";
    const auto empty = filledGrid(columns, rows, 0);
    // Tests pick layers by index, so this order must stay. An empty asiba or moveEvent argument
    // means a grid of zeros; a given grid is taken over without a check against columns and rows.
    map.layers = {
        {u"asiba", 1, u"image/tiles.png", std::nullopt, asiba.empty() ? empty : std::move(asiba)},
        {u"enemy", 1, u"image/tiles.png", std::nullopt, empty},
        {u"move_event", 1, u"image/tiles.png", std::nullopt, moveEvent.empty() ? empty : std::move(moveEvent)},
        {u"back-back", 16, u"image/tiles.png", std::nullopt, empty},
        {u"back-front", 16, u"image/tiles.png", std::nullopt, empty},
        {u"front-back", 16, u"image/tiles.png", std::nullopt, empty},
        {u"front-front", 16, u"image/tiles.png", std::nullopt, empty},
    };
    return map;
}

std::vector<KString> mapFileLines(const MapFile& map)
{
    std::vector<KString> lines;
    KString header;
    // A room of 4 by 3 with the default sizes gives "4,3,32,32,0,0".
    header.append(map.columns).append(u",").append(map.rows).append(u",").append(map.tileWidth);
    header.append(u",").append(map.tileHeight).append(u",").append(map.field5).append(u",").append(map.headerValue6);
    lines.push_back(header);
    if (map.id) {
        lines.push_back(KString(u"ID:").append(*map.id));
    }
    if (map.background) {
        lines.push_back(KString(u"background:").append(KString(*map.background)));
    }
    for (const MapLayer& layer : map.layers) {
        KString line(u"layer:");
        line.append(KString(layer.name)).append(u":").append(layer.tileCount).append(u":");
        line.append(KString(layer.picture));
        // An unset alpha leaves out the colon as well, so the line has four fields, as in
        // "layer:asiba:1:image/tiles.png", or five with an alpha.
        if (layer.alpha) {
            line.append(u":").append(*layer.alpha);
        }
        lines.push_back(line);
        for (const auto& row : layer.rows) {
            KString text;
            for (size_t c = 0; c < row.size(); ++c) {
                // The comma goes before each cell but the first, so a row does not end in a
                // separator.
                if (c > 0) {
                    text.append(u",");
                }
                text.append(row[c]);
            }
            lines.push_back(text);
        }
    }
    return lines;
}

std::string mapFileRecords(const std::vector<KString>& lines)
{
    std::string bytes;
    for (const KString& line : lines) {
        // The length counts UTF-16 units, not bytes: "ID:1" is written as 4 and followed by 8
        // bytes. An empty line is four zero bytes.
        const auto length = static_cast<uint32_t>(line.size());
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
        }
        for (char16_t unit : line) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
    }
    return bytes;
}

std::string mapFileText(const std::vector<KString>& lines)
{
    std::string text;
    for (const KString& line : lines) {
        // A character the code page lacks stops the writing with an exception, so a test does not
        // go on with altered text.
        std::optional<std::string> encoded = platform::encodeCp932(line);
        if (!encoded) {
            throw std::invalid_argument("line has no Japanese code page form");
        }
        text.append(*encoded).append("\r\n");
    }
    return text;
}

}  // namespace morva::test
