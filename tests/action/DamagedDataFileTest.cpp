/*
 * Checks what the data loaders raise when a file is damaged, has faulty text, or is replaced by
 * something that is no regular file. Each of the three parameterised suites takes its cases from a
 * table that pairs a path with a Loader; the test puts the file in place, calls the loader and
 * compares the exception's type and text with the case. The paths are relative, so the folders
 * made here and the files the loaders open both depend on the working directory of the running
 * test. The cases of two suites hold pointers into static tables, so those tables have to outlive
 * the run.
 */
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/data/BoardData.h"
#include "action/stage/data/TalkData.h"
#include "adventure/SceneCaches.h"
#include "adventure/anz/ScriptAnalyzer.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/excp/ValueFormatException.h"
#include "classlib/io/FileInfo.h"
#include "classlib/io/PropertyFile.h"
#include "classlib/util/Queue.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Fifo.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <typeinfo>

using kolt::KString;
using morva::datagen::RecordBuilder;
using morva::test::Damage;

namespace {

// Everything that reads a data file from the disk, each as the game calls
// it. A loader that needs a drawing device gets the test's.
using Loader = std::function<void(const KString& path, platform::gfx::Device* device)>;

void loadRoom(const KString& path, platform::gfx::Device*)
{
    morva::action::stage::StageMap(800, 600).load(path);
}

void loadStageList(const KString& path, platform::gfx::Device*)
{
    // No test here writes data/board.dat, so the expectations on the stage list hold only if the
    // failure of the list itself is the one that surfaces.
    morva::action::stage::StageData stage(800, 600);
    stage.loadStage(nullptr, kolt::io::FileInfo(u"data/board.dat"), kolt::io::FileInfo(path));
}

void loadBoards(const KString& path, platform::gfx::Device*)
{
    morva::action::stage::data::readBoardFile(nullptr, kolt::io::FileInfo(path));
}

void loadTalks(const KString& path, platform::gfx::Device*)
{
    morva::action::stage::data::readTalkFile(nullptr, kolt::io::FileInfo(path));
}

void loadScript(const KString& path, platform::gfx::Device*)
{
    // The caches and the queue are declared before the analyzer, which is handed their addresses,
    // so they are destroyed after it.
    kado::adv::SceneCaches caches;
    kolt::util::Queue<KString> queue;
    kado::adv::anz::ScriptAnalyzer script;
    script.setCaches(&caches);
    script.setQueue(&queue);
    script.setScriptFile(kolt::io::FileInfo(path));
    script.analyze();
}

void loadProperties(const KString& path, platform::gfx::Device*)
{
    kolt::io::PropertyFile file;
    file.open(path);
}

void loadTexture(const KString& path, platform::gfx::Device* device)
{
    kolt::dxt::material::Texture().read(path, device);
}

void loadSurface(const KString& path, platform::gfx::Device* device)
{
    kolt::dxt::material::Surface().read(path, device);
}

// A record file whose first record is long enough that every damage of it
// lies inside that record.
std::string records(std::initializer_list<std::u16string_view> lines)
{
    RecordBuilder file;
    for (std::u16string_view line : lines) {
        file.addString(line);
    }
    return file.bytes();
}

std::string picture()
{
    // A 4 x 4 picture of one colour is enough, since the tests look at the error and not at the
    // pixels. Both picture kinds of the table share these container bytes.
    const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(4, 4, 0xFF336699u));
    const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encode(png, 4, 4, 0);
    return std::string(container.begin(), container.end());
}

// One intact file with the loader that reads it. The kind becomes part of a test name, so it has
// to be unique in the table and made of letters, digits and underscores. isPicture picks which
// list of damages is applied.
struct DataFile {
    const char* kind;
    const char* path;
    std::string bytes;  // an intact file of the kind
    Loader load;
    bool isPicture = false;
};

