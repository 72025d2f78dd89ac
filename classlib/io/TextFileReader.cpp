#include "classlib/io/TextFileReader.h"

#include "classlib/excp/IOException.h"
#include "classlib/io/OpenFailure.h"
#include "platform/core/ReadStream.h"
#include "platform/core/TextCodec.h"

#include <algorithm>

namespace kolt::io {

namespace {

constexpr size_t kChunk = 4096;
const char16_t* const kReadFailed = u"TextFileReader::readLine()###読込みに失敗しました。";

}  // namespace

TextFileReader::TextFileReader(const KString& path)
{
    open(FileInfo(path));
}

TextFileReader::TextFileReader(const FileInfo& file)
{
    open(file);
}

TextFileReader::~TextFileReader() = default;

void TextFileReader::open(const FileInfo& file)
{
    path_ = file.getPath();
    stream_ = platform::files::ReadStream::open(file.getNativePath(), &status_);
    left_ = stream_ ? stream_->size() : 0;
}

void TextFileReader::requireOpen() const
{
    if (!stream_) {
        raiseOpenFailure(status_, path_, kReadFailed);
    }
}

void TextFileReader::close()
{
    stream_.reset();
}

bool TextFileReader::eof()
{
    return atEnd_ || !stream_;
}

// Moves the next chunk of the file into the buffer; false at its end. The
// file ends where it ended when it was opened: a file that something keeps
// writing to cannot keep the reader reading.
bool TextFileReader::fill()
{
    buffer_.erase(0, position_);
    position_ = 0;
    const size_t old = buffer_.size();
    const size_t wanted = std::min(kChunk, left_);
    buffer_.resize(old + wanted);
    const size_t got = wanted > 0 ? stream_->read(buffer_.data() + old, wanted) : 0;
    buffer_.resize(old + got);
    left_ -= got;
    return got > 0;
}

std::optional<KString> TextFileReader::readLine()
{
    if (eof()) {
        return std::nullopt;
    }
    // A line feed byte is never part of a two-byte CP932 character, so the
    // bytes can be cut into lines before they are decoded.
    size_t end = buffer_.find('\n', position_);
    while (end == std::string::npos) {
        const size_t searched = buffer_.size() - position_;
        if (!fill()) {
            atEnd_ = true;
            break;
        }
        end = buffer_.find('\n', searched);
    }
    std::string line;
    if (end == std::string::npos) {
        line = buffer_.substr(position_);
        position_ = buffer_.size();
    } else {
        line = buffer_.substr(position_, end - position_);
        position_ = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    std::optional<std::u16string> text = platform::decodeCp932(line);
    if (!text) {
        atEnd_ = true;
        throw excp::IOException(KString(u"TextFileReader::readLine()###文字コードが不正です。：").append(path_));
    }
    return KString(std::move(*text));
}

}  // namespace kolt::io
