#pragma once
#include <string>

namespace platform {

enum class BoxKind { Error, Warning, Information, Question };

// Button codes as the game compares them.
constexpr int kBoxOk = 1;
constexpr int kBoxYes = 6;
constexpr int kBoxNo = 7;

struct BoxRequest {
    BoxKind kind = BoxKind::Error;
    std::u16string caption;
    std::u16string text;
    bool hasOwner = false;  // shown over the game window rather than on its own
};

// Modal message boxes. A call blocks the calling thread until the box is
// answered and returns the button code (kBoxOk, or kBoxYes / kBoxNo for a
// question).
class BoxService {
public:
    virtual ~BoxService() = default;
    virtual int show(const BoxRequest& request) = 0;
};

}  // namespace platform
