/*
 * Holds the boxes a test has announced and, when asked, reports each recorded box that was neither
 * scripted nor announced as a test failure.
 */
#include "tests/support/HeadlessTest.h"

#include "classlib/util/KString.h"

#include <algorithm>
#include <utility>

namespace morva::test {

void HeadlessTest::expectBox(std::u16string caption, std::u16string text)
{
    expected_.push_back({std::move(caption), std::move(text)});
}

void HeadlessTest::failOnUnexpectedBoxes()
{
    // The records are left in place, so a second call reports the same boxes again.
    for (const auto& record : platform_.boxRecorder().records()) {
        if (record.scripted || isExpected(record.request)) {
            continue;
        }
        ADD_FAILURE() << "unexpected box \"" << kolt::KString(record.request.caption).toUtf8() << "\": \""
                      << kolt::KString(record.request.text).toUtf8() << '"';
    }
}

bool HeadlessTest::isExpected(const platform::BoxRequest& request) const
{
    return std::any_of(expected_.begin(), expected_.end(), [&](const ExpectedBox& box) {
        // The caption must match exactly; an empty expected text accepts whatever text the box
        // shows.
        return box.caption == request.caption && (box.text.empty() || box.text == request.text);
    });
}

}  // namespace morva::test
