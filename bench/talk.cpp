// What typing a talk page costs: the text picture is rendered from glyphs and
// made a texture anew after every typed cell.
#include "adventure/TexturePicture.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "classlib/manager/GlobalObject.h"
#include "platform/gfx/Device.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TypeAFullPage(benchmark::State& state)
{
    // The order of these locals matters: each later one is built from an earlier one, and they are
    // destroyed in reverse.
    platform::headless::HeadlessPlatform headless;
    platform::PlatformInstall install(headless);
    platform::gfx::PresentParams params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = true;
    platform::gfx::Device device(headless.graphicsBackend(), platform::gfx::DeviceType::Hal,
                                 platform::gfx::VertexProcessing::Software, nullptr, params);
    kado::adv::TexturePictureFactory pictures(&device);
    kado::adv::cmp::ADVTalkArea talkArea;
    kado::adv::cmp::SentenceDisplay display(pictures, &talkArea);
    const kolt::KString text(u"「あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん」");
    for (auto _ : state) {
        display.setSentence(21, u"ルジ", text, true, false);
        // One iteration is a whole page: setSentence starts the text over, and update is called
        // until the display leaves the typing state.
        while (display.getState() == kado::adv::cmp::SentenceDisplay::STATE_TYPING) {
            display.update(0);
        }
    }
    // Called while the device and the platform still exist, since the locals go only when the
    // function returns. The library may run this function several times, and global objects would
    // otherwise outlast each run.
    kolt::manager::GlobalObject::releaseAll();
}
BENCHMARK(BM_TypeAFullPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
