/*
 * Turns a command line into game data files. runCommandLine hands the words to dispatch, which
 * finds the first one in the table of commands and runs its function with the rest. A command
 * checks its file count and option names before it touches a file, then passes the input through a
 * parser or encoder and writes the result. The generate command comes back to dispatch for each
 * line of a manifest. Failures travel as exceptions up to runCommandLine, which turns a UsageError
 * into status 2 and another GeneratorError into status 1.
 */
#include "tools/datagen/Commands.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/excp/Exception.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/TextCodec.h"
#include "platform/gfx/ImageDecoder.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/FrontEndData.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/RecordBuilder.h"
#include "tools/datagen/SoundWriters.h"
#include "tools/datagen/StageList.h"
#include "tools/datagen/StageTexts.h"

#include <filesystem>
#include <ostream>
#include <span>

namespace morva::datagen {

namespace {

namespace fs = std::filesystem;

// A mistake in the command line itself, as opposed to bad input data. It is also a GeneratorError,
// so a handler that treats the two differently has to catch this one first.
class UsageError : public GeneratorError {
public:
    using GeneratorError::GeneratorError;
};

// Splits "--name value" options from the files.
struct Arguments {
    // Kept in the order given, repeats included; the names keep their leading dashes.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> files;
};

// Options may stand anywhere among the files, and each takes the next word whatever it looks like.
// "a.png --key -1 b.kte" gives the option --key with "-1" and the files a.png and b.kte.
Arguments splitArguments(const std::vector<std::string>& arguments)
{
    Arguments split;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; "a--b" counts as a file.
        if (arguments[i].rfind("--", 0) == 0) {
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + arguments[i] + " needs a value");
            }
            split.options.emplace_back(arguments[i], arguments[i + 1]);
            ++i;
        } else {
            split.files.push_back(arguments[i]);
        }
    }
    return split;
}

// Commands index split.files directly after this call, so it has to come before the first access.
void requireFiles(const Arguments& arguments, size_t count)
{
    if (arguments.files.size() != count) {
        throw UsageError("expected " + std::to_string(count) + " file arguments");
    }
}

