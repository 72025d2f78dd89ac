/*
 * Checks the process-wide services of the class library: singletons and their registry, message
 * boxes, random numbers, sine and cosine tables, and threads. Boxes go to a recorder and random
 * draws come from a scripted source, both reached through headless(), so a test sets up answers or
 * draws first, makes the call and then compares exact results. The probe singletons report their
 * destruction in a list shared by the singleton tests, whose SetUp empties the registry and then
 * the list.
 */
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/manager/GlobalObjectRegistry.h"
#include "classlib/manager/GlobalSingleton.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/Random.h"
#include "classlib/util/Thread.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "platform/core/CrtRandom.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <cmath>
#include <string>
#include <vector>

using kolt::KString;
using kolt::manager::GlobalObject;
using kolt::manager::GlobalObjectRegistry;
using kolt::util::KMessageBox;
using platform::BoxKind;
using platform::ThreadKind;

namespace {

std::vector<std::string> releaseOrder;

// Each N makes a separate type with its own instance, so one template gives several singletons
// whose destruction can be told apart by number.
template <int N>
class Probe : public kolt::manager::GlobalSingleton<Probe<N>> {
public:
    ~Probe() override { releaseOrder.push_back("probe" + std::to_string(N)); }

private:
    friend class kolt::manager::GlobalSingleton<Probe<N>>;
    Probe() = default;
};

class Singletons : public morva::test::HeadlessTest {
protected:
    void SetUp() override
    {
        // Releasing comes before clearing, because probes left by an earlier test write their
        // names into releaseOrder as they are destroyed.
        GlobalObject::releaseAll();
        releaseOrder.clear();
    }
};

TEST_F(Singletons, ReleaseAllReleasesInCreationOrder)
{
    Probe<2>::getInstance();
    Probe<1>::getInstance();
    Probe<3>::getInstance();
    EXPECT_EQ(Probe<1>::getInstance(), Probe<1>::getInstance());
    GlobalObject::releaseAll();
    EXPECT_EQ(releaseOrder, (std::vector<std::string>{"probe2", "probe1", "probe3"}));
    EXPECT_FALSE(Probe<1>::exists());
    EXPECT_TRUE(GlobalObjectRegistry::instance().released());
}

TEST_F(Singletons, ASingletonUsedAfterReleaseIsMadeAgain)
{
    Probe<1>* first = Probe<1>::getInstance();
    GlobalObject::releaseAll();
    Probe<1>* second = Probe<1>::getInstance();
    EXPECT_TRUE(Probe<1>::exists());
    // The registry takes entries again after a release. The two pointers are not compared, since
    // the new object may get the address of the old one.
    EXPECT_EQ(GlobalObjectRegistry::instance().size(), 1);
    (void)first;
    (void)second;
}

TEST_F(Singletons, ReleasedOnItsOwnItLeavesTheRegistry)
{
    Probe<1>::getInstance();
    // Destroys probe2 at once and takes it out of the registry, so releaseAll afterwards finds
    // only probe1, and probe2 is recorded once, ahead of it.
    Probe<2>::getInstance()->release();
    EXPECT_EQ(GlobalObjectRegistry::instance().size(), 1);
    GlobalObject::releaseAll();
    EXPECT_EQ(releaseOrder, (std::vector<std::string>{"probe2", "probe1"}));
}

class MessageBoxes : public morva::test::HeadlessTest {};

TEST_F(MessageBoxes, EachFormShowsItsKindAndCaption)
{
    expectBox(u"SettingData::load()");
    expectBox(u"Trap1::updateAttack()");
    expectBox(u"エラー");
    expectBox(u"表示");
    KMessageBox* box = KMessageBox::getInstance();
    box->showError(u"Trap1::updateAttack()", u"通っちゃダメな箇所を取ってるよ！");
    box->showError(u"text");
    box->showWarning(u"SettingData::load()", u"w");
    box->showInformation(u"i");
    auto records = headless().boxRecorder().records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].request.kind, BoxKind::Error);
    EXPECT_EQ(records[0].request.caption, u"Trap1::updateAttack()");
    EXPECT_EQ(records[0].request.text, u"通っちゃダメな箇所を取ってるよ！");
    EXPECT_EQ(records[1].request.caption, u"エラー");
    EXPECT_EQ(records[2].request.kind, BoxKind::Warning);
    EXPECT_EQ(records[3].request.kind, BoxKind::Information);
    EXPECT_EQ(records[3].request.caption, u"表示");
    EXPECT_FALSE(records[0].request.hasOwner) << "no window exists yet";
}

