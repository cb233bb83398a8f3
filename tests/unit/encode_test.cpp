// Bit printing of instruction words, in range and out of it.
#include "encode.hpp"

#include <gtest/gtest.h>

namespace pic14 {
namespace {

TEST(Encode, BitPrintingBySignedWeights) {
  struct Row {
    int word;
    std::string_view printed;
  };
  const Row rows[] = {
      {0, "00000000000000"},           {1, "00000000000001"},     {0x303F, "11000000111111"},
      {16383, "11111111111111"},       {16384, "11111111111112"}, {17925, "11111111111111543"},
      {32767, "111111111111116385"},   {-1, "0000000000000-1"},   {-17344, "0000000000000-17344"},
      {-32768, "0000000000000-32768"},
  };
  for (const Row& r : rows) {
    StringSink sink;
    {
      TextWriter out(sink, LineEnd::Lf);
      putBits(out, static_cast<std::int16_t>(r.word));
    }
    EXPECT_EQ(sink.bytes, std::string(r.printed) + "\n") << r.word;
  }
}

}  // namespace
}  // namespace pic14
