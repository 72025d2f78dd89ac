#pragma once
#include "classlib/util/KString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kolt::io {
class FileInfo;
class FileReader;
}  // namespace kolt::io

namespace morva::action::stage::data {

// The separators of the keyword fields of board and talk lines.
extern const kolt::KString FIELD_SEPARATORS;

// Every token of the text at the separators (runs count as one; none is empty).
std::vector<kolt::KString> splitFields(const kolt::KString& text, const kolt::KString& separators);

// Walks the key and value pairs of a "data" header (fields[0] is the
// keyword). `isKey` tells a known key (lower-cased); `apply` takes its value
// and may throw NumberFormatException to have the value skipped. An unknown
// field is skipped on its own; a known key without a value ends the header.
void readHeaderPairs(const std::vector<kolt::KString>& fields,
                     const std::function<bool(const kolt::KString&)>& isKey,
                     const std::function<void(const kolt::KString&, const kolt::KString&)>& apply);

// Opens a stage data file's lines: string records for ".dat", CP932 text
// otherwise. FileNotFoundException with the path when there is no file or
// it cannot be opened (a folder, a FIFO or device).
std::unique_ptr<kolt::io::FileReader> openDataLines(const kolt::io::FileInfo& file);

}  // namespace morva::action::stage::data
