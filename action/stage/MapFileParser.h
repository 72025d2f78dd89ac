#pragma once
#include "classlib/io/FileReader.h"
#include "classlib/util/KString.h"

#include <cstdint>

namespace kolt::excp {
class Exception;
}

namespace platform::gfx {
class Device;
}

namespace morva::action::stage {

class StageMap;

// Reads the lines of a map file into a room: the header with the sizes, then
// ID, background and layer lines (each layer followed by one line per row),
// anything else ignored. Lines are classified by the words they contain.
// The pictures are read on the device as their lines come; without a device
// only the names are kept.
class MapFileParser {
public:
    // Rooms larger than this many cells are refused rather than allocated.
    static constexpr int64_t kMaxCells = 1000000;

    MapFileParser(StageMap& map, platform::gfx::Device* device, const kolt::KString& path);

    void parse(kolt::io::FileReader& lines);

    // How a graphic layer stores a file value written as 16 x sheet row +
    // sheet column: the index of that cell in a tile sheet 8 cells wide.
    static int32_t graphicCell(int32_t fileValue) { return (fileValue / 16) * 8 + fileValue % 16; }

private:
    static kolt::KString nextLine(kolt::io::FileReader& lines);

    void readHeader(kolt::io::FileReader& lines);
    void readLine(const kolt::KString& line, kolt::io::FileReader& lines);
    void readId(const kolt::KString& line);
    void readBackground(const kolt::KString& line);
    void readLayer(const kolt::KString& line, kolt::io::FileReader& lines);
    void reportBadLine(const kolt::KString& line, const kolt::excp::Exception& error) const;
    void requireLayers() const;

    StageMap& map_;
    platform::gfx::Device* device_;
    kolt::KString path_;
};

}  // namespace morva::action::stage
