#pragma once
#include "platform/core/BoxService.h"

namespace platform::system {

// Boxes where no window can show them: the text goes to standard error and
// the box is answered at once (OK, or no for a question).
class ConsoleBoxes : public BoxService {
public:
    int show(const BoxRequest& request) override;
};

}  // namespace platform::system
