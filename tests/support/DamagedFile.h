#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morva::test {

// The ways a data file that is there can be unreadable, as a failed copy,
// a full disk or a bad sector leave one.
enum class Damage {
    CutInHeader,  // ends inside its first record (9 bytes are left)
    CutInBody,    // ends a little past its start (a picture's header stays whole)
    BadLength,    // its first int says more follows than the whole file holds
    BadZlib,      // a picture's header stays, its body is no zlib stream
};

const char* damageName(Damage damage);
// The kinds that make a picture container unreadable (its first int is
// never looked at, so a bad length does nothing to it).
const std::vector<Damage>& pictureDamage();
// The kinds that make a file of string records unreadable.
const std::vector<Damage>& recordDamage();

// Damages the file at `path` in place.
void damageFile(const std::filesystem::path& path, Damage damage);

// How often `name` occurs in `text`: a box that names a file names it once.
size_t occurrences(std::u16string_view text, std::u16string_view name);

}  // namespace morva::test
