#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

// Game paths are written the way the data was laid out for a case-blind file
// system: "\" and "/" both separate (runs collapse, "/\" included), and
// scripts lower-case every name while the data keeps its capitals.

// The native path (UTF-8, relative paths stay relative to the working folder)
// of a game path. Each component is looked up in its folder: the exact
// spelling first, then a case-blind match (ties broken by listing order).
// From the first component that does not exist on, the rest is kept as
// written, so a file about to be created gets its path too.
std::string resolvePath(std::u16string_view gamePath);

// The order folder listings come in: UTF-16 code units after mapping a-z to
// A-Z (so "_" sorts after the letters). Negative, zero or positive.
int compareListingOrder(std::u16string_view a, std::u16string_view b);

// The names in a folder (not "." and ".."), files and folders alike, in
// listing order; nullopt when the folder cannot be read.
std::optional<std::vector<std::u16string>> listFolder(std::u16string_view gamePath);

}  // namespace platform::files