// The table is a function-local static: it is built on first use, and its elements keep their
// addresses to the end of the run, which the pointers in DamagedCase depend on.
const std::vector<DataFile>& dataFiles()
{
    static const std::vector<DataFile> files{
        {"room", "data/stage1/room1.dat", records({u"40,30,32,32,0,0", u"ID:1"}), loadRoom},
        {"stage_list", "data/stage1/stage.dat", records({u"data\\stage1\\room1.dat", u"data\\stage1\\room2.dat"}),
         loadStageList},
        {"board", "data/stage1/board.dat", records({u"data: id 1 area 1 posi 2 posj 3", u"{", u"text", u"}"}),
         loadBoards},
        {"talk", "data/stage1/talk.dat", records({u"data: id 1 area 1 posi 2 posj 3", u"{", u"}"}), loadTalks},
        {"script", "script/prologue.dat", records({u"sentence: a line of the prologue", u"wait: 10"}), loadScript},
        {"settings", "setting.dat", records({u"[AttackButton] = 64", u"[JumpButton] = 16"}), loadProperties},
        {"save", "data/save/save00.sav", records({u"[NowStage] = 0", u"[PlayerKind] = 1"}), loadProperties},
        {"texture", "image/menu/menu_logo.kte", picture(), loadTexture, true},
        {"surface", "image/ED/normal/01.ksf", picture(), loadSurface, true},
    };
    return files;
}

struct DamagedCase {
    const DataFile* file;
    Damage damage;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it the struct
// would be shown as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.file->kind << "_" << morva::test::damageName(c.damage);
}

std::vector<DamagedCase> damagedCases()
{
    std::vector<DamagedCase> cases;
    // The loop variable has to be a reference. A copy would die with its pass through the loop and
    // leave the stored pointer dangling.
    for (const DataFile& file : dataFiles()) {
        for (Damage damage : file.isPicture ? morva::test::pictureDamage() : morva::test::recordDamage()) {
            cases.push_back({&file, damage});
        }
    }
    return cases;
}

void makeFolderOf(const char* path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "setting.dat" has an empty parent path, and there is then no folder to
    // make.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
}

std::u16string nameOf(const char* path)
{
    const std::string text(path);
    // Without a slash, find_last_of gives npos, and npos + 1 wraps round to 0, so the whole text
    // is kept: "data/stage1/room1.dat" gives room1.dat and "setting.dat" stays as it is.
    return KString::fromUtf8(text.substr(text.find_last_of('/') + 1));
}

// GoogleTest builds a new fixture for each case, so each one gets its own device. The base is
// constructed before device_, which is why headless() can be used in the initialiser.
class DamagedDataFile : public morva::test::ScratchFolder, public ::testing::WithParamInterface<DamagedCase> {
protected:
    DamagedDataFile() : device_(morva::test::makeDevice(headless().graphicsBackend())) {}

    platform::gfx::Device* device() { return device_.get(); }

private:
    std::unique_ptr<platform::gfx::Device> device_;
};

// A box about a file that is there but damaged tells the player which file
// to restore: the library's reason, then "：" and the file, once.
TEST_P(DamagedDataFile, TheMessageNamesTheFileOnce)
{
    const DamagedCase& c = GetParam();
    makeFolderOf(c.file->path);
    writeBytes(c.file->path, c.file->bytes);
    // The intact file is written first and then damaged on the disk, so the damage is the one
    // difference from a file the loader should accept.
    morva::test::damageFile(c.file->path, c.damage);
    try {
        c.file->load(KString::fromUtf8(c.file->path), device());
        // FAIL records the failure and returns from the test body. It does not throw here, so the
        // handlers below do not see it.
        FAIL() << "the damaged file was read";
    } catch (const kolt::excp::FileNotFoundException& e) {
        // The file is on the disk in these cases, so a report of a missing file would send the
        // player the wrong way. This handler stands before the general one so that such a report
        // is told apart.
        FAIL() << "reported as missing: " << e.getMessage().toUtf8();
    } catch (const kolt::excp::Exception& e) {
        const std::u16string& message = e.getMessage();
        // The bare name is counted, not the path, so the check holds for relative and absolute
        // paths alike. A loader that added the path to a message already naming the file would
        // give 2 here, though the message would still end correctly.
        EXPECT_EQ(morva::test::occurrences(message, nameOf(c.file->path)), 1u) << e.getMessage().toUtf8();
        const size_t naming = message.rfind(u"：");
        ASSERT_NE(naming, std::u16string::npos) << e.getMessage().toUtf8();
        EXPECT_TRUE(message.ends_with(nameOf(c.file->path))) << e.getMessage().toUtf8();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDataFile, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) {
                             // The generated names look like room_ followed by the damage's name.
                             // GoogleTest demands that they be unique and free of spaces and
                             // punctuation.
                             return std::string(info.param.file->kind) + "_" +
                                    morva::test::damageName(info.param.damage);
                         });

