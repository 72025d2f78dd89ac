// The program's entry point. The game main joins here as the shell lands;
// until then the program starts its platform and ends cleanly.
#include "classlib/manager/GlobalObject.h"
#include "platform/system/SystemPlatform.h"

int main()
{
    platform::system::SystemPlatform system;
    platform::PlatformInstall install(system);
    kolt::manager::GlobalObject::releaseAll();
    return 0;
}
