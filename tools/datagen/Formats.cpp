/*
 * Turns UTF-16 lines and property maps into the byte strings of several file forms. Property
 * entries first become "[key] = value" lines, which then go either through RecordBuilder as string
 * records or through the CP932 encoder as text. The property and CP932 checks throw
 * GeneratorError, so a caller never receives partly encoded output. Compression stands apart and
 * takes bytes of any kind.
 */
#include "tools/datagen/Formats.h"

#include "classlib/security/DataFileKey.h"
#include "platform/core/TextCodec.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/RecordBuilder.h"

#include <zlib.h>

namespace morva::datagen {

namespace {

// A set of single characters for find_first_of, so one of them anywhere in a word is enough to
// reject it.
constexpr std::u16string_view kPropertySeparators = u"[], =";

void checkPropertyWord(const std::u16string& word, const char* what)
{
    if (word.empty() || word.find_first_of(kPropertySeparators) != std::u16string::npos) {
        throw GeneratorError(std::string("a property ") + what + " must be one word without [ ] , space or =: \"" +
                             platform::toUtf8(word) + "\"");
    }
}

std::u16string propertyLine(const std::u16string& key, const std::u16string& value)
{
    checkPropertyWord(key, "key");
    checkPropertyWord(value, "value");
    return u"[" + key + u"] = " + value;
}

}  // namespace

std::string encodeRecordLines(const std::vector<std::u16string>& lines, int32_t stringKey)
{
    RecordBuilder records;
    records.setStringKey(stringKey);
    for (const std::u16string& line : lines) {
        records.addString(line);
    }
    return records.bytes();
}

std::string encodeScript(const std::vector<std::u16string>& lines)
{
    return encodeRecordLines(lines, kolt::security::DATA_FILE_KEY);
}

std::string encodeCp932Text(const std::vector<std::u16string>& lines, bool finalLineBreak)
{
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An embedded line feed would make one entry read back as two lines.
        if (lines[i].find(u'\n') != std::u16string::npos) {
            throw GeneratorError("a text line holds a line feed");
        }
        std::optional<std::string> encoded = platform::encodeCp932(lines[i]);
        if (!encoded) {
            throw GeneratorError("line " + std::to_string(i + 1) + " has a character without a CP932 form: \"" +
                                 platform::toUtf8(lines[i]) + "\"");
        }
        bytes += *encoded;
        // With two lines and finalLineBreak false, i = 0 gives 1 < 2 and adds a break, while i = 1
        // gives 2 < 2 and adds none.
        if (finalLineBreak || i + 1 < lines.size()) {
            bytes += "\r\n";
        }
    }
    return bytes;
}

std::string encodePropertyFile(const Properties& entries, bool textForm)
{
    std::vector<std::u16string> lines;
    for (const auto& [key, value] : entries) {
        lines.push_back(propertyLine(key, value));
    }
    return textForm ? encodeCp932Text(lines) : encodeRecordLines(lines);
}

bool isTextPropertyName(std::u16string_view name)
{
    // Only the part after the last dot counts, so "a.b.ini" gives "ini". A name without a dot is
    // compared whole, and case matters.
    const size_t dot = name.find_last_of(u'.');
    const std::u16string_view extension = dot == std::u16string_view::npos ? name : name.substr(dot + 1);
    return extension == u"txt" || extension == u"ini";
}

std::string compressZlib(std::string_view bytes)
{
    // compressBound gives the worst-case length. compress2 reads size as the buffer's capacity and
    // overwrites it with the length written, so the resize below must come after it to drop the
    // unused tail.
    uLongf size = ::compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (::compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                    static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw GeneratorError("zlib could not compress the data");
    }
    out.resize(size);
    return out;
}

}  // namespace morva::datagen
