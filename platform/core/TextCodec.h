#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Japanese code page the game's text files and narrow strings use. CP932
// (not plain Shift_JIS) so that the NEC and IBM rows decode: 0x8740 is U+2460.

// Strict decode: nullopt when the bytes hold an invalid or truncated sequence.
std::optional<std::u16string> decodeCp932(std::string_view bytes);
// Lenient decode for narrow strings in code: an invalid byte becomes U+30FB.
std::u16string decodeCp932Lenient(std::string_view bytes);
// Strict encode: nullopt when a character has no CP932 form.
std::optional<std::string> encodeCp932(std::u16string_view text);

// UTF-8, for handing names to the operating system and to other libraries.
// Unpaired surrogates and invalid UTF-8 become U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view bytes);

// The run-time's lower-case mapping in its default locale: A-Z only.
constexpr char16_t asciiToLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
constexpr char16_t asciiToUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
std::u16string asciiLower(std::u16string_view text);

}  // namespace platform
