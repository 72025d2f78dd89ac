#pragma once
#include <filesystem>
#include <string>

namespace morva::test {

// One generated data set (default font) shared by the tests of a suite: made
// in the suite's set-up, removed in its tear-down, and laid out in each
// test's own folder.
class SharedDataSet {
public:
    // Generates the set into a folder of the temporary directory named after
    // `name` and the process.
    static void generate(const std::string& name);
    static void remove();
    static const std::filesystem::path& folder();

    // Links the set's folders into `root`; with `ownData` the data folder is
    // copied instead, for a test that makes its rooms over.
    static void layOut(const std::filesystem::path& root, bool ownData);
};

}  // namespace morva::test