// The damage of a file's own text (a field missing, a number that is none)
// names the file as the readers' failures do, whatever raises it.
struct TextCase {
    const char* name;
    const char* path;
    std::string bytes;
    Loader load;
    // A type_info cannot be copied, so the case holds a reference. The object that typeid yields
    // lives until the program ends, so the reference stays valid.
    const std::type_info& raised;
    const char16_t* message;  // the reason; "：" and the absolute path follow
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedText : public morva::test::ScratchFolder, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DamagedText, TheMessageNamesTheFileOnce)
{
    const TextCase& c = GetParam();
    makeFolderOf(c.path);
    writeBytes(c.path, c.bytes);
    try {
        // No device is passed, as the loaders in this table ignore that parameter.
        c.load(KString::fromUtf8(c.path), nullptr);
        FAIL() << "the damaged file was read";
    } catch (const kolt::excp::Exception& e) {
        // Through a reference to a polymorphic class, typeid gives the type actually thrown. The
        // match is exact: a class derived from the expected one would fail.
        EXPECT_EQ(typeid(e), c.raised) << typeid(e).name();
        // Here the whole message is compared, path included, where the test above checks only the
        // name, the separator and the end.
        EXPECT_EQ(e.getMessage(), KString(c.message).append(u"：").append(absolute(c.path)));
    }
}

