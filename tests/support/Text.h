#pragma once
#include "classlib/util/KString.h"

#include <ostream>
#include <string>

// Lets assertions print the library's UTF-16 texts readably (gtest already
// prints std::u16string).
namespace kolt {
inline void PrintTo(const KString& text, std::ostream* os)
{
    *os << '"' << text.toUtf8() << '"';
}
}  // namespace kolt

namespace morva::test {

// Names table cases by their row, so test names stay stable between runs.
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return "row" + std::to_string(info.index);
    }
};

}  // namespace morva::test
