#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// The adventure scripts of the data set: a short story in Japanese told in
// the scenes between the stages (the prologue, the talk after each chapter's
// boss and before the last ones, the memories of the three fragments, both
// endings and their epilogues), which across the set runs every script
// command; each script ends with "end", so that its scene goes on to the
// label the scene table names.

// The lines of the script at `path` (as on disk, "script/..."); empty for a
// path that is no script of the game.
std::vector<std::u16string> storyScript(std::string_view path);

// The script commands the interpreter knows, each of which some script runs.
const std::vector<std::u16string>& scriptCommands();

}  // namespace morva::datagen
