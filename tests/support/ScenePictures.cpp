#include "tests/support/ScenePictures.h"

#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace morva::test {

namespace {

// Making the pictures costs far more than copying them, so they are made
// once per test program and copied into each test's folder.
class DataCache {
public:
    ~DataCache()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void copyInto(const std::filesystem::path& target)
    {
        if (!made_) {
            std::ostringstream log;
            ASSERT_EQ(morva::datagen::runCommandLine({"front-end", root_.string()}, log, log), 0) << log.str();
            made_ = true;
        }
        std::filesystem::copy(root_, target,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("morva-front-end-data-" + std::to_string(::getpid()));
    bool made_ = false;
};

DataCache& cache()
{
    static DataCache instance;
    return instance;
}

}  // namespace

void writeMenuData()
{
    cache().copyInto(std::filesystem::current_path());
}

void writeConfigData()
{
    cache().copyInto(std::filesystem::current_path());
}

}  // namespace morva::test
