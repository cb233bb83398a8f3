// The first pass on sources too large to keep as files: the listing is
// checked against what the generator knows it must be.
#include "resolve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pic14 {
namespace {

// Builds its sources in memory and runs the whole resolve program on them. The first test writes
// source and expected listing in one loop, the latter in three parts because labels come first,
// then defines, then code, whatever their order in the source. The second test feeds a single line
// far longer than one read.
TEST(Resolve, ManyLabelsDefinesAndInstructionsResolveExactly) {
  constexpr int kLabels = 200000;
  constexpr int kDefines = 200000;
  constexpr int kInstructions = 1000000;
  std::string source;
  std::string expectedLabels;
  std::string expectedDefines;
  std::string expectedCode;
  source.reserve(40u << 20);
  // operands name labels and defined names before and after their definition
  for (int i = 0; i < kInstructions; ++i) {
    // Addresses wrap at 16 bits: instruction 32768 is listed at -32768.
    const int address = static_cast<std::int16_t>(i);
    if (i % 5 == 0 && i / 5 < kLabels) {
      source += "#LBL L" + std::to_string(i / 5) + "\n";
      expectedLabels += "#LBL L" + std::to_string(i / 5) + " " + std::to_string(address) + "\r\n";
    }
    if (i % 5 == 1 && i / 5 < kDefines) {
      const std::string n = std::to_string(i / 5);
      source += "#DEF R" + n + " " + n + "\n";
      expectedDefines += "#DEF R" + n + " " + n + "\r\n";
    }
    // LL matters: the product passes 32 bits. For i = 3 the target is label 23757, which stands
    // before instruction 118785, so the line expected is "3 GOTO -12287".
    const int target = static_cast<int>((i * 7919LL) % kLabels);
    const int reg = static_cast<int>((i * 104729LL) % kDefines);
    const int targetAddress = static_cast<std::int16_t>(target * 5);
    switch (i % 3) {
      case 0:
        // Labels are defined with a capital L and used here with a small one, so the lookup has to
        // ignore case.
        source += "GOTO l" + std::to_string(target) + "\n";
        expectedCode += std::to_string(address) + " GOTO " + std::to_string(targetAddress) + "\r\n";
        break;
      case 1:
        source += "BTFSC r" + std::to_string(reg) + " L" + std::to_string(target) + "\n";
        expectedCode += std::to_string(address) + " BTFSC " + std::to_string(reg) + " " +
                        std::to_string(targetAddress) + "\r\n";
        break;
      default:
        source += "NOP\n";
        expectedCode += std::to_string(address) + " NOP\r\n";
    }
  }
  const MemoryRun run = runInMemory(kResolveProgram, source);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.empty());
  const std::string expected = expectedLabels + expectedDefines + expectedCode;
  // Found by hand so that a failure prints some 60 bytes from the first difference, where
  // EXPECT_EQ would print both huge strings.
  const auto differ =
      std::mismatch(run.out.begin(), run.out.end(), expected.begin(), expected.end());
  EXPECT_TRUE(run.out == expected)
      << "first difference at byte " << (differ.first - run.out.begin()) << ": "
      << std::string(differ.first, std::min(differ.first + 60, run.out.end()));
}

TEST(Resolve, OneLineOfTenMebibytes) {
  // read in pieces of 255: every piece is a line of its own
  std::string source = "MOVLW 3F ";
  source.append(10u << 20, 'x');
  source += "\n";
  const MemoryRun run = runInMemory(kResolveProgram, source);
  EXPECT_EQ(run.status, 0);
  // The first piece keeps its instruction and operand; the later ones hold only x, which is no
  // known word, and add nothing.
  EXPECT_EQ(run.out, "0 MOVLW 3F\r\n");
}

}  // namespace
}  // namespace pic14
