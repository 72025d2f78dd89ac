/*
 * Checks path lookup, folder listing, attributes, reading and atomic replacement of files against
 * a real file system. The fixture gives a test its own empty folder and makes it the working
 * folder, so the relative names passed to the code under test and to the helpers land in the same
 * place. Lookup tests create files in one spelling and ask for them in another. Writer tests let
 * the writer go out of scope where clean-up matters, then compare file contents and the folder's
 * full listing, which shows a leftover temporary as an extra name. Faults are injected through a
 * scoped object that has to be alive while the writer runs.
 */
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Files.h"
#include "platform/core/ReadStream.h"
#include "platform/core/TextCodec.h"
#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch folder that is the working folder for the test.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two runs at the same time apart, and the test name keeps the tests
        // of one run apart.
        root_ = fs::temp_directory_path() / ("morva-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that crashed may have left a folder of the same name, and its files would
        // show up in the listings.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Read before the change of folder, since TearDown needs the place to go back to.
        previous_ = fs::current_path();
        fs::current_path(root_);
        // Read back because the temporary folder may be reached through a symbolic link. The
        // working folder is reported with links resolved, and the absolute paths expected by the
        // tests are built from this spelling.
        root_ = fs::current_path();
    }
    void TearDown() override
    {
        // The working folder belongs to the whole process, so it is put back before the scratch
        // folder is deleted; otherwise the next test would start in a folder that no longer
        // exists.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void touch(const fs::path& path)
    {
        // The parent folders are made here, so the path needs a folder part.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    // Replaces whatever the file held. The stream is a temporary that closes at the end of the
    // statement, so the bytes can be read back as soon as this returns.
    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that is missing or cannot be opened gives an empty string, the same as an empty file.
    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Lists files and folders directly in the scratch folder, without going into subfolders.
    std::vector<std::string> namesHere() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    fs::path previous_;
};

// A run may mix both separators: the "/\" after "image" becomes one "/", just as "\\" and "//" do.
TEST_F(DataFolder, SeparatorsAndRunsCollapse)
{
    touch("image/action/cmp/start_chapter0.kte");
    EXPECT_EQ(platform::files::resolvePath(u"image/\\action\\cmp\\start_chapter0.kte"),
              "image/action/cmp/start_chapter0.kte");
    EXPECT_EQ(platform::files::resolvePath(u"image\\\\action//cmp\\start_chapter0.kte"),
              "image/action/cmp/start_chapter0.kte");
}

// Folders are matched without regard to case as well as the file name: "ed" finds "ED" and
// "NORMAL" finds "normal" within one path. This needs a file system that tells case apart.
TEST_F(DataFolder, LowerCasedNamesFindTheDataSpelling)
{
    touch("image/ED/normal/01.ksf");
    touch("data/stageEX1.dat");
    EXPECT_EQ(platform::files::resolvePath(u"image\\ed\\NORMAL\\01.ksf"), "image/ED/normal/01.ksf");
    EXPECT_EQ(platform::files::resolvePath(u"data\\stageex1.dat"), "data/stageEX1.dat");
}

// "fAce.kte" matches all three files only when case is ignored. "FACE.kte" is expected because
// upper-case letters have the lower byte values, which puts it ahead of "Face.kte" and "face.kte".
// The files are created in another order, so creation order cannot give the answer.
TEST_F(DataFolder, ExactSpellingWinsAndTiesFollowListingOrder)
{
    touch("a/Face.kte");
    touch("a/face.kte");
    touch("a/FACE.kte");
    EXPECT_EQ(platform::files::resolvePath(u"a/face.kte"), "a/face.kte");
    EXPECT_EQ(platform::files::resolvePath(u"a/fAce.kte"), "a/FACE.kte");
}

// Parts are looked up one by one: "DATA" becomes the existing "data" while "morva1.sav", which is
// not there, keeps its spelling. A file about to be created thus lands in the existing folder.
TEST_F(DataFolder, MissingPartsAreKeptAsWritten)
{
    touch("data/x.dat");
    EXPECT_EQ(platform::files::resolvePath(u"DATA\\morva1.sav"), "data/morva1.sav");
    EXPECT_EQ(platform::files::resolvePath(u"Nothing\\Here.dat"), "Nothing/Here.dat");
}

// The place of "_z" shows which case is compared: '_' is 0x5F, above 'C' (0x43) but below 'c'
// (0x63), so it comes last only when letters compare as capitals. Plain byte order would instead
// put "b.ksf" after "_z.ksf".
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

// 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that the following '.' does not
// complete. E3 81 82 is a whole sequence, U+3042, so that name stays in the list.
TEST_F(DataFolder, NamesThatAreNoUtf8AreNotListed)
{
    for (const char* name : {"a.ksf", "\xff.ksf", "b\xc3.ksf", "\xe3\x81\x82.ksf"}) {
        touch(fs::path("ed") / name);
    }
    auto names = platform::files::listFolder(u"ed");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (std::vector<std::u16string>{u"a.ksf", u"\u3042.ksf"}));
}