// Decimal, or hexadecimal after "0x"; any 32-bit pattern.
int32_t parseInt(const std::string& text)
{
    size_t used = 0;
    long long value = 0;
    try {
        // Base 0 lets the prefix choose: "0x10" is 16, and a leading zero means octal, so "010" is
        // 8. The count in used shows how far the number reached.
        value = std::stoll(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // Text after the number is refused: "12x" uses 2 of 3 characters. The range covers signed and
    // unsigned 32-bit values, so "-1" and "0xFFFFFFFF" both pass and both give -1.
    if (used == 0 || used != text.size() || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) {
        throw GeneratorError("not a 32-bit number: \"" + text + "\"");
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Without this check a misspelt option would be ignored and its default used. An empty list allows
// no options.
void allowOptions(const Arguments& arguments, const std::vector<std::string>& allowed)
{
    for (const auto& option : arguments.options) {
        bool known = false;
        for (const std::string& name : allowed) {
            known = known || option.first == name;
        }
        if (!known) {
            throw UsageError("unknown option " + option.first);
        }
    }
}

// Tells an option that was given from one left at its default, which optionInt alone cannot show.
bool hasOption(const Arguments& arguments, const std::string& name)
{
    for (const auto& option : arguments.options) {
        if (option.first == name) {
            return true;
        }
    }
    return false;
}

// The first of repeated options wins: "--ms 5 --ms 9" gives 5. The text is parsed only when the
// option is present, and a bad number is reported by parseInt.
int32_t optionInt(const Arguments& arguments, const std::string& name, int32_t otherwise)
{
    for (const auto& [option, value] : arguments.options) {
        if (option == name) {
            return parseInt(value);
        }
    }
    return otherwise;
}

// Blanks are dropped before pairing, so "0A ff" and "0Aff" both give the two bytes 0A and FF.
// Empty text gives no bytes.
std::string parseHex(const std::string& text)
{
    std::string bytes;
    std::string digits;
    for (char c : text) {
        if (c != ' ' && c != '\t') {
            digits.push_back(c);
        }
    }
    if (digits.size() % 2 != 0) {
        throw GeneratorError("odd number of hex digits: \"" + text + "\"");
    }
    for (size_t i = 0; i < digits.size(); i += 2) {
        size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(digits.substr(i, 2), &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // Both characters must be digits. For "1g" the conversion stops after one, and the pair is
        // refused instead of being read as 1.
        if (used != 2) {
            throw GeneratorError("not hex: \"" + text + "\"");
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// A record-file description: one record per line, "#" lines and blank lines
// skipped.
//   int N | byte N | string TEXT | rest HEX | raw HEX | int-key N | string-key N
std::string buildRecords(const std::vector<std::u16string>& lines)
{
    RecordBuilder records;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        if (line.empty() || line.front() == u'#') {
            continue;
        }
        // Only the first space separates, so a string record keeps further leading spaces: "string
        // a" stores " a". A line without a space is all kind, with an empty rest.
        const size_t space = line.find(u' ');
        const std::string kind = platform::toUtf8(line.substr(0, space));
        const std::u16string rest = space == std::u16string::npos ? std::u16string() : line.substr(space + 1);
        const std::string restUtf8 = platform::toUtf8(rest);
        try {
            if (kind == "int") {
                records.addInt(parseInt(restUtf8));
            } else if (kind == "byte") {
                // Checked before the cast, which would otherwise wrap 256 to 0.
                const int32_t value = parseInt(restUtf8);
                if (value < 0 || value > 255) {
                    throw GeneratorError("a byte is 0..255");
                }
                records.addByte(static_cast<uint8_t>(value));
            } else if (kind == "string") {
                records.addString(rest);
            } else if (kind == "rest") {
                records.addRest(parseHex(restUtf8));
            } else if (kind == "raw") {
                records.addRaw(parseHex(restUtf8));
            } else if (kind == "int-key") {
                records.setIntKey(parseInt(restUtf8));
            } else if (kind == "string-key") {
                records.setStringKey(parseInt(restUtf8));
            } else {
                throw GeneratorError("unknown record kind \"" + kind + "\"");
            }
        } catch (const UsageError&) {
            // Passed on unchanged; the handler below would turn it into a plain GeneratorError and
            // so change the exit status.
            throw;
        } catch (const GeneratorError& error) {
            // Skipped lines are counted as well, so the number is the line's place in the
            // description.
            throw GeneratorError("line " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    return records.bytes();
}

// A '#' marks a comment only as the very first character, and a line that is not empty must
// contain an equals sign. A key given twice keeps its later value.
Properties parseProperties(const std::vector<std::u16string>& lines)
{
    Properties entries;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::u16string line = lines[i];
        if (line.empty() || line.front() == u'#') {
            continue;
        }
        // The first equals sign divides the line, so "a = b=c" gives the key "a" and the value
        // "b=c".
        const size_t equals = line.find(u'=');
        if (equals == std::u16string::npos) {
            throw GeneratorError("line " + std::to_string(i + 1) + ": expected KEY = VALUE");
        }
        auto trim = [](std::u16string text) {
            const size_t first = text.find_first_not_of(u" \t");
            const size_t last = text.find_last_not_of(u" \t");
            // If there is a first character that is not blank there is a last one too, so only
            // first needs the check. For " key " they are 1 and 3, which takes three characters.
            // Text of blanks alone becomes empty.
            return first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
        };
        entries[trim(line.substr(0, equals))] = trim(line.substr(equals + 1));
    }
    return entries;
}

void recordsCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    // The records are complete before the file is written, so an error in the description leaves
    // the output untouched. The other commands that convert an input file keep the same order.
    writeDataFile(split.files[1], buildRecords(readUtf8Lines(split.files[0])));
}

void linesCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {"--string-key"});
    // The key is read before the input file, so a bad number is reported first.
    const int32_t stringKey = optionInt(split, "--string-key", 0);
    writeDataFile(split.files[1], encodeRecordLines(readUtf8Lines(split.files[0]), stringKey));
}

// Record form for ".dat", CP932 text otherwise: the form the game picks.
std::string encodeStageText(const std::string& output, const std::vector<std::u16string>& lines)
{
    // The comparison is exact and includes the dot: "map01.dat" gets records, while "map01.DAT"
    // gets text.
    if (fs::path(output).extension() == ".dat") {
        return encodeRecordLines(lines);
    }
    return encodeCp932Text(lines);
}

void boardsCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    // Parsing turns the description into boards, boardFileLines turns those into the lines of the
    // game's file, and encodeStageText picks the form by the output's name.
    const auto boards = parseBoardDescription(readUtf8Lines(split.files[0]));
    writeDataFile(split.files[1], encodeStageText(split.files[1], boardFileLines(boards)));
}

void talksCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    // The same three steps as for boards, with the talk parser and its line layout.
    const auto talks = parseTalkDescription(readUtf8Lines(split.files[0]));
    writeDataFile(split.files[1], encodeStageText(split.files[1], talkFileLines(talks)));
}

// One map file path a line; blank lines and "#" lines are skipped.
void stageListCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    std::vector<std::u16string> paths;
    for (const std::u16string& line : readUtf8Lines(split.files[0])) {
        const size_t first = line.find_first_not_of(u" \t");
        // Unlike in a property file, a '#' after leading blanks also starts a comment, and a line
        // of blanks counts as empty.
        if (first == std::u16string::npos || line[first] == u'#') {
            continue;
        }
        const size_t last = line.find_last_not_of(u" \t");
        paths.push_back(line.substr(first, last - first + 1));
    }
    // Tested after the skipping, so a file of comments alone is refused too.
    if (paths.empty()) {
        throw GeneratorError("a stage list needs at least one map file");
    }
    const std::string& output = split.files[1];
    writeDataFile(output, encodeStageList(paths, fs::path(output).extension() == ".dat"));
}

void scriptCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    writeDataFile(split.files[1], encodeScript(readUtf8Lines(split.files[0])));
}

void textCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    bool finalLineBreak = true;
    // The reader also reports whether the input ended with a line break, and the encoder takes
    // that along, since the list of lines alone cannot say it.
    std::vector<std::u16string> lines = readUtf8Lines(split.files[0], &finalLineBreak);
    writeDataFile(split.files[1], encodeCp932Text(lines, finalLineBreak));
}

void propertyCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {});
    const std::string& output = split.files[1];
    // Only the last part of the path decides the form, so the names of folders have no influence.
    const bool textForm = isTextPropertyName(platform::fromUtf8(fs::path(output).filename().string()));
    writeDataFile(output, encodePropertyFile(parseProperties(readUtf8Lines(split.files[0])), textForm));
}

void pictureCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 2);
    allowOptions(split, {"--key", "--width", "--height"});
    // Checked before the image is read, so a wrong output name is reported without any decoding.
    if (kolt::dxt::material::ImageContainer::containerExtension(kolt::KString::fromUtf8(split.files[1])) == nullptr) {
        throw UsageError("OUT must end in .kte or .ksf");
    }
    const int32_t key = optionInt(split, "--key", kolt::security::DATA_FILE_KEY);
    const std::string image = readInputBytes(split.files[0]);
    // A view into image, not a copy: image has to stay alive and unchanged until the last use of
    // bytes.
    const std::span bytes(reinterpret_cast<const uint8_t*>(image.data()), image.size());
    std::vector<uint8_t> container;
    try {
        // Checks that the loaders take the file, and names its size.
        container = kolt::dxt::material::ImageContainer::encodePicture(bytes, key,
                                                                       kolt::KString::fromUtf8(split.files[0]));
        // A header size other than the picture's, as a full-screen picture
        // may carry: the surface loader takes the header's.
        if (hasOption(split, "--width") || hasOption(split, "--height")) {
            const std::optional<platform::gfx::Image> picture = platform::gfx::decodeImage(bytes);
            container = kolt::dxt::material::ImageContainer::encode(bytes, optionInt(split, "--width", picture->width),
                                                                    optionInt(split, "--height", picture->height), key);
        }
    } catch (const kolt::excp::Exception& error) {
        // The class library's exceptions are turned into the type runCommandLine reports, so that
        // a picture it refuses ends in a message and status 1.
        throw GeneratorError(error.getMessage().toUtf8());
    }
    writeDataFile(split.files[1], std::string_view(reinterpret_cast<const char*>(container.data()), container.size()));
}

