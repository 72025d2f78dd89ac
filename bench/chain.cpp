// What every frame of the whole game costs, as the chain of recorded links
// plays it: each link's keys pressed again through the game main headless
// from the save the link before it left, every frame drawn, restarts after
// a fall, music changes, talk and story scenes and the menus included.
//   ChainLink/<run>/<link>: each iteration replays the link in a new process
//     (forked, so that every run starts as a player's start does, its heap
//     and pictures cold) and times each frame in the game thread's CPU time,
//     the sound of the frame gone by rendered outside it. The replay is the
//     same in every run (it fails if a traced state moves), so frame N is
//     the same frame each time, and its least time over the runs is its own
//     cost without what other tenants took from it.
//     The time is the run's slowest frame of play; the counters, over each
//     frame's least: the slowest (`slowest_ms`, and `slowest_frame` which
//     frame), the 99th percentile, the median, the frames over 1.67 ms
//     (`over_budget`), the frames of play (`frames`); apart from them the
//     frames that end in a change of scene (`switches`, whose work is the
//     next scene's load, and `slowest_switch_ms`), and the median of the
//     runs' slowest frames of play (`runs_slowest_ms`, another tenant's
//     spikes included).
// The recordings are read from tests/e2e/chain (MORVA_BENCH_CHAIN another
// folder), the data set they were recorded on is generated when the
// benchmark is built (MORVA_BENCH_DATA another one). MORVA_BENCH_RUNS sets
// the runs of each link (3); the frames whose least is over
// MORVA_BENCH_SLOW_MS (1.67) are listed on stderr with their scene and page
// faults; MORVA_BENCH_COLLECT=first,last has callgrind (started with
// --collect-atstart=no) collect those frames of the game alone, and ends the
// replay after them (its figures are then not the link's).
#include "platform/headless/HeadlessPlatform.h"
#include "shell/scene/SceneTable.h"
#include "tools/replay/HeadlessGame.h"
#include "tools/replay/LinkPlayback.h"
#include "tools/replay/RecordedLink.h"

#include "bench/CallgrindFrames.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFrameBudgetMs = 1.67;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Page faults the calling thread took (every first touch of a fresh page
// of the heap is one).
long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

std::string setting(const char* name, const char* otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : otherwise;
}

// One frame of a run, as the child sends it.
struct FrameRecord {
    float ms = 0;
    int32_t faults = 0;
    int32_t label = 0;
    int32_t sceneFrames = 0;  // 0 on the frame its scene was entered
};

// The child's side: the link replayed in a fresh copy of the data set, each
// frame timed from the end of one poll of the window to the start of the
// next (the frame's update, drawing, present and any change of scene).
// The frames go down the pipe; the exit status says whether the replay
// kept to its recording.
[[noreturn]] void replayInChild(const morva::replay::RecordedLink& link, int out)
{
    const fs::path root = fs::temp_directory_path() / ("morva-bench-chain-" + std::to_string(getpid()));
    const fs::path data = setting("MORVA_BENCH_DATA", MORVA_BENCH_CHAIN_DATA);
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* folder : {"image", "sound", "script", "data"}) {
        fs::copy(data / folder, root / folder, fs::copy_options::recursive);
    }
    fs::current_path(root);
    morva::replay::LinkPlayback playback(setting("MORVA_BENCH_CHAIN", MORVA_BENCH_CHAIN_FOLDER), link);
    int status = 0;
    if (playback.missing()) {
        std::fprintf(stderr, "%s is missing\n", playback.missing()->c_str());
        status = 2;
    } else {
        playback.placeSave(root);
        morva::replay::HeadlessGame game;
        morva::replay::HeadlessGame::Options options;
        options.drawFrames = true;
        // The copy a test reads is the headless back end's, not the game's.
        options.keepLastFrame = false;
        std::vector<FrameRecord> frames;
        frames.reserve(static_cast<size_t>(playback.frameLimit()));
        const morva::replay::HeadlessGame::Player recorded = playback.player(game);
        CallgrindFrames collect;
        double start = 0;
        long startFaults = 0;
        FrameRecord last;
        game.play(
            [&](const morva::replay::Moment& moment) {
                const double now = threadCpuMs();
                const long faults = threadFaults();
                collect.collect(false);
                if (moment.frame > 0) {
                    last.ms = static_cast<float>(now - start);
                    last.faults = static_cast<int32_t>(faults - startFaults);
                    frames.push_back(last);
                }
                // The sound of the frame gone by, outside the next one's time
                // (the headless mixer would otherwise render its backlog
                // inside whichever frame first asks about a sound).
                game.platform().audioRecorder().renderedFrames();
                morva::replay::Hold hold = recorded(moment);
                // Past the frames collected the rest of the replay is not needed.
                hold.quit = hold.quit || collect.past(moment.frame);
                last = {0, 0, moment.label, moment.sceneFrames};
                collect.collect(collect.wanted(moment.frame));
                startFaults = threadFaults();
                start = threadCpuMs();
                return hold;
            },
            playback.frameLimit(), options);
        collect.collect(false);
        if (playback.moved()) {
            std::fprintf(stderr, "the replay parted from its recording at %s\n", playback.moved()->c_str());
            status = 3;
        }
        const auto* bytes = reinterpret_cast<const char*>(frames.data());
        size_t left = frames.size() * sizeof(FrameRecord);
        while (left > 0) {
            const ssize_t wrote = write(out, bytes, left);
            if (wrote <= 0) {
                status = 4;
                break;
            }
            bytes += wrote;
            left -= static_cast<size_t>(wrote);
        }
    }
    close(out);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    _exit(status);
}

