// The checker reports exactly the statement lines that the first pass drops.
#include "srccheck.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "instruction_set.hpp"
#include "resolve.hpp"

namespace pic14 {
namespace {

std::vector<std::string> candidateLines() {
  std::vector<std::string> lines;
  auto addWord = [&](std::string word) {
    lines.push_back(word + " 7 1");
    lines.push_back("  " + word);
  };
  for (const auto& row : kInstructions) {
    std::string lower(row.mnemonic);
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    addWord(std::string(row.mnemonic));
    addWord(lower);
    addWord(std::string(row.mnemonic) + ",");
    addWord(std::string(row.mnemonic).substr(1));
  }
  for (const auto& d : kDirectives) {
    addWord(std::string(d.name));
    addWord(std::string(d.name).substr(1));
    addWord(std::string("#").append(d.name));
  }
  for (const char* w : {"LOOP", "12", "0x10", "/c", "//", "%s", "#EQU", "NOPE", "\xe9"}) addWord(w);
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    std::string word;
    const int length = 1 + static_cast<int>(random() % 7);
    for (int j = 0; j < length; ++j) word += "ABCDEFGHIKLMNOPRSTUVWXZ#/0a"[random() % 27];
    addWord(word);
  }
  return lines;
}

TEST(Srccheck, ReportsExactlyTheStatementsThatResolveDrops) {
  std::string source;
  std::string expectedReport;
  for (const std::string& line : candidateLines()) {
    // the line is dropped when the listing around it is as if it were not
    // there (MOVLW gives a line without operand something to carry over)
    const bool dropped = runInMemory(kResolveProgram, "MOVLW 7\n" + line + "\nNOP\n").out ==
                         "0 MOVLW 7\r\n1 NOP\r\n";
    const std::string first = line.substr(line.find_first_not_of(' '));
    const bool statement = first[0] != '/' && first[0] != '0';
    source += line + "\n";
    if (dropped && statement) expectedReport += line + "\r\n\r\n";
  }
  const MemoryRun run = runInMemory(kSrccheckProgram, source);
  EXPECT_EQ(run.out, expectedReport);
  EXPECT_EQ(run.status, expectedReport.empty() ? 0 : 1);
}

}  // namespace
}  // namespace pic14
