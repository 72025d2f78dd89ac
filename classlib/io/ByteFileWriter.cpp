/*
 * Writes integers and length-prefixed UTF-16 strings, scrambled with the current keys, through an
 * AtomicFileWriter. That object lives from construction until close() or the destructor, which
 * either commits or discards the output. An empty out_ marks a closed writer.
 */
#include "classlib/io/ByteFileWriter.h"

#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "platform/core/AtomicFileWriter.h"

#include <cerrno>
#include <exception>
#include <vector>

namespace kolt::io {

namespace {

const char16_t* const kIntWriteFailed = u"ByteFileWriter::write(int)###書き込めたサイズと指定のサイズが異なっております。";
const char16_t* const kTextWriteFailed =
    u"ByteFileWriter::write(KString&)###書き込めたサイズと指定のサイズが異なっております。";
const char16_t* const kCreateFailed = u"ByteFileWriter::ByteFileWriter()###ファイルを作成できません。";
const char16_t* const kCommitFailed = u"ByteFileWriter::close()###ファイルを保存できません。";

// The player is told which file could not be written and why (a full disk,
// a folder without write permission ...), not only that a step failed.
KString withCause(const char16_t* message, const FileInfo& file, const platform::files::AtomicFileWriter& out)
{
    KString text(message);
    return text.append(u"：").append(file.getPath()).append(u"\n").append(KString::fromUtf8(out.errorText()));
}

}  // namespace

// The count of exceptions in flight is kept so that the destructor can tell a new one from one
// already unwinding when the writer was built.
ByteFileWriter::ByteFileWriter(const FileInfo& file)
    : file_(file),
      out_(std::make_unique<platform::files::AtomicFileWriter>(file_.getNativePath())),
      uncaughtAtStart_(std::uncaught_exceptions())
{
    if (!out_->isOpen()) {
        // Only a missing folder is a file not found; any other cause is
        // named as it is.
        if (out_->error() == ENOENT || out_->error() == ENOTDIR) {
            throw excp::FileNotFoundException(file_.getPath());
        }
        throw excp::IOException(withCause(kCreateFailed, file_, *out_));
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
    // The result is not reported here; call close() to get an exception when the commit fails.
    out_->commit();
}

void ByteFileWriter::write(int32_t value)
{
    const uint32_t stored = static_cast<uint32_t>(value) ^ static_cast<uint32_t>(intKey_);
    // Low byte first whatever the machine's order: 258 with key 0 is stored as 02 01 00 00.
    const uint8_t bytes[4] = {static_cast<uint8_t>(stored), static_cast<uint8_t>(stored >> 8),
                              static_cast<uint8_t>(stored >> 16), static_cast<uint8_t>(stored >> 24)};
    if (!out_) {
        throw excp::IOException(KString(kIntWriteFailed));
    }
    if (!out_->write(bytes, sizeof bytes)) {
        throw excp::IOException(withCause(kIntWriteFailed, file_, *out_));
    }
}

void ByteFileWriter::write(const KString& text)
{
    // The length is in code units, not bytes, and is scrambled with the int key. This call also
    // throws on a closed writer, so out_ is valid below.
    write(static_cast<int32_t>(text.size()));
    std::vector<uint8_t> bytes(text.size() * 2);
    const uint8_t mask = stringKey_ != 0 ? static_cast<uint8_t>(stringKey_ & 0xFF) : 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The mask applies to both halves of a unit: u'A' with string key 1 becomes 40 01.
        bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF) ^ mask;
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8) ^ mask;
    }
    if (!bytes.empty() && !out_->write(bytes.data(), bytes.size())) {
        throw excp::IOException(withCause(kTextWriteFailed, file_, *out_));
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
    // Taking ownership first leaves out_ empty even if the commit throws, so a second close() or
    // the destructor does nothing more.
    std::unique_ptr<platform::files::AtomicFileWriter> out = std::move(out_);
    if (out->hasFailed()) {
        out->discard();
        return;
    }
    if (!out->commit()) {
        throw excp::IOException(withCause(kCommitFailed, file_, *out));
    }
}

void ByteFileWriter::keepReplacedAs(const FileInfo& kept)
{
    // Has to be called before close(); afterwards there is no output left and the request is
    // ignored.
    if (out_) {
        out_->keepReplacedAs(kept.getNativePath());
    }
}

}  // namespace kolt::io
