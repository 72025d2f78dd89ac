/*
 * Gives each test its own working folder, named after the process and the test, and takes it away
 * again. The constructor saves the old working folder before moving, and the destructor returns
 * there before deleting.
 */
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace morva::test {

ScratchFolder::ScratchFolder() : previous_(fs::current_path())
{
    // There is a current test only while one runs, so the fixture must be constructed by the test
    // framework.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path folder = fs::temp_directory_path() / ("morva-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    // Read back rather than copied from `folder`, so that symlinks in the temporary path are
    // resolved.
    root_ = fs::current_path();
}

ScratchFolder::~ScratchFolder()
{
    // Errors are swallowed because a destructor must not throw.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(root_, ignored);
}

kolt::KString ScratchFolder::absolute(const std::string& relative) const
{
    return kolt::KString::fromUtf8((root_ / relative).string());
}

void ScratchFolder::writeBytes(const fs::path& path, const std::string& bytes)
{
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ScratchFolder::readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchFolder::namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace morva::test
