#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

struct DataSetOptions {
    // Names written with the game's face when it is installed; the built-in
    // pixel font otherwise, or always when false (the same bytes everywhere).
    bool systemFont = true;
    // Worker threads; 0 takes one per processor.
    unsigned threads = 0;
    // When set, only the manifest paths it accepts are written.
    std::function<bool(std::string_view path)> only;
};

// Writes the manifest's files below `root` (made when missing; files there
// are replaced, others left alone). Returns how many files were written.
// GeneratorError names the first file that could not be made, or, before any
// room is written, every finding of the rooms' layout check (LayoutCheck).
size_t generateDataSet(const std::string& root, const DataSetOptions& options = {});

}  // namespace morva::datagen
