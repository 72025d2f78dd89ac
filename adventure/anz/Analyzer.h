#pragma once

namespace kado::adv::anz {

// Something that works through a script: the preload pass or the statement
// interpreter.
class Analyzer {
public:
    virtual ~Analyzer() = default;
    virtual void analyze() = 0;

protected:
    Analyzer() = default;
};

}  // namespace kado::adv::anz
