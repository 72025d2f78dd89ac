#pragma once
#include "classlib/util/KString.h"

namespace kolt::io {

class FileInfo;

// A writer of lines: text lines of a text file, or string records of a
// record file.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    virtual void write(const KString& text) = 0;
    virtual void write(const char16_t* text) = 0;
    virtual void newLine() = 0;
    virtual void close() = 0;
    // The file the close replaces is first moved to `kept` (see
    // platform::files::AtomicFileWriter::keepReplacedAs).
    virtual void keepReplacedAs(const FileInfo& kept) = 0;
};

}  // namespace kolt::io
