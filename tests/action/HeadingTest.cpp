#include "action/obj/Heading.h"

#include <gtest/gtest.h>

namespace {

using morva::action::obj::wholeDegreesTowards;

struct HeadingCase {
    int32_t dx;
    int32_t dy;
    int32_t degrees;
};

// Screen directions: y grows downward, so 90 is straight down. The angle is
// truncated after 360 is added, so a direction just above the right-hand
// axis is 359, not 0, and one just below is 0.
TEST(HeadingTest, WholeDegreesOnTheScreen)
{
    const HeadingCase cases[] = {
        {0, 0, 0},    {10, 0, 0},   {0, 10, 90},   {-10, 0, 180}, {0, -10, 270}, {10, 10, 45},
        {-10, 10, 135}, {-10, -10, 225}, {10, -10, 315}, {1000, -1, 359}, {1000, 1, 0}, {1, 1000, 89},
        {-1000, 1, 179}, {-1000, -1, 180},
    };
    for (const HeadingCase& c : cases) {
        EXPECT_EQ(wholeDegreesTowards(c.dx, c.dy), c.degrees) << c.dx << ", " << c.dy;
    }
}

}  // namespace
