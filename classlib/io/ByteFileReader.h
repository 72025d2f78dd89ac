#pragma once
#include "classlib/io/FileInfo.h"
#include "classlib/io/FileReader.h"
#include "classlib/util/Bytes.h"

#include <cstdint>
#include <memory>

namespace platform::files {
class ReadStream;
}

namespace kolt::io {

// Reads a record file: 32-bit little-endian ints, single bytes, string
// records (an int length in UTF-16 code units, then the code units) and a
// final run of raw bytes. The keys may be changed between reads; each read
// unscrambles with the keys as they are then:
// - an int (also a string's length) is XORed with the whole int key;
// - a string's text bytes with the string key's low byte, when it is not 0;
// - the rest of the file with the int key's low byte, when it is not 0.
// Every failure of a file that is there but damaged or cut short names the
// file: the message, "：" and the absolute path.
class ByteFileReader : public FileReader {
public:
    // FileNotFoundException with the absolute path when there is no such
    // file; IOException with the read failure and the path when it is there
    // but cannot be read (a folder, a FIFO, a device, no permission), or when
    // its size does not fit a signed 32-bit count.
    explicit ByteFileReader(const KString& path);
    explicit ByteFileReader(const FileInfo& file);
    // The file a look the caller took found, opened with that look's size
    // and no other look (see FileInfo's constructor from a look).
    explicit ByteFileReader(const platform::files::FoundFile& look);
    ~ByteFileReader() override;
    ByteFileReader(const ByteFileReader&) = delete;
    ByteFileReader& operator=(const ByteFileReader&) = delete;

    bool eof() override { return remaining_ == 0; }
    // None at the end of the file. EOFException when the record's length is
    // the last thing in the file; IOException for a negative length or one
    // longer than what is left.
    std::optional<KString> readLine() override;
    void close() override;

    // EOFException when nothing is left, IOException on a short read.
    int32_t readInt();
    uint8_t readByte();
    // Replaces the contents of `bytes` with the rest of the file.
    void read(Bytes& bytes);

    int32_t getIntKey() const { return intKey_; }
    void setIntKey(int32_t key) { intKey_ = key; }
    int32_t getStringKey() const { return stringKey_; }
    void setStringKey(int32_t key) { stringKey_ = key; }
    int32_t getRemaining() const { return remaining_; }
    const FileInfo& getFileInfo() const { return file_; }

private:
    void open();
    // Throws `failure` naming the file.
    template <typename Failure>
    [[noreturn]] void raise(Failure failure) const;
    void requireData() const;
    void consume(uint32_t count);
    // Reads exactly `count` bytes or raises `failure`.
    template <typename Failure>
    void readExactly(uint8_t* into, size_t count, const Failure& failure);

    int32_t intKey_ = 0;
    int32_t stringKey_ = 0;
    int32_t remaining_ = 0;
    FileInfo file_;
    std::unique_ptr<platform::files::ReadStream> stream_;
};

}  // namespace kolt::io
