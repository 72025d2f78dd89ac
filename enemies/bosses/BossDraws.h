#pragma once
#include "classlib/util/Random.h"

#include <cstdint>

namespace morva::action::obj {

// The bosses' own roll: a whole number 1..100 from the secure source (its
// percent draw plus one). A failed draw raises Exception
// "乱数生成に失敗しました。" as every secure draw does.
inline int32_t drawOneToHundred()
{
    return kolt::util::randomPercent() + 1;
}

}  // namespace morva::action::obj