TEST_F(DataFolder, AbsolutePathsAreResolvedAndFolded)
{
    touch("data/stageEX1.dat");
    const std::string root = root_.string();
    EXPECT_EQ(platform::files::absolutePath(u"data\\stageex1.dat"), root + "/data/stageEX1.dat");
    EXPECT_EQ(platform::files::absolutePath(u"data\\"), root + "/data");
    EXPECT_EQ(platform::files::absolutePath(u"./"), root);
    // No "image" folder exists in this test, so ".." has to be folded in the text of the path and
    // not by asking the file system. "DATA" still takes the spelling on disk.
    EXPECT_EQ(platform::files::absolutePath(u"image/../DATA/./x.sav"), root + "/data/x.sav");
    EXPECT_EQ(platform::files::absolutePath(u"/"), "/");
}

TEST_F(DataFolder, AttributesOfFilesFoldersAndMissingPaths)
{
    write("plain.dat", "12345");
    write(".hidden", "");
    write("locked.dat", "x");
    ::chmod("locked.dat", 0444);
    fs::create_directories("folder");

    auto plain = platform::files::attributesOf("plain.dat");
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->isDirectory);
    EXPECT_FALSE(plain->hidden);
    EXPECT_FALSE(plain->readOnly);
    EXPECT_EQ(plain->size, 5u);

    // The file is hidden by its leading dot alone; nothing else was set on it.
    EXPECT_TRUE(platform::files::attributesOf(".hidden")->hidden);
    EXPECT_TRUE(platform::files::attributesOf("locked.dat")->readOnly);
    EXPECT_TRUE(platform::files::attributesOf("folder")->isDirectory);
    // The system may report a size of its own for a folder, but attributesOf gives 0.
    EXPECT_EQ(platform::files::attributesOf("folder")->size, 0u);
    EXPECT_FALSE(platform::files::attributesOf("missing.dat").has_value());
}

