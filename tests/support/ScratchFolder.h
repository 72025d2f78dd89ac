#pragma once
#include "classlib/util/KString.h"
#include "tests/support/HeadlessTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace morva::test {

// A headless test whose working folder is a fresh empty folder, removed
// afterwards; the previous working folder is restored.
class ScratchFolder : public HeadlessTest {
protected:
    ScratchFolder();
    ~ScratchFolder() override;

    // The folder as the system names it (its absolute, symlink-free path).
    const std::filesystem::path& root() const { return root_; }
    // The absolute path of a file below the folder, in the library's text.
    kolt::KString absolute(const std::string& relative) const;

    static void writeBytes(const std::filesystem::path& path, const std::string& bytes);
    static std::string readBytes(const std::filesystem::path& path);
    // Every name in a folder, sorted; shows leftover temporary files.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder);

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace morva::test
