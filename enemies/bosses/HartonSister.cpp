/*
 * Builds a boss group of two linked members and checks that a removal notice names one of them; a
 * notice for any other boss only raises an error box.
 */
#include "enemies/bosses/HartonSister.h"

#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/bosses/Melfy.h"
#include "enemies/bosses/Milfy.h"

#include <cstdint>
#include <string>

namespace morva::action::obj {
namespace {

// The address is written in base ten, and its digits are plain ASCII, so widening each char gives
// the right UTF-16 unit.
std::u16string decimal(const Boss* boss)
{
    const std::string digits = std::to_string(reinterpret_cast<std::uintptr_t>(boss));
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

HartonSister::HartonSister(int32_t level)
{
    auto first = std::make_unique<Melfy>(level);
    auto second = std::make_unique<Milfy>(level);
    first->sister = second.get();
    second->sister = first.get();
    // The plain pointers are taken before the moves below, since first and second are empty once
    // ownership has passed into bossList.
    melfy = first.get();
    milfy = second.get();
    bossList.reserve(2);
    bossList.push_back(std::move(first));
    bossList.push_back(std::move(second));
}

HartonSister::~HartonSister() = default;

void HartonSister::notifyRemoveBoss(Boss* boss)
{
    const Boss* elder = melfy;
    const Boss* younger = milfy;
    if (boss == elder || boss == younger) {
        return;
    }
    const std::u16string text = u"関係のないアドレスが指定されました。：" + decimal(boss) + u"(melfy:" + decimal(elder) +
                                u"、milfy:" + decimal(younger) + u")";
    kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(u"HartonSister::notifyRemoveBoss(Boss* boss)"),
                                                           kolt::KString(text));
}

}  // namespace morva::action::obj
