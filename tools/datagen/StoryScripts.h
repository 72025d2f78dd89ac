#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// The adventure scripts of the data set: placeholder story in Japanese that,
// across the set, runs every script command, each script ending with "end"
// so that its scene goes on to the label the scene table names.

// The lines of the script at `path` (as on disk, "script/..."); empty for a
// path that is no script of the game.
std::vector<std::u16string> storyScript(std::string_view path);

// The script commands the interpreter knows, each of which some script runs.
const std::vector<std::u16string>& scriptCommands();

// The pictures and sounds the scripts name, as on disk (all lower case).
const std::vector<std::string_view>& scriptResources();

}  // namespace morva::datagen
