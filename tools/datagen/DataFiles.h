#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// Writes the bytes to a native path, making the folders on the way; the
// file is replaced whole or not at all. GeneratorError when it fails.
void writeDataFile(const std::string& path, std::string_view bytes);

// The bytes of an input file. GeneratorError when it cannot be read.
std::string readInputBytes(const std::string& path);

// The lines of a UTF-8 input file (a byte-order mark and the CR of CR LF are
// dropped). GeneratorError when it cannot be read. `finalLineBreak` tells
// whether the last line ended with a line break.
std::vector<std::u16string> readUtf8Lines(const std::string& path, bool* finalLineBreak = nullptr);

}  // namespace morva::datagen
