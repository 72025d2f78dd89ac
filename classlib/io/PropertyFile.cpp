#include "classlib/io/PropertyFile.h"

#include "classlib/excp/NoSuchElementException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/ByteFileWriter.h"
#include "classlib/io/TextFileReader.h"
#include "classlib/io/TextFileWriter.h"
#include "classlib/util/StringTokenizer.h"

namespace kolt::io {

namespace {

const char16_t* const kSeparators = u"[], =";

}  // namespace

PropertyFile::PropertyFile() = default;

PropertyFile::~PropertyFile() = default;

bool PropertyFile::open(const KString& path)
{
    const bool binary = !path.hasExtension("txt") && !path.hasExtension("ini");
    return initialize(binary, path);
}

void PropertyFile::openEmpty(const KString& path)
{
    binary_ = !path.hasExtension("txt") && !path.hasExtension("ini");
    file_ = FileInfo(path);
    entries_.clear();
}

bool PropertyFile::initialize(bool binary, const KString& path)
{
    binary_ = binary;
    file_ = FileInfo(path);
    entries_.clear();
    return load();
}

bool PropertyFile::load()
{
    // A missing file is left missing: only a save's final rename may create
    // it, so neither a start that fails (in a folder without the game's
    // data) nor a write cut short leaves an empty file that would read as a
    // stored record.
    if (!file_.exists()) {
        return false;
    }
    readEntries();
    return true;
}

void PropertyFile::readEntries()
{
    std::unique_ptr<FileReader> reader;
    if (binary_) {
        reader = std::make_unique<ByteFileReader>(file_);
    } else {
        auto text = std::make_unique<TextFileReader>(file_);
        // A file that is there but cannot be read is no empty file.
        text->requireOpen();
        reader = std::move(text);
    }
    while (!reader->eof()) {
        std::optional<KString> line = reader->readLine();
        if (!line || line->empty()) {
            break;
        }
        readEntry(*line);
    }
    reader->close();
}

void PropertyFile::readEntry(const KString& line)
{
    util::StringTokenizer tokens(line, KString(kSeparators));
    try {
        KString key(tokens.nextToken());
        KString value(tokens.nextToken());
        entries_.emplace(std::move(key), std::move(value));
    } catch (excp::NoSuchElementException& missing) {
        // The reader names the file in its own failures; a line without its
        // value is this file's.
        missing.nameFile(file_.getPath());
        throw;
    }
}

KString PropertyFile::get(const KString& key) const
{
    auto found = entries_.find(key);
    return found != entries_.end() ? found->second : KString();
}

bool PropertyFile::hasKey(const KString& key) const
{
    return entries_.count(key) != 0;
}

void PropertyFile::set(const KString& key, const KString& value)
{
    entries_.erase(key);
    entries_.emplace(key, value);
}

KString PropertyFile::storedLine(const KString& key, const KString& value)
{
    KString line(u"[");
    line.append(key).append(u"] = ").append(value);
    return line;
}

void PropertyFile::save()
{
    write(nullptr);
}

void PropertyFile::saveKeepingReplaced(const KString& keptPath)
{
    write(&keptPath);
}

void PropertyFile::write(const KString* keptPath)
{
    std::unique_ptr<FileWriter> writer;
    if (binary_) {
        writer = std::make_unique<ByteFileWriter>(file_);
    } else {
        writer = std::make_unique<TextFileWriter>(file_);
    }
    if (keptPath != nullptr) {
        writer->keepReplacedAs(FileInfo(*keptPath));
    }
    for (const auto& [key, value] : entries_) {
        writer->write(storedLine(key, value));
        writer->newLine();
    }
    writer->close();
}

}  // namespace kolt::io
