// What a frame of a real stage costs, through the whole program headless:
//   BusiestFrame/N: the first room of a stage of the generated data set
//     with its enemies, the heroine attacking (tapping the attack key, so
//     her combo runs on), and N of her slash sparks alive (the additive
//     hit sparks her strikes spawn, topped up to N every frame); one frame's
//     update, draw and present (the headless present counts the frame
//     only), on one thread. Goal: N = 8 within 1.67 ms.
//   The bosses' busiest frames: each boss in its own arena of the generated
//     data, once it stands there (the heroine walks in, pushing the talk on,
//     then stands, kept alive), fighting by its own cycle at low HP, where
//     its spells are their largest, for twenty seconds. Each iteration plays
//     the fight afresh and takes the slowest of its frames in the game
//     thread's CPU time; the counters give the mean, the 99th percentile and
//     the frames over 1.67 ms.
//       ArfildTrueBurst: stage 6's last boss, every spell of his casting
//         state the flame fans: five jewels that fly together and burst
//         together, swelling, over the fans of flames they bring.
//       GrachiaVolley: stage 7's last boss: her pinch volley (fourteen jewels
//         carrying orbs) and her barrage, with the orbs' effects.
//       KuroKarenBeams: stage 7's boss: her beams from above, thunder lines,
//         subtractive flares and wind walls.
//     Goal: each within 1.67 ms.
//   EveryStage/<class>: every action stage of the scene table, from its
//     first frame, played by the way-finding runner of tools/runner, which
//     the end-to-end tests play with too (it heads for each room's way on,
//     fights the foes in its way and the stage's boss once it stands), the
//     heroine kept alive, for up to three minutes of play or until the stage
//     is left. The time is the slowest frame's CPU time on the game thread;
//     the counters give the 99th percentile, the frames over 1.67 ms, the
//     frames played and the frames a boss stood in its fight.
//   FiveLayersMemcpy: a memcpy of five 800 x 600 layers, the floor a frame
//     of this kind cannot go below.
//   StageLoad: from the scene list built to the stage's first frame shown
//     (after one load not timed, whose time is a counter), beside
//     InflateAndDecode: every distinct picture file the stage read,
//     inflated and decoded once (and InflateAndDecodeHeld, the same with the
//     pictures held as the load holds them). Peak RSS of the process is a
//     counter.
// The headless mixer renders the sound of each frame before the frame's
// time is taken (it would otherwise render its whole backlog inside
// whichever frame first asks about a sound).
// MORVA_BENCH_STAGE picks another stage label for the sparks and the load
// (default: EX3); MORVA_BENCH_DATA names a generated data set to use
// instead of making one. For a stage's own frames: MORVA_BENCH_SLOW_MS
// lists the frames slower than that (with the game thread's page faults),
// MORVA_BENCH_FRAMES plays only that many, and MORVA_BENCH_COLLECT=first,last
// has callgrind (started with --collect-atstart=no) collect those frames
// alone. The play is the same from run to run, so a frame that is slow in
// every run is slow of itself, not through the other tenants.
#include "action/obj/Boss.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "enemies/bosses/ArfildTrue.h"
#include "enemies/bosses/Grachia.h"
#include "enemies/bosses/KuroKaren.h"
#include "enemies/bosses/KuroKarenData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/GameMain.h"
#include "game/WholeGame.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tools/datagen/DataSet.h"
#include "tools/runner/StageRunner.h"
#include "tools/runner/StandingBoss.h"

#include "bench/CallgrindFrames.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
namespace obj = morva::action::obj;

