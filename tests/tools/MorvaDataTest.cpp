/*
 * Runs the data generator's command line in a scratch folder and reads the results back, either
 * byte by byte or through the library's readers. A test writes its input files, calls run with a
 * command and its paths, checks the exit status and then inspects the output. Refused commands
 * return 1 when the input is at fault and 2 when the command line is, with the reason on the error
 * stream. The sound commands have a fixture of their own.
 */
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/PropertyFile.h"
#include "classlib/io/TextFileReader.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/security/PasswordStore.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/Commands.h"
#include "platform/audio/MidiSong.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using kolt::KString;
namespace fs = std::filesystem;

namespace {

class MorvaData : public morva::test::ScratchFolder {
protected:
    int run(std::vector<std::string> arguments)
    {
        // A test may run several commands; emptying the streams keeps errors() to the last one.
        out_.str("");
        err_.str("");
        return morva::datagen::runCommandLine(arguments, out_, err_);
    }
    std::string errors() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(MorvaData, LinesBecomeStringRecords)
{
    writeBytes("in/list.txt", "A\nBC\n");
    ASSERT_EQ(run({"lines", "in/list.txt", "data/stage1.dat"}), 0) << errors();
    // The length is given because the bytes hold zeros: 4 + 2 for A and 4 + 4 for BC, 14 in all.
    EXPECT_EQ(readBytes("data/stage1.dat"), std::string("\x01\x00\x00\x00\x41\x00\x02\x00\x00\x00\x42\x00\x43\x00", 14));
}

TEST_F(MorvaData, RecordDescriptionGivesExactBytes)
{
    // int-key writes no bytes itself but scrambles the rest line after it: 00 01 come out as 34
    // 35, from the key's low byte 0x34. The raw line follows and stays 7f. In all 4 + 1 + 4 + 6 +
    // 2 + 1 = 18 bytes.
    writeBytes("in/records.txt",
               "# a container-like file\n"
               "int 1\n"
               "byte 0xff\n"
               "int -2\n"
               "string A\n"
               "int-key 0x1234\n"
               "rest 00 01\n"
               "raw 7f\n");
    ASSERT_EQ(run({"records", "in/records.txt", "out.bin"}), 0) << errors();
    EXPECT_EQ(readBytes("out.bin"),
              std::string("\x01\x00\x00\x00\xff\xfe\xff\xff\xff\x01\x00\x00\x00\x41\x00\x34\x35\x7f", 18));
}

TEST_F(MorvaData, ScriptIsScrambledWithTheDataKey)
{
    writeBytes("in/prologue.txt", "bgm sound\\op.mid\r\n背景 image\\back.ksf\r\n");
    ASSERT_EQ(run({"script", "in/prologue.txt", "script/prologue.dat"}), 0) << errors();

    // Registers the keys first, so that the store has one under "dat" to give.
    kolt::security::registerDataFileKeys();
    kolt::io::ByteFileReader in(KString(u"script/prologue.dat"));
    in.setStringKey(kolt::security::PasswordStore::get("dat"));
    EXPECT_EQ(in.readLine(), KString(u"bgm sound\\op.mid"));
    EXPECT_EQ(in.readLine(), KString(u"背景 image\\back.ksf"));
    EXPECT_EQ(in.readLine(), std::nullopt);

    // The same file read without the key must give something else, which shows that the key
    // matters.
    kolt::io::ByteFileReader plain(KString(u"script/prologue.dat"));
    EXPECT_NE(plain.readLine(), KString(u"bgm sound\\op.mid")) << "the text is not stored plain";
}

TEST_F(MorvaData, TextIsWrittenInCp932)
{
    writeBytes("in/map.txt", "三つの雫\nlast");
    ASSERT_EQ(run({"text", "in/map.txt", "data/map.txt"}), 0) << errors();
    // The line break becomes CR LF, and the last line, which had none, gets none.
    EXPECT_EQ(readBytes("data/map.txt"), "\x8e\x4f\x82\xc2\x82\xcc\x8e\xb4\r\nlast");
}

TEST_F(MorvaData, PropertyFormFollowsTheOutputName)
{
    writeBytes("in/setting.txt", "LEVEL = 12\nCOMBO=0\n# comment\n\n");
    ASSERT_EQ(run({"property", "in/setting.txt", "setting.dat"}), 0) << errors();
    ASSERT_EQ(run({"property", "in/setting.txt", "setting.ini"}), 0) << errors();
    // Entries come out sorted by key, not in input order, and the comment and blank line are gone.
    EXPECT_EQ(readBytes("setting.ini"), "[COMBO] = 0\r\n[LEVEL] = 12\r\n");
    for (const char16_t* name : {u"setting.dat", u"setting.ini"}) {
        kolt::io::PropertyFile file;
        EXPECT_TRUE(file.open(KString(name)));
        EXPECT_EQ(file.entries(), (std::map<KString, KString>{{u"COMBO", u"0"}, {u"LEVEL", u"12"}}));
    }
}

TEST_F(MorvaData, PictureBecomesAContainerScrambledWithTheDataKey)
{
    platform::gfx::Image image(3, 2, 0xFF102030u);
    // One half-transparent pixel makes the comparison cover alpha and position as well as colour.
    image.at(1, 1) = 0x80FFFFFFu;
    const std::vector<uint8_t> png = morva::test::makePng(image);
    writeBytes("in/face.png", std::string(png.begin(), png.end()));
    ASSERT_EQ(run({"picture", "in/face.png", "image/face.kte"}), 0) << errors();

    EXPECT_EQ(kolt::dxt::material::ImageContainer::readTexturePicture(KString(u"image/face.kte"),
                                                                      kolt::security::DATA_FILE_KEY),
              image);
}

TEST_F(MorvaData, TheLogoIsASurfacePictureOfTheScreensSize)
{
    ASSERT_EQ(run({"logo", "image/logo.ksf"}), 0) << errors();
    const platform::gfx::Image picture = kolt::dxt::material::ImageContainer::readSurfacePicture(
        KString(u"image/logo.ksf"), kolt::security::DATA_FILE_KEY);
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    EXPECT_NE(picture.at(400, 290), picture.at(10, 10)) << "something to see in the middle";

    ASSERT_EQ(run({"logo", "--width", "64", "--height", "48", "small.ksf"}), 0) << errors();
    EXPECT_EQ(kolt::dxt::material::ImageContainer::readSurfacePicture(KString(u"small.ksf"), kolt::security::DATA_FILE_KEY)
                  .width,
              64);
}

TEST_F(MorvaData, PictureTakesAnotherKeyAndHeaderSize)
{
    const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(3, 2, 0xFF102030u));
    writeBytes("in/back.png", std::string(png.begin(), png.end()));
    ASSERT_EQ(run({"picture", "--key", "0", "--width", "5", "--height", "1", "in/back.png", "image/back.ksf"}), 0)
        << errors();
    const std::string file = readBytes("image/back.ksf");
    // Bytes 5 to 12 hold width and height as little-endian integers; the check keeps substr within
    // the file.
    ASSERT_GT(file.size(), 17u);
    EXPECT_EQ(file.substr(5, 8), std::string("\x05\0\0\0\x01\0\0\0", 8));
    // The options override the picture's own 3 by 2: the second row is cut off, and columns 3 and
    // 4 are filled with opaque black.
    platform::gfx::Image expected(5, 1, 0xFF000000u);
    for (int x = 0; x < 3; ++x) {
        expected.at(x, 0) = 0xFF102030u;
    }
    EXPECT_EQ(kolt::dxt::material::ImageContainer::readSurfacePicture(KString(u"image/back.ksf"), 0), expected);
}

TEST_F(MorvaData, ACutPictureIsRefusedWithTheLoadersMessage)
{
    std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(4, 4, 0xFF102030u));
    // Cuts the file shortly after its IDAT chunk begins, so the start still reads as a PNG and the
    // failure comes from the pixel data.
    png.resize(morva::test::pngChunkOffset(png, "IDAT") + 10);
    writeBytes("in/cut.png", std::string(png.begin(), png.end()));
    EXPECT_EQ(run({"picture", "in/cut.png", "image/cut.kte"}), 1);
    EXPECT_NE(errors().find("画像の読込みに失敗しました。：in/cut.png"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists("image/cut.kte"));
}

TEST_F(MorvaData, PictureIsWrittenOnlyAsAContainer)
{
    const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(1, 1, 0xFF000000u));
    writeBytes("in/dot.png", std::string(png.begin(), png.end()));
    EXPECT_EQ(run({"picture", "in/dot.png", "image/dot.png"}), 2);
    EXPECT_NE(errors().find(".kte or .ksf"), std::string::npos) << errors();
}

