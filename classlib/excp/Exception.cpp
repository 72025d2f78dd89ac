#include "classlib/excp/Exception.h"

namespace kolt::excp {

Exception::Exception() : message_(u"例外が発生しました。") {}

Exception::Exception(const KString& message) : message_(message) {}

Exception::Exception(const KString& text, const KString& prefix) : message_(prefix + text) {}

}  // namespace kolt::excp
