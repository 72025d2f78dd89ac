/*
 * Walks a private copy of the text from position_ onward and hands out pointers into that copy, so
 * taking a token changes neither text_ nor the caller's string.
 */
#include "classlib/util/StringTokenizer.h"

#include "classlib/excp/NoSuchElementException.h"

namespace kolt::util {

StringTokenizer::StringTokenizer(const KString& text, const KString& separators)
    : text_(text), separators_(separators), buffer_(text)
{
}

bool StringTokenizer::isSeparator(char16_t c) const
{
    return separators_.find(c) != std::u16string::npos;
}

bool StringTokenizer::hasMoreTokens() const
{
    for (size_t i = position_; i < text_.size(); ++i) {
        if (!isSeparator(buffer_[i])) {
            return true;
        }
    }
    return false;
}

const char16_t* StringTokenizer::nextToken()
{
    firstCall_ = false;
    const size_t length = text_.size();
    while (position_ < length && isSeparator(buffer_[position_])) {
        ++position_;
    }
    if (position_ >= length) {
        throw excp::NoSuchElementException();
    }
    const size_t start = position_;
    while (position_ < length && !isSeparator(buffer_[position_])) {
        ++position_;
    }
    // The separator after the token becomes its end mark and is stepped over: "a,,b" leaves
    // position_ at 2 after "a". The last token already ends at the buffer's own terminator.
    if (position_ < length) {
        buffer_[position_] = u'\0';
        ++position_;
    }
    return buffer_.c_str() + start;
}

}  // namespace kolt::util
