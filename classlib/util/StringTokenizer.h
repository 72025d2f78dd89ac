#pragma once
#include "classlib/util/KString.h"

namespace kolt::util {

// Cuts a line into tokens at any of the separator characters. Runs of
// separators count as one and no empty token is returned. Each tokenizer
// keeps its own position, so any number may be in use at once.
class StringTokenizer {
public:
    StringTokenizer(const KString& text, const KString& separators);
    virtual ~StringTokenizer() = default;
    StringTokenizer(const StringTokenizer&) = delete;
    StringTokenizer& operator=(const StringTokenizer&) = delete;

    // The next token, valid until the tokenizer dies. Throws
    // NoSuchElementException when no token is left.
    const char16_t* nextToken();
    // Whether nextToken has a token to give (a reader of optional fields
    // asks instead of catching the exception).
    bool hasMoreTokens() const;

private:
    bool isSeparator(char16_t c) const;

    KString text_;
    bool firstCall_ = true;
    KString separators_;
    std::u16string buffer_;  // the text, cut with a 0 after each token taken
    size_t position_ = 0;
};

}  // namespace kolt::util
