#include "classlib/io/ByteFileWriter.h"

#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "platform/core/AtomicFileWriter.h"

#include <exception>
#include <vector>

namespace kolt::io {

namespace {

const char16_t* const kIntWriteFailed = u"ByteFileWriter::write(int)###書き込めたサイズと指定のサイズが異なっております。";
const char16_t* const kTextWriteFailed =
    u"ByteFileWriter::write(KString&)###書き込めたサイズと指定のサイズが異なっております。";

}  // namespace

ByteFileWriter::ByteFileWriter(const FileInfo& file)
    : file_(file),
      out_(std::make_unique<platform::files::AtomicFileWriter>(file_.getNativePath())),
      uncaughtAtStart_(std::uncaught_exceptions())
{
    if (!out_->isOpen()) {
        throw excp::FileNotFoundException(KString::fromUtf8(out_->temporaryPath()));
    }
}

ByteFileWriter::~ByteFileWriter()
{
    if (!out_) {
        return;
    }
    if (out_->hasFailed() || std::uncaught_exceptions() > uncaughtAtStart_) {
        out_->discard();
        return;
    }
    out_->commit();
}

void ByteFileWriter::write(int32_t value)
{
    const uint32_t stored = static_cast<uint32_t>(value) ^ static_cast<uint32_t>(intKey_);
    const uint8_t bytes[4] = {static_cast<uint8_t>(stored), static_cast<uint8_t>(stored >> 8),
                              static_cast<uint8_t>(stored >> 16), static_cast<uint8_t>(stored >> 24)};
    if (!out_ || !out_->write(bytes, sizeof bytes)) {
        throw excp::IOException(KString(kIntWriteFailed));
    }
}

void ByteFileWriter::write(const KString& text)
{
    write(static_cast<int32_t>(text.size()));
    std::vector<uint8_t> bytes(text.size() * 2);
    const uint8_t mask = stringKey_ != 0 ? static_cast<uint8_t>(stringKey_ & 0xFF) : 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF) ^ mask;
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8) ^ mask;
    }
    if (!bytes.empty() && !out_->write(bytes.data(), bytes.size())) {
        throw excp::IOException(KString(kTextWriteFailed));
    }
}

void ByteFileWriter::write(const char16_t* text)
{
    write(KString(text));
}

void ByteFileWriter::close()
{
    if (!out_) {
        return;
    }
    std::unique_ptr<platform::files::AtomicFileWriter> out = std::move(out_);
    if (out->hasFailed()) {
        out->discard();
        return;
    }
    if (!out->commit()) {
        throw excp::IOException();
    }
}

}  // namespace kolt::io
