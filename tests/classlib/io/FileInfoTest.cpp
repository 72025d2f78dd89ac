/*
 * Checks how FileInfo turns a path into an absolute one spelled as on disk, and what it then
 * reports: existence, kind, size, flags and folder listings. The tests work in a scratch folder
 * that is also the working folder, so they write files by relative path and compare the answers
 * with absolute(). Attributes are a snapshot, taken at construction and again by refresh() or
 * assignment, so it matters whether a file is written before or after its FileInfo is made.
 * Listings are bare arrays whose length has to come from countFiles().
 */
#include "classlib/io/FileInfo.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using kolt::KString;
using kolt::io::FileInfo;
namespace fs = std::filesystem;

namespace {

class FileInfos : public morva::test::ScratchFolder {
protected:
    // Copies a listing into a vector so that a whole listing can be compared at once. Only the
    // pointer comes in, so countFiles() has to find the end from the array itself.
    static std::vector<KString> paths(const KString* listing)
    {
        std::vector<KString> all;
        for (int i = 0; i < FileInfo::countFiles(listing); ++i) {
            all.push_back(listing[i]);
        }
        return all;
    }
};

TEST_F(FileInfos, FolderGivenWithATrailingSeparator)
{
    fs::create_directories("data");
    FileInfo data(u"data\\");
    EXPECT_EQ(data.getPath(), absolute("data"));
    EXPECT_TRUE(data.exists());
    EXPECT_FALSE(data.isFile());
    EXPECT_EQ(data.getSize(), 0u);
}

TEST_F(FileInfos, MissingFile)
{
    FileInfo missing(u"data\\morva1.sav");
    EXPECT_FALSE(missing.exists());
    // isFile() is true for a path where nothing exists, so it says nothing about existence;
    // callers need exists() for that.
    EXPECT_TRUE(missing.isFile());
    EXPECT_EQ(missing.getSize(), 0u);
    EXPECT_EQ(missing.getPath(), absolute("data/morva1.sav"));
}

TEST_F(FileInfos, AttributesOfAFile)
{
    writeBytes("setting.dat", "12345");
    writeBytes(".hidden", "");
    ::chmod("setting.dat", 0444);
    FileInfo setting(u"setting.dat");
    EXPECT_TRUE(setting.exists());
    EXPECT_TRUE(setting.isFile());
    EXPECT_TRUE(setting.isReadOnly());
    EXPECT_FALSE(setting.isHidden());
    EXPECT_EQ(setting.getSize(), 5u);
    // The leading dot is what makes a file hidden here; its content is empty and plays no part.
    EXPECT_TRUE(FileInfo(u".hidden").isHidden());
}

TEST_F(FileInfos, NameAndParentOfALowerCasedPicturePath)
{
    writeBytes("image/ED/normal/01.ksf", "x");
    // The folder on disk is ED but the path asks for ed. The lookup ignores case, and getPath()
    // and getParent() give back the disk's spelling, not the caller's.
    FileInfo picture(u"image\\ed\\normal\\01.ksf");
    EXPECT_TRUE(picture.exists());
    EXPECT_EQ(picture.getPath(), absolute("image/ED/normal/01.ksf"));
    EXPECT_EQ(picture.getName(), KString(u"01.ksf"));
    EXPECT_EQ(picture.getParent(), absolute("image/ED/normal"));
}

TEST_F(FileInfos, WorkingFolderAndEmptyPath)
{
    FileInfo here;
    EXPECT_EQ(here.getPath(), KString::fromUtf8(root().string()));
    EXPECT_TRUE(here.exists());
    EXPECT_FALSE(here.isFile());

    // A null path and an empty one act alike: the path stays empty instead of becoming the working
    // folder, yet exists() is true and isFile() false, as for a folder.
    for (const FileInfo& empty : {FileInfo(nullptr), FileInfo(KString())}) {
        EXPECT_TRUE(empty.getPath().empty());
        EXPECT_TRUE(empty.exists());
        EXPECT_FALSE(empty.isFile());
    }
}

TEST_F(FileInfos, AttributesAreThoseOfTheLastRefresh)
{
    FileInfo later(u"later.dat");
    writeBytes("later.dat", "abc");
    // The file is on disk by now, but the snapshot dates from before it was written; only
    // refresh() brings the two together.
    EXPECT_FALSE(later.exists());
    later.refresh();
    EXPECT_TRUE(later.exists());
    EXPECT_EQ(later.getSize(), 3u);

    FileInfo copy(u"other.dat");
    writeBytes("other.dat", "ab");
    // Self-assignment must not return early: it has to read the attributes again, or the file
    // written since construction would stay unseen.
    copy = copy;
    EXPECT_TRUE(copy.exists()) << "assignment reads the attributes afresh";
}

TEST_F(FileInfos, CreateNewFileTruncates)
{
    writeBytes("setting.dat", "old");
    FileInfo setting(u"setting.dat");
    EXPECT_TRUE(setting.createNewFile());
    EXPECT_EQ(readBytes("setting.dat"), "");
    FileInfo fresh(u"fresh.dat");
    EXPECT_TRUE(fresh.createNewFile());
    EXPECT_TRUE(fs::exists("fresh.dat"));
}

TEST_F(FileInfos, ListingOfAMixedCaseFolderComesInNameOrder)
{
    // Written out of order on purpose. The expected order compares names as if in upper case: b
    // comes before Sub, and _ (0x5F) after S (0x53). Plain code-unit order would put Sub and _z
    // before b, and lower-casing would put _z before A.
    for (const char* name : {"b.ksf", "_z.ksf", "A.ksf", "02.ksf", ".hidden"}) {
        writeBytes(fs::path("image/ED/true") / name, "x");
    }
    fs::create_directories("image/ED/true/Sub");
    FileInfo folder(u"image\\ed\\TRUE");
    const KString base = absolute("image/ED/true/");
    std::unique_ptr<KString[]> listing = folder.listPaths();
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(FileInfo::countFiles(listing.get()), 6);
    EXPECT_EQ(paths(listing.get()),
              (std::vector<KString>{base + u".hidden", base + u"02.ksf", base + u"A.ksf", base + u"b.ksf",
                                    base + u"Sub", base + u"_z.ksf"}));

    std::unique_ptr<FileInfo[]> files = folder.listFiles();
    ASSERT_EQ(FileInfo::countFiles(files.get()), 6);
    EXPECT_TRUE(files[0].isHidden());
    EXPECT_TRUE(files[1].isFile());
    EXPECT_EQ(files[1].getSize(), 1u);
    EXPECT_FALSE(files[4].isFile());
    EXPECT_EQ(files[4].getName(), KString(u"Sub"));
    // One past the six entries stands an element with an empty path, which ends the array.
    EXPECT_TRUE(files[6].getPath().empty());
}

TEST_F(FileInfos, ListingAFileListsItsFolder)
{
    writeBytes("ed/01.ksf", "x");
    writeBytes("ed/02.ksf", "x");
    fs::create_directories("ed/sub");
    std::unique_ptr<KString[]> listing = FileInfo(u"ed/01.ksf").listPaths();
    ASSERT_NE(listing, nullptr);
    // The three are 01.ksf, 02.ksf and sub: the file's own folder is listed, including the file
    // itself.
    EXPECT_EQ(FileInfo::countFiles(listing.get()), 3);
}

TEST_F(FileInfos, EmptyAndMissingFolders)
{
    fs::create_directories("empty");
    std::unique_ptr<KString[]> empty = FileInfo(u"empty").listPaths();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(FileInfo::countFiles(empty.get()), 0);
    EXPECT_EQ(FileInfo::countFiles(FileInfo(u"empty").listFiles().get()), 0);

    // A missing folder lists nothing, not the folder it would be in.
    writeBytes("image/ED/other.ksf", "x");
    FileInfo missing(u"image\\ED\\normal");
    // The two listings differ for a missing folder: listPaths() gives null, while listFiles()
    // gives an array holding just the ending element, so files[0] may be read. An empty folder
    // gives a non-null array from listPaths() too.
    EXPECT_EQ(missing.listPaths(), nullptr);
    std::unique_ptr<FileInfo[]> files = missing.listFiles();
    EXPECT_EQ(FileInfo::countFiles(files.get()), 0);
    EXPECT_TRUE(files[0].getPath().empty());
}

TEST_F(FileInfos, SizeOfAFileOver4GiBIsItsLow32Bits)
{
    std::FILE* file = std::fopen("huge.bin", "wb");
    ASSERT_NE(file, nullptr);
    // 0x100000005 is 2^32 + 5, so the low 32 bits are 5. Extending by ftruncate writes no data,
    // which keeps the file cheap where sparse files are supported.
    const bool sized = ::ftruncate(::fileno(file), 0x100000005LL) == 0;
    std::fclose(file);
    if (!sized) {
        GTEST_SKIP() << "no sparse files here";
    }
    EXPECT_EQ(FileInfo(u"huge.bin").getSize(), 5u);
}

// A file info made from a look the caller took says what one made from the
// path would (the path absolute and spelled as on disk), and takes no look
// of its own: the file as it was at the look.
TEST_F(FileInfos, FromALookAsFromItsPathWithoutAnotherLook)
{
    writeBytes("setting.dat", "12345");
    ::chmod("setting.dat", 0444);
    writeBytes("image/ED/normal/01.ksf", "x");
    writeBytes(".hidden", "");
    fs::create_directories("data");
    const std::string outside = (root() / "image/ED/normal/01.ksf").string();
    for (const std::u16string& path :
         {std::u16string(u"setting.dat"), std::u16string(u"image\\ed\\normal\\01.ksf"),
          std::u16string(u"./image/../IMAGE/ed/normal/01.ksf"), std::u16string(KString::fromUtf8(outside)),
          std::u16string(u".hidden"), std::u16string(u"data\\"), std::u16string(u"data\\morva1.sav")}) {
        SCOPED_TRACE(KString(path).toUtf8());
        const FileInfo looked(platform::files::findFile(path));
        const FileInfo named(path.c_str());
        EXPECT_EQ(looked.getPath(), named.getPath());
        EXPECT_EQ(looked.exists(), named.exists());
        EXPECT_EQ(looked.isFile(), named.isFile());
        EXPECT_EQ(looked.isHidden(), named.isHidden());
        EXPECT_EQ(looked.isReadOnly(), named.isReadOnly());
        EXPECT_EQ(looked.getSize(), named.getSize());
    }
    const FileInfo empty{platform::files::FoundFile{}};
    EXPECT_TRUE(empty.getPath().empty());
    EXPECT_TRUE(empty.exists());
    EXPECT_FALSE(empty.isFile());

    // This look is taken before the file exists, and the next one while it holds 3 bytes. Each
    // FileInfo is built after a further write, so a fresh read of the disk would give true and 6
    // instead of false and 3.
    const platform::files::FoundFile look = platform::files::findFile(u"later.dat");
    writeBytes("later.dat", "abc");
    EXPECT_FALSE(FileInfo(look).exists());
    const platform::files::FoundFile again = platform::files::findFile(u"later.dat");
    writeBytes("later.dat", "abcdef");
    EXPECT_EQ(FileInfo(again).getSize(), 3u);
}

}  // namespace
