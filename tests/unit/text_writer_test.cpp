// Buffered writing: CR LF line ends, numbers, and a failing sink.
#include "text_writer.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace pic14 {
namespace {

// Writes through a TextWriter into sinks held in memory and looks at the bytes that arrive. Where
// no flush is called, an inner block ends the writer's life first, since its destructor delivers
// what is still buffered.
TEST(TextWriter, LineEndsAndNumbers) {
  StringSink sink;
  {
    TextWriter out(sink);
    out.put("A\nB").put('\n').put('\r').putInt(0).put(' ').putInt(-32768).put(' ').putInt(LONG_MIN);
    out.put(std::string_view("\0\n", 2));
  }
  // The expected text contains a zero byte, so its length comes from sizeof, less the closing
  // zero.
  constexpr char kExpected[] = "A\r\nB\r\n\r0 -32768 -9223372036854775808\0\r\n";
  EXPECT_EQ(sink.bytes, std::string(kExpected, sizeof kExpected - 1));

  StringSink lf;
  {
    TextWriter out(lf, LineEnd::Lf);
    out.put("x\n").put('\n');
  }
  EXPECT_EQ(lf.bytes, "x\n\n");
}

TEST(TextWriter, LargeOutputArrivesWhole) {
  StringSink sink;
  TextWriter out(sink);
  for (int i = 0; i < 100000; ++i) out.put("0123456789\n");
  ASSERT_TRUE(out.flush());
  // Each line grows from 11 to 12 bytes by its CR: 100000 * 12 = 1200000.
  EXPECT_EQ(sink.bytes.size(), 1200000u);
}

class FailingSink final : public ByteSink {
 public:
  bool write(const char*, std::size_t) override {
    ++writes;
    error_ = 28;
    return false;
  }
  int writes = 0;
};

TEST(TextWriter, StopsAfterTheFirstFailedWrite) {
  FailingSink sink;
  TextWriter out(sink);
  for (int i = 0; i < 100000 && !out.failed(); ++i) out.put("0123456789\n");
  EXPECT_TRUE(out.failed());
  EXPECT_FALSE(out.flush());
  // The flush after the failure must report it without calling the sink again.
  EXPECT_EQ(sink.writes, 1);
  EXPECT_EQ(out.error(), 28);
}

}  // namespace
}  // namespace pic14
