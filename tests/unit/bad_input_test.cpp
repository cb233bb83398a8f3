// Inputs no one should write, fed to every program: each ends with its
// defined status and well-formed output, and loses nothing it could keep.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "encode.hpp"
#include "resolve.hpp"
#include "srccheck.hpp"
#include "tohex.hpp"

namespace pic14 {
namespace {

std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

bool everyLineEndsInCrLf(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\n' && (i == 0 || out[i - 1] != '\r')) return false;
  return out.empty() || out.back() == '\n';
}

TEST(BadInput, MebibyteOfRandomBytes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::string bytes = randomBytes(1u << 20, seed);
    const MemoryRun resolved = runInMemory(kResolveProgram, bytes);
    EXPECT_EQ(resolved.status, 0);
    EXPECT_TRUE(everyLineEndsInCrLf(resolved.out));
    const MemoryRun encoded = runInMemory(kEncodeProgram, bytes);
    EXPECT_TRUE(runMayReturn(kEncodeProgram, encoded.status));
    EXPECT_TRUE(encoded.out.ends_with("0 END\r\n"));
    EXPECT_TRUE(everyLineEndsInCrLf(encoded.out));
    const MemoryRun checked = runInMemory(kSrccheckProgram, bytes);
    EXPECT_TRUE(runMayReturn(kSrccheckProgram, checked.status));
    EXPECT_TRUE(everyLineEndsInCrLf(checked.out));
    const MemoryRun hex = runInMemory(kTohexProgram, bytes, "random.lst");
    EXPECT_EQ(hex.status, 1);
    EXPECT_TRUE(hex.out.empty());
    EXPECT_FALSE(hex.err.empty());
  }
}

TEST(BadInput, LineOfTenMebibytesIsReadInPieces) {
  // 10 MiB of one word: every piece of 255 bytes is a line of its own
  const std::size_t size = 10u << 20;
  const std::string line = "FOO" + std::string(size - 3, 'x') + "\n";
  const MemoryRun checked = runInMemory(kSrccheckProgram, line);
  EXPECT_EQ(checked.status, 1);
  const std::size_t pieces = (size + 1 + 254) / 255;
  // each piece but the last gets one CR LF; the last keeps its LF and gets another
  EXPECT_EQ(checked.out.size(), size + 2 * pieces + 2);
  EXPECT_EQ(checked.out.substr(0, 255), line.substr(0, 255));

  const MemoryRun encoded = runInMemory(kEncodeProgram, line);
  EXPECT_EQ(encoded.status, 0);
  EXPECT_EQ(encoded.out, "0 END\r\n");
}

TEST(BadInput, CarriageReturnsAndCtrlZInOddPlaces) {
  struct Row {
    std::string_view source;
    std::string_view listing;
  };
  const Row rows[] = {
      {"\r\r\r", ""},
      {"\x1a"
       "NOP\n",
       ""},
      {"NOP\r\r\r\nSLEEP\r", "0 NOP\r\n1 SLEEP\r\n"},
      {"N\rO\rP\r\n", "0 NOP\r\n"},
      {"MOVLW 3F\x1a\r\nNOP\n", "0 MOVLW 3F\r\n"},
      {"\r\nMOVLW\r\n", "0 MOVLW 0\r\n"},
      {"NOP\n\x1a", "0 NOP\r\n"},
  };
  for (const Row& r : rows) {
    const MemoryRun run = runInMemory(kResolveProgram, r.source);
    EXPECT_EQ(run.out, r.listing) << testing::PrintToString(std::string(r.source));
  }
}

TEST(BadInput, EncodeOfNulBytesAndHugeNumbers) {
  const std::string listing =
      std::string("1 MOV\0LW 3F\n2 MOVLW 3\0\n", 23) + "99999999999 NOP\n-99999 GOTO 99999\n";
  const MemoryRun run = runInMemory(kEncodeProgram, listing);
  EXPECT_EQ(run.status, 1);
  // 99999999999 is 0x174876E7FF, whose low 16 bits read as -6145;
  // 99999 is 0x1869F: -31073 in 16 bits, 0x2800 - 31073 = -20833
  EXPECT_EQ(run.out, std::string("dej error -----------------------------!!!\r\n") +
                         "2 11000000110000\r\n" + "-6145 00000000000000\r\n" +
                         "kl_code error -----------------------!!!\r\n" +
                         "31073 0000000000000-20833\r\n" + "0 END\r\n");
}

}  // namespace
}  // namespace pic14
