#pragma once
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileReader.h"

#include <memory>
#include <string>

namespace platform::files {
class ReadStream;
}

namespace kolt::io {

// Reads a text file in the Japanese code page (CP932) line by line. A line
// ends at a line feed; a carriage return just before it is dropped. A file
// that cannot be opened (missing, a folder, a FIFO or device) reads as
// already at its end (requireOpen tells why). The file is read as far as its
// size when it opened.
class TextFileReader : public FileReader {
public:
    explicit TextFileReader(const KString& path);
    explicit TextFileReader(const FileInfo& file);
    ~TextFileReader() override;
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // True once a read has met the end of the file, or when the file cannot
    // be read.
    bool eof() override;
    // The text up to the next line feed; none when eof. A file whose last
    // line ends with a line break gives one last empty line. IOException
    // for bytes that are not CP932, and the reader is at its end afterwards.
    std::optional<KString> readLine() override;
    void close() override;

    // Whether the file opened; the data readers tell a file that cannot be
    // read from an empty one by it.
    bool isOpen() const { return stream_ != nullptr; }
    // Nothing when the file opened; else FileNotFoundException with the path
    // for a file that is not there, IOException with the read failure and
    // the path for one that is there and cannot be read.
    void requireOpen() const;

private:
    void open(const FileInfo& file);
    bool fill();

    KString path_;
    std::unique_ptr<platform::files::ReadStream> stream_;
    platform::files::OpenStatus status_ = platform::files::OpenStatus::failed;
    std::string buffer_;
    size_t position_ = 0;
    size_t left_ = 0;  // bytes of the file not read yet
    bool atEnd_ = false;
};

}  // namespace kolt::io
