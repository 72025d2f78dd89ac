#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace morva::datagen {

// One layer of a map file: the layer line's fields and one list of file
// values per row (row 0 first).
struct MapLayer {
    std::u16string name;
    int32_t tileCount = 1;
    std::u16string picture = u"image/tiles.png";
    std::optional<int32_t> alpha;
    std::vector<std::vector<int32_t>> rows;
};

// A whole map file (one room). Optional lines are left out when unset.
struct MapFile {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    int32_t field5 = 0;
    int32_t headerValue6 = 0;
    std::optional<int32_t> id;
    std::optional<std::u16string> background;
    std::vector<MapLayer> layers;
};

// Rows from a picture of a collision grid, one character per cell: '.' 0,
// '-' 1 (foothold), '#' 2 (solid), '~' 15 (water), and the hex digits 3..e
// for the slopes. GeneratorError for any other character.
std::vector<std::vector<int32_t>> gridFromArt(std::initializer_list<const char*> art);
// A grid of one value.
std::vector<std::vector<int32_t>> filledGrid(int32_t columns, int32_t rows, int32_t value);

// The file value that addresses tile k of a tile sheet 8 tiles wide.
int32_t tileSheetValue(int32_t tile);

// A room of the given size with ID 1, no background and all seven layers,
// every cell 0 except where the collision and exit grids are given (an empty
// grid stays all 0). Every layer names the same tile picture.
MapFile roomWithLayers(int32_t columns, int32_t rows, std::vector<std::vector<int32_t>> asiba,
                       std::vector<std::vector<int32_t>> moveEvent);

// The file's lines, in order. GeneratorError when a line would read back as
// another kind (a text holding "ID" outside the ID line) or a row does not
// have one value per column.
std::vector<std::u16string> mapFileLines(const MapFile& map);
// The same lines checked less: for files that are meant to be damaged.
std::vector<std::u16string> mapFileLinesUnchecked(const MapFile& map);

// The bytes of a map file: one string record per line, or CP932 text with
// CR LF after every line.
std::string encodeMapFile(const std::vector<std::u16string>& lines, bool recordForm);

}  // namespace morva::datagen
