#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morva::action::stage {

// The numbers of one row line of a map layer, read where they lie: cells
// are separated by commas (a run of them counts as one) and each reads as
// stringToInt reads it, the numbers a StringTokenizer over the line would
// give, without a copy of the line or a string made for each cell (a
// stage's maps hold tens of thousands of cells). The line must outlive it.
class CellRow {
public:
    explicit CellRow(std::u16string_view line) : line_(line) {}

    // The next cell's number; NoSuchElementException when no cell is left.
    int32_t next();

private:
    static constexpr char16_t kSeparator = u',';

    std::u16string_view line_;
    size_t position_ = 0;
};

}  // namespace morva::action::stage
