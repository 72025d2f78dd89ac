// The per-frame helpers every stage leans on: the angle tables against the
// maths library, and the tokenizer every line parser uses.
#include "classlib/util/StringTokenizer.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Times a table sine against std::sin over the same run of angles, and splitting a 25-field line
// with StringTokenizer. The table is initialized before its timed loop, and main installs the
// headless platform before any benchmark runs.
void AngleTableLookup(benchmark::State& state)
{
    kolt::util::TrigonometricalFunctionList::initialize();
    int degrees = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kolt::util::TrigonometricalFunctionList::sin(degrees));
        // 7 shares no factor with 360, so all 360 whole degrees come up before one repeats.
        degrees = (degrees + 7) % 360;
    }
}
BENCHMARK(AngleTableLookup);

void MathsLibrarySine(benchmark::State& state)
{
    int degrees = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sin(degrees * 0.017453292f));
        degrees = (degrees + 7) % 360;
    }
}
BENCHMARK(MathsLibrarySine);

void TokenizeMapLine(benchmark::State& state)
{
    const kolt::KString line(u"0,0,12,12,12,0,0,3,3,3,0,0,0,7,7,7,0,0,0,0,1,1,1,1,1");
    for (auto _ : state) {
        kolt::util::StringTokenizer tokenizer(line, u",");
        int sum = 0;
        // The count must match the 25 fields of the line; adding each token's first character
        // keeps the results in use.
        for (int i = 0; i < 25; ++i) {
            sum += tokenizer.nextToken()[0];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(TokenizeMapLine);

}  // namespace

int main(int argc, char** argv)
{
    // Declared before install, so it is destroyed after it.
    platform::headless::HeadlessPlatform headless;
    platform::PlatformInstall install(headless);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
