#include "classlib/dxt/material/PictureLookScope.h"

#include <string>
#include <unordered_map>

namespace kolt::dxt::material {

namespace {

// The calling thread's open scopes and the files they found, by the path
// as written (two spellings of one file take a look each).
struct Looks {
    int depth = 0;
    std::unordered_map<std::u16string, platform::files::FoundFile> found;
};

Looks& looks()
{
    thread_local Looks instance;
    return instance;
}

}  // namespace

PictureLookScope::PictureLookScope()
{
    ++looks().depth;
}

PictureLookScope::~PictureLookScope()
{
    Looks& open = looks();
    if (--open.depth == 0) {
        open.found.clear();
    }
}

bool PictureLookScope::isOpen()
{
    return looks().depth > 0;
}

platform::files::FoundFile PictureLookScope::find(std::u16string_view path, Look look)
{
    Looks& open = looks();
    if (open.depth == 0) {
        return look(path);
    }
    std::u16string written(path);
    if (const auto known = open.found.find(written); known != open.found.end()) {
        return known->second;
    }
    platform::files::FoundFile found = look(path);
    if (found.attributes) {
        open.found.emplace(std::move(written), found);
    }
    return found;
}

}  // namespace kolt::dxt::material
