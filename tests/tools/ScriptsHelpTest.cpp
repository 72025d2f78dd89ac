#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = MORVA_SCRIPTS_DIR;

// Every script the project has: the executables of scripts/ (its lib/ is
// sourced, not run).
std::vector<fs::path> scripts()
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(kScripts)) {
        if (entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The script's header comment without its "# ": what its help prints.
std::string headerOf(const fs::path& script)
{
    std::ifstream in(script);
    std::string line;
    std::getline(in, line);  // "#!"
    std::string text;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        line.erase(0, line.size() > 1 && line[1] == ' ' ? 2 : 1);
        text += line + "\n";
    }
    return text;
}

struct ScriptRun {
    int status = -1;
    std::string output;  // standard output and error
};

// The command in `folder` with only the tools a help needs on the PATH:
// a script that went on to its work (a build, an install) would find
// nothing to run and fail.
ScriptRun run(const fs::path& folder, const fs::path& script, const std::string& argument)
{
    const fs::path tools = folder / "tools";
    fs::create_directories(tools);
    for (const char* tool : {"bash", "sed", "dirname", "basename", "cat"}) {
        for (const char* bin : {"/usr/bin/", "/bin/"}) {
            const fs::path real = fs::path(bin) / tool;
            if (fs::exists(real) && !fs::exists(tools / tool)) {
                fs::create_symlink(real, tools / tool);
            }
        }
    }
    const std::string command = "cd '" + folder.string() + "' && PATH='" + tools.string() + "' '" + script.string() +
                                "' " + argument + " 2>&1";
    ScriptRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ScriptsHelp : public morva::test::ScratchFolder {};

// Each script answers -h and --help with its usage, from any folder, and
// does nothing else: no build, no install, no game.
TEST_F(ScriptsHelp, EveryScriptAnswersWithItsUsageAndExitsZero)
{
    const std::vector<fs::path> all = scripts();
    ASSERT_GE(all.size(), 5u);
    for (const fs::path& script : all) {
        const std::string name = "scripts/" + script.filename().string();
        const std::string usage = headerOf(script);
        EXPECT_NE(usage.find(name + " -h"), std::string::npos) << name << "'s usage names its help";
        for (const char* argument : {"--help", "-h"}) {
            SCOPED_TRACE(name + " " + argument);
            const ScriptRun help = run(root(), script, argument);
            EXPECT_EQ(help.status, 0) << help.output;
            EXPECT_EQ(help.output, usage);
        }
    }
}

}  // namespace
