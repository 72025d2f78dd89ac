// morva-data: writes the game's data files from plain inputs. See
// `morva-data help` for the commands.
#include "tools/datagen/Commands.h"

#include <iostream>

int main(int argc, char** argv)
{
    return morva::datagen::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
