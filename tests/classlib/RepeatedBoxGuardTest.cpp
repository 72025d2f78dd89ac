/*
 * Checks that a box with the same caption and text is shown once per visit, while repeats are
 * counted and written to standard error, until newVisit() starts over. The fixture reads back the
 * recorded boxes as caption and text joined by a bar.
 */
#include "classlib/util/RepeatedBoxGuard.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <string>

using kolt::KString;
using kolt::util::RepeatedBoxGuard;

namespace {

class RepeatedBoxes : public morva::test::HeadlessTest {
protected:
    std::vector<std::u16string> shown()
    {
        std::vector<std::u16string> out;
        for (const auto& r : headless().boxRecorder().records()) {
            out.push_back(r.request.caption + u"|" + r.request.text);
        }
        return out;
    }
    RepeatedBoxGuard* guard() { return RepeatedBoxGuard::getInstance(); }
};

TEST_F(RepeatedBoxes, EachDistinctBoxShowsOnceAVisitAndItsRepeatsGoToStandardError)
{
    expectBox(u"W");
    expectBox(u"エラー");
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(guard()->showError(KString(u"エラー"), KString(u"通っちゃいけないところを通ってるよ！")), 1);
        guard()->showError(KString(u"エラー"), KString(u"other"));
        guard()->showWarning(KString(u"W"), KString(u"warned"));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"エラー|通っちゃいけないところを通ってるよ！", u"エラー|other",
                                                    u"W|warned"}));
    // Nine calls in three frames show three boxes, which leaves six repeats.
    EXPECT_EQ(guard()->repeats(), 6);
    EXPECT_NE(err.find("エラー: 通っちゃいけないところを通ってるよ！"), std::string::npos) << err;

    // Forgets the boxes already shown and sets the count to zero, so the same text appears again
    // as the fourth box.
    RepeatedBoxGuard::newVisit();
    guard()->showError(KString(u"エラー"), KString(u"other"));
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(guard()->repeats(), 0);
}

TEST_F(RepeatedBoxes, ANewVisitMakesNoGuardOfItsOwn)
{
    // Must not create the guard merely to reset it.
    RepeatedBoxGuard::newVisit();
    EXPECT_FALSE(RepeatedBoxGuard::exists());
}

}  // namespace
