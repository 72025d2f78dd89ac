/*
 * Runs one start of the game on a fresh headless platform and reports how it ended. The poll hook
 * drives it: on a poll with a running scene it shows the player function that scene, scripts the
 * keys it answers and posts a termination event when the run must stop. The hook finds the scene
 * through control_, which stays null until the scene builder is called with the services, so
 * earlier polls ask no player and count no frame.
 */
#include "tools/replay/HeadlessGame.h"

#include "classlib/dxt/SceneControl.h"
#include "classlib/excp/Exception.h"
#include "classlib/manager/GlobalObject.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/util/KString.h"
#include "game/WholeGame.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/GameMain.h"

#include <algorithm>

namespace morva::replay {

HeadlessGame::HeadlessGame() = default;
HeadlessGame::~HeadlessGame() = default;

HeadlessGame::Ending HeadlessGame::play(const Player& player, int frameLimit, const Options& options)
{
    // Destroys the platform of the start before, so references taken from platform() then no
    // longer hold.
    platform_ = std::make_unique<platform::headless::HeadlessPlatform>();
    platform::headless::HeadlessPlatform& run = *platform_;
    platform::PlatformInstall install(run);
    run.input().attachPads(options.pads);
    // A replay reads what it keeps itself, never the per-frame hashes of the
    // device and the window nor the draw records, which would cost more
    // than the game itself.
    run.graphicsBackend().setHashFrames(false);
    run.windowBackend().setKeepShown(false);
    run.graphicsBackend().setRecordDraws(false);
    run.graphicsBackend().setDrawFrames(options.drawFrames);
    run.graphicsBackend().setKeepFrames(options.keepLastFrame);
    Ending ending;
    int frame = 0;
    int sceneFrames = 0;
    const kolt::dxt::Scene* lastScene = nullptr;
    run.windowBackend().setPollHook([&](std::vector<platform::WindowEvent>& events) {
        const kolt::dxt::Scene* scene = control_ != nullptr ? control_->getNowScene() : nullptr;
        if (scene == nullptr) {
            return;
        }
        // A new scene pointer restarts the count: a scene seen on three polls in a row gives 0, 1,
        // 2.
        sceneFrames = scene == lastScene ? sceneFrames + 1 : 0;
        lastScene = scene;
        const Hold hold = player(Moment{control_->getNowLabel(), scene, sceneFrames, frame});
        platform::headless::InputFrame input;
        for (platform::Key key : hold.keys) {
            input.keys.press(key);
        }
        if (options.pads > 0) {
            input.pads[0] = hold.pad;
        }
        run.input().script(input);
        // The count rises after the player has answered: with a limit of 3, frames 0, 1 and 2 pass
        // and the poll of frame 3 terminates. The flag keeps this branch from running twice.
        if (++frame > frameLimit && !ending.overran) {
            ending.overran = true;
            events.push_back({platform::WindowEvent::Type::Terminate});
        } else if (hold.quit) {
            events.push_back({platform::WindowEvent::Type::Terminate});
        }
    });
    kolt::security::registerDataFileKeys();
    // Outlives the game main, which deletes the scenes that use its makers.
    game::WholeGame game;
    const SceneBuilder build = [this, &game, &options](const SceneServices& services) {
        control_ = &services.sceneControl;
        if (options.beforeScenes) {
            options.beforeScenes(services);
        }
        SceneList scenes = game.buildScenes(services);
        if (options.editScenes) {
            options.editScenes(scenes, services, game);
        }
        const auto first = std::find_if(scenes.begin(), scenes.end(), [&options](const SceneEntry& entry) {
            return entry.label == options.firstLabel;
        });
        // Moves one entry and shifts those before it: A, B, C, D with C chosen becomes C, A, B, D.
        // A label that no entry has leaves the order alone.
        if (first != scenes.end()) {
            std::rotate(scenes.begin(), first, first + 1);
        }
        return scenes;
    };
    try {
        if (options.throughEntry) {
            ending.exitStatus = gameEntry(build);
        } else {
            gameMain(build);
        }
    } catch (const kolt::excp::Exception& e) {
        ending.error = e.getMessage().toUtf8();
    }
    // The hook refers to locals of this call, and the platform outlives them, so it must go before
    // the return.
    run.windowBackend().setPollHook({});
    control_ = nullptr;
    kolt::manager::GlobalObject::releaseAll();
    return ending;
}

}  // namespace morva::replay
