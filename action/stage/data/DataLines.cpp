#include "action/stage/data/DataLines.h"

#include "classlib/excp/NumberFormatException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/FileInfo.h"
#include "classlib/io/TextFileReader.h"

namespace morva::action::stage::data {

const kolt::KString FIELD_SEPARATORS(u": ,()\t");

std::vector<kolt::KString> splitFields(const kolt::KString& text, const kolt::KString& separators)
{
    std::vector<kolt::KString> fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t begin = text.find_first_not_of(separators, start);
        if (begin == std::u16string::npos) {
            break;
        }
        size_t end = text.find_first_of(separators, begin);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        fields.emplace_back(std::u16string_view(text).substr(begin, end - begin));
        start = end;
    }
    return fields;
}

void readHeaderPairs(const std::vector<kolt::KString>& fields,
                     const std::function<bool(const kolt::KString&)>& isKey,
                     const std::function<void(const kolt::KString&, const kolt::KString&)>& apply)
{
    size_t i = 1;
    while (i < fields.size()) {
        const kolt::KString key = fields[i].toLowerCase();
        if (!isKey(key)) {
            ++i;
            continue;
        }
        if (i + 1 >= fields.size()) {
            return;
        }
        try {
            apply(key, fields[i + 1]);
        } catch (const kolt::excp::NumberFormatException&) {
            // A rejected value is skipped like an unknown field.
        }
        i += 2;
    }
}

std::unique_ptr<kolt::io::FileReader> openDataLines(const kolt::io::FileInfo& file)
{
    if (file.getPath().hasExtension("dat")) {
        return std::make_unique<kolt::io::ByteFileReader>(file);
    }
    // The text reader would take a missing file, or one that is there but
    // cannot be read (a folder, a FIFO, a device, no permission), for an
    // empty one; the record reader reports both as it does.
    auto text = std::make_unique<kolt::io::TextFileReader>(file);
    text->requireOpen();
    return text;
}

}  // namespace morva::action::stage::data