// Views the bytes without copying them, so the vector must outlive the view. A temporary passed
// inside a writeDataFile call does, as it lives until the whole statement ends.
std::string_view asBytes(const std::vector<uint8_t>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Accepts 1 to most, both included. After it a cast to an unsigned type keeps the value;
// "0xFFFFFFFF", which parses to -1, is refused here. The default goes through the same check.
int32_t positiveOption(const Arguments& split, const std::string& name, int32_t otherwise, int32_t most)
{
    const int32_t value = optionInt(split, name, otherwise);
    if (value <= 0 || value > most) {
        throw UsageError(name + " must be 1 to " + std::to_string(most));
    }
    return value;
}

void logoCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 1);
    allowOptions(split, {"--width", "--height"});
    const int32_t width = positiveOption(split, "--width", 800, 4096);
    const int32_t height = positiveOption(split, "--height", 600, 4096);
    const std::string image = encodeBmp(drawLogo(width, height));
    // The logo is drawn in memory, so there is no input file: its BMP bytes go straight into the
    // container, and a fixed name takes the place of the input path that pictureCommand passes.
    const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encodePicture(
        std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size()), kolt::security::DATA_FILE_KEY,
        kolt::KString(u"logo.bmp"));
    writeDataFile(split.files[0], std::string_view(reinterpret_cast<const char*>(container.data()), container.size()));
}

// Every picture and sound of the title menu and the config scene, below DIR.
void frontEndCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 1);
    allowOptions(split, {});
    writeMenuData(split.files[0]);
    writeConfigData(split.files[0]);
}

// A tone as a WAV (".wav") or Ogg Vorbis (".ogg") file, by OUT's extension.
void toneCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 1);
    allowOptions(split, {"--ms", "--rate", "--channels", "--bits", "--hertz"});
    const auto ms = static_cast<uint32_t>(positiveOption(split, "--ms", 1000, 3600000));
    const auto rate = static_cast<uint32_t>(positiveOption(split, "--rate", 44100, 192000));
    const auto channels = static_cast<uint16_t>(positiveOption(split, "--channels", 2, 8));
    const auto bits = static_cast<uint16_t>(positiveOption(split, "--bits", 16, 16));
    const auto hertz = static_cast<uint32_t>(positiveOption(split, "--hertz", 440, 20000));
    const std::string& output = split.files[0];
    const std::string extension = fs::path(output).extension().string();
    // Samples are made with 16 bits whatever --bits says; the option only reaches the WAV writer.
    const std::vector<int16_t> samples = tone(ms, rate, channels, hertz);
    if (extension == ".wav") {
        // The range check above lets through 1 to 16, so a value such as 12 is caught here.
        if (bits != 8 && bits != 16) {
            throw UsageError("--bits must be 8 or 16");
        }
        writeDataFile(output, asBytes(encodeWav(samples, channels, rate, bits)));
    } else if (extension == ".ogg") {
        if (bits != 16) {
            throw UsageError("an Ogg Vorbis file has 16-bit samples");
        }
        writeDataFile(output, asBytes(encodeOggVorbis(samples, channels, static_cast<long>(rate))));
    } else {
        throw UsageError("OUT must end in .wav or .ogg");
    }
}

// The one file argument is the output, as for tone; length and tempo are checked before any notes
// are made.
void midiCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    requireFiles(split, 1);
    allowOptions(split, {"--ms", "--bpm"});
    const auto ms = static_cast<uint32_t>(positiveOption(split, "--ms", 4000, 3600000));
    const auto bpm = static_cast<uint32_t>(positiveOption(split, "--bpm", 120, 1000));
    writeDataFile(split.files[0], asBytes(encodeMidi(ms, bpm)));
}

