#pragma once
#include "action/stage/MapLineSource.h"
#include "classlib/util/KString.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace morva::test {

// One layer as a map file writes it: the layer line's fields and one list of
// file values per row (row 0 first).
struct MapLayer {
    std::u16string name;
    int32_t tileCount = 1;
    std::u16string picture = u"image/tiles.png";
    std::optional<int32_t> alpha;
    std::vector<std::vector<int32_t>> rows;
};

// A whole map file. Optional lines are left out when unset.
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

// Rows from a picture of the grid, one character per cell: '.' 0, '-' 1,
// '#' 2, '~' 15, and the hex digits 3..e for the slopes.
std::vector<std::vector<int32_t>> gridFromArt(std::initializer_list<const char*> art);
// A grid of one value.
std::vector<std::vector<int32_t>> filledGrid(int32_t columns, int32_t rows, int32_t value);

// The file value that addresses tile k of a sheet 8 tiles wide.
int32_t tileSheetValue(int32_t tile);

// A room of the given size with all seven layers, every cell 0 except where
// the collision and exit grids are given.
MapFile roomWithLayers(int32_t columns, int32_t rows, std::vector<std::vector<int32_t>> asiba,
                       std::vector<std::vector<int32_t>> moveEvent);

// The file's lines, in order.
std::vector<kolt::KString> mapFileLines(const MapFile& map);
// The file as one string record per line (a 32-bit little-endian length in
// UTF-16 code units, then the UTF-16LE units).
std::string mapFileRecords(const std::vector<kolt::KString>& lines);
// The file as text in the Japanese code page, CR LF after every line.
std::string mapFileText(const std::vector<kolt::KString>& lines);

// Hands out lines from memory, as a file reader would from a file.
class MemoryLines : public action::stage::MapLineSource {
public:
    explicit MemoryLines(std::vector<kolt::KString> lines) : lines_(std::move(lines)) {}
    bool eof() override { return next_ >= lines_.size(); }
    std::optional<kolt::KString> readLine() override
    {
        if (eof()) {
            return std::nullopt;
        }
        return lines_[next_++];
    }

private:
    std::vector<kolt::KString> lines_;
    size_t next_ = 0;
};

}  // namespace morva::test
