#include "classlib/io/ByteFileReader.h"

#include "classlib/excp/EOFException.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/OpenFailure.h"
#include "platform/core/ReadStream.h"

namespace kolt::io {

namespace {

const char16_t* const kReadFailed = u"ByteFileReader::read(Bytes*)###読込みに失敗しました。";
const char16_t* const kBadLength = u"ByteFileReader::readLine()###文字列長が不正です。";

void xorBytes(uint8_t* data, size_t count, int32_t key)
{
    if (key == 0) {
        return;
    }
    const auto mask = static_cast<uint8_t>(key & 0xFF);
    for (size_t i = 0; i < count; ++i) {
        data[i] ^= mask;
    }
}

}  // namespace

ByteFileReader::ByteFileReader(const KString& path) : file_(path)
{
    open();
}

ByteFileReader::ByteFileReader(const FileInfo& file)
{
    // Assignment reads the attributes afresh, so the size is the file's now.
    file_ = file;
    open();
}

ByteFileReader::ByteFileReader(const platform::files::FoundFile& look) : file_(look)
{
    open();
}

ByteFileReader::~ByteFileReader() = default;

void ByteFileReader::open()
{
    // The count of bytes left is signed 32-bit: a file whose size does not
    // fit (2 GiB or more, below 4 GiB) is no data file and is refused before
    // anything could be sized by it.
    if (file_.getSize() > static_cast<uint32_t>(INT32_MAX)) {
        raise(excp::IOException());
    }
    remaining_ = static_cast<int32_t>(file_.getSize());
    platform::files::OpenStatus status = platform::files::OpenStatus::failed;
    stream_ = platform::files::ReadStream::open(file_.getNativePath(), &status);
    if (!stream_) {
        raiseOpenFailure(status, file_.getPath(), kReadFailed);
    }
}

void ByteFileReader::close()
{
    stream_.reset();
}

template <typename Failure>
void ByteFileReader::raise(Failure failure) const
{
    failure.nameFile(file_.getPath());
    throw failure;
}

void ByteFileReader::requireData() const
{
    if (remaining_ == 0) {
        raise(excp::EOFException());
    }
}

template <typename Failure>
void ByteFileReader::readExactly(uint8_t* into, size_t count, const Failure& failure)
{
    if (count == 0) {
        return;
    }
    if (!stream_ || stream_->read(into, count) != count) {
        raise(failure);
    }
}

// Counts down modulo 2^32 so that reading a file that grew after it was
// opened cannot overflow the count.
void ByteFileReader::consume(uint32_t count)
{
    remaining_ = static_cast<int32_t>(static_cast<uint32_t>(remaining_) - count);
}

int32_t ByteFileReader::readInt()
{
    requireData();
    uint8_t bytes[4];
    readExactly(bytes, sizeof bytes, excp::IOException());
    const uint32_t stored = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    consume(4);
    return static_cast<int32_t>(stored ^ static_cast<uint32_t>(intKey_));
}

uint8_t ByteFileReader::readByte()
{
    requireData();
    uint8_t value = 0;
    readExactly(&value, 1, excp::IOException());
    consume(1);
    return value;
}

void ByteFileReader::read(Bytes& bytes)
{
    requireData();
    // Only when the file grew while it was read.
    if (remaining_ < 0) {
        raise(excp::IOException(KString(kReadFailed)));
    }
    const auto count = static_cast<size_t>(remaining_);
    // The read fills every byte (or throws).
    auto data = std::make_unique_for_overwrite<uint8_t[]>(count);
    readExactly(data.get(), count, excp::IOException(KString(kReadFailed)));
    xorBytes(data.get(), count, intKey_);
    bytes.adopt(std::move(data), remaining_);
    remaining_ = 0;
}

std::optional<KString> ByteFileReader::readLine()
{
    if (remaining_ == 0) {
        return std::nullopt;
    }
    const int32_t length = readInt();
    if (remaining_ == 0) {
        raise(excp::EOFException());
    }
    if (length < 0) {
        raise(excp::IOException());
    }
    // The length comes from the file: it must fit in what is left before
    // anything is allocated for it.
    const int64_t byteCount = 2 * static_cast<int64_t>(length);
    if (byteCount > static_cast<int64_t>(remaining_)) {
        raise(excp::IOException(KString(kBadLength)));
    }
    const auto count = static_cast<size_t>(byteCount);
    auto text = std::make_unique_for_overwrite<uint8_t[]>(count);
    readExactly(text.get(), count, excp::IOException());
    xorBytes(text.get(), count, stringKey_);
    consume(static_cast<uint32_t>(byteCount));
    return KString(length, text.get());
}

}  // namespace kolt::io
