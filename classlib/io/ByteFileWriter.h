#pragma once
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileWriter.h"

#include <cstdint>
#include <memory>

namespace platform::files {
class AtomicFileWriter;
}

namespace kolt::io {

// Writes a record file in the form ByteFileReader reads, scrambled the same
// way when a key is set. The records go to a temporary file that replaces the
// file only at close, so a failed or interrupted write leaves the old file
// as it was.
class ByteFileWriter : public FileWriter {
public:
    // FileNotFoundException with the temporary file's path when that file
    // cannot be created.
    explicit ByteFileWriter(const FileInfo& file);
    // Closes unless a write failed or an exception is unwinding past the
    // writer; then the old file is kept.
    ~ByteFileWriter() override;
    ByteFileWriter(const ByteFileWriter&) = delete;
    ByteFileWriter& operator=(const ByteFileWriter&) = delete;

    // One string record. IOException when it is not written whole.
    void write(const KString& text) override;
    void write(const char16_t* text) override;
    // One int record. IOException when it is not written whole.
    void write(int32_t value);
    // Records need no separator.
    void newLine() override {}
    // Puts the file in place. IOException when that fails; after a failed
    // write it only drops what was written.
    void close() override;
    void keepReplacedAs(const FileInfo& kept) override;

    int32_t getIntKey() const { return intKey_; }
    void setIntKey(int32_t key) { intKey_ = key; }
    int32_t getStringKey() const { return stringKey_; }
    void setStringKey(int32_t key) { stringKey_ = key; }
    const FileInfo& getFileInfo() const { return file_; }

private:
    int32_t intKey_ = 0;
    int32_t stringKey_ = 0;
    FileInfo file_;
    std::unique_ptr<platform::files::AtomicFileWriter> out_;
    int uncaughtAtStart_;
};

}  // namespace kolt::io
