#pragma once
#include <array>
#include <cstddef>

namespace morva::action::obj::enemy {

// One part of a picture's path (a folder, a name, an ending) as a template
// argument, so that paths joined from parts stay constants.
template <std::size_t N>
struct PathPart {
    static constexpr std::size_t LENGTH = N - 1;

    char16_t text[N]{};

    constexpr PathPart(const char16_t (&part)[N])  // NOLINT: made from a literal
    {
        for (std::size_t i = 0; i < N; ++i) {
            text[i] = part[i];
        }
    }
};

// The parts written one after the other, ended by a null character; one
// constant for each list of parts.
template <PathPart... Parts>
inline constexpr auto JOINED_PATH = [] {
    std::array<char16_t, (decltype(Parts)::LENGTH + ... + 1)> path{};
    std::size_t at = 0;
    for (const char16_t* part : {static_cast<const char16_t*>(Parts.text)...}) {
        for (; *part != u'\0'; ++part) {
            path[at++] = *part;
        }
    }
    return path;
}();

}  // namespace morva::action::obj::enemy
