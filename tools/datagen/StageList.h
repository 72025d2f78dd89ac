#pragma once
#include <string>
#include <vector>

namespace morva::datagen {

// The bytes of a stage list: one map file path a line, as string records
// (for a ".dat" list) or CP932 text with CR LF after every line.
std::string encodeStageList(const std::vector<std::u16string>& mapPaths, bool recordForm);

}  // namespace morva::datagen