// Declared ahead because generateCommand runs manifest lines through dispatch, while dispatch
// reaches generateCommand through the table.
void dispatch(const std::vector<std::string>& arguments);

// Each manifest line is a command line whose last file is written below DIR
// and whose other files are read relative to the manifest's folder.
void generateCommand(const std::vector<std::string>& arguments)
{
    const Arguments split = splitArguments(arguments);
    // The number of files picks the mode: DIR alone builds the whole set, DIR with a manifest runs
    // its lines. Each mode allows its own options, and the manifest one takes none.
    if (split.files.size() == 1) {
        // The built-in manifest: the whole data set.
        allowOptions(split, {"--threads", "--font"});
        DataSetOptions options;
        options.threads = static_cast<unsigned>(positiveOption(split, "--threads", 1, 256));
        // Zero stands for not given. It cannot come from the command line, as positiveOption
        // refuses it, and the default of 1 above serves only to pass that check.
        if (!hasOption(split, "--threads")) {
            options.threads = 0;
        }
        for (const auto& [option, value] : split.options) {
            if (option == "--font" && value != "system" && value != "pixel") {
                throw UsageError("--font is system or pixel");
            }
            if (option == "--font") {
                // The last --font wins, and all of them are checked. Without one, the option keeps
                // the default of DataSetOptions.
                options.systemFont = value == "system";
            }
        }
        generateDataSet(split.files[0], options);
        return;
    }
    requireFiles(split, 2);
    allowOptions(split, {});
    const fs::path root = split.files[0];
    const fs::path manifest = split.files[1];
    // A manifest named without a folder gives an empty path, so its inputs are taken from the
    // current folder.
    const fs::path inputs = manifest.parent_path();
    const std::vector<std::u16string> lines = readUtf8Lines(manifest.string());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = platform::toUtf8(lines[i]);
        std::vector<std::string> words;
        size_t at = 0;
        // Words are split at spaces and tabs alone, with no quoting, so a path in a manifest
        // cannot contain either. After the last word at is npos, and the next search ends the
        // loop.
        while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
            const size_t end = line.find_first_of(" \t", at);
            words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end;
        }
        if (words.empty() || words.front().front() == '#') {
            continue;
        }
        // A nested generate could name its own manifest and run without end.
        if (words.front() == "generate") {
            throw GeneratorError(manifest.string() + " line " + std::to_string(i + 1) + ": generate cannot nest");
        }
        std::vector<std::string> command(words.begin() + 1, words.end());
        const Arguments files = splitArguments(command);
        // At least one file is needed, because the last one is taken as the output below.
        if (files.files.empty()) {
            throw GeneratorError(manifest.string() + " line " + std::to_string(i + 1) + ": no output file");
        }
        // Rebuild the line with the paths placed.
        std::vector<std::string> placed{words.front()};
        for (const auto& [option, value] : files.options) {
            placed.push_back(option);
            placed.push_back(value);
        }
        // Stops one short of the end, as the last file is the output. A line with a single file
        // has no inputs and skips the loop.
        for (size_t f = 0; f + 1 < files.files.size(); ++f) {
            placed.push_back((inputs / files.files[f]).string());
        }
        placed.push_back((root / files.files.back()).string());
        try {
            dispatch(placed);
        } catch (const GeneratorError& error) {
            throw GeneratorError(manifest.string() + " line " + std::to_string(i + 1) + ": " + error.what());
        }
    }
}

