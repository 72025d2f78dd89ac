/*
 * Converts text between UTF-16 and the CP932 and UTF-8 encodings. The CP932 functions go through
 * iconv, with a per-thread Converter for each direction and little-endian byte strings that two
 * helpers pack and unpack, so the host's byte order does not matter. The UTF-8 functions work out
 * the bits by hand and replace malformed input rather than fail. Strict CP932 calls give nullopt
 * on failure, whereas the lenient decoder steps over a bad byte and carries on.
 */
#include "platform/core/TextCodec.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kCp932Default = 0x30FB;  // what the system code page gives for bytes it cannot map

// One converter per direction and thread, reset before each use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input. Returns false at the first byte it cannot
    // convert; `consumed` then tells how far the input was taken.
    bool run(const char* in, size_t inSize, std::string& out, size_t& consumed)
    {
        // Puts the descriptor back in its initial state, since an earlier run that failed may have
        // stopped part way.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inSize;
        char buffer[1024];
        for (;;) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            // A null input, passed when nothing is left, makes iconv finish its output instead of
            // converting, so empty input succeeds with an empty result.
            size_t rc = iconv(cd_, inLeft > 0 ? &inPtr : nullptr, &inLeft, &outPtr, &outLeft);
            // Appended before the result is looked at, so text converted ahead of an error is
            // kept; decodeCp932Lenient relies on this.
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1)) {
                if (inLeft == 0) {
                    // Flush any shift state.
                    outPtr = buffer;
                    outLeft = sizeof buffer;
                    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
                    out.append(buffer, static_cast<size_t>(outPtr - buffer));
                    consumed = inSize;
                    return true;
                }
                continue;
            }
            // The 1024-byte buffer filled up. iconv has moved inPtr and inLeft past what it
            // converted, so the next round resumes there.
            if (errno == E2BIG) {
                continue;
            }
            // Reached for an invalid sequence and also for one cut short at the end of the input;
            // inLeft still counts the offending bytes.
            consumed = inSize - inLeft;
            return false;
        }
    }

private:
    iconv_t cd_;
};

Converter& cp932ToUtf16()
{
    // Kept per thread because an iconv descriptor holds conversion state that two threads must not
    // use at once.
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

Converter& utf16ToCp932()
{
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

std::u16string fromUtf16LeBytes(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // Low byte first: 0x42 0x30 becomes 0x3042.
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return text;
}

std::string toUtf16LeBytes(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

}  // namespace

std::optional<std::u16string> decodeCp932(std::string_view bytes)
{
    Converter& c = cp932ToUtf16();
    if (!c.valid()) {
        return std::nullopt;
    }
    std::string out;
    size_t consumed = 0;
    if (!c.run(bytes.data(), bytes.size(), out, consumed)) {
        return std::nullopt;
    }
    return fromUtf16LeBytes(out);
}

std::u16string decodeCp932Lenient(std::string_view bytes)
{
    Converter& c = cp932ToUtf16();
    std::u16string text;
    while (!bytes.empty()) {
        std::string out;
        size_t consumed = 0;
        // Without a valid converter consumed stays 0, so each input byte turns into one U+30FB.
        bool ok = c.valid() && c.run(bytes.data(), bytes.size(), out, consumed);
        text += fromUtf16LeBytes(out);
        if (ok) {
            break;
        }
        text += kCp932Default;
        // Drops the converted prefix and exactly one bad byte, so the loop always advances; the
        // byte after it is decoded afresh, even if it belonged to the failed pair.
        bytes.remove_prefix(consumed + 1);
    }
    return text;
}

std::optional<std::string> encodeCp932(std::u16string_view text)
{
    Converter& c = utf16ToCp932();
    if (!c.valid()) {
        return std::nullopt;
    }
    std::string in = toUtf16LeBytes(text);
    std::string out;
    size_t consumed = 0;
    if (!c.run(in.data(), in.size(), out, consumed)) {
        return std::nullopt;
    }
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+3042 becomes E3 81 82.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        // The smallest code point this length may encode; a lower result is overlong and gets
        // replaced, as C0 80 does.
        uint32_t minimum = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, extra = 1, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, extra = 2, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, extra = 3, minimum = 0x10000;
        } else {
            // A stray continuation byte, or a lead of 0xF8 and above, costs one replacement and
            // one byte.
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= extra; ++j) {
            if (i + j >= bytes.size() || (static_cast<unsigned char>(bytes[i + j]) & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + j]) & 0x3F);
        }
        if (j <= extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            // j counts the lead and the continuation bytes accepted, so the byte that broke the
            // sequence is examined again: E3 81 41 yields U+FFFD and then "A".
            i += j;
            continue;
        }
        i += j;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::u16string asciiLower(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out) {
        c = asciiToLower(c);
    }
    return out;
}

}  // namespace platform
