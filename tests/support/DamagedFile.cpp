/*
 * Breaks a data file on disk in one chosen way, so that a reader can be tried on it. damageFile
 * loads the whole file into memory, shortens or overwrites the bytes there and writes the result
 * back over the old file. The two lists offer the kinds that suit a picture container or a record
 * file, and damageName gives each kind a short text.
 */
#include "tests/support/DamagedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace morva::test {

namespace {

// A picture container's header: int, byte, width, height, inflated size.
constexpr size_t kPictureHeader = 17;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::CutInHeader:
        return "cut_in_header";
    case Damage::CutInBody:
        return "cut_in_body";
    case Damage::BadLength:
        return "bad_length";
    case Damage::BadZlib:
        return "bad_zlib";
    }
    return "?";
}

const std::vector<Damage>& pictureDamage()
{
    static const std::vector<Damage> kinds{Damage::CutInHeader, Damage::CutInBody, Damage::BadZlib};
    return kinds;
}

const std::vector<Damage>& recordDamage()
{
    static const std::vector<Damage> kinds{Damage::CutInHeader, Damage::CutInBody, Damage::BadLength};
    return kinds;
}

void damageFile(const std::filesystem::path& path, Damage damage)
{
    std::string bytes = readFile(path);
    // At least 26 bytes are needed, so that both cuts (to 9 and 23 bytes) really shorten the file;
    // resize would pad a shorter one with zeros. The assertion leaves only this function, with the
    // file untouched.
    ASSERT_GT(bytes.size(), kPictureHeader + 8) << path << " is too small to damage";
    switch (damage) {
    case Damage::CutInHeader:
        bytes.resize(9);
        break;
    case Damage::CutInBody:
        bytes.resize(kPictureHeader + 6);
        break;
    case Damage::BadLength:
        // Read low byte first this is 0x7FFFFFF0, a huge length that is still positive.
        bytes.replace(0, 4, std::string("\xF0\xFF\xFF\x7F", 4));
        break;
    case Damage::BadZlib:
        for (size_t i = kPictureHeader; i < bytes.size(); ++i) {
            // The first body byte, at index 17, becomes 0x5A ^ 0x11 = 0x4B; its low four bits are
            // not 8, the one method zlib knows.
            bytes[i] = static_cast<char>(0x5A ^ static_cast<unsigned char>(i));
        }
        break;
    }
    writeFile(path, bytes);
}

size_t occurrences(std::u16string_view text, std::u16string_view name)
{
    size_t count = 0;
    // Steps past the whole match, so overlaps are not counted: "aa" occurs once in "aaa". The name
    // must not be empty.
    for (size_t at = text.find(name); at != std::u16string_view::npos; at = text.find(name, at + name.size())) {
        ++count;
    }
    return count;
}

}  // namespace morva::test
