#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace morva::datagen {

// One subcommand of morva-data. By convention its arguments are options
// ("--name value"), then its input files, then the one output file last, so
// that a manifest line can name any command (see "generate").
struct Command {
    std::string name;
    std::string arguments;
    std::string summary;
    std::function<void(const std::vector<std::string>& arguments)> run;
};

// Every subcommand, in the order the help lists them. A new writer adds its
// entry to the table in Commands.cpp.
const std::vector<Command>& commands();

// Runs one command line (without the program's name). 0 when it succeeded;
// otherwise the reason goes to `err` and the result is 1 (2 for a usage error).
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace morva::datagen
