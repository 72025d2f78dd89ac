#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch folder that is the working folder for the test.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("morva-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    fs::path root_;
    fs::path previous_;
};

TEST_F(DataFolder, SeparatorsAndRunsCollapse)
{
    touch("image/action/cmp/start_chapter0.kte");
    EXPECT_EQ(platform::files::resolvePath(u"image/\\action\\cmp\\start_chapter0.kte"),
              "image/action/cmp/start_chapter0.kte");
    EXPECT_EQ(platform::files::resolvePath(u"image\\\\action//cmp\\start_chapter0.kte"),
              "image/action/cmp/start_chapter0.kte");
}

TEST_F(DataFolder, LowerCasedNamesFindTheDataSpelling)
{
    touch("image/ED/normal/01.ksf");
    touch("data/stageEX1.dat");
    EXPECT_EQ(platform::files::resolvePath(u"image\\ed\\NORMAL\\01.ksf"), "image/ED/normal/01.ksf");
    EXPECT_EQ(platform::files::resolvePath(u"data\\stageex1.dat"), "data/stageEX1.dat");
}

TEST_F(DataFolder, ExactSpellingWinsAndTiesFollowListingOrder)
{
    touch("a/Face.kte");
    touch("a/face.kte");
    touch("a/FACE.kte");
    EXPECT_EQ(platform::files::resolvePath(u"a/face.kte"), "a/face.kte");
    EXPECT_EQ(platform::files::resolvePath(u"a/fAce.kte"), "a/FACE.kte");
}

TEST_F(DataFolder, MissingPartsAreKeptAsWritten)
{
    touch("data/x.dat");
    EXPECT_EQ(platform::files::resolvePath(u"DATA\\morva1.sav"), "data/morva1.sav");
    EXPECT_EQ(platform::files::resolvePath(u"Nothing\\Here.dat"), "Nothing/Here.dat");
}

TEST_F(DataFolder, ListingComesInCaseBlindNameOrder)
{
    for (const char* name : {"b.ksf", "_z.ksf", "A.ksf", "10.ksf", "02.ksf", "C.ksf"}) {
        touch(fs::path("ed") / name);
    }
    auto names = platform::files::listFolder(u"ED");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (std::vector<std::u16string>{u"02.ksf", u"10.ksf", u"A.ksf", u"b.ksf", u"C.ksf", u"_z.ksf"}));
    EXPECT_FALSE(platform::files::listFolder(u"missing").has_value());
}

}  // namespace
