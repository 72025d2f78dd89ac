#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kolt {

class KByte;

// The library's text: UTF-16 code units, used for every path, message, key,
// script line and displayed text. Lengths and positions count code units.
class KString : public std::u16string {
public:
    KString() = default;
    KString(const char16_t* text);  // null gives the empty text
    KString(const char* narrow);     // from the Japanese code page
    KString(const std::u16string& text) : std::u16string(text) {}
    KString(std::u16string&& text) : std::u16string(std::move(text)) {}
    KString(std::u16string_view text) : std::u16string(text) {}
    // From a string record: `codeUnits` UTF-16LE code units, low byte first;
    // the text ends at the first code unit 0.
    KString(int32_t codeUnits, const uint8_t* bytes);
    KString(const KString&) = default;
    KString(KString&&) noexcept = default;
    KString& operator=(const KString&) = default;
    KString& operator=(KString&&) noexcept = default;
    virtual ~KString() = default;

    KString& assign(const KString& text);
    KString& assign(const std::u16string& text);
    KString& assign(const char16_t* text);
    KString& assign(int value);

    KString& append(const KString& text);
    KString& append(const char16_t* text);
    KString& append(const char* narrow);
    KString& append(int value);

    bool equals(const char16_t* text) const;
    bool equals(const KString& text) const;
    int indexOf(const std::u16string& text) const;
    // Throws ArrayIndexOutOfBoundsException outside 0..length-1.
    char16_t charAt(int index) const;
    // Compares the part after the last "." with `extension`, case-sensitively;
    // a text without "." is compared whole.
    bool hasExtension(const char* extension) const;
    // Throws ArrayIndexOutOfBoundsException when start lies outside 0..length.
    KString substring(int start, int count) const;
    KString substring(int start) const;
    KString toLowerCase() const;
    KString replaceFirst(const KString& target, const KString& replacement) const;
    KString replaceAll(const KString& target, const KString& replacement) const;
    // The UTF-16LE bytes, low byte first.
    std::vector<KByte> getBytes() const;

    // For the operating system, logs and other libraries.
    std::string toUtf8() const;
    static KString fromUtf8(const std::string& text);
};

// Conversions used by the property, settings, progress, stage and script readers.
int32_t stringToInt(KString text);
bool stringToBool(KString text);

}  // namespace kolt
