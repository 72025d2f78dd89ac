#pragma once
#include "classlib/io/FileReader.h"

#include <string>
#include <vector>

namespace morva::test {

// Hands out lines from memory, the way a file reader hands out a file's.
class MemoryLines : public kolt::io::FileReader {
public:
    explicit MemoryLines(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}

    bool eof() override { return next_ >= lines_.size(); }
    std::optional<kolt::KString> readLine() override
    {
        if (eof()) {
            return std::nullopt;
        }
        return kolt::KString(lines_[next_++]);
    }
    void close() override { next_ = lines_.size(); }

private:
    std::vector<std::u16string> lines_;
    size_t next_ = 0;
};

}  // namespace morva::test
