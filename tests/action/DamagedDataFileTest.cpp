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
    const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(4, 4, 0xFF336699u));
    const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encode(png, 4, 4, 0);
    return std::string(container.begin(), container.end());
}

struct DataFile {
    const char* kind;
    const char* path;
    std::string bytes;  // an intact file of the kind
    Loader load;
    bool isPicture = false;
};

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

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.file->kind << "_" << morva::test::damageName(c.damage);
}

std::vector<DamagedCase> damagedCases()
{
    std::vector<DamagedCase> cases;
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
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
}

std::u16string nameOf(const char* path)
{
    const std::string text(path);
    return KString::fromUtf8(text.substr(text.find_last_of('/') + 1));
}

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
    morva::test::damageFile(c.file->path, c.damage);
    try {
        c.file->load(KString::fromUtf8(c.file->path), device());
        FAIL() << "the damaged file was read";
    } catch (const kolt::excp::FileNotFoundException& e) {
        FAIL() << "reported as missing: " << e.getMessage().toUtf8();
    } catch (const kolt::excp::Exception& e) {
        const std::u16string& message = e.getMessage();
        EXPECT_EQ(morva::test::occurrences(message, nameOf(c.file->path)), 1u) << e.getMessage().toUtf8();
        const size_t naming = message.rfind(u"：");
        ASSERT_NE(naming, std::u16string::npos) << e.getMessage().toUtf8();
        EXPECT_TRUE(message.ends_with(nameOf(c.file->path))) << e.getMessage().toUtf8();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDataFile, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) {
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
        c.load(KString::fromUtf8(c.path), nullptr);
        FAIL() << "the damaged file was read";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(typeid(e), c.raised) << typeid(e).name();
        EXPECT_EQ(e.getMessage(), KString(c.message).append(u"：").append(absolute(c.path)));
    }
}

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

// A FIFO where a stage's data file should be is a file that cannot be read,
// in either form, and the load does not wait on it.
struct FifoCase {
    const char* name;
    const char* path;
    Loader load;
};

void PrintTo(const FifoCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpecialDataFile : public morva::test::ScratchFolder, public ::testing::WithParamInterface<FifoCase> {};

TEST_P(SpecialDataFile, IsAFileThatCannotBeRead)
{
    const FifoCase& c = GetParam();
    makeFolderOf(c.path);
    morva::test::makeFifo(c.path);
    std::exception_ptr raised;
    EXPECT_TRUE(morva::test::finishesBesideFifo(c.path, [&] {
        try {
            c.load(KString::fromUtf8(c.path), nullptr);
        } catch (...) {
            raised = std::current_exception();
        }
    })) << "the open waited for a writer";
    ASSERT_NE(raised, nullptr) << "read as an empty file";
    try {
        std::rethrow_exception(raised);
    } catch (const kolt::excp::FileNotFoundException& e) {
        EXPECT_EQ(e.getMessage(), kolt::excp::FileNotFoundException(absolute(c.path)).getMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialDataFile,
                         ::testing::Values(FifoCase{"room_records", "data/stage1/room1.dat", loadRoom},
                                           FifoCase{"room_text", "data/stage1/room1.txt", loadRoom},
                                           FifoCase{"board_text", "data/stage1/board.txt", loadBoards},
                                           FifoCase{"talk_text", "data/stage1/talk.txt", loadTalks},
                                           FifoCase{"stage_list", "data/stage1/stage.dat", loadStageList},
                                           FifoCase{"script_records", "script/prologue.dat", loadScript},
                                           FifoCase{"script_text", "script/prologue.txt", loadScript}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
