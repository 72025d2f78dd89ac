/*
 * Keeps the path of one generated data set in a static that all the functions share. generate()
 * must run before folder() or layOut() are of use, and a second generate() replaces the path, so
 * remove() then deletes only the newer set.
 */
#include "tests/support/SharedDataSet.h"

#include "tools/datagen/DataSet.h"

#include <unistd.h>

namespace morva::test {

namespace {

std::filesystem::path& current()
{
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void SharedDataSet::generate(const std::string& name)
{
    current() = std::filesystem::temp_directory_path() / ("morva-" + name + "-" + std::to_string(getpid()));
    // Clears what an earlier process with the same number may have left.
    std::filesystem::remove_all(current());
    datagen::DataSetOptions options;
    options.systemFont = false;
    datagen::generateDataSet(current().string(), options);
}

void SharedDataSet::remove()
{
    std::error_code ignored;
    std::filesystem::remove_all(current(), ignored);
}

const std::filesystem::path& SharedDataSet::folder()
{
    return current();
}

void SharedDataSet::layOut(const std::filesystem::path& root, bool ownData)
{
    if (ownData) {
        std::filesystem::copy(current() / "data", root / "data", std::filesystem::copy_options::recursive);
    } else {
        // Writes through this link land in the shared set and would be seen by later tests, hence
        // the copy above.
        std::filesystem::create_directory_symlink(current() / "data", root / "data");
    }
    for (const char* folder : {"image", "sound"}) {
        std::filesystem::create_directory_symlink(current() / folder, root / folder);
    }
}

}  // namespace morva::test
