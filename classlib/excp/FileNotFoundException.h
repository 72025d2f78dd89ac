#pragma once
#include "classlib/excp/Exception.h"

namespace kolt::excp {

// Not a kind of IOException: a handler for IOException does not catch it.
class FileNotFoundException : public Exception {
public:
    explicit FileNotFoundException(const KString& path);
};

}  // namespace kolt::excp
