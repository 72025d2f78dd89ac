/*
 * Moves whole files between disk and memory for the generator and turns failures into
 * GeneratorErrors that name the path concerned. Reading goes in two steps, raw bytes and then
 * decoded lines; writing goes through a temporary file that replaces the target on commit.
 */
#include "tools/datagen/DataFiles.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/ReadStream.h"
#include "platform/core/TextCodec.h"
#include "tools/datagen/GeneratorError.h"

#include <filesystem>
#include <system_error>

namespace morva::datagen {

void writeDataFile(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            throw GeneratorError("cannot make the folder " + parent.string() + ": " + error.message());
        }
    }
    platform::files::AtomicFileWriter out(path);
    if (!out.isOpen()) {
        throw GeneratorError("cannot create " + out.temporaryPath());
    }
    // An empty file skips the write but still needs the commit. A failed write short-circuits past
    // the commit, so the target is not replaced.
    if ((!bytes.empty() && !out.write(bytes.data(), bytes.size())) || !out.commit()) {
        throw GeneratorError("cannot write " + path);
    }
}

std::string readInputBytes(const std::string& path)
{
    auto stream = platform::files::ReadStream::open(path);
    if (!stream) {
        throw GeneratorError("cannot read " + path);
    }
    std::string bytes;
    char chunk[4096];
    while (size_t got = stream->read(chunk, sizeof chunk)) {
        bytes.append(chunk, got);
    }
    return bytes;
}

std::vector<std::u16string> readUtf8Lines(const std::string& path, bool* finalLineBreak)
{
    std::string bytes = readInputBytes(path);
    // compare clips the range to the file's length, so a file under three bytes simply fails to
    // match.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
    }
    std::vector<std::u16string> lines;
    size_t start = 0;
    // A line break ends a line and opens none: "a\nb\n" gives two lines, "a\n\n" gives "a" and an
    // empty one, and an empty file gives none.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(platform::fromUtf8(line));
        start = end + 1;
    }
    if (finalLineBreak != nullptr) {
        *finalLineBreak = !bytes.empty() && bytes.back() == '\n';
    }
    return lines;
}

}  // namespace morva::datagen