TEST_F(MorvaData, GenerateRunsAManifestIntoATree)
{
    writeBytes("src/list.txt", "data\\stage1_map1.dat\n");
    writeBytes("src/setting.txt", "SCREEN = 1\n");
    // Inputs are looked up beside the manifest (list.txt is src/list.txt), and outputs go below
    // the tree folder. Options work in a manifest line as on the command line; the key 7 given
    // there is the one used to read the file back.
    writeBytes("src/manifest.txt",
               "# output paths are below the tree\n"
               "lines list.txt data/stage1.dat\n"
               "property setting.txt setting.dat\n"
               "lines --string-key 7 list.txt data/keyed.dat\n");
    ASSERT_EQ(run({"generate", "tree", "src/manifest.txt"}), 0) << errors();
    EXPECT_TRUE(fs::exists("tree/data/stage1.dat"));
    EXPECT_TRUE(fs::exists("tree/setting.dat"));
    kolt::io::ByteFileReader keyed(KString(u"tree/data/keyed.dat"));
    keyed.setStringKey(7);
    EXPECT_EQ(keyed.readLine(), KString(u"data\\stage1_map1.dat"));
}

struct Refusal {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    int status;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Refusal's namespace;
// failures then show the case's name instead of raw bytes.
void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class MorvaDataRefuses : public MorvaData, public ::testing::WithParamInterface<Refusal> {};

// Input the game could not read back as meant is refused, and nothing is written.
TEST_P(MorvaDataRefuses, WithAMessageAndNoOutput)
{
    const Refusal& c = GetParam();
    // Written for every case, even those whose arguments name another file or fail before reading.
    writeBytes("in.txt", c.input);
    EXPECT_EQ(run(c.arguments), c.status);
    EXPECT_NE(errors().find(c.message), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists("out.dat"));
}

// The last argument turns each name into part of the test's name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MorvaDataRefuses,
    ::testing::Values(
        Refusal{"no_cp932_form", "ok\n\xF0\x9F\x98\x80\n", {"text", "in.txt", "out.dat"}, 1, "line 2"},
        Refusal{"property_value_with_space", "KEY = two words\n", {"property", "in.txt", "out.dat"}, 1, "one word"},
        Refusal{"property_without_equals", "KEY\n", {"property", "in.txt", "out.dat"}, 1, "KEY = VALUE"},
        Refusal{"bad_record_kind", "float 1.5\n", {"records", "in.txt", "out.dat"}, 1, "unknown record kind"},
        Refusal{"byte_out_of_range", "byte 256\n", {"records", "in.txt", "out.dat"}, 1, "0..255"},
        Refusal{"missing_input", "", {"lines", "nothing.txt", "out.dat"}, 1, "cannot read"},
        Refusal{"not_a_picture", "plain text", {"picture", "in.txt", "out.kte"}, 1, "in.txt"},
        Refusal{"unknown_command", "", {"pictures", "in.txt", "out.dat"}, 2, "unknown command"},
        Refusal{"wrong_file_count", "", {"script", "in.txt"}, 2, "usage: morva-data script"},
        Refusal{"unknown_option", "", {"lines", "--int-key", "1", "in.txt", "out.dat"}, 2, "unknown option"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class MorvaDataSound : public morva::test::ScratchFolder {
protected:
    int run(std::vector<std::string> arguments)
    {
        std::ostringstream out, err;
        int rc = morva::datagen::runCommandLine(arguments, out, err);
        errors_ = err.str();
        return rc;
    }
    std::string errors_;
};

TEST_F(MorvaDataSound, ToneWritesAWavFileOfTheAskedLength)
{
    // Half a second at 22050 Hz, one channel of one byte, is 11025 bytes after a 44-byte header.
    // RIFF chunks are padded to even length, hence one more.
    ASSERT_EQ(run({"tone", "--ms", "500", "--rate", "22050", "--channels", "1", "--bits", "8", "sound/start.wav"}), 0)
        << errors_;
    const std::string bytes = readBytes("sound/start.wav");
    ASSERT_EQ(bytes.size(), 44u + 11025u + 1u);  // the odd data chunk is padded
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(36, 4), "data");
}

TEST_F(MorvaDataSound, ToneWritesAnOggVorbisFileByItsExtension)
{
    ASSERT_EQ(run({"tone", "--ms", "250", "sound/tvbn.ogg"}), 0) << errors_;
    EXPECT_EQ(readBytes("sound/tvbn.ogg").substr(0, 4), "OggS");
    // An unknown extension and 8-bit Ogg are refused as misuse, not as bad input.
    EXPECT_EQ(run({"tone", "sound/x.mp3"}), 2);
    EXPECT_EQ(run({"tone", "--bits", "8", "sound/x.ogg"}), 2);
}

TEST_F(MorvaDataSound, MidiWritesAStandardMidiFile)
{
    // At 120 beats a minute a quarter note lasts 500 ms, so 3000 ms hold six, each an on and an
    // off event; with program and volume that makes 14. The length is 3 * 44100 = 132300 frames.
    ASSERT_EQ(run({"midi", "--ms", "3000", "--bpm", "120", "sound/bgm_stage1.mid"}), 0) << errors_;
    const std::string bytes = readBytes("sound/bgm_stage1.mid");
    EXPECT_EQ(bytes.substr(0, 4), "MThd");
    EXPECT_EQ(bytes.substr(14, 4), "MTrk");
    auto song = platform::audio::MidiSong::parse(std::vector<uint8_t>(bytes.begin(), bytes.end()), 44100);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->endFrame(), 3u * 44100);
    EXPECT_EQ(song->events().size(), 2u + 2u * 6u);  // program, volume, six quarter notes on and off
}

}  // namespace
