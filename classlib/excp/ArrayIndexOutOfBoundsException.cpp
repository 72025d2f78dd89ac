/*
 * Builds the message for a bad array index, either by appending the number to a text or by taking
 * a finished message.
 */
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"

namespace kolt::excp {

namespace {

// Takes the text by value, so the append leaves the caller's string unchanged.
KString withIndex(KString text, int index)
{
    return text.append(index);
}

}  // namespace

ArrayIndexOutOfBoundsException::ArrayIndexOutOfBoundsException(int index)
    : Exception(withIndex(u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：", index))
{
}

ArrayIndexOutOfBoundsException::ArrayIndexOutOfBoundsException(const KString& text, int index)
    : Exception(withIndex(text, index))
{
}

ArrayIndexOutOfBoundsException::ArrayIndexOutOfBoundsException(const KString& message) : Exception(message) {}

}  // namespace kolt::excp
