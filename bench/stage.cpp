// A room's picture as the action scene draws it every frame: four full
// layers of 32 x 32 keyed tiles over an 800 x 600 view (26 x 20 tiles a
// layer with the extra column and row), scrolling, through the map's own
// drawing and the drawing context on the headless device.
#include "action/stage/StageMap.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/io/FileReader.h"
#include "platform/core/TextCodec.h"
#include "platform/gfx/Device.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Pictures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// At 32 pixels a tile the room is 3200 x 960, larger than the view both ways, which leaves the
// camera space to scroll.
constexpr int32_t kColumns = 100;
constexpr int32_t kRows = 30;

// Serves the generated map text from memory; next_ is the index of the line to be read next, and
// close has nothing to release.
class Lines : public kolt::io::FileReader {
public:
    explicit Lines(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}
    bool eof() override { return next_ >= lines_.size(); }
    std::optional<kolt::KString> readLine() override
    {
        return eof() ? std::nullopt : std::optional<kolt::KString>(kolt::KString(lines_[next_++]));
    }
    void close() override {}

private:
    std::vector<std::u16string> lines_;
    size_t next_ = 0;
};

// An 8 x 8 sheet of 32-pixel tiles with a quarter of each keyed out.
std::string tileSheet()
{
    morva::datagen::Canvas sheet{256, 256, std::vector<uint32_t>(256 * 256)};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The keyed corner of each tile is 8 pixels wide and 16 high, 128 of its 1024 pixels.
            const bool keyed = (x % 32) < 8 && (y % 32) < 16;
            // x and y stay below 256, so each fits its own colour byte: x 40 and y 20 give
            // 0xFF28143C.
            sheet.pixels[static_cast<size_t>(y * 256 + x)] =
                keyed ? 0xFFFF00FFu : 0xFF000000u | static_cast<uint32_t>(x << 16 | y << 8 | (x ^ y));
        }
    }
    return morva::datagen::encodeBmp(sheet);
}

class StageFixture {
public:
    StageFixture() : install_(platform_)
    {
        folder_ = std::filesystem::temp_directory_path() / "morva-bench-stage";
        std::filesystem::create_directories(folder_);
        const std::filesystem::path sheet = folder_ / "tiles.bmp";
        // The stream is a temporary, closed at the end of this statement, so the sheet is complete
        // on disk before the map is loaded. Binary mode keeps the bytes of the bitmap from being
        // translated as line ends.
        std::ofstream(sheet, std::ios::binary) << tileSheet();

        // The draw log is for tests; a frame's worth of it costs more than the drawing.
        platform_.graphicsBackend().setRecordDraws(false);
        platform::gfx::PresentParams params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.windowed = true;
        device_ = std::make_unique<platform::gfx::Device>(platform_.graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                          platform::gfx::VertexProcessing::Hardware, nullptr, params);
        graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());

        auto file = morva::datagen::roomWithLayers(kColumns, kRows, {}, {});
        for (auto& layer : file.layers) {
            layer.picture = platform::fromUtf8(sheet.string());
            layer.tileCount = 64;
        }
        // Every layer names the sheet, but only layers 3 to 6 get tiles here; these are the four
        // that the benchmark counts.
        for (size_t layer = 3; layer < 7; ++layer) {
            for (int32_t r = 0; r < kRows; ++r) {
                for (int32_t c = 0; c < kColumns; ++c) {
                    // The value runs from 1 to 63, within the 64 tiles of the sheet. Column 10,
                    // row 5 of layer 3 gives (70 + 15 + 3) % 63 + 1 = 26.
                    file.layers[layer].rows[r][c] =
                        morva::datagen::tileSheetValue(static_cast<int32_t>((c * 7 + r * 3 + layer) % 63 + 1));
                }
            }
        }
        map_ = std::make_unique<morva::action::stage::StageMap>(800, 600);
        Lines lines(morva::datagen::mapFileLines(file));
        map_->load(device_.get(), lines, kolt::KString(u"bench.txt"));
    }
    ~StageFixture()
    {
        // Members are destroyed only after this body ends, so the resets are needed to have the
        // map, the context and the device gone before the folder is removed. The device goes last
        // of the three because the other two were given its pointer.
        map_.reset();
        graphics_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_);
    }

    void frame(int32_t cameraX, int32_t cameraY)
    {
        map_->setCamera(cameraX, cameraY);
        device_->beginScene();
        graphics_->startSprite();
        graphics_->setCenterMode(false);
        map_->drawBack(graphics_.get());
        // Set again so that the front layers do not depend on the mode drawBack leaves behind.
        graphics_->setCenterMode(false);
        map_->drawFront(graphics_.get());
        graphics_->endSprite();
        device_->endScene();
    }

private:
    // Members are built in the order declared, and install_ is constructed from platform_, so
    // platform_ must stay ahead of it.
    platform::headless::HeadlessPlatform platform_;
    platform::PlatformInstall install_;
    std::filesystem::path folder_;
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
    std::unique_ptr<morva::action::stage::StageMap> map_;
};

void FourLayersFullScreen(benchmark::State& state)
{
    StageFixture stage;
    int32_t cameraX = 0;
    for (auto _ : state) {
        // The camera's y moves between 150 and 156, which keeps the 600-pixel view inside the
        // 960-pixel room and always touching 20 rows of tiles.
        stage.frame(cameraX, 150 + cameraX % 7);
        cameraX = (cameraX + 5) % 2400;
    }
    // Counts 2080 tiles a frame. This is the full 26 columns, even for a frame whose cameraX is a
    // multiple of 32, where 25 columns cover the view.
    state.SetItemsProcessed(state.iterations() * 4 * 26 * 20);
}
BENCHMARK(FourLayersFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
