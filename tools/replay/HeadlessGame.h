#pragma once
#include "platform/input/Input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kolt::dxt {
class Scene;
class SceneControl;
}  // namespace kolt::dxt
namespace platform::headless {
class HeadlessPlatform;
}
namespace morva::game {
class WholeGame;
}
namespace morva {
struct SceneEntry;
struct SceneServices;
}  // namespace morva

namespace morva::replay {

// What the player sees at the start of a frame: the scene the frame runs and
// how many frames it has run since it was entered. The scene is the running
// game's: a player reads it, and acts only through the keys it answers.
struct Moment {
    int label = 0;
    const kolt::dxt::Scene* scene = nullptr;
    int sceneFrames = 0;  // 0 on the frame the scene was entered
    int frame = 0;        // frames since the game started
};

// The keys (and the first pad's state) one frame holds.
struct Hold {
    std::vector<platform::Key> keys;
    platform::PadState pad;
    bool quit = false;  // ends the game as a termination signal does
};

// The real game main (the program's whole scene list) on a headless
// platform of its own in the working folder, driven frame by frame: before
// each frame a player function sees the scene that is running and answers
// what the frame holds. Each start makes a new platform, as a new process
// would; the last one stays readable until the next start.
class HeadlessGame {
public:
    using Player = std::function<Hold(const Moment&)>;

    struct Options {
        // Where the start begins (a label; the logo when unset): its scene
        // is moved to the front of the list, the others keep their order.
        int firstLabel = -1;
        // Off, nothing is rasterised (a run plays alike either way, several
        // times faster).
        bool drawFrames = false;
        // Off, the back end keeps no copy of the last frame presented
        // (which a test reads, and whose first copy takes fresh pages).
        bool keepLastFrame = true;
        // On, the start runs through the program's entry point, which shows
        // a fatal error in its box and ends with its exit status.
        bool throughEntry = false;
        // Attached before the start, so that the game reads the first pad
        // instead of the keyboard.
        int pads = 0;
        // Called with the services once they exist, before the scenes are made.
        std::function<void(const SceneServices&)> beforeScenes;
        // Called on the scene list before the game starts.
        std::function<void(std::vector<SceneEntry>&, const SceneServices&, game::WholeGame&)> editScenes;
    };

    // How a start ended.
    struct Ending {
        bool overran = false;               // terminated at the frame limit
        std::optional<std::string> error;  // the exception the game main ended on (UTF-8)
        int exitStatus = 0;                // through the entry point
    };

    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One start of the game, until it ends or `frameLimit` frames have
    // passed (then it is terminated as by a signal).
    Ending play(const Player& player, int frameLimit, const Options& options);

    // The platform of the start that runs (or ran last).
    platform::headless::HeadlessPlatform& platform() { return *platform_; }
    const platform::headless::HeadlessPlatform& platform() const { return *platform_; }
    // The running game's scene control, to read (null outside a start).
    const kolt::dxt::SceneControl* control() const { return control_; }

private:
    std::unique_ptr<platform::headless::HeadlessPlatform> platform_;
    kolt::dxt::SceneControl* control_ = nullptr;
};

}  // namespace morva::replay
