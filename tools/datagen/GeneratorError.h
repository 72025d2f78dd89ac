#pragma once
#include <stdexcept>
#include <string>

namespace morva::datagen {

// A generator input that cannot be turned into data, or an output that
// cannot be written; the message says which file and why.
class GeneratorError : public std::runtime_error {
public:
    explicit GeneratorError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace morva::datagen