// Null means an unknown name. The pointer may be kept, since it points into a static table that
// does not change.
const Command* findCommand(const std::string& name)
{
    for (const Command& command : commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// The list must not be empty, as the first word is read unchecked; runCommandLine and
// generateCommand both see to that. The command gets the words after its name.
void dispatch(const std::vector<std::string>& arguments)
{
    const Command* command = findCommand(arguments.front());
    if (command == nullptr) {
        throw UsageError("unknown command \"" + arguments.front() + "\"");
    }
    command->run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

void printHelp(std::ostream& out)
{
    out << "morva-data COMMAND ARGUMENTS: writes the game's data files from plain inputs (UTF-8 text).\n";
    for (const Command& command : commands()) {
        out << "  " << command.name << " " << command.arguments << "\n      " << command.summary << "\n";
    }
}

}  // namespace

const std::vector<Command>& commands()
{
    // Built on the first call and kept for the life of the program. The order here is the order of
    // the help text, and the arguments text is also printed as usage after a mistake, so it has to
    // follow what the function accepts.
    static const std::vector<Command> table{
        {"records", "DESCRIPTION OUT",
         "a record file from one record per line: int N, byte N, string TEXT, rest HEX, raw HEX, "
         "int-key N, string-key N",
         recordsCommand},
        {"lines", "[--string-key N] IN OUT", "one string record per line of IN (stage lists, maps, boards, talks)",
         linesCommand},
        {"boards", "IN OUT",
         "a sign-board file from \"board ID AREA POSI POSJ\" lines, each followed by its text with \"---\" "
         "between pages; record form when OUT ends in .dat, CP932 text otherwise",
         boardsCommand},
        {"talks", "IN OUT",
         "a talk file from \"talk ID AREA POSI POSJ [once|again]\", \"player|enemy FACE [FACE]\" and "
         "\"say player|enemy PICTURE|null FACE-NUMBER\" lines, each say followed by its text; record form when "
         "OUT ends in .dat, CP932 text otherwise",
         talksCommand},
        {"stage-list", "IN OUT",
         "a stage list from one map file path a line (\"#\" lines skipped); string records when OUT ends in "
         ".dat, CP932 text otherwise",
         stageListCommand},
        {"script", "IN OUT", "an adventure script in record form, scrambled with the data key", scriptCommand},
        {"text", "IN OUT", "IN in the Japanese code page (CP932) with CR LF line breaks", textCommand},
        {"property", "IN OUT",
         "a property file from KEY = VALUE lines, in key order; text form when OUT ends in txt or ini",
         propertyCommand},
        {"picture", "[--key N] [--width N] [--height N] IMAGE OUT",
         "a picture container (.kte or .ksf) of an image file (PNG, BMP, TGA, ...), scrambled with the data key "
         "(or N; 0 leaves it plain); the header names the picture's size unless --width/--height say otherwise",
         pictureCommand},
        {"logo", "[--width N] [--height N] OUT",
         "the stand-in logo picture (800 x 600 unless given) as a picture container, for the opening screen",
         logoCommand},
        {"front-end", "DIR",
         "stand-ins for every picture and sound the title menu and the config scene open, below DIR",
         frontEndCommand},
        {"tone", "[--ms N] [--rate N] [--channels N] [--bits 8|16] [--hertz N] OUT",
         "a sine tone as a WAV file (OUT ends in .wav) or an Ogg Vorbis file (.ogg)", toneCommand},
        {"midi", "[--ms N] [--bpm N] OUT", "a Standard MIDI File: a run of piano notes lasting N ms", midiCommand},
        {"generate", "[--threads N] [--font system|pixel] DIR [MANIFEST]",
         "without MANIFEST: the whole data set below DIR from the built-in manifest (names written with the "
         "game's face when installed, else a pixel font); with MANIFEST: runs every command line of MANIFEST, "
         "inputs taken beside MANIFEST, each output written below DIR",
         generateCommand},
    };
    return table;
}

// Returns the exit status. Help that was asked for goes to out with 0; no arguments at all print
// the same text to err with 2.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty() || arguments.front() == "help" || arguments.front() == "--help") {
        printHelp(arguments.empty() ? err : out);
        return arguments.empty() ? 2 : 0;
    }
    try {
        dispatch(arguments);
        return 0;
    } catch (const UsageError& error) {
        err << "morva-data: " << error.what() << "\n";
        // The name is looked up again to add the usage line; an unknown command has none, so only
        // the message is printed.
        if (const Command* command = findCommand(arguments.front())) {
            err << "usage: morva-data " << command->name << " " << command->arguments << "\n";
        }
        return 2;
    } catch (const GeneratorError& error) {
        err << "morva-data: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace morva::datagen
