/*
 * Text is encoded into a pending buffer, handed to the output at each line break and put in place
 * of the old file by close. One flag carries a failure through all these steps: once false it
 * never turns true again, and close then discards the output.
 */
#include "classlib/io/TextFileWriter.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/TextCodec.h"

#include <exception>

namespace kolt::io {

TextFileWriter::TextFileWriter(const FileInfo& file)
    : out_(std::make_unique<platform::files::AtomicFileWriter>(file.getNativePath())),
      uncaughtAtStart_(std::uncaught_exceptions())
{
    good_ = out_->isOpen();
}

// The count is compared with the one taken at construction, so a writer made while another
// exception is already unwinding can still commit.
TextFileWriter::~TextFileWriter()
{
    // A writer abandoned by an exception keeps the old file.
    if (std::uncaught_exceptions() > uncaughtAtStart_) {
        good_ = false;
    }
    close();
}

void TextFileWriter::write(const KString& text)
{
    if (!good_) {
        return;
    }
    std::u16string lines;
    lines.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.push_back(u'\r');
        }
        lines.push_back(c);
    }
    std::optional<std::string> bytes = platform::encodeCp932(lines);
    if (!bytes) {
        good_ = false;
        return;
    }
    pending_ += *bytes;
}

void TextFileWriter::write(const char16_t* text)
{
    write(KString(text));
}

void TextFileWriter::newLine()
{
    write(KString(u"\n"));
    flush();
}

void TextFileWriter::flush()
{
    if (good_ && !pending_.empty()) {
        good_ = out_->write(pending_.data(), pending_.size());
    }
    pending_.clear();
}

void TextFileWriter::close()
{
    if (!out_) {
        return;
    }
    flush();
    // Emptying out_ first makes a second close, such as the destructor's after an explicit one, do
    // nothing.
    std::unique_ptr<platform::files::AtomicFileWriter> out = std::move(out_);
    if (good_) {
        good_ = out->commit();
    } else {
        out->discard();
    }
}

void TextFileWriter::keepReplacedAs(const FileInfo& kept)
{
    if (out_) {
        out_->keepReplacedAs(kept.getNativePath());
    }
}

}  // namespace kolt::io