// Each row lacks a value at a different place. The room header stops after three numbers, where
// the intact one above has six, and the text room after two. The settings file has a good first
// line, so the failure has to come from its second. The save line has a key and not even an equals
// sign.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedText,
    ::testing::Values(
        TextCase{"room_header_short", "data/stage1/room1.dat", records({u"40,30,32"}), loadRoom,
                 typeid(kolt::excp::NoSuchElementException), u"NoSuchElementException::値が取得できません。"},
        TextCase{"room_text_header_short", "data/stage1/room1.txt", morva::datagen::encodeCp932Text({u"40,30"}),
                 loadRoom, typeid(kolt::excp::NoSuchElementException),
                 u"NoSuchElementException::値が取得できません。"},
        TextCase{"settings_line_without_value", "setting.dat", records({u"[AttackButton] = 64", u"[JumpButton] = "}),
                 loadProperties, typeid(kolt::excp::NoSuchElementException),
                 u"NoSuchElementException::値が取得できません。"},
        TextCase{"save_line_without_value", "data/save/save00.sav", records({u"[NowStage]"}), loadProperties,
                 typeid(kolt::excp::NoSuchElementException), u"NoSuchElementException::値が取得できません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Something where a data file should be that is there but cannot be read
// (a FIFO, a folder, a device) is no missing file: each loader gives the
// read failure of the reader that opened it with the file's path, and waits
// on nothing. A link to nowhere is a missing file, as the loader's own text
// for one says.
enum class InPlace { Fifo, Folder, Device, DanglingLink };

const char* inPlaceName(InPlace kind)
{
    switch (kind) {
    case InPlace::Fifo: return "fifo";
    case InPlace::Folder: return "folder";
    case InPlace::Device: return "device";
    case InPlace::DanglingLink: return "dangling_link";
    }
    // Reached only for a value outside the enumeration, as the switch returns for all four kinds.
    return "?";
}

// These two texts are matched in full, so a change to the wording in the readers has to be
// repeated here.
const char16_t* const kRecordReadFailed = u"ByteFileReader::read(Bytes*)###読込みに失敗しました。";
const char16_t* const kTextReadFailed = u"TextFileReader::readLine()###読込みに失敗しました。";

// What a loader says of a missing file, from the path it was given and the
// file's absolute path; none when a missing file is no failure.
using MissingText = std::function<std::optional<KString>(const KString& given, const KString& absolute)>;

std::optional<KString> notFoundAbsolute(const KString&, const KString& absolute)
{
    // The expected text is taken from the exception class itself, so whatever its constructor adds
    // to the path is part of the comparison.
    return kolt::excp::FileNotFoundException(absolute).getMessage();
}

std::optional<KString> notFoundAsGiven(const KString& given, const KString&)
{
    return kolt::excp::FileNotFoundException(given).getMessage();
}

std::optional<KString> noScript(const KString& given, const KString&)
{
    // The script loader names the file without its folder: script/prologue.dat is expected as a
    // reason ending in prologue.dat.
    const std::u16string name = given.substr(given.find_last_of(u'/') + 1);
    return kolt::excp::FileNotFoundException(KString(u"ファイルが存在しません。：").append(name)).getMessage();
}

std::optional<KString> nothingRaised(const KString&, const KString&)
{
    // An empty result tells the test to expect no exception at all when the file is missing.
    return std::nullopt;
}

// One loader with one path, and the two failures it may give: the reader's own when something
// unreadable is there, and the text from missing when nothing is. The name goes into the test
// name.
struct LoaderCase {
    const char* name;
    const char* path;
    Loader load;
    const char16_t* readFailed;  // the reader's read failure; "：" and the absolute path follow
    MissingText missing;
};

struct SpecialCase {
    const LoaderCase* loader;
    InPlace kind;
};

void PrintTo(const SpecialCase& c, std::ostream* os)
{
    *os << c.loader->name << "_" << inPlaceName(c.kind);
}

const std::vector<LoaderCase>& loaderCases()
{
    // The expected reader follows the extension: rows ending in .txt or .ini expect the text
    // reader's failure, the others the record reader's, the plain .png included. That is why the
    // same loader appears with two paths.
    static const std::vector<LoaderCase> loaders{
        {"room_records", "data/stage1/room1.dat", loadRoom, kRecordReadFailed, notFoundAbsolute},
        {"room_text", "data/stage1/room1.txt", loadRoom, kTextReadFailed, notFoundAbsolute},
        {"board_records", "data/stage1/board.dat", loadBoards, kRecordReadFailed, notFoundAbsolute},
        {"board_text", "data/stage1/board.txt", loadBoards, kTextReadFailed, notFoundAbsolute},
        {"talk_records", "data/stage1/talk.dat", loadTalks, kRecordReadFailed, notFoundAbsolute},
        {"talk_text", "data/stage1/talk.txt", loadTalks, kTextReadFailed, notFoundAbsolute},
        {"stage_list", "data/stage1/stage.dat", loadStageList, kRecordReadFailed, notFoundAbsolute},
        {"script_records", "script/prologue.dat", loadScript, kRecordReadFailed, noScript},
        {"script_text", "script/prologue.txt", loadScript, kTextReadFailed, noScript},
        {"settings", "setting.dat", loadProperties, kRecordReadFailed, nothingRaised},
        {"settings_text", "setting.ini", loadProperties, kTextReadFailed, nothingRaised},
        {"save", "data/morva1.sav", loadProperties, kRecordReadFailed, nothingRaised},
        {"texture", "image/menu/menu_logo.kte", loadTexture, kRecordReadFailed, notFoundAsGiven},
        {"texture_png", "image/menu/menu_logo.png", loadTexture, kRecordReadFailed, notFoundAsGiven},
        {"surface", "image/ED/normal/01.ksf", loadSurface, kRecordReadFailed, notFoundAsGiven},
    };
    return loaders;
}

std::vector<SpecialCase> specialCases()
{
    std::vector<SpecialCase> cases;
    // Fifteen loaders by four kinds give 60 cases. The reference matters here too, because its
    // address is stored.
    for (const LoaderCase& loader : loaderCases()) {
        for (InPlace kind : {InPlace::Fifo, InPlace::Folder, InPlace::Device, InPlace::DanglingLink}) {
            cases.push_back({&loader, kind});
        }
    }
    return cases;
}

class SpecialDataFile : public morva::test::ScratchFolder, public ::testing::WithParamInterface<SpecialCase> {
protected:
    SpecialDataFile() : device_(morva::test::makeDevice(headless().graphicsBackend())) {}

    void place(const char* path, InPlace kind)
    {
        makeFolderOf(path);
        switch (kind) {
        case InPlace::Fifo: morva::test::makeFifo(path); break;
        case InPlace::Folder: std::filesystem::create_directories(path); break;
        // The link leads to a character device that yields zeros without end, so a loader that
        // read on until the end of the file would not return.
        case InPlace::Device: std::filesystem::create_symlink("/dev/zero", path); break;
        // The target is relative to the link's own folder and is not created, so the link exists
        // while opening it finds no file.
        case InPlace::DanglingLink: std::filesystem::create_symlink("nowhere/gone.dat", path); break;
        }
    }

    platform::gfx::Device* device() { return device_.get(); }

private:
    std::unique_ptr<platform::gfx::Device> device_;
};

TEST_P(SpecialDataFile, IsReadFailureWhenThereAndNotFoundWhenMissing)
{
    const SpecialCase& c = GetParam();
    const KString given = KString::fromUtf8(c.loader->path);
    place(c.loader->path, c.kind);
    // Stays null when the loader returns normally. Keeping the exception, rather than letting it
    // pass through the FIFO helper, allows its type and text to be checked afterwards.
    std::exception_ptr raised;
    const auto load = [&] {
        try {
            c.loader->load(given, device());
        } catch (...) {
            raised = std::current_exception();
        }
    };
    // Opening a FIFO for reading normally blocks until a writer opens it, so this case runs
    // through a helper that reports whether the load finished.
    if (c.kind == InPlace::Fifo) {
        EXPECT_TRUE(morva::test::finishesBesideFifo(c.loader->path, load)) << "the open waited for a writer";
    } else {
        load();
    }
    // The variable hides the member function of the same name even within its own initialiser, so
    // this-> is needed.
    const KString absolute = this->absolute(c.loader->path);
    // Starts as the text for a missing file, and is replaced below for the three kinds where
    // something is really there.
    std::optional<KString> expected = c.loader->missing(given, absolute);
    const bool missing = c.kind == InPlace::DanglingLink;
    if (!missing) {
        expected = KString(c.loader->readFailed).append(u"：").append(absolute);
    }
    // Comes true only for a dangling link with a loader that accepts a missing file, such as the
    // settings.
    if (!expected) {
        EXPECT_EQ(raised, nullptr) << "a missing file is no failure here";
        return;
    }
    // This has to stop the test, because rethrowing a null exception_ptr is undefined behaviour.
    ASSERT_NE(raised, nullptr) << "read as an empty file";
    try {
        std::rethrow_exception(raised);
    } catch (const kolt::excp::FileNotFoundException& e) {
        // Either handler first checks that its exception type fits the kind, then the text. An
        // exception of another type leaves the test body, and GoogleTest reports it as a failure.
        EXPECT_TRUE(missing) << "reported as missing: " << e.getMessage().toUtf8();
        EXPECT_EQ(e.getMessage().toUtf8(), expected->toUtf8());
    } catch (const kolt::excp::IOException& e) {
        EXPECT_FALSE(missing) << "a missing file reported as unreadable: " << e.getMessage().toUtf8();
        EXPECT_EQ(e.getMessage().toUtf8(), expected->toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialDataFile, ::testing::ValuesIn(specialCases()),
                         [](const auto& info) {
                             return std::string(info.param.loader->name) + "_" + inPlaceName(info.param.kind);
                         });

}  // namespace
