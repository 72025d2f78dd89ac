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

    // Adds the file the failure is about in the library's form ("：" and
    // the path), so that a box tells the player which file to restore. A
    // message that ends with that file already is left as it is: a failure
    // passing through two readers of one file names it once.
    void nameFile(const KString& path);

private:
    KString message_;
};

}  // namespace kolt::excp
