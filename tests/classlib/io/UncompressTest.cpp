/*
 * Checks zlib decompression through two entry points: uncompressBytes(), which fills a Bytes
 * object, and uncompressInto(), which works in a buffer the caller keeps and reports the size
 * produced. Both take an expected size that acts as an upper limit, not an exact length. Errors
 * are raised as IOException with the zlib error's name in the message, and both entry points must
 * agree on it.
 */
#include "classlib/excp/IOException.h"
#include "classlib/io/Uncompress.h"
#include "tests/support/Text.h"
#include "tools/datagen/Formats.h"

#include <gtest/gtest.h>

#include <limits>

using kolt::Bytes;
using kolt::KString;

namespace {

// 33 characters of text and 200 of x make 233 bytes, most of them a run that compresses well.
const std::string kPlain = "an image file's bytes, repeated: " + std::string(200, 'x');

Bytes bytesOf(const std::string& text)
{
    return Bytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
}

std::string textOf(const Bytes& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.getData()), static_cast<size_t>(bytes.getSize()));
}

TEST(UncompressBytes, ExactOrLargerExpectedSizeGivesTheRealSize)
{
    const Bytes source = bytesOf(morva::datagen::compressZlib(kPlain));
    // The largest size a damaged size field can give allocates no more than
    // the stream can inflate to (found by fuzzing: 2 GiB for a 20-byte body).
    for (int32_t expected : {static_cast<int32_t>(kPlain.size()), static_cast<int32_t>(kPlain.size()) + 1000,
                             std::numeric_limits<int32_t>::max()}) {
        Bytes target;
        ASSERT_TRUE(kolt::io::uncompressBytes(expected, source, target));
        EXPECT_EQ(textOf(target), kPlain);
    }
}

// One kept buffer serves streams larger and smaller than the last, each
// giving its own bytes and size.
TEST(UncompressBytes, AKeptBufferServesOneStreamAfterAnother)
{
    kolt::io::InflateBuffer work;
    for (const std::string& plain : {kPlain, std::string("short"), kPlain + kPlain, std::string(3, 'y')}) {
        const Bytes source = bytesOf(morva::datagen::compressZlib(plain));
        size_t produced = 0;
        // The expected size is 7 too large on purpose, so produced has to come from the stream.
        // After a longer stream the buffer may hold old bytes past that point, so only the first
        // produced bytes count.
        ASSERT_TRUE(kolt::io::uncompressInto(static_cast<int32_t>(plain.size()) + 7, source, work, produced));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(work.data.get()), produced), plain);
        EXPECT_GE(work.capacity, plain.size());
    }
}

struct ZlibFailure {
    const char* name;
    std::string source;
    int32_t expected;
    const char16_t* message;
};

void PrintTo(const ZlibFailure& c, std::ostream* os)
{
    *os << c.name;
}

class UncompressFailures : public ::testing::TestWithParam<ZlibFailure> {};

TEST_P(UncompressFailures, RaiseTheZlibErrorAndLeaveTheTarget)
{
    const ZlibFailure& c = GetParam();
    // Known content in the target shows that a failed call leaves it untouched instead of emptying
    // or partly filling it.
    Bytes target = bytesOf("before");
    try {
        kolt::io::uncompressBytes(c.expected, bytesOf(c.source), target);
        ADD_FAILURE() << "no error";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(c.message));
    }
    EXPECT_EQ(textOf(target), "before");
    // The same through a kept buffer.
    kolt::io::InflateBuffer work;
    size_t produced = 0;
    try {
        kolt::io::uncompressInto(c.expected, bytesOf(c.source), work, produced);
        ADD_FAILURE() << "no error through the kept buffer";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(c.message));
    }
}

std::string compressed()
{
    return morva::datagen::compressZlib(kPlain);
}

std::string truncated()
{
    std::string s = compressed();
    return s.substr(0, s.size() / 2);
}

std::string corrupt()
{
    std::string s = compressed();
    // The low four bits of the first byte name the compression method, and zlib accepts only 8
    // there; 0x12 has 2.
    s[0] = '\x12';  // not a zlib header
    return s;
}

// A limit that is too small, 10 or -1 for 233 bytes, gives Z_BUF_ERROR. The other cases allow
// 10000, so size can't be the cause, and they give Z_DATA_ERROR, even for a stream that just stops
// early or is empty. Cutting two bytes in the last case removes the zlib header and leaves bare
// deflate data.
INSTANTIATE_TEST_SUITE_P(
    Table, UncompressFailures,
    ::testing::Values(ZlibFailure{"short_output", compressed(), 10, u"Z_BUF_ERRORが発生しました。"},
                      ZlibFailure{"negative_size", compressed(), -1, u"Z_BUF_ERRORが発生しました。"},
                      ZlibFailure{"truncated_stream", truncated(), 10000, u"Z_DATA_ERRORが発生しました。"},
                      ZlibFailure{"corrupt_header", corrupt(), 10000, u"Z_DATA_ERRORが発生しました。"},
                      ZlibFailure{"empty_source", std::string(), 10000, u"Z_DATA_ERRORが発生しました。"},
                      ZlibFailure{"raw_deflate_is_not_zlib", compressed().substr(2), 10000,
                                  u"Z_DATA_ERRORが発生しました。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
