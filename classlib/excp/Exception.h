#pragma once
#include "classlib/util/KString.h"

namespace kolt::excp {

// The root of the library's error family. It carries only its message.
class Exception {
public:
    Exception();
    explicit Exception(const KString& message);
    // prefix + text
    Exception(const KString& text, const KString& prefix);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception() = default;

    const KString& getMessage() const { return message_; }

private:
    KString message_;
};

}  // namespace kolt::excp
