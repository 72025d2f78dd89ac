#pragma once
#include "classlib/util/KString.h"

#include <optional>

namespace kolt::io {

// A reader of lines: text lines of a text file, or string records of a
// record file. Readers are read front to back once.
class FileReader {
public:
    virtual ~FileReader() = default;

    // True when nothing is left to read.
    virtual bool eof() = 0;
    // The next line, or none at the end.
    virtual std::optional<KString> readLine() = 0;
    virtual void close() = 0;
};

}  // namespace kolt::io