// One look gives the path and the attributes FileInfo would take two for:
// a plain relative path stays relative, naming what the absolute one names;
// any path with "." or ".." parts (or an absolute one) comes back absolute.
TEST_F(DataFolder, FoundFilesNameWhatTheAbsolutePathNames)
{
    touch("data/stageEX1.dat");
    fs::create_directories("image");
    struct Case {
        const char16_t* written;
        std::string native;
        // Whether the path exists, and so whether attributes are expected at all.
        bool there;
    };
    const std::string root = root_.string();
    const Case cases[] = {
        {u"data\\stageex1.dat", "data/stageEX1.dat", true},
        {u"DATA//stageEX1.dat", "data/stageEX1.dat", true},
        {u"data\\", "data", true},
        {u"image/../data/./stageEX1.dat", root + "/data/stageEX1.dat", true},
        {u"./data/stageEX1.dat", root + "/data/stageEX1.dat", true},
        {u"data/missing.dat", "data/missing.dat", false},
        {u"nothing/here.dat", "nothing/here.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.written));
        const platform::files::FoundFile found = platform::files::findFile(c.written);
        EXPECT_EQ(found.native, c.native);
        // Ties the two forms together: the relative result, once joined to the working folder, has
        // to equal the absolute path of the same written name.
        EXPECT_EQ(platform::files::fromWorkingFolder(found.native), platform::files::absolutePath(c.written));
        const platform::files::FoundFile absolute = platform::files::findAbsolute(c.written);
        EXPECT_EQ(absolute.native, platform::files::absolutePath(c.written));
        // These checks assert, because the optionals are dereferenced below and an empty one must
        // end the test first.
        ASSERT_EQ(found.attributes.has_value(), c.there);
        ASSERT_EQ(absolute.attributes.has_value(), c.there);
        if (c.there) {
            const auto looked = platform::files::attributesOf(absolute.native);
            ASSERT_TRUE(looked.has_value());
            // The attributes that came with the lookup are compared with a separate look at the
            // same path, so neither search may return stale or partly filled ones.
            for (const auto& attributes : {*found.attributes, *absolute.attributes}) {
                EXPECT_EQ(attributes.isDirectory, looked->isDirectory);
                EXPECT_EQ(attributes.size, looked->size);
                EXPECT_EQ(attributes.modifiedNs, looked->modifiedNs);
                EXPECT_EQ(attributes.inode, looked->inode);
                EXPECT_EQ(attributes.device, looked->device);
            }
        }
    }
    // Two names of one file are one file; another file is another.
    fs::create_hard_link("data/stageEX1.dat", "linked.dat");
    write("other.dat", "y");
    const uint64_t inode = platform::files::attributesOf("data/stageEX1.dat")->inode;
    EXPECT_EQ(platform::files::attributesOf("linked.dat")->inode, inode);
    EXPECT_NE(platform::files::attributesOf("other.dat")->inode, inode);
}

// The status tells a folder that cannot be opened from one that is merely empty; the list of names
// is empty in both cases.
TEST_F(DataFolder, ListingStatusTellsAMissingFolder)
{
    std::vector<std::u16string> names;
    EXPECT_EQ(platform::files::listFolder(u"missing", names), platform::files::ListingStatus::cannotOpen);
    fs::create_directories("empty");
    EXPECT_EQ(platform::files::listFolder(u"EMPTY", names), platform::files::ListingStatus::listed);
    EXPECT_TRUE(names.empty());
}

TEST_F(DataFolder, ReadStreamsOpenOnlyFiles)
{
    write("a.dat", "abc");
    fs::create_directories("folder");
    auto stream = platform::files::ReadStream::open("a.dat");
    ASSERT_NE(stream, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(stream->read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // The first read got 3 of the 8 bytes asked for; only a count of 0 marks the end.
    EXPECT_EQ(stream->read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(platform::files::ReadStream::open("folder"), nullptr);
    EXPECT_EQ(platform::files::ReadStream::open("missing.dat"), nullptr);
}

// A FIFO or a device in a data file's place is no file to read, and the
// stream finds that out without waiting for a writer.
TEST_F(DataFolder, ReadStreamsRefuseSpecialFilesWithoutWaitingOnThem)
{
    morva::test::makeFifo("fifo.kte");
    std::unique_ptr<platform::files::ReadStream> stream;
    std::unique_ptr<platform::files::ReadStream> device;
    // The results are kept in variables outside the lambda, so that they can be checked after the
    // timing check has passed.
    EXPECT_TRUE(morva::test::finishesBesideFifo("fifo.kte", [&] {
        stream = platform::files::ReadStream::open("fifo.kte");
        device = platform::files::ReadStream::open("/dev/zero");
    })) << "the open waited for a writer";
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(device, nullptr) << "a device whose reads never end";
}

// The read that reaches the size the file had when it was opened ends it,
// yet a file that grew since is read on by the next call.
TEST_F(DataFolder, ReadStreamsReadOnWhatAFileGrewBy)
{
    write("grows.dat", "abc");
    auto stream = platform::files::ReadStream::open("grows.dat");
    ASSERT_NE(stream, nullptr);
    char buffer[8] = {};
    // Stops one byte short of the opening size of 3, so that the file grows while "c" is still
    // unread.
    EXPECT_EQ(stream->read(buffer, 2), 2u);
    std::ofstream("grows.dat", std::ios::binary | std::ios::app) << "de";
    std::string rest;
    // Reads until a count of 0 instead of expecting one read to give everything: the call that
    // reaches the old end may return only "c" and leave "de" to the next.
    for (size_t n = 0; (n = stream->read(buffer, sizeof buffer)) > 0;) {
        rest.append(buffer, n);
    }
    EXPECT_EQ(rest, "cde");
}

// Reads of every size, small ones from the stream's buffer and large ones
// past it, give the file's bytes in order and stop at its end.
TEST_F(DataFolder, ReadStreamsGiveTheBytesInOrderWhateverTheReadSizes)
{
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes. Adding i / 251 shifts the pattern as it goes
        // on, so a block that is skipped, repeated or misplaced shows up in the comparison.
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    write("big.dat", bytes);
    auto stream = platform::files::ReadStream::open("big.dat");
    ASSERT_NE(stream, nullptr);
    std::string read;
    // Mixes tiny and large requests so that a large read often starts at an odd offset: the first
    // 70000 bytes are asked for at offset 4 + 1 + 98 = 103, if the reads before it are filled.
    const size_t sizes[] = {4, 1, 98, 70000, 3, 65536, 2};
    std::vector<char> buffer(70000);
    for (size_t i = 0; read.size() < bytes.size(); ++i) {
        // A read may return less than was asked, so the loop counts the bytes it got; a count of 0
        // before the end fails at once instead of looping for ever.
        const size_t n = stream->read(buffer.data(), sizes[i % std::size(sizes)]);
        ASSERT_GT(n, 0u) << "stopped at " << read.size();
        read.append(buffer.data(), n);
    }
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(stream->read(buffer.data(), 10), 0u);
}

TEST_F(DataFolder, CommittedWriteReplacesTheFileAndLeavesNoTemporary)
{
    write("setting.dat", "old");
    {
        platform::files::AtomicFileWriter out("setting.dat");
        ASSERT_TRUE(out.isOpen());
        // rfind with position 0 tests for a prefix. The temporary has to lie in the target's own
        // folder, because a rename is atomic only within one file system.
        EXPECT_EQ(out.temporaryPath().rfind("setting.dat.tmp", 0), 0u);
        EXPECT_TRUE(out.write("ne", 2));
        EXPECT_TRUE(out.write("w", 1));
        EXPECT_EQ(contents("setting.dat"), "old") << "nothing reaches the file before the commit";
        EXPECT_TRUE(out.commit());
    }
    EXPECT_EQ(contents("setting.dat"), "new");
    EXPECT_EQ(namesHere(), std::vector<std::string>{"setting.dat"});
}

// The new contents arrive in a newly created file, whose mode would otherwise come from the
// creation defaults; the writer has to carry 0640 over from the file it replaces.
TEST_F(DataFolder, RewrittenFileKeepsItsPermissions)
{
    write("save.sav", "old");
    ::chmod("save.sav", 0640);
    platform::files::AtomicFileWriter out("save.sav");
    ASSERT_TRUE(out.write("new", 3));
    ASSERT_TRUE(out.commit());
    struct stat info;
    ASSERT_EQ(::stat("save.sav", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// One injected failure. The faults are given in the order create fails, number of the write that
// falls short (counted from 1, 0 for none), rename fails.
struct InterruptedWrite {
    const char* name;
    platform::files::WriteFaults faults;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const InterruptedWrite& c, std::ostream* os)
{
    *os << c.name;
}

class InterruptedWrites : public DataFolder, public ::testing::WithParamInterface<InterruptedWrite> {};

TEST_P(InterruptedWrites, LeaveTheOldFileWholeAndNoTemporary)
{
    write("setting.dat", "old contents");
    {
        // Declared before the writer, so the faults are in force when its constructor creates the
        // temporary and are lifted only after its destructor has run.
        platform::files::ScopedWriteFaults faults(GetParam().faults);
        platform::files::AtomicFileWriter out("setting.dat");
        // Two writes, so that a fault can strike the first or the second. The failure may surface
        // in a write or in the commit, depending on the case, so only the combined result is
        // checked.
        const bool written = out.write("new ", 4) && out.write("contents", 8);
        EXPECT_FALSE(written && out.commit());
    }
    EXPECT_EQ(contents("setting.dat"), "old contents");
    EXPECT_EQ(namesHere(), std::vector<std::string>{"setting.dat"});
}

// The last argument turns each case into part of the test's name, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, InterruptedWrites,
                         ::testing::Values(InterruptedWrite{"create_fails", {true, 0, false}},
                                           InterruptedWrite{"first_write_short", {false, 1, false}},
                                           InterruptedWrite{"second_write_short", {false, 2, false}},
                                           InterruptedWrite{"rename_fails", {false, 0, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A writer that keeps what it replaces moves it aside only once the new
// file is whole, over an older kept one of any kind but a folder with
// something in it, and moves it back when the final rename fails.
enum class Entry { Nothing, NewFile, DamagedFile, OlderFile, Fifo, FolderWithAFile, EmptyFolder };

// EXPECT_EQ on two const char pointers compares addresses, not text. The comparisons of entries
// work because both sides come through this function, where equal entries return the same literal.
const char* entryName(Entry entry)
{
    switch (entry) {
    case Entry::Nothing: return "nothing";
    case Entry::NewFile: return "new_file";
    case Entry::DamagedFile: return "damaged_file";
    case Entry::OlderFile: return "older_file";
    case Entry::Fifo: return "fifo";
    case Entry::FolderWithAFile: return "folder_with_a_file";
    case Entry::EmptyFolder: return "empty_folder";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new entry is not handled.
    return "?";
}

// What lies at the target and at the kept name before a write, the fault injected into it, and
// what has to lie at both names afterwards.
struct KeptReplacement {
    const char* name;
    Entry target, kept;  // before the write
    platform::files::WriteFaults faults;
    bool committed;
    Entry targetAfter, keptAfter;
};

void PrintTo(const KeptReplacement& c, std::ostream* os)
{
    *os << c.name;
}

// make() and entryAt() mirror each other: one builds an entry from its enumerator, the other reads
// the enumerator back from disk, so the table can state both states in the same terms.
class KeptReplacements : public DataFolder, public ::testing::WithParamInterface<KeptReplacement> {
protected:
    static void make(const fs::path& path, Entry entry)
    {
        switch (entry) {
        case Entry::Nothing: break;
        case Entry::NewFile: write(path, "new"); break;
        case Entry::DamagedFile: write(path, "damaged"); break;
        case Entry::OlderFile: write(path, "older"); break;
        // A failed ASSERT returns from this helper only; the test body goes on, with the failure
        // recorded.
        case Entry::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Entry::FolderWithAFile: touch(path / "inside.txt"); break;
        case Entry::EmptyFolder: fs::create_directories(path); break;
        }
    }
    // Looks at the entry itself without following a link or opening it. The FIFO has to be sorted
    // out before contents() is reached, since opening one for reading waits for a writer.
    static Entry entryAt(const fs::path& path)
    {
        const fs::file_status status = fs::symlink_status(path);
        if (!fs::exists(status)) {
            return Entry::Nothing;
        }
        if (fs::is_fifo(status)) {
            return Entry::Fifo;
        }
        if (fs::is_directory(status)) {
            return fs::is_empty(path) ? Entry::EmptyFolder : Entry::FolderWithAFile;
        }
        const std::string bytes = contents(path);
        // Any contents other than "new" and "damaged", even an empty or half-written file, count
        // as the older file.
        return bytes == "new" ? Entry::NewFile : bytes == "damaged" ? Entry::DamagedFile : Entry::OlderFile;
    }
};

TEST_P(KeptReplacements, MoveTheReplacedFileAsideOnlyWhenTheWriteIsWhole)
{
    const KeptReplacement& c = GetParam();
    make("morva1.sav", c.target);
    make("morva1.sav.damaged", c.kept);
    bool committed = false;
    bool keepFailed = false;
    std::string cause;
    {
        platform::files::ScopedWriteFaults faults(c.faults);
        platform::files::AtomicFileWriter out("morva1.sav");
        out.keepReplacedAs("morva1.sav.damaged");
        // Written in two parts, so the "short_write" case with its number 2 takes "ne" and fails
        // on "w", when a temporary already exists.
        committed = out.write("ne", 2) && out.write("w", 1) && out.commit();
        // The error state has to be copied out here, while the writer still exists.
        keepFailed = out.keepFailed();
        cause = out.errorText();
    }
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(entryName(entryAt("morva1.sav")), entryName(c.targetAfter));
    EXPECT_EQ(entryName(entryAt("morva1.sav.damaged")), entryName(c.keptAfter));
    // Without an injected fault only one thing in the table stops the commit: the old file could
    // not be moved aside. The message then has to begin by naming the kept file.
    if (!committed && !c.faults.failCreate && c.faults.shortWrite == 0 && !c.faults.failRename) {
        EXPECT_TRUE(keepFailed);
        EXPECT_EQ(cause.rfind("元のファイルを「morva1.sav.damaged」として残せませんでした。", 0), 0u) << cause;
    }
    // Holds for committed and failed writes alike.
    for (const std::string& name : namesHere()) {
        EXPECT_FALSE(platform::files::AtomicFileWriter::isTemporaryName(name)) << name;
    }
}

// The columns are name, target and kept entry before, faults, whether it commits, and both entries
// after. A plain rename cannot put a folder over a file or a file over a folder, so the cases with
// mixed kinds need the older entry cleared first. In "rename_fails" the folder has been moved
// aside by the time the fault strikes, so finding it at the target and nothing at the kept name
// shows that it was moved back.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptReplacements,
    ::testing::Values(
        KeptReplacement{"file", Entry::DamagedFile, Entry::Nothing, {}, true, Entry::NewFile, Entry::DamagedFile},
        KeptReplacement{"file_over_an_older_file", Entry::DamagedFile, Entry::OlderFile, {}, true, Entry::NewFile,
                        Entry::DamagedFile},
        KeptReplacement{"fifo_over_an_older_file", Entry::Fifo, Entry::OlderFile, {}, true, Entry::NewFile,
                        Entry::Fifo},
        KeptReplacement{"folder_over_an_older_file", Entry::FolderWithAFile, Entry::OlderFile, {}, true,
                        Entry::NewFile, Entry::FolderWithAFile},
        KeptReplacement{"file_over_an_older_empty_folder", Entry::DamagedFile, Entry::EmptyFolder, {}, true,
                        Entry::NewFile, Entry::DamagedFile},
        KeptReplacement{"file_over_a_folder_with_a_file", Entry::DamagedFile, Entry::FolderWithAFile, {}, false,
                        Entry::DamagedFile, Entry::FolderWithAFile},
        KeptReplacement{"nothing_to_keep", Entry::Nothing, Entry::OlderFile, {}, true, Entry::NewFile,
                        Entry::OlderFile},
        KeptReplacement{"short_write", Entry::DamagedFile, Entry::OlderFile, {false, 2, false}, false,
                        Entry::DamagedFile, Entry::OlderFile},
        KeptReplacement{"create_fails", Entry::Fifo, Entry::OlderFile, {true, 0, false}, false, Entry::Fifo,
                        Entry::OlderFile},
        KeptReplacement{"rename_fails", Entry::FolderWithAFile, Entry::Nothing, {false, 0, true}, false,
                        Entry::FolderWithAFile, Entry::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// The write succeeds and commit() is never called, so leaving the scope has to delete the
// temporary.
TEST_F(DataFolder, UncommittedWriterDiscardsItsTemporary)
{
    write("setting.dat", "old");
    {
        platform::files::AtomicFileWriter out("setting.dat");
        ASSERT_TRUE(out.write("new", 3));
    }
    EXPECT_EQ(contents("setting.dat"), "old");
    EXPECT_EQ(namesHere(), std::vector<std::string>{"setting.dat"});
}

TEST_F(DataFolder, WriterIntoAMissingFolderCannotStart)
{
    platform::files::AtomicFileWriter out("nowhere/setting.dat");
    EXPECT_FALSE(out.isOpen());
    // The path of the temporary is known even though the file could not be created.
    EXPECT_EQ(out.temporaryPath().rfind("nowhere/setting.dat.tmp", 0), 0u);
    EXPECT_FALSE(out.write("x", 1));
    EXPECT_FALSE(out.commit());
}

}  // namespace

namespace {

// A process id that no process has any more: a child that has ended and
// been reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs none of the test program's exit handlers and does
    // not flush output buffers copied from the parent.
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie and its id still counts as
    // existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(DataFolder, AWriteRemovesTheTemporariesOfKilledWritersAndNothingElse)
{
    const std::string dead = std::to_string(endedProcess());
    // The parent of the test process is still running, and its id differs from that of the writer
    // under test.
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        "data.tmp",                                 // no writer's name
        "morva1.sav.tmp" + alive + "-2",            // a writer that still runs
        "morva1.sav.tmpx-1",                        // no process id
        "notes.tmp" + dead,                         // no counter
        "setting.dat",
    };
    for (const std::string& name : kept) {
        write(name, "keep");
    }
    write("morva1.sav.tmp" + dead + "-0", "");
    write("setting.dat.tmp" + dead + "-17", "half");
    // The name fits the pattern of a dead writer's temporary, but it is a folder, so it has to
    // stay.
    fs::create_directories("folder.tmp" + dead + "-1");

    // Writing one file clears the whole folder: the dead writer's temporary for "morva1.sav" goes
    // too, not only the one for "setting.dat".
    platform::files::AtomicFileWriter out("setting.dat");
    ASSERT_TRUE(out.write("new", 3));
    ASSERT_TRUE(out.commit());

    // The two files carrying the dead id and a counter are left out. "setting.dat" is on the list
    // because its name stays while its contents change.
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp" + dead + "-1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesHere(), expected);
    EXPECT_EQ(contents("setting.dat"), "new");
}

TEST(AtomicFileNames, TellAWritersTemporaryFromOtherNames)
{
    long pid = 0;
    EXPECT_TRUE(platform::files::AtomicFileWriter::isTemporaryName("setting.dat.tmp123-4", &pid));
    EXPECT_EQ(pid, 123);
    // In order: nothing before ".tmp", no process id, no counter, a letter in the id, a letter
    // after the counter, and an id of eleven digits, beyond what a 32-bit process id can hold.
    for (const char* name : {".tmp123-4", "a.tmp-4", "a.tmp123-", "a.tmp12a-4", "a.tmp123-4b", "a.tmp12345678901-1"}) {
        EXPECT_FALSE(platform::files::AtomicFileWriter::isTemporaryName(name)) << name;
    }
}

// Writes 4 KiB under a 64-byte file size limit and ends the process with 0
// when the write failed with EFBIG and the old file is whole.
[[noreturn]] void writePastTheSizeLimit()
{
    struct rlimit limit {};
    // Lowering the hard limit as well cannot be undone by an ordinary process, so this may run
    // only in a process that ends afterwards.
    limit.rlim_cur = limit.rlim_max = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    platform::files::AtomicFileWriter out("save.sav");
    const std::string big(4096, 'x');
    // 4096 bytes against a limit of 64. By default the system answers such a write with SIGXFSZ,
    // which ends the process; reaching this check with EFBIG means the signal did not do so.
    const bool failed = !out.write(big.data(), big.size()) && out.error() == EFBIG;
    // Called by hand because _exit runs no destructors, and the temporary would be left in the
    // folder.
    out.discard();
    std::ifstream in("save.sav", std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::_exit(failed && old == "old" ? 0 : 1);
}

// Past the process's file size limit the write fails like a full disk
// instead of the signal ending the game.
TEST_F(DataFolder, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProcess)
{
    write("save.sav", "old");
    // The death test runs the call in a child process, which keeps the lowered limit away from the
    // other tests. The child's exit code is the only result that comes back.
    EXPECT_EXIT(writePastTheSizeLimit(), ::testing::ExitedWithCode(0), "");
}

// Only a regular file is opened for reading; a FIFO nobody writes to, or a
// device, is told apart at once instead of waiting for data that never comes.
TEST_F(DataFolder, OnlyRegularFilesOpenForReadingAndNothingElseBlocks)
{
    write("a.dat", "abcd");
    fs::create_directories("folder");
    morva::test::makeFifo("fifo.dat");
    struct Case {
        const char* path;
        platform::files::OpenStatus status;
    };
    using S = platform::files::OpenStatus;
    // "a.dat/inner.dat" goes through a file as if it were a folder; that counts as missing, just
    // like a name that is not there.
    const Case cases[] = {{"a.dat", S::opened},        {"missing.dat", S::missing}, {"a.dat/inner.dat", S::missing},
                          {"folder", S::folder},       {"fifo.dat", S::notRegular}, {"/dev/null", S::notRegular}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform::files::OpenedFile file;
        EXPECT_TRUE(morva::test::finishesBesideFifo("fifo.dat", [&] { file = platform::files::openRegularFile(c.path); }));
        EXPECT_EQ(file.status, c.status);
        // A descriptor is handed out exactly when the status is opened, so the other outcomes
        // leave the caller nothing to close.
        EXPECT_EQ(file.fd >= 0, c.status == S::opened);
        if (file.fd >= 0) {
            EXPECT_EQ(file.size, 4u);
            // The descriptor reads as any other: blocking, closed on exec.
            EXPECT_EQ(::fcntl(file.fd, F_GETFL) & O_NONBLOCK, 0);
            EXPECT_NE(::fcntl(file.fd, F_GETFD) & FD_CLOEXEC, 0);
            char bytes[8] = {};
            EXPECT_EQ(::read(file.fd, bytes, sizeof bytes), 4);
            ::close(file.fd);
        }
    }
}

}  // namespace
