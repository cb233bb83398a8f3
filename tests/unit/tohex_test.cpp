// HEX records: layout, checksums and the 16-byte rows.
#include "tohex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace pic14 {
namespace {

// Sums every byte of each record, checksum included: a right record sums to 0.
bool checksumsRight(const std::string& hex) {
  std::size_t at = 0;
  while (at < hex.size()) {
    const std::size_t end = hex.find('\n', at);
    if (hex[at] != ':' || end == std::string::npos) return false;
    unsigned sum = 0;
    for (std::size_t i = at + 1; i + 1 < end; i += 2)
      sum += static_cast<unsigned>(std::stoul(hex.substr(i, 2), nullptr, 16));
    if ((sum & 0xFF) != 0) return false;
    at = end + 1;
  }
  return true;
}

TEST(Tohex, FullDeviceImageHasRightRecords) {
  std::string listing;
  for (int a = 8191; a >= 0; --a) listing += std::to_string(a) + " 11111111111111\r\n";
  listing += "0 END\r\n";
  const MemoryRun run = runInMemory(kTohexProgram, listing, "all.lst");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(checksumsRight(run.out));
  // 16,384 bytes in rows of 16, the address record and the end record
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1024 + 2);
  EXPECT_EQ(run.out.substr(0, 16), ":020000040000FA\n");
  EXPECT_EQ(run.out.substr(16, 44), ":10000000FF3FFF3FFF3FFF3FFF3FFF3FFF3FFF3F00\n");
  EXPECT_EQ(run.out.substr(run.out.size() - 12), ":00000001FF\n");
}

// The format reaches the run from a caller such as the pic14asm front end.
TEST(Tohex, FormatComesFromTheCaller) {
  const std::string listing = "#CNF 2007 3FF1\r\n0 00000000000000\r\n0 END\r\n";
  ProgramInfo inhx8m = kTohexProgram;
  inhx8m.run = [](ProgramIo& io) { return runTohex(io, TohexOptions{HexFormat::Inhx8m}); };
  EXPECT_EQ(runInMemory(inhx8m, listing, "x.lst").out,
            ":020000000000FE\n:02400E00F13F80\n:00000001FF\n");
  EXPECT_EQ(runInMemory(kTohexProgram, listing, "x.lst").out,
            ":020000040000FA\n:020000000000FE\n:02400E00F13F80\n:00000001FF\n");
  for (const auto& [name, format] : {std::pair{"inhx32", HexFormat::Inhx32},
                                     {"INHX8M", HexFormat::Inhx8m},
                                     {"Inhx8m", HexFormat::Inhx8m}})
    EXPECT_EQ(findHexFormat(name), format) << name;
  for (const char* name : {"", "inhx16", "ihex", "inhx32 "})
    EXPECT_FALSE(findHexFormat(name)) << name;
}

}  // namespace
}  // namespace pic14