// One run of the link in a new process: its frames, empty when it failed.
std::vector<FrameRecord> replayRun(const morva::replay::RecordedLink& link, std::string& failure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        failure = "no pipe";
        return {};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        replayInChild(link, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::vector<char> bytes;
    char chunk[65536];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = "the replay failed (status " + std::to_string(status) + "; see stderr)";
        return {};
    }
    std::vector<FrameRecord> frames(bytes.size() / sizeof(FrameRecord));
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(frames.size() * sizeof(FrameRecord)),
              reinterpret_cast<char*>(frames.data()));
    return frames;
}

// Whether a frame ended in a change of scene: the next frame is its new
// scene's first. Its time is mostly the new scene's load.
bool switches(const std::vector<FrameRecord>& frames, size_t i)
{
    return i + 1 >= frames.size() || frames[i + 1].sceneFrames == 0;
}

std::string sceneName(int label)
{
    const morva::SceneRow* row = morva::SceneTable::find(label);
    if (row == nullptr || row->className == nullptr) {
        return std::to_string(label);
    }
    const std::string name = row->className;
    return name.substr(name.rfind(':') + 1) + " (" + std::to_string(label) + ")";
}

double percentile(std::vector<double> values, int percent)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<size_t>(percent) / 100];
}

void ChainLink(benchmark::State& state, const morva::replay::RecordedLink* link)
{
    std::vector<FrameRecord> least;
    std::vector<double> runsSlowest;
    for (auto _ : state) {
        std::string failure;
        std::vector<FrameRecord> frames = replayRun(*link, failure);
        if (frames.empty() || (!least.empty() && frames.size() != least.size())) {
            state.SkipWithError(failure.empty() ? "the runs played different numbers of frames" : failure.c_str());
            return;
        }
        double slowest = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!switches(frames, i)) {
                slowest = std::max(slowest, static_cast<double>(frames[i].ms));
            }
        }
        runsSlowest.push_back(slowest);
        state.SetIterationTime(slowest * 1e-3);
        if (least.empty()) {
            least = std::move(frames);
            continue;
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].ms < least[i].ms) {
                least[i] = frames[i];
            }
        }
    }
    std::vector<double> play;
    double slowest = 0, slowestSwitch = 0;
    int slowestFrame = -1, switchCount = 0, over = 0;
    const double listed = std::atof(setting("MORVA_BENCH_SLOW_MS", "1.67").c_str());
    for (size_t i = 0; i < least.size(); ++i) {
        const double ms = least[i].ms;
        if (switches(least, i)) {
            ++switchCount;
            slowestSwitch = std::max(slowestSwitch, ms);
            continue;
        }
        play.push_back(ms);
        over += ms > kFrameBudgetMs ? 1 : 0;
        if (ms > slowest) {
            slowest = ms;
            slowestFrame = static_cast<int>(i);
        }
        if (ms > listed) {
            std::fprintf(stderr, "%s/%s frame %zu, %s frame %d: %.3f ms of CPU, %d page faults\n", link->run,
                         link->name, i, sceneName(least[i].label).c_str(), least[i].sceneFrames, ms,
                         least[i].faults);
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_frame"] = slowestFrame;
    state.counters["p99_ms"] = percentile(play, 99);
    state.counters["median_ms"] = percentile(play, 50);
    state.counters["over_budget"] = over;
    state.counters["frames"] = static_cast<double>(play.size());
    state.counters["switches"] = switchCount;
    state.counters["slowest_switch_ms"] = slowestSwitch;
    state.counters["runs_slowest_ms"] = percentile(runsSlowest, 50);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = std::max(1, std::atoi(setting("MORVA_BENCH_RUNS", "3").c_str()));
    for (const morva::replay::RecordedLink& link : morva::replay::recordedLinks()) {
        benchmark::RegisterBenchmark(("ChainLink/" + std::string(link.run) + "/" + link.name).c_str(), ChainLink,
                                     &link)
            ->Iterations(runs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
