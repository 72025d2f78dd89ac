/*
 * Builds, edits, searches and converts UTF-16 text on top of std::u16string. The assign and append
 * overloads change the object and return it for chaining, while substring and the replace methods
 * leave it alone and return a new text. These overloads hide the base class's own, so the bodies
 * name std::u16string:: explicitly; without it some calls would recurse or not compile. Null text
 * pointers count as empty text. Parsing an integer accepts whatever it is given, whereas parsing a
 * bool throws on an unknown word.
 */
#include "classlib/util/KString.h"

#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/NumberFormatException.h"
#include "classlib/util/KByte.h"
#include "classlib/util/TextToInt.h"
#include "platform/core/TextCodec.h"

#include <cstring>
#include <limits>

namespace kolt {

KString::KString(const char16_t* text)
{
    // The base assign would read through a null pointer, so null simply leaves the text empty.
    if (text != nullptr) {
        std::u16string::assign(text);
    }
}

KString::KString(const char* narrow)
{
    if (narrow != nullptr) {
        std::u16string::assign(platform::decodeCp932Lenient(narrow));
    }
}

KString::KString(int32_t codeUnits, const uint8_t* bytes)
{
    if (codeUnits <= 0 || bytes == nullptr) {
        return;
    }
    reserve(static_cast<size_t>(codeUnits));
    for (int32_t i = 0; i < codeUnits; ++i) {
        // Bytes 0x42, 0x30 become the code unit 0x3042. The caller must supply 2 * codeUnits
        // readable bytes unless a zero unit comes earlier.
        char16_t unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (unit == 0) {
            break;
        }
        push_back(unit);
    }
}

KString& KString::assign(const KString& text)
{
    if (&text != this) {
        std::u16string::assign(text);
    }
    return *this;
}

KString& KString::assign(const std::u16string& text)
{
    std::u16string::assign(text);
    return *this;
}

KString& KString::assign(const char16_t* text)
{
    if (text == nullptr) {
        clear();
    } else {
        std::u16string::assign(text);
    }
    return *this;
}

KString& KString::assign(int value)
{
    // The digits and the minus sign are ASCII, so widening each char gives the right code unit.
    std::string digits = std::to_string(value);
    std::u16string::assign(digits.begin(), digits.end());
    return *this;
}

KString& KString::append(const KString& text)
{
    std::u16string::append(text);
    return *this;
}

KString& KString::append(const char16_t* text)
{
    if (text != nullptr) {
        std::u16string::append(text);
    }
    return *this;
}

KString& KString::append(const char* narrow)
{
    return append(KString(narrow));
}

KString& KString::append(int value)
{
    std::string digits = std::to_string(value);
    std::u16string::append(digits.begin(), digits.end());
    return *this;
}

bool KString::equals(const char16_t* text) const
{
    // Null equals the empty text, in line with the constructor and assign.
    return text != nullptr ? compare(text) == 0 : empty();
}

bool KString::equals(const KString& text) const
{
    return compare(text) == 0;
}

int KString::indexOf(const std::u16string& text) const
{
    size_t at = find(text);
    return at == npos ? -1 : static_cast<int>(at);
}

char16_t KString::charAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= size()) {
        throw excp::ArrayIndexOutOfBoundsException(index);
    }
    return (*this)[static_cast<size_t>(index)];
}

bool KString::hasExtension(const char* extension) const
{
    size_t dot = rfind(u'.');
    std::u16string_view tail(*this);
    // "a.tar.gz" is compared as "gz", and "name." as the empty text. `extension` is therefore
    // given without its dot.
    if (dot != npos) {
        tail.remove_prefix(dot + 1);
    }
    return tail == std::u16string_view(KString(extension));
}

KString KString::substring(int start, int count) const
{
    if (start < 0 || static_cast<size_t>(start) > size()) {
        throw excp::ArrayIndexOutOfBoundsException(start);
    }
    // A negative count gives the empty text, and substr cuts a count that runs past the end. A
    // start equal to the length is allowed and also gives the empty text.
    return KString(substr(static_cast<size_t>(start), count < 0 ? 0 : static_cast<size_t>(count)));
}

KString KString::substring(int start) const
{
    if (start < 0 || static_cast<size_t>(start) > size()) {
        throw excp::ArrayIndexOutOfBoundsException(start);
    }
    return KString(substr(static_cast<size_t>(start)));
}

KString KString::toLowerCase() const
{
    return KString(platform::asciiLower(*this));
}

KString KString::replaceFirst(const KString& target, const KString& replacement) const
{
    KString copy(*this);
    // find() would report an empty target at position 0 and the replacement would be inserted
    // there, so an empty target counts as not found.
    size_t at = target.empty() ? npos : find(target);
    if (at != npos) {
        copy.replace(at, target.size(), replacement);
    }
    return copy;
}

KString KString::replaceAll(const KString& target, const KString& replacement) const
{
    // Repeating replaceFirst until nothing changes would never end when the
    // replacement holds the target; one pass gives the meant result then.
    if (target.empty()) {
        return *this;
    }
    // Replacing "a" with "aa" in "aba" takes this path and gives "aabaa".
    if (replacement.find(target) != npos) {
        KString out;
        size_t from = 0;
        for (size_t at = find(target); at != npos; at = find(target, from)) {
            out.std::u16string::append(*this, from, at - from);
            out.std::u16string::append(replacement);
            // Searching resumes behind the match in the source text, so inserted replacements are
            // not scanned again.
            from = at + target.size();
        }
        out.std::u16string::append(*this, from, npos);
        return out;
    }
    KString current(*this);
    // Each round searches from the start again, so a target formed by an earlier replacement goes
    // too: removing "ab" from "aabb" leaves "ab", then nothing.
    for (;;) {
        KString next = current.replaceFirst(target, replacement);
        // The replacement does not hold the target here, so a replacement always alters the text;
        // an equal result means that no target is left.
        if (next == current) {
            return current;
        }
        current = std::move(next);
    }
}

std::vector<KByte> KString::getBytes() const
{
    std::vector<KByte> bytes;
    bytes.reserve(size() * 2);
    for (char16_t unit : *this) {
        bytes.emplace_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.emplace_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string KString::toUtf8() const
{
    return platform::toUtf8(*this);
}

KString KString::fromUtf8(const std::string& text)
{
    return KString(platform::fromUtf8(text));
}

namespace {

constexpr bool isSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

int32_t stringToInt(KString text)
{
    return textToInt(text);
}

int32_t textToInt(std::u16string_view text)
{
    // Leading white space, an optional sign, then decimal digits up to the first
    // other character; values past the 32-bit range saturate. The text alone
    // never makes the conversion fail, so nothing is raised here.
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // This is 2147483648, one past the largest int32_t, so that the magnitude of the smallest
    // negative value can still be held.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Clamping after each digit keeps the next multiplication by ten well inside 64 bits,
        // however long the number is.
        if (value > kLimit) {
            value = kLimit;
        }
    }
    // "-2147483648" and anything below it end as the smallest int32_t; the same digits without the
    // sign end as 2147483647 below.
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

bool stringToBool(KString text)
{
    // The match is exact: "True" or " true" raises the exception.
    if (text.equals(u"true")) {
        return true;
    }
    if (text.equals(u"false")) {
        return false;
    }
    throw excp::NumberFormatException(text, u"文字列がbool値のフォーマットでありません。：");
}

}  // namespace kolt
