/*
 * One-method interface for work that a Thread can be given.
 */
#pragma once

namespace kolt::util {

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

}  // namespace kolt::util