TEST_F(MessageBoxes, ConfirmIsYesOnlyForYes)
{
    expectBox(u"終了確認");
    auto& boxes = headless().boxRecorder();
    boxes.script(ThreadKind::Main, u"終了確認", platform::kBoxYes);
    boxes.script(ThreadKind::Main, u"終了確認", platform::kBoxOk);  // closed some other way
    KMessageBox* box = KMessageBox::getInstance();
    // Scripted answers are used up in order: Yes gives kYes, Ok gives kNo, and the third box has
    // no answer left and also gives kNo.
    EXPECT_EQ(box->confirm(u"終了確認", u"?"), KMessageBox::kYes);
    EXPECT_EQ(box->confirm(u"終了確認", u"?"), KMessageBox::kNo);
    EXPECT_EQ(box->confirm(u"終了確認", u"?"), KMessageBox::kNo);
    auto records = boxes.records();
    EXPECT_TRUE(records[0].scripted);
    EXPECT_FALSE(records[2].scripted) << "unscripted boxes are marked";
}

TEST_F(MessageBoxes, AWorkerThreadsBoxIsKeyedByItsKind)
{
    // The answer is filed under thread kind and caption, so it is set for the kind the worker
    // carries, not for Main.
    headless().boxRecorder().script(ThreadKind::QuitQuestion, u"終了確認", platform::kBoxYes);
    int answer = 0;
    platform::Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] { answer = KMessageBox::getInstance()->confirm(u"終了確認", u"?"); });
    // The worker writes answer through a reference, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(answer, KMessageBox::kYes);
    EXPECT_EQ(headless().boxRecorder().records().at(0).thread, ThreadKind::QuitQuestion);
}

TEST_F(MessageBoxes, AfterReleaseAllAFreshBoxWorks)
{
    expectBox(u"エラー");
    KMessageBox::getInstance();
    GlobalObject::releaseAll();
    EXPECT_FALSE(KMessageBox::exists());
    KMessageBox::getInstance()->showError(u"again");
    EXPECT_EQ(headless().boxRecorder().records().size(), 1u);
}

class RandomNumbers : public morva::test::HeadlessTest {
protected:
    platform::headless::ScriptedRandom& source() { return headless().random(); }
};

// The draw is scaled onto the distance from min to max and cut to a whole number. For -5..5,
// 0x80000000 is about half of 10, so 5 is added to -5 and gives 0. For 0..10, 0xFFFFFFFE gives
// just under 10 and is cut to 9, so max needs the largest draw.
TEST_F(RandomNumbers, RandomIntRangeFollowsTheDraw)
{
    struct Case {
        int min, max;
        uint32_t r;
        int expected;
    };
    const Case cases[] = {
        {0, 10, 0, 0},           {0, 10, 0xFFFFFFFEu, 9}, {0, 10, 0xFFFFFFFFu, 10},
        {-5, 5, 0x80000000u, 0}, {3, 3, 12345, 3},        {0, 100, 0x40000000u, 25},
    };
    for (const Case& c : cases) {
        source().push(c.r);
        EXPECT_EQ(kolt::util::randomInt(c.min, c.max), c.expected) << c.min << ".." << c.max << " r=" << c.r;
    }
}

TEST_F(RandomNumbers, BadRangeRaisesBeforeDrawing)
{
    try {
        kolt::util::randomInt(5, 4);
        FAIL();
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"引数の指定範囲が不正です。(range_min > range_max　⇒　range_min < range_max)"));
    }
    EXPECT_THROW(kolt::util::randomDouble(2.0, 1.0), kolt::excp::IllegalArgumentException);
    EXPECT_EQ(source().draws(), 0);
}

TEST_F(RandomNumbers, RandomIntOfNReachesNOnlyForTheLargestDraw)
{
    source().push(0xFFFFFFFFu);
    EXPECT_EQ(kolt::util::randomInt(7), 7);
    source().push(0xFFFFFFFEu);
    EXPECT_EQ(kolt::util::randomInt(7), 6);
    source().push(0xFFFFFFFFu);
    // The same draw that gives 7 from randomInt gives 6 here, so the result can index a table of 7
    // entries. A size of 0 has no valid index and gives nullopt.
    EXPECT_EQ(kolt::util::randomIndex(7), 6) << "a table index never reaches the size";
    EXPECT_EQ(kolt::util::randomIndex(0), std::nullopt);
}

TEST_F(RandomNumbers, ChanceEdgesDoNotDraw)
{
    // 0 and 100 have a certain outcome and are answered without a draw; outside 0..100 the call
    // raises.
    EXPECT_FALSE(kolt::util::randomChance(0));
    EXPECT_TRUE(kolt::util::randomChance(100));
    EXPECT_EQ(source().draws(), 0);
    try {
        kolt::util::randomChance(101);
        FAIL();
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"引数の値が不正です。：percent > 100"));
    }
    try {
        kolt::util::randomChance(-1);
        FAIL();
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"引数の値が不正です。：percent < 0"));
    }
    // The chance holds when k, the draw scaled to a percentage and cut down, is below percent.
    // This draw lies just under half the range, so 49 < 50 holds; the next gives 50, which is not
    // below 50.
    source().push(0x7FFFFFFFu);  // k = 49
    EXPECT_TRUE(kolt::util::randomChance(50));
    source().push(0x80000000u);  // k = 50
    EXPECT_FALSE(kolt::util::randomChance(50));
}

