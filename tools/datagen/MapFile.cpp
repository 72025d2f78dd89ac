/*
 * Builds a room as layers of number grids and turns it into the lines and then the bytes of a map
 * file. Grids come from character art or a single fill value and go into the layers unchecked. The
 * checked writer compares them with the room's size and then hands over to the unchecked one,
 * which does the writing for both. Encoding takes only the finished lines, so a caller may alter
 * them in between.
 */
#include "tools/datagen/MapFile.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/GeneratorError.h"

namespace morva::datagen {

// Each row is as long as its string; uneven rows are not refused here but later, in mapFileLines.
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
                // Each code has one spelling: 0, 1, 2 and 15 have their own signs, so the
                // characters '0', '1', '2' and 'f' are refused, as are capitals. 'c' gives 12.
                if (*c >= '3' && *c <= '9') {
                    row.push_back(*c - '0');
                } else if (*c >= 'a' && *c <= 'e') {
                    row.push_back(*c - 'a' + 10);
                } else {
                    throw GeneratorError(std::string("no collision code is drawn as '") + *c + "'");
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<int32_t>> filledGrid(int32_t columns, int32_t rows, int32_t value)
{
    // Neither size may be negative, as the cast would turn it into a huge count.
    return std::vector<std::vector<int32_t>>(static_cast<size_t>(rows),
                                             std::vector<int32_t>(static_cast<size_t>(columns), value));
}

int32_t tileSheetValue(int32_t tile)
{
    // The sheet's row is counted in sixteens and its column added: tile 7 stays 7, tile 8 becomes
    // 16 and tile 10 becomes 18.
    return (tile / 8) * 16 + tile % 8;
}

MapFile roomWithLayers(int32_t columns, int32_t rows, std::vector<std::vector<int32_t>> asiba,
                       std::vector<std::vector<int32_t>> moveEvent)
{
    MapFile map;
    map.columns = columns;
    map.rows = rows;
    map.id = 1;
    // This is literal text, so the line "background:(null)" is written; an unset optional would
    // leave the line out.
    map.background = u"(null)";
    const auto empty = filledGrid(columns, rows, 0);
    const std::u16string tiles = u"image/tiles.png";
    // A given grid is taken as it is, whatever its size. The unset alpha keeps that field off the
    // layer line.
    map.layers = {
        {u"asiba", 1, tiles, std::nullopt, asiba.empty() ? empty : std::move(asiba)},
        {u"enemy", 1, tiles, std::nullopt, empty},
        {u"move_event", 1, tiles, std::nullopt, moveEvent.empty() ? empty : std::move(moveEvent)},
        {u"back-back", 16, tiles, std::nullopt, empty},
        {u"back-front", 16, tiles, std::nullopt, empty},
        {u"front-back", 16, tiles, std::nullopt, empty},
        {u"front-front", 16, tiles, std::nullopt, empty},
    };
    return map;
}

namespace {

std::u16string number(int32_t value)
{
    return platform::fromUtf8(std::to_string(value));
}

}  // namespace

std::vector<std::u16string> mapFileLinesUnchecked(const MapFile& map)
{
    std::vector<std::u16string> lines;
    // The six header numbers have a fixed order; a 20 x 15 map with the other fields at their
    // defaults gives "20,15,32,32,0,0".
    lines.push_back(number(map.columns) + u"," + number(map.rows) + u"," + number(map.tileWidth) + u"," +
                    number(map.tileHeight) + u"," + number(map.field5) + u"," + number(map.headerValue6));
    if (map.id) {
        lines.push_back(u"ID:" + number(*map.id));
    }
    if (map.background) {
        lines.push_back(u"background:" + *map.background);
    }
    // A layer's rows follow its own line directly, with no end mark, so a wrong row count shows
    // only against the header.
    for (const MapLayer& layer : map.layers) {
        std::u16string line = u"layer:" + layer.name + u":" + number(layer.tileCount) + u":" + layer.picture;
        // Tests whether a value is present, not whether it is zero: an alpha of 0 is still
        // written.
        if (layer.alpha) {
            line += u":" + number(*layer.alpha);
        }
        lines.push_back(line);
        for (const auto& row : layer.rows) {
            std::u16string text;
            for (size_t c = 0; c < row.size(); ++c) {
                // Commas go between values only, and an empty row still yields an empty line.
                if (c > 0) {
                    text += u",";
                }
                text += number(row[c]);
            }
            lines.push_back(text);
        }
    }
    return lines;
}

std::vector<std::u16string> mapFileLines(const MapFile& map)
{
    // The game tells the lines apart by the words they contain, so a picture
    // path with "ID" in it would turn its line into an ID line.
    if (map.background && map.background->find(u"ID") != std::u16string::npos) {
        throw GeneratorError("a background path must not contain \"ID\"");
    }
    for (const MapLayer& layer : map.layers) {
        if ((layer.name + layer.picture).find(u"ID") != std::u16string::npos) {
            throw GeneratorError("a layer's name and picture must not contain \"ID\"");
        }
        // Together with the column check below, this keeps every grid in step with the first two
        // header numbers.
        if (static_cast<int32_t>(layer.rows.size()) != map.rows) {
            throw GeneratorError("a layer needs one line per row of the map");
        }
        for (const auto& row : layer.rows) {
            if (static_cast<int32_t>(row.size()) != map.columns) {
                throw GeneratorError("a row needs one value per column of the map");
            }
        }
    }
    // Reached only once every layer has passed, so a refused map yields no lines at all.
    return mapFileLinesUnchecked(map);
}

std::string encodeMapFile(const std::vector<std::u16string>& lines, bool recordForm)
{
    return recordForm ? encodeRecordLines(lines) : encodeCp932Text(lines);
}

}  // namespace morva::datagen
