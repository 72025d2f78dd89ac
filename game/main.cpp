// The program's entry point: the player's platform (an SDL window, sound
// and input), then the whole game.
#include "platform/sdl/SdlPlatform.h"
#include "shell/GameMain.h"
#include "game/WholeGame.h"

#include <cstdio>
#include <string>

int main()
{
    // Without a display the game would run in a window nobody sees.
    if (const std::string missing = platform::sdl::SdlPlatform::missingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return morva::kFatalExitStatus;
    }
    platform::sdl::SdlPlatform sdl;
    platform::PlatformInstall install(sdl);
    // Outlives the game main, which deletes the scenes that use its makers.
    morva::game::WholeGame game;
    return morva::gameEntry(game.builder());
}
