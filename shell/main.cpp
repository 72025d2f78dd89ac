// The program's entry point: the player's platform (an SDL window, sound
// and input), then the game.
#include "platform/sdl/SdlPlatform.h"
#include "shell/GameMain.h"

int main()
{
    platform::sdl::SdlPlatform sdl;
    platform::PlatformInstall install(sdl);
    return morva::gameEntry();
}
