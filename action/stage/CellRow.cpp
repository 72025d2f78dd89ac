/*
 * Reads a line from left to right, each call resuming where the last one stopped and turning one
 * field into a number.
 */
#include "action/stage/CellRow.h"

#include "classlib/excp/NoSuchElementException.h"
#include "classlib/util/TextToInt.h"

#include <algorithm>

namespace morva::action::stage {

int32_t CellRow::next()
{
    while (position_ < line_.size() && line_[position_] == kSeparator) {
        ++position_;
    }
    if (position_ >= line_.size()) {
        throw kolt::excp::NoSuchElementException();
    }
    const size_t start = position_;
    const size_t end = std::min(line_.find(kSeparator, start), line_.size());
    // Stops on the comma after the cell, which the next call skips: "5,,7" gives 5, then 7, then
    // throws.
    position_ = end;
    return kolt::textToInt(line_.substr(start, end - start));
}

}  // namespace morva::action::stage
