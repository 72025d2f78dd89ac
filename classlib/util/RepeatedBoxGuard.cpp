/*
 * Lets a box through only the first time its caption and text are seen together since the last
 * newVisit. A repeat is counted, logged and answered with 1 without opening anything.
 */
#include "classlib/util/RepeatedBoxGuard.h"

#include "classlib/util/KMessageBox.h"

#include <iostream>

namespace kolt::util {

namespace {

constexpr int kOk = 1;

}  // namespace

int RepeatedBoxGuard::showError(const KString& caption, const KString& text)
{
    return firstTime(caption, text) ? KMessageBox::getInstance()->showError(caption, text) : kOk;
}

int RepeatedBoxGuard::showWarning(const KString& caption, const KString& text)
{
    return firstTime(caption, text) ? KMessageBox::getInstance()->showWarning(caption, text) : kOk;
}

void RepeatedBoxGuard::newVisit()
{
    if (exists()) {
        RepeatedBoxGuard* guard = getInstance();
        guard->shown_.clear();
        guard->repeats_ = 0;
    }
}

bool RepeatedBoxGuard::firstTime(const KString& caption, const KString& text)
{
    // emplace looks up and records in one step: its second member is false when the pair was
    // already there.
    if (shown_.emplace(caption, text).second) {
        return true;
    }
    ++repeats_;
    std::cerr << caption.toUtf8() << ": " << text.toUtf8() << " (shown already)\n";
    return false;
}

}  // namespace kolt::util