namespace {

// Frames the stage plays before it is measured: the fade-in and the
// chapter banner.
constexpr int kWarmUpFrames = 150;
constexpr const char16_t* kSparkPath = u"image\\action\\common\\effect_slash.kte";

int stageLabel()
{
    const char* label = std::getenv("MORVA_BENCH_STAGE");
    return label != nullptr ? std::atoi(label) : morva::LABEL_STAGE_EX3;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Page faults the calling thread took (every first touch of a fresh page
// of the heap is one).
double threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

double peakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The generated data set in a folder of its own, the working folder while
// the benchmarks run.
class DataFolder {
public:
    DataFolder()
    {
        previous_ = fs::current_path();
        if (const char* given = std::getenv("MORVA_BENCH_DATA"); given != nullptr) {
            // A data set made before (for profiles without the generator).
            fs::current_path(given);
            return;
        }
        folder_ = fs::temp_directory_path() / ("morva-bench-frame-" + std::to_string(getpid()));
        // Generated by a child process, so that the generator's memory is
        // not in this process's peak.
        const pid_t child = fork();
        if (child == 0) {
            morva::datagen::DataSetOptions options;
            options.systemFont = false;
            options.threads = 3;
            morva::datagen::generateDataSet(folder_.string(), options);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        fs::current_path(folder_);
    }
    ~DataFolder()
    {
        fs::current_path(previous_);
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

private:
    fs::path folder_;
    fs::path previous_;
};

// What one benchmark plays: the stage, the input that brings the heroine to
// where the measured frames begin, and what is set up before each of them.
struct Scenario {
    int label = 0;
    // Whether the measured frames can begin (`frame`: the stage's frames so far).
    std::function<bool(morva::action::ActionScene&, int frame)> ready;
    // The input of a frame before then.
    std::function<void(morva::action::ActionScene&, int frame, platform::headless::InputFrame&)> approach;
    // Before each measured frame (`frame`: counted from the first of them).
    std::function<void(morva::action::ActionScene&, int frame, platform::headless::InputFrame&)> prepare;
};

// One frame's cost on the game thread.
struct FrameTime {
    double wall = 0;
    double cpu = 0;
    double faults = 0;  // the game thread's page faults
};

// The whole game on a thread of its own, started at the scenario's stage and
// held at the start of every measured frame until the benchmark lets one
// more frame run, so only one of the two threads works at a time.
class StageRun {
public:
    explicit StageRun(Scenario scenario) : scenario_(std::move(scenario))
    {
        thread_ = std::thread([this] { run(); });
        ready_.acquire();
    }
    ~StageRun()
    {
        stop_ = true;
        go_.release();
        thread_.join();
    }

    // Runs one frame; its duration.
    FrameTime frame()
    {
        go_.release();
        ready_.acquire();
        return lastFrame_;
    }
    bool playing() const { return playing_; }
    double loadSeconds() const { return loadSeconds_; }
    // The game thread's CPU time over the load (a loaded machine stretches
    // the wall time).
    double loadCpuSeconds() const { return loadCpuSeconds_; }
    double loadFaults() const { return loadFaults_; }

private:
    void run()
    {
        // The layer's main thread is the one that makes the platform.
        platform::headless::HeadlessPlatform platform;
        platform.graphicsBackend().setKeepFrames(false);
        platform.graphicsBackend().setRecordDraws(false);
        platform.windowBackend().setKeepShown(false);
        platform::PlatformInstall install(platform);
        Clock::time_point frameStart{};
        double frameCpuStart = 0;
        double frameFaultsStart = 0;
        int frames = 0;
        int sceneFrames = 0;
        int measured = 0;
        kolt::dxt::Scene* lastScene = nullptr;
        platform.windowBackend().setPollHook([&](std::vector<platform::WindowEvent>& events) {
            collect_.collect(false);
            const Clock::time_point now = Clock::now();
            const double cpuNow = threadCpuSeconds();
            kolt::dxt::Scene* scene = control_ != nullptr ? control_->getNowScene() : nullptr;
            sceneFrames = scene == lastScene ? sceneFrames + 1 : 0;
            lastScene = scene;
            auto* stage = dynamic_cast<morva::action::ActionScene*>(scene);
            if (stage == nullptr || control_->getNowLabel() != scenario_.label) {
                // Left the stage (or never reached it): nothing more to measure.
                if (frames > 0 || ++waited_ > 2000) {
                    playing_ = false;
                    events.push_back({platform::WindowEvent::Type::Terminate});
                    handOff();
                }
                return;
            }
            if (sceneFrames == 1 && loadSeconds_ == 0) {
                loadSeconds_ = std::chrono::duration<double>(now - built_).count();
                loadCpuSeconds_ = cpuNow - builtCpu_;
                loadFaults_ = threadFaults() - builtFaults_;
            }
            ++frames;
            platform::headless::InputFrame input;
            if (measuring_ || scenario_.ready(*stage, sceneFrames)) {
                if (measuring_) {
                    lastFrame_ = {std::chrono::duration<double>(now - frameStart).count(), cpuNow - frameCpuStart,
                                  threadFaults() - frameFaultsStart};
                }
                handOff();
                if (stop_) {
                    events.push_back({platform::WindowEvent::Type::Terminate});
                    return;
                }
                measuring_ = true;
                scenario_.prepare(*stage, measured++, input);
            } else if (scenario_.approach) {
                scenario_.approach(*stage, sceneFrames, input);
            }
            platform.input().script(input);
            // The sound of the frame gone by, outside the next one's time.
            platform.audioRecorder().renderedFrames();
            // MORVA_BENCH_COLLECT counts the measured frames, the hand-offs left out.
            collect_.collect(measuring_ && collect_.wanted(measured - 1));
            frameStart = Clock::now();
            frameFaultsStart = threadFaults();
            frameCpuStart = threadCpuSeconds();
        });
        kolt::security::registerDataFileKeys();
        morva::game::WholeGame game;
        const int label = scenario_.label;
        morva::gameMain([this, &game, label](const morva::SceneServices& services) {
            control_ = &services.sceneControl;
            morva::SceneList scenes = game.buildScenes(services);
            const auto first = std::find_if(scenes.begin(), scenes.end(), [label](const morva::SceneEntry& entry) {
                return entry.label == label;
            });
            if (first != scenes.end()) {
                std::rotate(scenes.begin(), first, first + 1);
            }
            built_ = Clock::now();
            builtCpu_ = threadCpuSeconds();
            builtFaults_ = threadFaults();
            return scenes;
        });
        platform.windowBackend().setPollHook({});
        control_ = nullptr;
        kolt::manager::GlobalObject::releaseAll();
        playing_ = false;
        ready_.release();
    }

    void handOff()
    {
        if (stop_) {
            return;
        }
        ready_.release();
        go_.acquire();
    }

    Scenario scenario_;
    std::thread thread_;
    std::binary_semaphore ready_{0};
    std::binary_semaphore go_{0};
    kolt::dxt::SceneControl* control_ = nullptr;
    Clock::time_point built_{};
    double loadSeconds_ = 0;
    double builtCpu_ = 0;
    double loadCpuSeconds_ = 0;
    double builtFaults_ = 0;
    double loadFaults_ = 0;
    FrameTime lastFrame_;
    int waited_ = 0;
    bool measuring_ = false;
    bool playing_ = true;
    bool stop_ = false;
    CallgrindFrames collect_;
};

obj::CharaObject* heroineOf(morva::action::ActionScene& stage)
{
    obj::ObjectManager* world = stage.getObjectManager();
    return world != nullptr ? world->getPlayerChara() : nullptr;
}

void keepAlive(obj::CharaObject& chara)
{
    chara.hp = std::max(chara.hp, std::max(chara.maxHp, 100));
}

// The first room of the stage: the heroine attacking, `sparks` of her slash
// sparks kept alive around her.
Scenario sparksScenario(int label, int warmUp, const int* sparks)
{
    Scenario scenario;
    scenario.label = label;
    scenario.ready = [warmUp](morva::action::ActionScene&, int frame) { return frame >= warmUp; };
    scenario.prepare = [sparks](morva::action::ActionScene& stage, int frame, platform::headless::InputFrame& input) {
        if (frame % 2 == 0) {
            input.keys.press(platform::Key::Z);
        }
        obj::ObjectManager* world = stage.getObjectManager();
        obj::CharaObject* heroine = heroineOf(stage);
        if (heroine == nullptr) {
            return;
        }
        heroine->hp = std::max(heroine->hp, 100);
        obj::IPicture* spark = world->findTexture(kolt::KString(kSparkPath));
        if (spark == nullptr) {
            spark = world->registerTexture(kolt::KString(kSparkPath),
                                           world->readPicture(kolt::KString(kSparkPath), 0, 0, 0));
        }
        int alive = 0;
        for (const auto& effect : world->attackEffectList) {
            alive += dynamic_cast<const obj::ExpandEffect*>(effect.get()) != nullptr;
        }
        for (int i = alive; i < *sparks; ++i) {
            auto effect = std::make_unique<obj::ExpandEffect>(kolt::dxt::DRAW_ADD, 15, 2.0F, 1.0F);
            effect->x = heroine->x + ((i * 37 + frame) % 200) - 100;
            effect->y = heroine->y + ((i * 53) % 120) - 60;
            effect->facingRight = i % 2 == 0;
            effect->owner = world;
            effect->setTexture(spark);
            world->addAttackEffect(std::move(effect));
        }
    };
    return scenario;
}

// The boss while it stands in its fight and the stage is in play.
obj::Boss* standingBoss(morva::action::ActionScene& stage)
{
    return stage.stateFlags == morva::action::ActionScene::ACTION_PLAY ? morva::runner::standingBoss(stage) : nullptr;
}

// Frames the boss stands before the first cast.
constexpr int kBossSettleFrames = 30;
// The boss's HP while measured: below its low-HP line, where the spells are
// their largest.
constexpr int kLowHpPercent = 45;

// Frames the heroine may take to reach a standing boss.
constexpr int kMostApproachFrames = 6000;

// What a boss scenario found, for the benchmark to check.
struct BossWatch {
    bool stood = false;
};

// The boss of the stage fighting at low HP by its own cycle; `each` may
// steer it before each measured frame. The heroine walks right (pushing the
// talk on) until it stands, then stands still, kept alive.
template <typename BossClass>
Scenario bossScenario(int label, std::shared_ptr<BossWatch> watch,
                      std::function<void(BossClass&)> each = [](BossClass&) {})
{
    Scenario scenario;
    scenario.label = label;
    auto standing = std::make_shared<int>(0);
    scenario.ready = [standing, watch](morva::action::ActionScene& stage, int frame) {
        *standing = dynamic_cast<BossClass*>(standingBoss(stage)) != nullptr ? *standing + 1 : 0;
        watch->stood = *standing >= kBossSettleFrames;
        return watch->stood || frame >= kMostApproachFrames;
    };
    scenario.approach = [](morva::action::ActionScene& stage, int frame, platform::headless::InputFrame& input) {
        if (obj::CharaObject* heroine = heroineOf(stage)) {
            keepAlive(*heroine);
        }
        if (standingBoss(stage) == nullptr) {
            input.keys.press(frame % 2 == 0 ? platform::Key::Right : platform::Key::Z);
        }
    };
    scenario.prepare = [each](morva::action::ActionScene& stage, int, platform::headless::InputFrame&) {
        obj::CharaObject* heroine = heroineOf(stage);
        auto* boss = dynamic_cast<BossClass*>(stage.getObjectManager()->boss.get());
        if (heroine == nullptr || boss == nullptr) {
            return;
        }
        keepAlive(*heroine);
        boss->hp = std::clamp(boss->hp, 1, std::max(1, boss->maxHp * kLowHpPercent / 100));
        each(*boss);
    };
    return scenario;
}

std::unique_ptr<DataFolder> dataFolder;
std::unique_ptr<StageRun> busiest;
int busiestSparks = 0;

void data()
{
    if (!dataFolder) {
        dataFolder = std::make_unique<DataFolder>();
    }
}

// One run for every frame benchmark, made after the load benchmarks (only
// one game runs at a time).
StageRun& stageRun()
{
    data();
    if (!busiest) {
        busiest = std::make_unique<StageRun>(sparksScenario(stageLabel(), kWarmUpFrames, &busiestSparks));
    }
    return *busiest;
}

// A run that stops at the stage's first frame.
Scenario loadScenario()
{
    static const int noSparks = 0;
    return sparksScenario(stageLabel(), 1, &noSparks);
}

// A run of its own from the program's start: the stage's load once. The
// process's first load also faults in the heap that later ones reuse (and
// the reference below is timed after a load too), so it is reported apart
// as first_load_ms and the iterations are the loads after it.
void StageLoad(benchmark::State& state)
{
    data();
    double first = 0;
    double firstFaults = 0;
    {
        StageRun run(loadScenario());
        first = run.loadSeconds();
        firstFaults = run.loadFaults();
    }
    double cpu = 0;
    double faults = 0;
    for (auto _ : state) {
        kolt::dxt::material::PictureCache::resetCounts();
        StageRun run(loadScenario());
        state.SetIterationTime(run.loadSeconds());
        cpu += run.loadCpuSeconds();
        faults += run.loadFaults();
        state.counters["decodes"] = kolt::dxt::material::PictureCache::decodeCount();
        state.counters["files"] = static_cast<double>(kolt::dxt::material::PictureCache::decodedFiles().size());
    }
    state.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["first_load_ms"] = first * 1e3;
    state.counters["faults"] = faults / static_cast<double>(state.iterations());
    state.counters["first_faults"] = firstFaults;
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(StageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference of the load: each distinct picture file the stage decoded,
// read, inflated and decoded once.
//   InflateAndDecode: each picture dropped as soon as it is made, so every
//     decode writes into the memory the last one freed, still in the cache.
//   InflateAndDecodeHeld: every picture of a pass held until the pass's
//     time is taken, as the load must hold them, on a thread of its own as
//     each load runs: each decode writes memory no decode of the pass touched
//     before, as the load's do.
std::vector<std::string> stageFiles()
{
    kolt::dxt::material::PictureCache::resetCounts();
    { StageRun run(loadScenario()); }
    kolt::security::registerDataFileKeys();
    return kolt::dxt::material::PictureCache::decodedFiles();
}

platform::gfx::Image decodeFile(const std::string& file)
{
    const kolt::KString path = kolt::KString::fromUtf8(file);
    using kolt::dxt::material::ImageContainer;
    if (path.hasExtension("ksf")) {
        return ImageContainer::readSurfacePicture(path, ImageContainer::keyFor(path));
    }
    if (ImageContainer::containerExtension(path) != nullptr) {
        return ImageContainer::readTexturePicture(path, ImageContainer::keyFor(path));
    }
    return ImageContainer::readPictureFile(path).value_or(platform::gfx::Image());
}

void InflateAndDecode(benchmark::State& state)
{
    data();
    const std::vector<std::string> files = stageFiles();
    const double faultsBefore = threadFaults();
    for (auto _ : state) {
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(decodeFile(file));
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["faults"] = (threadFaults() - faultsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(InflateAndDecode)->Iterations(3)->Unit(benchmark::kMillisecond);

void InflateAndDecodeHeld(benchmark::State& state)
{
    data();
    const std::vector<std::string> files = stageFiles();
    double faults = 0;
    for (auto _ : state) {
        // On a thread of its own, as each load runs, so the pictures come
        // from the same kind of heap.
        double seconds = 0;
        std::thread pass([&] {
            std::vector<platform::gfx::Image> held;
            held.reserve(files.size());
            const double before = threadFaults();
            const Clock::time_point start = Clock::now();
            for (const std::string& file : files) {
                held.push_back(decodeFile(file));
            }
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            faults += threadFaults() - before;
        });
        pass.join();
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["faults"] = faults / static_cast<double>(state.iterations());
}
BENCHMARK(InflateAndDecodeHeld)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BusiestFrame(benchmark::State& state)
{
    StageRun& run = stageRun();
    busiestSparks = static_cast<int>(state.range(0));
    for (int i = 0; i < 30 && run.playing(); ++i) {
        run.frame();  // the sparks reach their number and ages
    }
    for (auto _ : state) {
        if (!run.playing()) {
            state.SkipWithError("the stage ended");
            return;
        }
        state.SetIterationTime(run.frame().wall);
    }
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(BusiestFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// MORVA_BENCH_SLOW_MS: the frames slower than that are listed on stderr.
double slowFrameMs()
{
    const char* slow = std::getenv("MORVA_BENCH_SLOW_MS");
    return slow != nullptr ? std::atof(slow) : 1e9;
}

void listFrame(int frame, const FrameTime& t, double listed)
{
    if (t.cpu * 1e3 > listed) {
        std::fprintf(stderr, "frame %d: %.3f ms of CPU, %.0f page faults\n", frame, t.cpu * 1e3, t.faults);
    }
}

// Measured frames of each fight: twenty seconds at 60 frames a second.
constexpr int kFightFrames = 1200;
constexpr double kFrameBudget = 1.67e-3;

// The frames' CPU times as the counters the fights and the stages report:
// the median, the 99th percentile and the frames over the budget a run.
void frameCounters(benchmark::State& state, std::vector<double> frames, double runs)
{
    double over = 0;
    for (const double t : frames) {
        over += t > kFrameBudget ? 1 : 0;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e3;
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e3;
    state.counters["frames_over_budget"] = over / runs;
}

// Each iteration plays the fight afresh from the stage's start (the game's
// random numbers start anew with each run's thread, so every run is the
// same fight); its time is the slowest of its frames in the game thread's
// CPU time. Counters over every measured frame: the mean, the 99th
// percentile and, per run, how many went over 1.67 ms.
template <typename BossClass>
void bossFight(benchmark::State& state, int label, std::function<void(BossClass&)> each = [](BossClass&) {})
{
    data();
    std::vector<double> all;
    double wall = 0;
    const double listed = slowFrameMs();
    for (auto _ : state) {
        auto watch = std::make_shared<BossWatch>();
        double slowest = 0;
        {
            StageRun run(bossScenario<BossClass>(label, watch, each));
            for (int i = 0; i < kFightFrames && run.playing(); ++i) {
                const FrameTime t = run.frame();
                listFrame(i, t, listed);
                slowest = std::max(slowest, t.cpu);
                all.push_back(t.cpu);
                wall += t.wall;
            }
            if (!run.playing() || !watch->stood) {
                state.SkipWithError("the boss never stood, or the stage ended");
                return;
            }
        }
        state.SetIterationTime(slowest);
    }
    const double frames = static_cast<double>(std::max<size_t>(all.size(), 1));
    double sum = 0;
    for (const double t : all) {
        sum += t;
    }
    state.counters["mean_frame_ms"] = sum * 1e3 / frames;
    state.counters["mean_frame_wall_ms"] = wall * 1e3 / frames;
    frameCounters(state, std::move(all), static_cast<double>(state.iterations()));
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}

// Every spell he casts from his casting state is the flame fans: five
// jewels that fly together and burst together over the fans of flames.
void ArfildTrueBurst(benchmark::State& state)
{
    bossFight<obj::ArfildTrue>(state, morva::LABEL_STAGE6_LAST_BOSS, [](obj::ArfildTrue& boss) {
        if (boss.bossState() == obj::ArfildTrue::STATE_CASTING && boss.stepCounter() == 0) {
            boss.spellKind = 2;
        }
    });
}
BENCHMARK(ArfildTrueBurst)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// At low HP every dashing leap of hers ends in the pinch volley (fourteen
// jewels carrying orbs) and every straight one in the barrage.
void GrachiaVolley(benchmark::State& state)
{
    bossFight<obj::Grachia>(state, morva::LABEL_STAGE7_LAST);
}
BENCHMARK(GrachiaVolley)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// At low HP her cycle brings the strikes from above (the beams), the
// thunder lines, the subtractive flares and the wind walls.
void KuroKarenBeams(benchmark::State& state)
{
    bossFight<obj::KuroKaren>(state, morva::LABEL_STAGE7_BOSS);
}
BENCHMARK(KuroKarenBeams)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Three minutes of play at 60 frames a second.
constexpr int kStageFrames = 10800;

// The stage played by the runner from its first frame.
Scenario stageScenario(int label, std::shared_ptr<int> bossFrames)
{
    Scenario scenario;
    scenario.label = label;
    scenario.ready = [](morva::action::ActionScene&, int) { return true; };
    auto runner = std::make_shared<morva::runner::StageRunner>(morva::runner::StageRunner::wayFinder(true, true));
    scenario.prepare = [runner, bossFrames](morva::action::ActionScene& stage, int,
                                            platform::headless::InputFrame& input) {
        obj::CharaObject* heroine = heroineOf(stage);
        if (heroine == nullptr) {
            return;
        }
        keepAlive(*heroine);
        *bossFrames += standingBoss(stage) != nullptr ? 1 : 0;
        for (const platform::Key key : (*runner)(stage).keys) {
            input.keys.press(key);
        }
    };
    return scenario;
}

void EveryStage(benchmark::State& state, int label)
{
    data();
    std::vector<double> all;
    int played = 0;
    auto bossFrames = std::make_shared<int>(0);
    const double listed = slowFrameMs();
    // MORVA_BENCH_FRAMES plays fewer frames (for a profile of the first ones).
    const char* frames = std::getenv("MORVA_BENCH_FRAMES");
    const int frameCount = frames != nullptr ? std::min(std::atoi(frames), kStageFrames) : kStageFrames;
    for (auto _ : state) {
        double slowest = 0;
        StageRun run(stageScenario(label, bossFrames));
        for (int i = 0; i < frameCount && run.playing(); ++i) {
            const FrameTime t = run.frame();
            if (!run.playing()) {
                break;  // the stage was left: that frame was another scene's
            }
            slowest = std::max(slowest, t.cpu);
            all.push_back(t.cpu);
            listFrame(i, t, listed);
            ++played;
        }
        state.SetIterationTime(slowest);
    }
    const double runs = static_cast<double>(state.iterations());
    frameCounters(state, all, runs);
    state.counters["frames"] = played / runs;
    state.counters["boss_frames"] = *bossFrames / runs;
}

void FiveLayersMemcpy(benchmark::State& state)
{
    constexpr size_t kLayer = 800 * 600 * 4;
    std::vector<uint8_t> from(kLayer * 5, 1), to(kLayer * 5);
    for (auto _ : state) {
        for (int layer = 0; layer < 5; ++layer) {
            std::memcpy(to.data() + layer * kLayer, from.data() + layer * kLayer, kLayer);
        }
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FiveLayersMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    for (const morva::SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind != morva::SceneKind::ActionStage) {
            continue;
        }
        const std::string name = row.className;
        benchmark::RegisterBenchmark(("EveryStage/" + name.substr(name.rfind(':') + 1)).c_str(), EveryStage, row.label)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    busiest.reset();
    dataFolder.reset();
    benchmark::Shutdown();
    return 0;
}
