#include "action/stage/MapFileParser.h"

#include "action/stage/CellRow.h"
#include "action/stage/StageMap.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/excp/ValueFormatException.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/StringTokenizer.h"

#include <limits>
#include <memory>

namespace morva::action::stage {

using kolt::KString;
using kolt::util::StringTokenizer;

namespace {

struct LayerName {
    const char16_t* name;
    StageMap::GridSlot slot;
    bool graphic;
};

// Tested in this order by substring; the first name the layer's name
// contains picks the grid, so "asiba2" is the collision grid.
constexpr LayerName kLayerNames[] = {
    {u"asiba", StageMap::GRID_ASIBA, false},
    {u"enemy", StageMap::GRID_ENEMY, false},
    {u"move_event", StageMap::GRID_MOVE_EVENT, false},
    {u"back-front", StageMap::GRID_BACK_FRONT, true},
    {u"back-back", StageMap::GRID_BACK_BACK, true},
    {u"front-front", StageMap::GRID_FRONT_FRONT, true},
    {u"front-back", StageMap::GRID_FRONT_BACK, true},
};

bool contains(const KString& text, const char16_t* word)
{
    return text.indexOf(word) >= 0;
}

int32_t nextInt(StringTokenizer& tokens)
{
    return kolt::stringToInt(KString(tokens.nextToken()));
}

}  // namespace

MapFileParser::MapFileParser(StageMap& map, platform::gfx::Device* device, const KString& path)
    : map_(map), device_(device), path_(path)
{
}

KString MapFileParser::nextLine(kolt::io::FileReader& lines)
{
    // A record file cut short has no line where one is due: it reads as an
    // empty line, so its fields are missing rather than its text.
    return lines.readLine().value_or(KString());
}

void MapFileParser::parse(kolt::io::FileReader& lines)
{
    // A field missing or a number that is none is the file's own damage:
    // the message names it, as the reader's and the pictures' name theirs
    // (which are neither of these kinds).
    try {
        readHeader(lines);
        while (!lines.eof()) {
            const KString line = nextLine(lines);
            try {
                readLine(line, lines);
            } catch (kolt::excp::NoSuchElementException& error) {
                error.nameFile(path_);
                reportBadLine(line, error);
            }
        }
    } catch (kolt::excp::NoSuchElementException& error) {
        error.nameFile(path_);
        throw;
    } catch (kolt::excp::ValueFormatException& error) {
        error.nameFile(path_);
        throw;
    }
    map_.fillGridLists();
    requireLayers();
}

void MapFileParser::readHeader(kolt::io::FileReader& lines)
{
    StringTokenizer tokens(nextLine(lines), KString(u","));
    const int32_t columns = nextInt(tokens);
    const int32_t rows = nextInt(tokens);
    const int32_t tileWidth = nextInt(tokens);
    const int32_t tileHeight = nextInt(tokens);
    tokens.nextToken();  // present but meaningless to the stage
    const int32_t headerValue6 = nextInt(tokens);

    // Every cell address divides by the tile size and every grid is columns x
    // rows, so a size that cannot be a room is refused before anything is
    // allocated; the room's pixel size must fit the coordinates too.
    constexpr int64_t kMaxPixels = std::numeric_limits<int32_t>::max();
    const bool valid = tileWidth >= 1 && tileHeight >= 1 && columns >= 1 && rows >= 1 &&
                       static_cast<int64_t>(columns) * rows <= kMaxCells &&
                       static_cast<int64_t>(columns) * tileWidth <= kMaxPixels &&
                       static_cast<int64_t>(rows) * tileHeight <= kMaxPixels;
    if (!valid) {
        throw kolt::excp::IOException(KString(u"StageMap::load()###マップの大きさが不正です。：").append(path_));
    }
    map_.columns_ = columns;
    map_.rows_ = rows;
    map_.tileWidth_ = tileWidth;
    map_.tileHeight_ = tileHeight;
    map_.headerValue6_ = headerValue6;
    map_.mapWidth_ = columns * tileWidth;
    map_.mapHeight_ = rows * tileHeight;
}

void MapFileParser::readLine(const KString& line, kolt::io::FileReader& lines)
{
    if (contains(line, u"ID")) {
        readId(line);
    } else if (contains(line, u"background")) {
        readBackground(line);
    } else if (contains(line, u"layer")) {
        readLayer(line, lines);
    }
}

void MapFileParser::readId(const KString& line)
{
    StringTokenizer tokens(line, KString(u":"));
    tokens.nextToken();
    map_.mapId_ = nextInt(tokens);
}

void MapFileParser::readBackground(const KString& line)
{
    StringTokenizer tokens(line, KString(u":"));
    tokens.nextToken();
    KString path(tokens.nextToken());
    const bool none = path.equals(u"(null)");
    map_.backgroundPath_ = none ? KString() : path;
    map_.background_.reset();
    if (none || device_ == nullptr) {
        return;
    }
    // Drawn as it is: no see-through colour.
    auto picture = std::make_unique<kolt::dxt::material::Texture>();
    picture->read(path, device_, 0, 0, 0, 0);
    map_.background_ = std::move(picture);
}

void MapFileParser::readLayer(const KString& line, kolt::io::FileReader& lines)
{
    StringTokenizer tokens(line, KString(u":,"));
    tokens.nextToken();
    const KString name(tokens.nextToken());
    const LayerName* layer = nullptr;
    for (const LayerName& candidate : kLayerNames) {
        if (contains(name, candidate.name)) {
            layer = &candidate;
            break;
        }
    }
    if (layer == nullptr) {
        // No grid goes by this name, so there is nothing to read the layer into.
        throw kolt::excp::NoSuchElementException();
    }

    auto& slot = map_.grids_[layer->slot];
    slot = std::make_unique<TileGrid>(layer->graphic, map_.viewWidth_, map_.viewHeight_, map_.columns_, map_.rows_);
    TileGrid& grid = *slot;
    grid.setCamera(map_.cameraX_, map_.cameraY_);

    const int32_t tileCount = nextInt(tokens);
    const KString picture(tokens.nextToken());
    grid.setTilePicture(picture, tileCount);
    // Every layer names a picture, and it is read even for the grids that
    // are never drawn.
    if (device_ != nullptr) {
        grid.readTilePicture(device_, map_.tileWidth_, map_.tileHeight_);
    }
    // The alpha field is optional (most layers leave it out).
    grid.setAlpha(tokens.hasMoreTokens() ? nextInt(tokens) : 255);

    for (int32_t row = 0; row < map_.rows_; ++row) {
        const KString cellLine = nextLine(lines);
        CellRow cells(cellLine);
        for (int32_t column = 0; column < map_.columns_; ++column) {
            const int32_t value = cells.next();
            grid.set(column, row, layer->graphic ? graphicCell(value) : value);
        }
    }
}

void MapFileParser::reportBadLine(const KString& line, const kolt::excp::Exception& error) const
{
    auto* boxes = kolt::util::KMessageBox::getInstance();
    boxes->showError(KString(u"エラー"), line);
    boxes->showError(KString(u"エラー"), KString(u"MapID = ").append(map_.mapId_).append(error.getMessage()));
}

void MapFileParser::requireLayers() const
{
    // Every collision query reads the collision grid and the exits read the
    // exit grid; a room without them cannot be played.
    if (map_.getAsiba() == nullptr || map_.getMoveEvent() == nullptr) {
        throw kolt::excp::IOException(KString(u"StageMap::load()###必要なレイヤがありません。：").append(path_));
    }
}

}  // namespace morva::action::stage
