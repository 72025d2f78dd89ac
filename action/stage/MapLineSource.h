#pragma once
#include "classlib/util/KString.h"

#include <optional>

namespace morva::action::stage {

// The lines of a map file, whichever form the file is stored in (text in the
// Japanese code page, or one string record per line).
class MapLineSource {
public:
    virtual ~MapLineSource() = default;
    // True when no line is left.
    virtual bool eof() = 0;
    // The next line; nullopt at the end.
    virtual std::optional<kolt::KString> readLine() = 0;
};

}  // namespace morva::action::stage
