#pragma once
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileWriter.h"

#include <memory>
#include <string>

namespace platform::files {
class AtomicFileWriter;
}

namespace kolt::io {

// Writes a text file in the Japanese code page (CP932), each line feed as a
// carriage return and a line feed. It reports nothing: a file that cannot be
// made, a character without a CP932 form or a failed write just spoil the
// writer, and the old file is then kept whole (the new text goes to a
// temporary file that replaces the file only at close).
class TextFileWriter : public FileWriter {
public:
    explicit TextFileWriter(const FileInfo& file);
    // Closes, unless an exception is unwinding past the writer.
    ~TextFileWriter() override;
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // The text as it is, without a line break.
    void write(const KString& text) override;
    void write(const char16_t* text) override;
    // A line break; what was written so far goes to the file.
    void newLine() override;
    void close() override;
    void keepReplacedAs(const FileInfo& kept) override;

    // False once anything has failed.
    bool good() const { return good_; }

private:
    void flush();

    std::unique_ptr<platform::files::AtomicFileWriter> out_;
    std::string pending_;
    bool good_ = true;
    int uncaughtAtStart_;
};

}  // namespace kolt::io
