/*
 * Builds an exception's message, which nameFile() can extend before a rethrow.
 */
#include "classlib/excp/Exception.h"

namespace kolt::excp {

Exception::Exception() : message_(u"例外が発生しました。") {}

Exception::Exception(const KString& message) : message_(message) {}

Exception::Exception(const KString& text, const KString& prefix) : message_(prefix + text) {}

void Exception::nameFile(const KString& path)
{
    const KString naming = KString(u"：") + path;
    // The separator is compared too, so "：a/b" does not count as already naming "b".
    if (message_.ends_with(std::u16string_view(naming))) {
        return;
    }
    message_.append(naming);
}

}  // namespace kolt::excp
