// The room queries every character and attack asks several times a frame,
// and the tile walk of one layer's drawing.
#include "action/stage/StageMap.h"
#include "classlib/io/FileReader.h"
#include "tools/datagen/MapFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands lines already in memory to a loader that expects a file reader, so the map text never has
// to be written to disk.
class Lines : public kolt::io::FileReader {
public:
    explicit Lines(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}
    bool eof() override { return next_ >= lines_.size(); }
    std::optional<kolt::KString> readLine() override
    {
        // The end is tested before indexing, so a read past the last line gives nullopt and leaves
        // next_ where it is.
        return eof() ? std::nullopt : std::optional<kolt::KString>(kolt::KString(lines_[next_++]));
    }
    void close() override {}

private:
    std::vector<std::u16string> lines_;
    size_t next_ = 0;
};

// A 100 x 30 room of hills: floor, slopes, footholds and a few walls.
std::unique_ptr<morva::action::stage::StageMap> hillRoom()
{
    constexpr int32_t kColumns = 100;
    constexpr int32_t kRows = 30;
    auto asiba = morva::datagen::filledGrid(kColumns, kRows, 0);
    auto tiles = morva::datagen::filledGrid(kColumns, kRows, 0);
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 25; r < kRows; ++r) {
            asiba[r][c] = 2;
        }
        // Row 24 repeats every ten columns: columns 3, 13, 23 and so on hold 3, columns 6, 16, 26
        // and so on hold 4, and the rest stay 0.
        asiba[24][c] = (c % 10 == 3) ? 3 : (c % 10 == 6 ? 4 : 0);
        if (c % 7 == 0) {
            asiba[18][c] = 1;
        }
        if (c % 23 == 0) {
            asiba[23][c] = 2;
        }
        for (int32_t r = 0; r < kRows; ++r) {
            // The modulo gives 0 to 23 and the added 1 makes it 1 to 24, so no cell is passed 0.
            // Column 20 in row 10 gives 30 % 24 + 1 = 7.
            tiles[r][c] = morva::datagen::tileSheetValue((c + r) % 24 + 1);
        }
    }
    // asiba is moved from here and must not be read afterwards; tiles is copied into layer 3
    // below.
    auto file = morva::datagen::roomWithLayers(kColumns, kRows, std::move(asiba), {});
    file.layers[3].rows = tiles;
    Lines lines(morva::datagen::mapFileLines(file));
    auto map = std::make_unique<morva::action::stage::StageMap>(800, 600);
    map->load(lines, kolt::KString(u"bench.txt"));
    return map;
}

void GroundSearch(benchmark::State& state)
{
    const auto map = hillRoom();
    int32_t x = 0;
    for (auto _ : state) {
        int32_t g = map->findGround(x, x - 3, 780, 790, true);
        // A negative result means no ground was found, and only then is the ledge search made, so
        // the cost of a pass depends on what lies under x.
        if (g < 0) {
            g = map->findLedgeGround(x, -12, 12, 780, 790);
        }
        benchmark::DoNotOptimize(g);
        x = (x + 3) % map->getMapWidth();
    }
}
BENCHMARK(GroundSearch);

void HorizontalAndCeilingClip(benchmark::State& state)
{
    const auto map = hillRoom();
    int32_t x = 20;
    for (auto _ : state) {
        const morva::action::stage::BodyRect body{x, 770, -12, 12, -40, 20};
        benchmark::DoNotOptimize(map->clipHorizontal(body, x, 770, 4));
        benchmark::DoNotOptimize(map->clipCeiling(x, 770, -6, body));
        // The modulo keeps x between 20 and the map width less 21, so a body reaching 12 to either
        // side stays inside the map.
        x = 20 + (x + 4) % (map->getMapWidth() - 40);
    }
}
BENCHMARK(HorizontalAndCeilingClip);

void LayerTileWalk(benchmark::State& state)
{
    const auto map = hillRoom();
    const auto* layer = map->getGrid(morva::action::stage::StageMap::GRID_BACK_BACK);
    int32_t cameraX = 0;
    for (auto _ : state) {
        map->setCamera(cameraX, 300);
        int32_t sum = 0;
        // Adding up the frames gives the visitor a result that depends on every tile visited,
        // which DoNotOptimize then keeps alive.
        layer->visitVisibleTiles(32, 32, [&sum](const morva::action::stage::TilePlacement& t) { sum += t.frame; });
        benchmark::DoNotOptimize(sum);
        // The room is 100 * 32 = 3200 pixels wide, so an 800-pixel view fits up to camera 2400;
        // the steps of 5 run from 0 to 2395 and wrap to 0.
        cameraX = (cameraX + 5) % 2400;
    }
}
BENCHMARK(LayerTileWalk);

}  // namespace

BENCHMARK_MAIN();