TEST_F(RandomNumbers, AFailedDrawRaises)
{
    for (int form = 0; form < 3; ++form) {
        source().pushFailure();
        try {
            if (form == 0) {
                kolt::util::randomInt(0, 10);
            } else if (form == 1) {
                kolt::util::randomInt(10);
            } else {
                // A percentage strictly between 0 and 100 is needed, since the two ends return
                // without drawing and would not meet the failure.
                kolt::util::randomChance(50);
            }
            FAIL() << "form " << form;
        } catch (const kolt::excp::Exception& e) {
            EXPECT_EQ(e.getMessage(), KString(u"乱数生成に失敗しました。"));
        }
    }
}

TEST_F(RandomNumbers, RunTimeFractionsNeverReachTheTop)
{
    EXPECT_EQ(kolt::util::randomDouble(1.0, 1.0), 1.0);
    // randomDouble draws from the C runtime generator, so the seed fixes the result: after seed 1
    // the first value is 41, and 41 / 32768 is about 0.00125. Dividing by 32768 keeps the largest
    // 15-bit value, 32767, below the top.
    platform::crtSrand(1);
    EXPECT_DOUBLE_EQ(kolt::util::randomDouble(0.0, 1.0), 41 / 32768.0);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LT(kolt::util::randomDouble(0.0, 2.0), 2.0);
    }
    // The loop has moved the generator on, so it is seeded again to get 41 as the next value.
    platform::crtSrand(1);
    EXPECT_FLOAT_EQ(kolt::util::randomFloat(0.0f, 10.0f), static_cast<float>(41 / 32768.0 * 10.0));
}

using Trig = kolt::util::TrigonometricalFunctionList;
class AngleTables : public morva::test::HeadlessTest {};

TEST_F(AngleTables, LookupWorksBeforeInitializeAndWrapsNegatives)
{
    EXPECT_FALSE(Trig::exists());
    EXPECT_NEAR(Trig::cos(60), 0.5f, 1e-6);
    EXPECT_NEAR(Trig::sin(90), 1.0f, 1e-7);
    // Both sides read the same table entry after wrapping, so exact equality holds: -90 + 360 is
    // 270, and 725 - 720 is 5.
    EXPECT_EQ(Trig::cos(-90), Trig::cos(270));
    EXPECT_EQ(Trig::sin(-360), Trig::sin(0));
    EXPECT_EQ(Trig::sin(0), 0.0f);
    EXPECT_EQ(Trig::sin(725), Trig::sin(5)) << "out-of-range angles wrap instead of reading past the table";
}

TEST_F(AngleTables, EntriesFollowTheFloatRule)
{
    Trig::initialize();
    Trig::initialize();
    for (int i = 0; i < 360; ++i) {
        // The angle must be computed in float, in this order, before the sine is taken in double
        // and narrowed again. Another order or precision can change the last bit, and the
        // comparison is exact.
        const float r = static_cast<float>(i) * 3.1415927f / 180.0f;
        EXPECT_EQ(Trig::sin(i), static_cast<float>(std::sin(static_cast<double>(r)))) << i;
        EXPECT_EQ(Trig::cos(i), static_cast<float>(std::cos(static_cast<double>(r)))) << i;
    }
}

class Threads : public morva::test::HeadlessTest {};

class Counter : public kolt::util::Runnable {
public:
    void run() override
    {
        // The pause keeps the thread busy long enough for the caller to see isRunning() true right
        // after start().
        platform::sleepMs(10);
        ++runs;
    }
    int runs = 0;
};

TEST_F(Threads, StartRunsTheRunnableOnItsOwnThread)
{
    Counter counter;
    kolt::util::Thread thread(&counter);
    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.isRunning());
    thread.join();
    EXPECT_EQ(counter.runs, 1);
    ASSERT_TRUE(thread.start());
    thread.join();
    EXPECT_EQ(counter.runs, 2);
}

class OwnRun : public kolt::util::Thread {
public:
    void run() override { ran = true; }
    bool ran = false;
};

TEST_F(Threads, WithoutARunnableTheThreadsOwnRunRuns)
{
    OwnRun thread;
    thread.start();
    thread.join();
    EXPECT_TRUE(thread.ran);
}

}  // namespace
